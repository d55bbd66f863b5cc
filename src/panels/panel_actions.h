#pragma once
// What the settings panel's boxes and mark do when they are pressed or
// double-clicked. No Qt here: the window runs the dialog or window these choose.
#include <string>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/panel_controls.h"

namespace brelvane::panels {

// The four value boxes that open the parameter dialog.
enum class ValueBox { Voltage, Resistance, RatedVoltage, RatedCurrent };

struct BoxPress {
  enum class Action { Nothing, OpenDialog, OpenResistanceBoxWindow };
  Action action = Action::Nothing;
  std::string mode;  // the dialog's mode for OpenDialog
};

// The edit gate: a component is selected and the panel shows its values (the tick).
bool panel_accepts_edits(const model::Experiment& experiment, const PanelControls& panel);

// What a left press on a value box does for the selected component. For the
// resistance box it also names the box the window is to show.
BoxPress value_box_pressed(model::Experiment& experiment, const PanelControls& panel, ValueBox box);

// A left release on the pole box of the power source swaps its poles, then
// redraws the view.
void toggle_source_pole(model::Experiment& experiment, PanelControls& panel, model::Services& services);

// A double-click on the mark hides the selected component's values behind
// "未知" or shows them again.
void toggle_values_hidden(model::Experiment& experiment, PanelControls& panel);

}  // namespace brelvane::panels
