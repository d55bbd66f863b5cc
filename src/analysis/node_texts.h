#pragma once
// The connectivity of a circuit as node texts: a node lists the terminal ids that
// are joined at it, and a network is a list of nodes. A node is kept split into
// its ids; node_text() gives its text form "a|b|", which is what other modules
// compare and show.
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace brelvane::analysis {

// The ids of one node in order. An empty item (from an empty id) is kept as it
// stands, since it counts as an item; it never equals an id.
using Node = std::vector<std::string>;
// A one-based list in the texts' sense; positions matter (new nodes at the end,
// joined nodes survive at the lower position).
using NodeList = std::vector<Node>;

// "a|b|": every id followed by "|"; the empty text for an empty node.
std::string node_text(const Node& node);
// The ids of a node text: the pieces between the "|", the empty piece after the
// final "|" being no piece.
Node parse_node_text(std::string_view text);
NodeList parse_node_texts(const std::vector<std::string>& texts);
std::vector<std::string> node_texts(const NodeList& nodes);

bool node_holds(const Node& node, std::string_view id);

// Merges each wire (start and end terminal) into the node list: ids that wires
// join end up in one node, the node at the lower position surviving.
void merge_wires_into_nodes(const std::vector<model::WireRecord>& wires, NodeList& nodes);
// Merges one join of two ids (one step of merge_wires_into_nodes).
void merge_join_into_nodes(const std::string& a, const std::string& b, NodeList& nodes);

// Each item equal to id1 becomes replacement1, else equal to id2 becomes
// replacement2, else equal to id3 becomes replacement3; an empty id matches nothing.
// Empty items are dropped afterwards, so an empty replacement deletes the id.
Node replace_terminals_in_node(const Node& node, std::string_view id1, std::string_view replacement1,
                               std::string_view id2 = {}, std::string_view replacement2 = {},
                               std::string_view id3 = {}, std::string_view replacement3 = {});
// The same, changing the node in place.
void replace_terminals_in_place(Node& node, std::string_view id1, std::string_view replacement1,
                                std::string_view id2 = {}, std::string_view replacement2 = {});
// The same on a node text.
std::string replace_terminals_in_node_text(std::string_view text, std::string_view id1,
                                           std::string_view replacement1, std::string_view id2 = {},
                                           std::string_view replacement2 = {}, std::string_view id3 = {},
                                           std::string_view replacement3 = {});

// Removes every occurrence of the given ids from every node (empty items too are
// dropped from a node that held one of them).
void remove_ids_from_nodes(NodeList& nodes, std::initializer_list<std::string_view> ids);
// The same for many ids in one pass over the nodes; it leaves the list as calls
// of remove_ids_from_nodes for the ids one group at a time would.
void remove_id_set_from_nodes(NodeList& nodes, const std::vector<std::string>& ids);

// The id with its final "∧"/"∨" swapped; "※§※" for an id ending in neither.
std::string partner_terminal_name(std::string_view id);
// The id less its mark: the part name (变阻器1左∧ gives 变阻器1左).
std::string part_name_of(std::string_view id);
// The same as a view into the id.
std::string_view part_view(std::string_view id);
// The last character of an id: its mark.
std::string_view mark_of(std::string_view id);

// The text before the first "-" and after the last "-" of a series structure.
std::string first_chain_terminal(std::string_view chain);
std::string last_chain_terminal(std::string_view chain);

// The distinct part names of the non-empty ids, in order of first appearance.
void list_parts_in_nodes(const NodeList& nodes, std::vector<std::string>& parts);

}  // namespace brelvane::analysis
