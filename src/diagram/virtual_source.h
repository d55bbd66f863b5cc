#pragma once
// The virtual source 拟电源1: the power source together with at most one switch
// on each of its terminals when that switch is all that is wired there, so that
// the page draws them as one row.
#include "diagram/diagram_types.h"

namespace brelvane::diagram {

inline constexpr std::string_view VIRTUAL_SOURCE = "拟电源1";
inline constexpr std::string_view VIRTUAL_SOURCE_PLUS = "拟电源1∧";
inline constexpr std::string_view VIRTUAL_SOURCE_MINUS = "拟电源1∨";

// Appends the virtual source as the run's first composite and renames the
// source's (and the taken-in switches') terminals in the nodes to its two ends.
void fold_source_and_series_switches(NodeList& nodes, CompositeList& composites, int& counter);

}  // namespace brelvane::diagram
