#pragma once
// The matcher of the case tables, with the numbers of the cases it applied
// reported to the caller (the diagram's reduction loop does not ask for them).
#include <string>
#include <vector>

#include "diagram/diagram_types.h"

namespace brelvane::diagram::patterns {

// reduce_one_three_terminal_patterns, appending to `fired` (when given) the
// number of each case it applies, in order.
int reduce_one_element_patterns(NodeList& nodes, CompositeList& composites, int& counter, std::vector<int>* fired);

struct CaseTable;
struct CaseRow;
class Scope;
// The same over any table of that shape.
int run_one_element_table(const CaseTable& table, NodeList& nodes, CompositeList& composites, int& counter,
                          std::vector<int>* fired);

// A row's rewrite once its names are bound: the composite `name` made by the
// row's formulas, and every node renamed by the row's passes. When a formula
// fails, says why in `error`, changes nothing and returns false.
bool make_composite_from_row(const CaseRow& row, const Scope& scope, const std::string& name, NodeList& nodes,
                             CompositeList& composites, std::string& error);

}  // namespace brelvane::diagram::patterns
