#pragma once
// Where the free sub-circuits belong: a composite's terminal traced down to a
// real component's terminal, and the node text that holds it.
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// The terminal of a real component (or of the virtual source) at the same end as
// `terminal` of a composite; a real terminal is returned as it is. Empty when the
// structure cannot be read.
std::string resolve_real_terminal(std::string_view terminal, const CompositeList& composites);

// Appends the free sub-circuits to `numbered`, the last one found first.
void reverse_copy_free_circuits(const std::vector<FreeSubcircuit>& found, std::vector<FreeSubcircuit>& numbered);

// Appends to `anchors` one node text of `base_nodes` per numbered free
// sub-circuit: the one that holds its resolved terminal.
void find_free_circuit_anchor_nodes(const std::vector<FreeSubcircuit>& numbered, const NodeList& base_nodes,
                                    const CompositeList& composites, NodeList& anchors);

}  // namespace brelvane::diagram
