#pragma once
// Small helpers that the three-terminal rules share: composite names, searches
// over the node list and rewrites of every node.
#include <string>
#include <string_view>

#include "diagram/diagram_types.h"

namespace brelvane::diagram::three_terminal {

// 拟组件N.
std::string composite_name(int number);
// A name followed by a mark.
std::string with_mark(std::string_view name, std::string_view mark);

// The position of the first node that holds the id as an item, -1 for none.
int node_holding(const NodeList& nodes, std::string_view id);
// Whether some node holds both ids.
bool joined(const NodeList& nodes, std::string_view a, std::string_view b);
// Whether the node that holds the id holds nothing else.
bool alone(const NodeList& nodes, std::string_view id);

// replace_terminals_in_node on every node, in list order.
void replace_everywhere(NodeList& nodes, std::string_view id1, std::string_view to1, std::string_view id2 = {},
                        std::string_view to2 = {}, std::string_view id3 = {}, std::string_view to3 = {});

// The layout size of the element that a terminal id belongs to.
float width_of_terminal(std::string_view id, const CompositeList& composites);
float height_of_terminal(std::string_view id, const CompositeList& composites);

// The record a composite's name gives (拟组件N is record N), nullptr for a real
// component or a name past the list.
analysis::VirtualComponent* record_of(std::string_view name, CompositeList& composites);

}  // namespace brelvane::diagram::three_terminal
