/*
 * Follows a terminal id on a composite down through nested structures to a real part's terminal.
 * resolve_one_level finds the named composite and picks the operand id at that end. For ∧ or ∨ on
 * a structure holding "-", "|" or "#", it takes the first operand or the partner of the last.
 * Otherwise it uses the first terminal-end table row whose letter occurs in the structure.
 * resolve_real_terminal repeats this while the id carries the virtual prefix.
 * find_free_circuit_anchor_nodes uses the result to find the base node for each numbered free
 * sub-circuit.
 */
#include "diagram/terminal_resolution.h"

#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/terminal_end_table.h"

namespace brelvane::diagram {

namespace {

// Swaps the first and second end marks; any other last character gives empty.
std::string opposite_end(std::string_view id) {
  const std::string_view mark = core::last_char(id);
  std::string head(core::drop_last_char(id));
  if (mark == FIRST_END) return head + std::string(SECOND_END);
  if (mark == SECOND_END) return head + std::string(FIRST_END);
  return {};
}

// The terminal id that a term makes from the operands; empty when the operand
// is missing or the composite has no such end.
std::string apply_term(const EndTerm& term, const std::vector<std::string>& operands) {
  // Operand numbers count from 1, so 0 (a "-" term) or a number past the operand count gives
  // empty. For example, {2, Partner} over {"A", "B"} gives the partner of "B".
  if (term.operand < 1 || static_cast<std::size_t>(term.operand) > operands.size()) return {};
  const std::string& op = operands[static_cast<std::size_t>(term.operand - 1)];
  switch (term.form) {
    case EndTerm::Form::AsIs:
      return op;
    case EndTerm::Form::Partner:
      return analysis::partner_terminal_name(op);
    case EndTerm::Form::Middle:
      // Both end marks become the middle mark.
      return core::replace_all(core::replace_all(op, FIRST_END, MIDDLE_END), SECOND_END, MIDDLE_END);
    case EndTerm::Form::Opposite:
      return opposite_end(op);
    case EndTerm::Form::EndMark:
      // The last character is replaced by the term's mark.
      return std::string(core::drop_last_char(op)) + term.from;
    case EndTerm::Form::Replace:
      return core::replace_all(op, term.from, term.to);
  }
  return {};
}

// The id one level down, or empty when the structure cannot be read.
std::string resolve_one_level(std::string_view terminal, const CompositeList& composites) {
  const std::string_view name = analysis::part_view(terminal);
  const analysis::VirtualComponent* record = nullptr;
  for (const analysis::VirtualComponent& v : composites) {
    if (v.name == name) {
      record = &v;
      break;
    }
  }
  if (record == nullptr) return {};
  const std::string& structure = record->structure;
  const std::string_view mark = core::last_char(terminal);

  std::size_t end_index = 0;
  const std::vector<EndRow>* rows = nullptr;
  if (mark == "∧" || mark == "∨") {
    const bool positive = mark == "∧";
    // The separators are tried in this order and the first one present wins. For "a-b-c", the
    // positive end is "a" and the negative end is the partner of "c".
    for (const std::string_view op : {"-", "|", "#"}) {
      if (!text_holds(structure, op)) continue;
      const std::vector<std::string> operands = core::split_pieces(structure, op);
      if (operands.empty()) return {};
      return positive ? operands.front() : analysis::partner_terminal_name(operands.back());
    }
    rows = &terminal_end_tables().two_ended;
    end_index = positive ? 0 : 1;
  } else if (mark == FIRST_END || mark == MIDDLE_END || mark == SECOND_END) {
    rows = &terminal_end_tables().three_ended;
    end_index = mark == FIRST_END ? 0 : mark == MIDDLE_END ? 1 : 2;
  } else {
    return {};
  }
  // Rows are tried in file order, and the first letter found anywhere in the structure decides.
  // The structure split on that letter gives the operands. A by-kind entry with a kind other than
  // the two named ones gives empty.
  for (const EndRow& row : *rows) {
    for (const std::string& letter : row.letters) {
      if (!text_holds(structure, letter)) continue;
      const EndEntry& entry = row.ends[end_index];
      const std::vector<std::string> operands = core::split_pieces(structure, letter);
      if (!entry.by_kind) return apply_term(entry.term, operands);
      if (record->kind == "左") return apply_term(entry.left, operands);
      if (record->kind == "右") return apply_term(entry.right, operands);
      return {};
    }
  }
  return {};
}

}  // namespace

std::string resolve_real_terminal(std::string_view terminal, const CompositeList& composites) {
  std::string id(terminal);
  // A structure never leads back to its own composite; the bound only stops a
  // malformed list from looping.
  for (std::size_t depth = 0; depth <= composites.size(); ++depth) {
    if (!id.starts_with(analysis::VIRTUAL_PREFIX)) return id;
    id = resolve_one_level(id, composites);
  }
  return {};
}

void reverse_copy_free_circuits(const std::vector<FreeSubcircuit>& found, std::vector<FreeSubcircuit>& numbered) {
  // The list is appended in reverse, so the last sub-circuit found gets the lowest number after
  // those already numbered.
  numbered.insert(numbered.end(), found.rbegin(), found.rend());
}

void find_free_circuit_anchor_nodes(const std::vector<FreeSubcircuit>& numbered, const NodeList& base_nodes,
                                    const CompositeList& composites, NodeList& anchors) {
  // One anchor per sub-circuit, in the same order: the first base node holding its real terminal.
  for (const FreeSubcircuit& free : numbered) {
    const std::string real = resolve_real_terminal(free.name, composites);
    Node anchor;  // stays empty when nothing holds it, so the later numbers keep their places
    if (!real.empty()) {
      for (const Node& node : base_nodes) {
        if (node_holds_id(node, real)) {
          anchor = node;
          break;
        }
      }
    }
    anchors.push_back(anchor);
  }
}

}  // namespace brelvane::diagram
