// The matcher: scans the elements and nodes, runs the case tables' phases in
// order, and rewrites the first arrangement that a case recognises.
#include <array>

#include "analysis/node_texts.h"
#include "diagram/node_utilities.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_rules.h"
#include "diagram/rules.h"

namespace brelvane::diagram {

namespace {

using patterns::BoundScope;
using patterns::CaseRow;
using patterns::Phase;

constexpr std::string_view VIRTUAL_SOURCE = "拟电源1";

bool holds_any_mark(std::string_view id) {
  return text_holds(id, FIRST_END) || text_holds(id, MIDDLE_END) || text_holds(id, SECOND_END);
}

// An id of a two-terminal part: not empty, not the source's, carrying no end mark.
bool plain(std::string_view id) {
  return !id.empty() && analysis::part_name_of(id) != VIRTUAL_SOURCE && !holds_any_mark(id);
}

// The names a case sees: the element, its lone neighbours, the phase's ids and
// flags; "holds" asks the node being tried, "together" any node. Both compare
// whole ids: a switch's "开关1∨" must not be found inside "双掷开关1∨".
class CaseScope : public BoundScope {
 public:
  CaseScope(const NodeList& nodes, const CompositeList& composites) : nodes_(nodes), composites_(composites) {}

  void try_node(std::size_t index) { current_ = index; }

  double layout_width(std::string_view name) const override {
    return analysis::virtual_part_layout_width(name, composites_);
  }
  double layout_height(std::string_view name) const override {
    return analysis::virtual_part_layout_height(name, composites_);
  }
  bool holds(std::string_view id) const override { return node_holds_id(nodes_[current_], id); }
  bool together(std::string_view a, std::string_view b) const override {
    for (const Node& node : nodes_)
      if (node_holds_id(node, a) && node_holds_id(node, b)) return true;
    return false;
  }

 private:
  const NodeList& nodes_;
  const CompositeList& composites_;
  std::size_t current_ = 0;
};

// A formula of the table that fails to evaluate: a fault, and the row or phase
// does not match.
void row_fault(std::string_view what, int number, int line, const std::string& error) {
  patterns::table_row_fault("one-element " + std::string(what) + " " + std::to_string(number) + " (line " +
                                     std::to_string(line) + "): " + error);
}

// The phase's setup at the node being tried: the node holds the key and exactly
// two plain ids beside it, which become the phase's ids; then its flags.
bool set_up_phase(const Phase& phase, const Node& node, CaseScope& scope) {
  if (!phase.has_key) return true;
  std::string error;
  const std::string key = patterns::evaluate_text(phase.key, scope, error);
  if (!error.empty()) {
    row_fault("phase", phase.number, phase.line, error);
    return false;
  }
  if (!scope.holds(key) || node.size() != 3) return false;
  std::vector<std::string> rest(node.begin(), node.end());
  for (auto it = rest.begin(); it != rest.end(); ++it) {
    if (*it == key) {
      rest.erase(it);
      break;
    }
  }
  if (!plain(rest[0]) || !plain(rest[1])) return false;
  scope.set_text(phase.first_id_name, rest[0]);
  scope.set_text(phase.second_id_name, rest[1]);
  for (const patterns::NamedExpr& flag : phase.flags) {
    scope.set(flag.name, patterns::evaluate(flag.expr, scope, error).truthy() ? 1.0 : 0.0);
    if (!error.empty()) {
      row_fault("phase", phase.number, flag.line, error);
      return false;
    }
  }
  return true;
}

// The row's lets and rewrite; false, with nothing changed, when a formula fails.
bool rewrite(const CaseRow& row, CaseScope& scope, NodeList& nodes, CompositeList& composites, int& counter) {
  std::string error;
  for (const patterns::NamedExpr& let : row.lets) scope.set(let.name, patterns::evaluate(let.expr, scope, error));
  const std::string c = std::string(analysis::VIRTUAL_PREFIX) + std::to_string(counter + 1);
  scope.set_text("C", c);
  scope.set_text("C∧", c + "∧");
  scope.set_text("C∨", c + "∨");
  if (error.empty() && patterns::make_composite_from_row(row, scope, c, nodes, composites, error)) {
    ++counter;
    return true;
  }
  row_fault("case", row.number, row.line, error);
  return false;
}

// The lone neighbour at each end of X: the other id of the last two-id node
// that holds that end and a plain id.
void find_lone_neighbours(std::string_view x, const NodeList& nodes, CaseScope& scope) {
  struct End {
    std::string_view mark;
    const char* name;
    std::string lone;
  };
  std::array<End, 3> ends{{{MIDDLE_END, "middle_lone", {}}, {FIRST_END, "first_lone", {}}, {SECOND_END, "second_lone", {}}}};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (End& end : ends) {
      const std::string id = std::string(x) += end.mark;
      if (nodes[i].size() != 2 || !node_holds_id(nodes[i], id)) continue;
      std::string other = other_of_pair(id, nodes[i]);
      if (analysis::part_name_of(other) != VIRTUAL_SOURCE && !holds_any_mark(other)) end.lone = std::move(other);
    }
  }
  for (End& end : ends) scope.set_text(end.name, std::move(end.lone));
}

// Runs one scan of the table; true when a case rewrote the nodes.
bool scan_once(const patterns::CaseTable& table, NodeList& nodes, CompositeList& composites, int& counter,
               std::vector<int>* fired) {
  std::vector<std::string> elements;
  list_three_terminal_elements(nodes, elements);

  for (const std::string& x : elements) {
    CaseScope scope(nodes, composites);
    scope.set_text("X", x);
    for (std::string_view mark : {FIRST_END, MIDDLE_END, SECOND_END}) scope.set_text("X" + std::string(mark), x + std::string(mark));
    find_lone_neighbours(x, nodes, scope);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      scope.try_node(i);
      for (const Phase& phase : table.phases) {
        if (!set_up_phase(phase, nodes[i], scope)) continue;
        for (const CaseRow& row : phase.cases) {
          std::string error;
          const bool holds = patterns::evaluate(row.test, scope, error).truthy();
          if (!error.empty()) row_fault("case", row.number, row.line, error);
          if (!holds || !error.empty() || !rewrite(row, scope, nodes, composites, counter)) continue;
          if (fired) fired->push_back(row.number);
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

}  // namespace brelvane::diagram

namespace brelvane::diagram::patterns {

int reduce_one_element_patterns(NodeList& nodes, CompositeList& composites, int& counter, std::vector<int>* fired) {
  return run_one_element_table(pattern_tables().cases("one_element_cases"), nodes, composites, counter, fired);
}

int run_one_element_table(const CaseTable& table, NodeList& nodes, CompositeList& composites, int& counter,
                          std::vector<int>* fired) {
  int result = 0;
  // Every rewrite removes the element's three ids, so the scans end.
  while (scan_once(table, nodes, composites, counter, fired)) result = 1;
  return result;
}

}  // namespace brelvane::diagram::patterns

namespace brelvane::diagram {

int reduce_one_three_terminal_patterns(NodeList& nodes, CompositeList& composites, int& counter) {
  return patterns::reduce_one_element_patterns(nodes, composites, counter, nullptr);
}

namespace patterns {

bool make_composite_from_row(const CaseRow& row, const Scope& scope, const std::string& name, NodeList& nodes,
                             CompositeList& composites, std::string& error) {
  analysis::VirtualComponent record;
  record.name = name;
  record.layout_width = static_cast<float>(evaluate_number(row.width, scope, error));
  record.layout_height = static_cast<float>(evaluate_number(row.height, scope, error));
  record.structure = evaluate_text(row.structure, scope, error);
  record.kind = evaluate_text(row.kind, scope, error);
  record.equivalent_resistance = 0.0;

  // The passes name the same ids at every node: work them out once.
  std::vector<std::array<std::string, 6>> passes;
  for (const RenamePass& pass : row.passes) {
    std::array<std::string, 6> pairs;
    for (std::size_t i = 0; i < pass.size() && i < 3; ++i) {
      pairs[2 * i] = evaluate_text(pass[i].from, scope, error);
      pairs[2 * i + 1] = evaluate_text(pass[i].to, scope, error);
    }
    passes.push_back(std::move(pairs));
  }
  if (!error.empty()) return false;
  composites.push_back(std::move(record));
  for (Node& node : nodes)
    for (const auto& p : passes) node = analysis::replace_terminals_in_node(node, p[0], p[1], p[2], p[3], p[4], p[5]);
  return true;
}

}  // namespace patterns

}  // namespace brelvane::diagram
