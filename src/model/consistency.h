#pragma once
// The rules that every experiment keeps, whatever was done to it: checked by the
// tests after each step, by the soak after every event and by the file fuzzer
// on every file it reads.
#include <string>
#include <vector>

#include "model/experiment.h"

namespace brelvane::model {

// One line for every broken rule, empty when the experiment is sound:
// - names are unique and types known; values are finite; states lie in their
//   ranges; the source is "电源1" and the multimeter "多用表1", each at most once;
// - the presence counters of the source and the multimeter, source_emf and
//   source_internal_resistance, multimeter_index and motor_list follow
//   component_list; selected_component_index lies within it; an open
//   meter-face or resistance-box window shows a component that exists;
// - every wire end names an existing terminal; only a test-lead contact has no
//   path; a free wire has a loose end and a path.
std::vector<std::string> experiment_problems(const Experiment& experiment);

// One line for every part whose name breaks the one form the program gives
// (part_names.h), empty when every name keeps it: the source and the multimeter
// aside, each name is its type's word and a number, "理想" in front exactly on a
// meter of no internal resistance; no two parts of one counter share a number;
// and every counter has reached the numbers of its parts, so that a part placed
// next gets a name of its own. The program's own experiments keep it; so does
// whatever the file reader reads.
std::vector<std::string> name_problems(const Experiment& experiment);

// The wire rules above for one wire of wire_list (`free_wire` false) or of
// free_wire_list: one line for every rule it breaks, empty when it is sound.
// The file reader leaves out the wires it finds broken.
std::vector<std::string> wire_problems(const Experiment& experiment, const WireRecord& wire, bool free_wire);

}  // namespace brelvane::model
