#pragma once
// Inside the reduction: the helpers that the rules share, and the indexed
// reduction loop. The loop applies the same rules as the functions of
// reduction.h, in the same order and with the same choices, but keeps its
// indexes (where each id stands, which nodes parallel parts join, which nodes
// could seed a chain) up to date as the rules rewrite the nodes, so that a step
// costs about the size of what it changes rather than the size of the circuit.
#include <string>
#include <string_view>

#include "analysis/reduction.h"

namespace brelvane::analysis::detail {

// The part name that the type never folds into a virtual component.
std::string_view protected_name(ReductionType type);
// Whether a part may become a member of a series chain, a parallel group or a
// dangling removal (outside the diagram the three tests agree).
bool part_eligible(std::string_view part, const ReductionContext& c);
// Whether the type computes resistances (the main circuit and the ohmmeter).
bool computes_resistance(ReductionType type);
// 拟组件N for N.
std::string virtual_name(int number);
// Appends a new virtual component and gives its name; its resistance from its
// structure, or as given by a caller that computed it the same way.
std::string add_virtual(const ReductionContext& c, std::string structure, float width, float height,
                        std::string_view kind);
std::string add_virtual(const ReductionContext& c, std::string structure, double resistance, float width,
                        float height, std::string_view kind);
// The same, giving nothing back.
void add_virtual_record(const ReductionContext& c, std::string structure, double resistance, float width,
                        float height, std::string_view kind);

// The reduction loop of reduce_driven_circuit through the indexes, reading
// `source` and leaving the reduced list in `nodes` (which may be the source);
// nullopt, with both untouched, for a list that the indexes do not cover (the
// diagram type, an empty item, an id without "∧"/"∨", an id twice, a part name
// holding a mark or an operator of structures, or a name that a later virtual
// component would take), which the caller then reduces rule by rule.
std::optional<LoopReduction> reduce_indexed(const NodeList& source, NodeList& nodes, const ReductionContext& context,
                                            std::string_view positive, std::string_view negative);

}  // namespace brelvane::analysis::detail
