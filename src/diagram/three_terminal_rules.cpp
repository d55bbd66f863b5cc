#include "diagram/rules.h"

namespace brelvane::diagram {

// Not yet: these arrangements are left for the size test to refuse.
int reduce_three_terminal_pairs(NodeList&, CompositeList&, int&) { return 0; }
int reduce_three_terminal_with_dangling(NodeList&, CompositeList&, int&) { return 0; }
int extend_dangling_composites(NodeList&, CompositeList&, int&) { return 0; }
int reduce_bridged_three_terminal(NodeList&, CompositeList&, int&) { return 0; }

}  // namespace brelvane::diagram
