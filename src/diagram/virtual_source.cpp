/*
 * Builds the virtual source from the power source and a switch wired alone to either of its
 * terminals. It scans the two-item nodes to find the far end u of a switch on the ∧ side and the
 * near end t of a switch on the ∨ side. It records them with the source as u*电源1∧*t. It then
 * renames terminals in every node so the rest of the diagram sees only the virtual source's two
 * ends.
 */
#include "diagram/virtual_source.h"

#include <string>

#include "model/component_types.h"

namespace brelvane::diagram {

namespace {

constexpr std::string_view SOURCE_PLUS = "电源1∧";
constexpr std::string_view SOURCE_MINUS = "电源1∨";
// A switch's ids begin with its type word; a double-throw switch's begin with "双掷".
constexpr std::string_view SWITCH_WORD = "开关";

void rename_everywhere(NodeList& nodes, std::string_view a, std::string_view to_a, std::string_view b,
                       std::string_view to_b) {
  for (Node& node : nodes) node = analysis::replace_terminals_in_node(node, a, to_a, b, to_b);
}

}  // namespace

void fold_source_and_series_switches(NodeList& nodes, CompositeList& composites, int& counter) {
  using analysis::part_name_of;
  using analysis::partner_terminal_name;
  std::string u, t;  // the far end of the switch on the "∧" side, the near end on the "∨" side
  int switches = 0;
  for (const Node& node : nodes) {
    // A node of exactly two items means the switch is the only thing wired to that source
    // terminal.
    if (node.size() != 2) continue;
    const std::string& x1 = node[0];
    const std::string& x2 = node[1];
    // The part-name check against the other side keeps one switch from being taken on both
    // terminals.
    if (x1 == SOURCE_PLUS && x2.starts_with(SWITCH_WORD) && part_name_of(x2) != part_name_of(t)) {
      u = partner_terminal_name(x2), ++switches;
    } else if (x2 == SOURCE_PLUS && x1.starts_with(SWITCH_WORD) && part_name_of(x1) != part_name_of(t)) {
      u = partner_terminal_name(x1), ++switches;
    } else if (x1 == SOURCE_MINUS && x2.starts_with(SWITCH_WORD) && part_name_of(x2) != part_name_of(u)) {
      t = x2, ++switches;
    } else if (x2 == SOURCE_MINUS && x1.starts_with(SWITCH_WORD) && part_name_of(x1) != part_name_of(u)) {
      t = x1, ++switches;
    }
  }

  ++counter;
  // The size value is the number of switches taken in plus one: 3 with a switch on each side, 1
  // with none.
  analysis::VirtualComponent source{std::string(VIRTUAL_SOURCE), u + "*" + std::string(SOURCE_PLUS) + "*" + t, 0.0,
                                    static_cast<float>(switches + 1), 1.0f, std::string("*")};
  composites.push_back(std::move(source));

  // The switch's far end becomes the virtual ∧ end, and its end at the source is blanked.
  if (!u.empty()) rename_everywhere(nodes, u, VIRTUAL_SOURCE_PLUS, partner_terminal_name(u), "");
  if (!t.empty()) rename_everywhere(nodes, partner_terminal_name(t), VIRTUAL_SOURCE_MINUS, t, "");
  // With both switches taken in, both source terminals vanish. With one, the unswitched source
  // terminal becomes the matching virtual end. With none, both source terminals are simply
  // renamed.
  if (!u.empty() && !t.empty())
    rename_everywhere(nodes, SOURCE_PLUS, "", SOURCE_MINUS, "");
  else if (!u.empty())
    rename_everywhere(nodes, SOURCE_MINUS, VIRTUAL_SOURCE_MINUS, SOURCE_PLUS, "");
  else if (!t.empty())
    rename_everywhere(nodes, SOURCE_PLUS, VIRTUAL_SOURCE_PLUS, SOURCE_MINUS, "");
  else
    rename_everywhere(nodes, SOURCE_PLUS, VIRTUAL_SOURCE_PLUS, SOURCE_MINUS, VIRTUAL_SOURCE_MINUS);
}

}  // namespace brelvane::diagram
