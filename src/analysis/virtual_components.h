#pragma once
// The records that the reduction rules make: a virtual component stands for a
// series chain, parallel group or bridge of parts; a free sub-circuit is a part
// that the dangling rule took out in the diagram's reduction.
#include <string>
#include <string_view>
#include <vector>

namespace brelvane::analysis {

inline constexpr std::string_view VIRTUAL_PREFIX = "拟组件";         // 拟组件N
inline constexpr std::string_view VIRTUAL_SOURCE_PREFIX = "拟电源";  // the diagram's source, 拟电源1

struct VirtualComponent {
  std::string name;       // 拟组件N, N its one-based position in the list
  std::string structure;  // the members' terminal ids joined by the operator
  double equivalent_resistance = 0.0;  // ohms; 0 where the reduction type computes none
  float layout_width = 0.0f;   // diagram layout units; 0 outside the diagram
  float layout_height = 0.0f;
  std::string kind;       // "-" series, "|" parallel, "#" bridge, or a diagram rule's word
};

struct FreeSubcircuit {
  std::string name;  // the terminal id of the part's end that was still in a node
  float layout_width = 0.0f;
  float layout_height = 0.0f;
};

using VirtualComponentList = std::vector<VirtualComponent>;

// The first record with this name, nullptr for none.
const VirtualComponent* find_virtual_component(const VirtualComponentList& list, std::string_view name);

// The layout size of a part: for 拟组件N and 拟电源N that of record N, else 1.0.
float virtual_part_layout_width(std::string_view part_name, const VirtualComponentList& list);
float virtual_part_layout_height(std::string_view part_name, const VirtualComponentList& list);
// The larger of two sizes, the first on a tie.
float max_float(float x, float y);

}  // namespace brelvane::analysis
