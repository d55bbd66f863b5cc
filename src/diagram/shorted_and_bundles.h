#pragma once
// Two of the diagram's own reduction rules: an element whose two ends share a
// node (folded into an "@" composite), and elements that hang from one node and
// lead nowhere (folded into one "&" bundle). Both take the working nodes, the
// run's composites and their counter, and return 1 when they made a composite.
#include "diagram/diagram_types.h"

namespace brelvane::diagram {

int reduce_shorted_element(NodeList& nodes, CompositeList& composites, int& counter);
int reduce_dangling_bundle(NodeList& nodes, CompositeList& composites, int& counter);

}  // namespace brelvane::diagram
