#pragma once
// Writing an accepted entry of the parameter dialog into the selected component,
// the source globals and the one panel box that shows the value. No Qt here.
#include <string_view>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/panel_controls.h"
#include "panels/parameter_entry.h"

namespace brelvane::panels {

// Every wire end (connected wires, test-lead contacts, free wires) at one of the
// component's terminals name∧ / name∨ moves to new_name∧ / new_name∨. Runs
// before the component's name changes.
void rename_terminals_in_wires(model::Experiment& experiment, const model::ComponentRecord& component,
                               std::string_view new_name);

// Makes a meter ideal (the prefix "理想" put in front of its name) or real (that
// prefix taken away), as model::is_ideal_meter judges it, carrying the new name into the
// wires and the meter face window.
void set_meter_ideal(model::Experiment& experiment, model::ComponentRecord& meter, bool ideal);

// The checks of the mode on the entry, then of what committing its value would
// derive: a motor's resistance, its rated voltage squared over its rated power,
// must lie in range as every value does, as it will be stored. `selected` may be null.
EntryCheck check_entry_for(const model::ComponentRecord* selected, std::string_view mode, std::string_view entry,
                           std::string_view displayed_name);

// Writes an accepted entry for the selected component, then analyses the
// circuit (a new cell count only redraws). `typed` is the entry as typed, for
// the panel box; values, and a motor's resistance derived from them, are stored
// as the experiment file keeps them (13 significant digits).
// Marks the experiment modified when a saved value changed.
void commit_parameter_value(model::Experiment& experiment, PanelControls& panel, model::Services& services,
                            std::string_view mode, EntryOutcome outcome, double number, std::string_view typed);

}  // namespace brelvane::panels
