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

// Makes a meter ideal (the prefix "理想" on its name) or real (no "理想"),
// carrying the new name into the wires and the meter face window.
void set_meter_ideal(model::Experiment& experiment, model::ComponentRecord& meter, bool ideal);

// Whether committing the value keeps the component's numbers finite: a motor's
// resistance is its rated voltage squared over its rated power, which a huge
// voltage or a tiny power makes overflow.
bool commit_stays_finite(const model::ComponentRecord& component, std::string_view mode, double number);

// Writes an accepted entry for the selected component, then analyses the
// circuit (a new cell count only redraws). `typed` is the entry as typed.
// Marks the experiment modified when a saved value changed.
void commit_parameter_value(model::Experiment& experiment, PanelControls& panel, model::Services& services,
                            std::string_view mode, EntryOutcome outcome, double number, std::string_view typed);

}  // namespace brelvane::panels
