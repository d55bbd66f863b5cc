/*
 * Builds the diagram's node list in steps. wires_for_diagram_nodes merges each slider pair into
 * one terminal and drops wires that then join a terminal to itself. mark_three_terminal_ends
 * rewrites the three terminals to ○ ◎ ●. extract_source_connected_nodes keeps only what the power
 * source reaches. classify_three_terminal_components records how each rheostat and double-throw
 * switch is used and renames its marked terminals to the positive and negative marks when fewer
 * than three distinct nodes hold them. It looks for the ids that mark_three_terminal_ends writes,
 * so marking must come before classifying.
 */
#include "diagram/netlist.h"

#include <string>
#include <unordered_set>

#include "core/text.h"
#include "diagram/node_utilities.h"
#include "model/component_types.h"

namespace brelvane::diagram {

namespace {

// The right slider-bar terminal is read as the left one, so the pair counts as one terminal.
constexpr std::string_view SLIDER_RIGHT = "右∧";
constexpr std::string_view SLIDER_LEFT = "左∨";

}  // namespace

std::vector<model::WireRecord> wires_for_diagram_nodes(const std::vector<model::WireRecord>& wire_list) {
  std::vector<model::WireRecord> wires;
  wires.reserve(wire_list.size());
  for (const model::WireRecord& wire : wire_list) {
    std::string start = core::replace_all(wire.start_terminal, SLIDER_RIGHT, SLIDER_LEFT);
    std::string end = core::replace_all(wire.end_terminal, SLIDER_RIGHT, SLIDER_LEFT);
    // A wire that then joins a terminal to itself adds nothing to any node and is dropped; an
    // example is a wire between R1右∧ and R1左∨.
    if (start == end) continue;
    // Only the ends make nodes; the path stays behind.
    wires.push_back(model::WireRecord{std::move(start), std::move(end), {}, wire.colour});
  }
  return wires;
}

void mark_three_terminal_ends(NodeList& nodes) {
  // Only ids holding 左 or 右 are rewritten, and only where one of the three exact pairs occurs.
  for (Node& node : nodes)
    for (std::string& id : node) {
      if (!text_holds(id, "左") && !text_holds(id, "右")) continue;
      id = core::replace_all(id, "左∧", FIRST_END);
      id = core::replace_all(id, "左∨", MIDDLE_END);
      id = core::replace_all(id, "右∨", SECOND_END);
    }
}

void extract_source_connected_nodes(NodeList& nodes) {
  // Reachability is by part name, so reaching one terminal of a component reaches all its
  // terminals.
  std::unordered_set<std::string> reached{std::string(model::SOURCE_NAME)};
  NodeList remaining = std::move(nodes);
  NodeList result;
  // Each pass takes every node holding a reached part name and adds all of that node's names, so a
  // later node in the same pass can join through an earlier one. The loop stops after a pass that
  // moves nothing, and nodes never reached are dropped. Example: A{电源1∧, R1∧}, B{R2∧, R3∧}, C{R1∨,
  // R2∨}. Pass 1 takes A and then C, pass 2 takes B, and the result is A, C, B.
  while (true) {
    NodeList left;
    bool moved = false;
    for (Node& node : remaining) {
      bool linked = false;
      for (const std::string& id : node)
        if (reached.contains(analysis::part_name_of(id))) {
          linked = true;
          break;
        }
      if (!linked) {
        left.push_back(std::move(node));
        continue;
      }
      for (const std::string& id : node) reached.insert(analysis::part_name_of(id));
      result.push_back(std::move(node));
      moved = true;
    }
    remaining = std::move(left);
    if (!moved) break;
  }
  nodes = std::move(result);
}

namespace {

// Which of an element's three marked terminals the nodes hold, and which of
// them share a node.
struct MarkScan {
  bool first = false, middle = false, second = false;
  bool all_in_one = false, first_middle = false, first_second = false, middle_second = false;
};

MarkScan scan_marks(const NodeList& nodes, const std::string& first_id, const std::string& middle_id,
                    const std::string& second_id) {
  // Each id is counted only at the first node that holds it. The pair flags therefore record which
  // ids first appear together, and once all three are found the remaining nodes are not scanned.
  MarkScan s;
  for (const Node& node : nodes) {
    if (s.first && s.middle && s.second) break;
    const bool f = !s.first && node_holds_id(node, first_id);
    const bool m = !s.middle && node_holds_id(node, middle_id);
    const bool e = !s.second && node_holds_id(node, second_id);
    s.first = s.first || f;
    s.middle = s.middle || m;
    s.second = s.second || e;
    if (f && m && e)
      s.all_in_one = true;
    else if (f && m)
      s.first_middle = true;
    else if (f && e)
      s.first_second = true;
    else if (m && e)
      s.middle_second = true;
  }
  return s;
}

}  // namespace

int classify_three_terminal_components(const std::vector<model::ComponentRecord>& component_list, NodeList& nodes,
                                       ThreeTerminalUseList& uses) {
  // The loop counts only mode 0 uses; every mode is still appended to USES.
  int true_uses = 0;
  for (const model::ComponentRecord& c : component_list) {
    if (c.type_key != model::TYPE_RHEOSTAT && c.type_key != model::TYPE_DOUBLE_THROW) continue;
    const std::string o = c.name + std::string(FIRST_END);
    const std::string m = c.name + std::string(MIDDLE_END);
    const std::string e = c.name + std::string(SECOND_END);
    const std::string plus = c.name + std::string(model::MARK_POSITIVE);
    const std::string minus = c.name + std::string(model::MARK_NEGATIVE);
    const MarkScan s = scan_marks(nodes, o, m, e);

    ThreeTerminalUse use{c.name, 0, 0, 0};
    // What each marked terminal becomes; empty removes it, `keep` leaves it.
    const std::string keep = "\x01";
    std::string to_o = keep, to_m = keep, to_e = keep;
    // A shared node decides first: the element then has fewer than three
    // distinct ends, whether or not the remaining terminal is wired.
    if (s.all_in_one) {
      // Example: all three ends in one node gives mode 1; ○ becomes the positive terminal and the
      // other two are removed. ○ and ◎ sharing a node gives mode 2 with flag_a 1, and ● becomes
      // the negative terminal.
      use.mode = 1, to_o = plus, to_m = "", to_e = "";
    } else if (s.first_middle) {
      use.mode = 2, use.flag_a = 1, to_o = plus, to_m = "", to_e = minus;
    } else if (s.middle_second) {
      use.mode = 2, use.flag_a = 0, to_o = minus, to_m = "", to_e = plus;
    } else if (s.first_second) {
      use.mode = 3, to_o = plus, to_m = minus, to_e = "";
    } else if (s.first && s.middle && s.second) {
      use.mode = 0;
    } else if (s.first && s.second) {
      use.mode = 4, use.flag_a = 1, to_o = plus, to_e = minus;
    } else if (s.first && s.middle) {
      use.mode = 5, use.flag_b = 1, to_o = minus, to_m = plus;
    } else if (s.middle && s.second) {
      use.mode = 5, use.flag_b = 0, to_m = plus, to_e = minus;
    } else if (s.middle) {
      use.mode = 6, to_m = plus;
    } else if (s.first) {
      use.mode = 4, use.flag_a = 1, to_o = plus;
    } else if (s.second) {
      use.mode = 4, use.flag_a = 0, to_e = plus;
    } else {
      continue;  // not in the powered circuit
    }
    uses.push_back(use);
    // Mode 0 means all three ends are in distinct nodes, so nothing is renamed.
    if (use.mode == 0) {
      ++true_uses;
      continue;
    }
    // A terminal marked keep is handed over with an empty id in place of its own, so only the
    // renamed or removed terminals are named to replace_terminals_in_node.
    const std::string_view id_o = to_o == keep ? std::string_view() : std::string_view(o);
    const std::string_view id_m = to_m == keep ? std::string_view() : std::string_view(m);
    const std::string_view id_e = to_e == keep ? std::string_view() : std::string_view(e);
    for (Node& node : nodes) node = analysis::replace_terminals_in_node(node, id_o, to_o, id_m, to_m, id_e, to_e);
  }
  return true_uses;
}

}  // namespace brelvane::diagram
