// The pair loop of the two-element cases: scans restart after every rewrite,
// since a rewrite changes the list of three-terminal elements.
#include "diagram/patterns/two_element_rules.h"

#include "analysis/node_texts.h"
#include "analysis/virtual_components.h"
#include "diagram/node_utilities.h"
#include "diagram/patterns/pair_facts.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_rules.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/rules.h"

namespace brelvane::diagram::patterns {

namespace {

constexpr std::string_view TABLE_PREFIX = "two_element_";

// A formula of the table that fails to evaluate: a fault, and the row does not
// match.
void row_fault(const CaseRow& row, const std::string& error) {
  table_row_fault("two-element case " + std::to_string(row.number) + " (line " + std::to_string(row.line) +
                            "): " + error);
}

// The row's lets and rewrite; false, with nothing changed, when a formula fails.
bool rewrite(const CaseRow& row, PairScope& scope, NodeList& nodes, CompositeList& composites, int& counter) {
  std::string error;
  for (const NamedExpr& let : row.lets) scope.set(let.name, evaluate(let.expr, scope, error));
  const std::string g = std::string(analysis::VIRTUAL_PREFIX) + std::to_string(counter + 1);
  for (std::string_view mark : {"∧", "∨", "○", "◎", "●"}) scope.set_text("g" + std::string(mark), g + std::string(mark));
  if (error.empty() && make_composite_from_row(row, scope, g, nodes, composites, error)) {
    ++counter;
    return true;
  }
  row_fault(row, error);
  return false;
}

}  // namespace

CaseTable join_two_element_cases(const PatternTables& tables) {
  CaseTable all;
  all.phases.emplace_back();
  all.phases[0].number = 1;
  for (const auto& [name, part] : tables.case_tables) {
    if (!name.starts_with(TABLE_PREFIX)) continue;
    for (const Phase& phase : part.phases)
      all.phases[0].cases.insert(all.phases[0].cases.end(), phase.cases.begin(), phase.cases.end());
  }
  return all;
}

const CaseTable& two_element_cases() {
  // One table over the files, in the order they are compiled in.
  static const CaseTable table = join_two_element_cases(pattern_tables());
  return table;
}

std::vector<std::string> two_element_table_errors() {
  std::vector<std::string> errors;
  for (const std::string& e : pattern_tables().errors)
    if (e.starts_with(TABLE_PREFIX) && e.find("_cases:") != std::string::npos) errors.push_back(e);
  for (const auto& [name, part] : pattern_tables().case_tables)
    if (name.starts_with(TABLE_PREFIX) && part.phases.size() != 1) errors.push_back(name + ": one phase expected");
  return errors;
}

std::optional<int> scan_two_element_pairs(const CaseTable& table, NodeList& nodes, CompositeList& composites,
                                          int& counter, UnmatchedPairs* unmatched) {
  std::vector<std::string> names;
  list_three_terminal_elements(nodes, names);
  if (names.size() < 2) return std::nullopt;
  // No case reads a pair joined nowhere (the table's check makes sure), so
  // such pairs are passed by without their facts: on long chains of elements
  // nearly every pair is one.
  const NodeIndex index(nodes);
  const std::vector<std::vector<std::size_t>> near = nodes_near_elements(nodes, index, names);
  for (std::size_t u = 0; u < names.size(); ++u) {
    for (std::size_t v = 0; v < names.size(); ++v) {
      if (u == v || !share_a_node(near[u], near[v])) continue;
      const PairFacts facts = gather_pair_facts(nodes, index, names[u], names[v]);
      std::string key;
      if (unmatched != nullptr) {
        key = facts_key(facts);
        if (unmatched->facts.contains(key)) continue;
      }
      PairScope scope(facts, composites);
      bool settled = true;  // every test false, without a fault
      for (const Phase& phase : table.phases) {
        for (const CaseRow& row : phase.cases) {
          std::string error;
          const bool holds = evaluate(row.test, scope, error).truthy();
          if (!error.empty()) row_fault(row, error);
          settled = settled && !holds && error.empty();
          if (!holds || !error.empty() || !rewrite(row, scope, nodes, composites, counter)) continue;
          return row.number;
        }
      }
      if (unmatched != nullptr && settled) unmatched->facts.insert(std::move(key));
    }
  }
  return std::nullopt;
}

int reduce_two_element_patterns(const CaseTable& table, NodeList& nodes, CompositeList& composites, int& counter,
                                std::vector<int>* fired, UnmatchedPairs* unmatched) {
  int result = 0;
  std::vector<std::string> names;
  list_three_terminal_elements(nodes, names);
  // Every rewrite takes the pair's marked ids away (a fold leaves one element
  // for two), so the list of elements shrinks and the scans end; a rewrite that
  // failed to shrink it ends them too.
  while (const std::optional<int> number = scan_two_element_pairs(table, nodes, composites, counter, unmatched)) {
    result = 1;
    if (fired != nullptr) fired->push_back(*number);
    const std::size_t before = names.size();
    names.clear();
    list_three_terminal_elements(nodes, names);
    if (names.size() >= before) break;
  }
  return result;
}

}  // namespace brelvane::diagram::patterns

namespace brelvane::diagram {

int reduce_two_three_terminal_patterns(NodeList& nodes, CompositeList& composites, int& counter,
                                       patterns::UnmatchedPairs* unmatched) {
  return patterns::reduce_two_element_patterns(patterns::two_element_cases(), nodes, composites, counter, nullptr,
                                               unmatched);
}

}  // namespace brelvane::diagram
