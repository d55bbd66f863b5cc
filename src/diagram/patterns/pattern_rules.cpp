#include "diagram/rules.h"

namespace brelvane::diagram {

// Not yet: these arrangements are left for the size test to refuse.
int reduce_one_three_terminal_patterns(NodeList&, CompositeList&, int&) { return 0; }
int reduce_two_three_terminal_patterns(NodeList&, CompositeList&, int&) { return 0; }

}  // namespace brelvane::diagram
