#include "diagram/terminal_resolution.h"

namespace brelvane::diagram {

// For now only real terminals resolve; composites are traced once their
// structures can be read.
std::string resolve_real_terminal(std::string_view terminal, const CompositeList&) {
  if (terminal.starts_with("拟组件")) return {};
  return std::string(terminal);
}

void reverse_copy_free_circuits(const std::vector<FreeSubcircuit>& found, std::vector<FreeSubcircuit>& numbered) {
  numbered.insert(numbered.end(), found.rbegin(), found.rend());
}

void find_free_circuit_anchor_nodes(const std::vector<FreeSubcircuit>& numbered, const NodeList& base_nodes,
                                    const CompositeList& composites, NodeList& anchors) {
  for (const FreeSubcircuit& free : numbered) {
    const std::string real = resolve_real_terminal(free.name, composites);
    Node anchor;
    for (const Node& node : base_nodes) {
      bool holds = false;
      for (const std::string& id : node) holds = holds || id == real;
      if (holds) {
        anchor = node;
        break;
      }
    }
    anchors.push_back(anchor);
  }
}

}  // namespace brelvane::diagram
