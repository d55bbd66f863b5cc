#pragma once
// Node lists and composite lists written as texts, for the three-terminal tests.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_types.h"

namespace brelvane::diagram::testing {

inline NodeList nodes_of(std::initializer_list<std::string_view> texts) {
  NodeList nodes;
  for (std::string_view text : texts) nodes.push_back(analysis::parse_node_text(text));
  return nodes;
}

inline std::vector<std::string> texts_of(const NodeList& nodes) { return analysis::node_texts(nodes); }

// The virtual source and count − 1 plain composites of one unit each, so that the
// next rule makes record count + 1.
inline CompositeList records_up_to(int count) {
  CompositeList list;
  for (int n = 1; n <= count; ++n) {
    analysis::VirtualComponent v;
    v.name = n == 1 ? "拟电源1" : "拟组件" + std::to_string(n);
    v.structure = n == 1 ? "*电源1∧*" : "";
    v.layout_width = 1.0f;
    v.layout_height = 1.0f;
    v.kind = n == 1 ? "*" : "";
    list.push_back(v);
  }
  return list;
}

}  // namespace brelvane::diagram::testing
