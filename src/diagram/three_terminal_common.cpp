/*
 * Small helpers shared by the three-terminal rules. They build composite names and terminal ids,
 * find the nodes that hold an id, rewrite every node, and look up layout sizes and editable
 * composite records. Each node search goes through node_holds_id and takes the first match in list
 * order.
 */
#include "diagram/three_terminal_common.h"

#include <algorithm>

#include "diagram/node_utilities.h"

namespace brelvane::diagram::three_terminal {

// The name is VIRTUAL_PREFIX followed by the number in decimal, so 3 gives the prefix then "3".
std::string composite_name(int number) { return std::string(analysis::VIRTUAL_PREFIX) + std::to_string(number); }

std::string with_mark(std::string_view name, std::string_view mark) {
  std::string id(name);
  id += mark;
  return id;
}

// A linear scan that returns the first matching index, so a later node holding the same id is
// never reported. An empty list gives -1.
int node_holding(const NodeList& nodes, std::string_view id) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (node_holds_id(nodes[i], id)) return static_cast<int>(i);
  return -1;
}

bool joined(const NodeList& nodes, std::string_view a, std::string_view b) {
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](const Node& node) { return node_holds_id(node, a) && node_holds_id(node, b); });
}

// Only the first node that holds the id is tested. No holder gives false, and a holder with two
// items gives false.
bool alone(const NodeList& nodes, std::string_view id) {
  const int at = node_holding(nodes, id);
  return at >= 0 && nodes[static_cast<std::size_t>(at)].size() == 1;
}

void replace_everywhere(NodeList& nodes, std::string_view id1, std::string_view to1, std::string_view id2,
                        std::string_view to2, std::string_view id3, std::string_view to3) {
  for (Node& node : nodes) node = analysis::replace_terminals_in_node(node, id1, to1, id2, to2, id3, to3);
}

float width_of_terminal(std::string_view id, const CompositeList& composites) {
  return analysis::virtual_part_layout_width(analysis::part_view(id), composites);
}

float height_of_terminal(std::string_view id, const CompositeList& composites) {
  return analysis::virtual_part_layout_height(analysis::part_view(id), composites);
}

// The lookup gives a const pointer into `composites`. Its offset from data() indexes the same list
// again, which yields a mutable element that callers can edit in place.
analysis::VirtualComponent* record_of(std::string_view name, CompositeList& composites) {
  const analysis::VirtualComponent* found = analysis::find_virtual_component(composites, name);
  if (found == nullptr) return nullptr;
  return &composites[static_cast<std::size_t>(found - composites.data())];
}

}  // namespace brelvane::diagram::three_terminal
