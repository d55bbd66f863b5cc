#pragma once
// Node lists built from a two-element case's own test: the pair 变阻器1, 变阻器2,
// a resistor for every lone neighbour and third id the test needs, joined as
// its terms say and nothing more. Nodes that no term sizes may take a pad (an
// id that is neither plain nor the pair's), so that facts the construction
// would add by accident (a stray lone neighbour, an X flag) can be taken away.
#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_types.h"
#include "diagram/patterns/pattern_expression.h"

namespace brelvane::diagram::patterns {
struct CaseRow;
}

namespace brelvane::diagram::patterns::testing {

struct PairFixture {
  std::vector<std::string> nodes;  // node texts; empty when the terms contradict each other
  std::string contradiction;       // why no node list satisfies the terms
  int optional_pads = 0;           // nodes that may take a pad
};

// Alternative `alternative` of a top-level "or" (0 for a test without one);
// `pads` chooses, bit by bit, which of the optional nodes take a pad.
PairFixture build_pair_fixture(const Expr& test, int alternative, unsigned pads);
// How many alternatives the test's top-level "or" has (1 without one).
int alternatives_of(const Expr& test);

// A case fired on the first of its fixtures (pads tried in turn) on which it
// fires; `taken_by` is the case that fired instead on the plainest one.
struct FiredCase {
  bool fired = false;
  int taken_by = 0;
  std::string contradiction;
  std::vector<std::string> texts;  // the fixture's node texts
  NodeList before;
  NodeList after;
  CompositeList composites;  // the source's record and the composite made
};
FiredCase fire_case(const CaseRow& row, int alternative);

// The fixture's node list with the source across the ends of the composite the
// case made (its poles kept where the fixture already has them as pads); for a
// three-ended composite `source_ends` chooses two of its ends. Empty when the
// ends leave no place for a pole.
std::optional<NodeList> powered_fixture(const FiredCase& fired, int source_ends, bool source_swapped);

}  // namespace brelvane::diagram::patterns::testing
