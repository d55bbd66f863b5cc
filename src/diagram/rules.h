#pragma once
// The generator's own reduction rules that the reduction loop calls besides the
// analysis's series, parallel, bridge and pruning rules. Each takes the working
// node list, the run's composites and their counter, and returns 1 when it
// changed something, else 0.
#include "diagram/diagram_types.h"

namespace brelvane::diagram {

namespace patterns {
struct UnmatchedPairs;
}

// Rheostats and double-throw switches.
int reduce_three_terminal_pairs(NodeList& nodes, CompositeList& composites, int& counter);
int reduce_three_terminal_with_dangling(NodeList& nodes, CompositeList& composites, int& counter);
int extend_dangling_composites(NodeList& nodes, CompositeList& composites, int& counter);
int reduce_bridged_three_terminal(NodeList& nodes, CompositeList& composites, int& counter);

// The pattern sets: one three-terminal element with the parts around it, and two
// three-terminal elements joined by parts.
int reduce_one_three_terminal_patterns(NodeList& nodes, CompositeList& composites, int& counter);
// `unmatched`, when given, keeps the pairs no case matched through a run's passes.
int reduce_two_three_terminal_patterns(NodeList& nodes, CompositeList& composites, int& counter,
                                       patterns::UnmatchedPairs* unmatched = nullptr);

}  // namespace brelvane::diagram
