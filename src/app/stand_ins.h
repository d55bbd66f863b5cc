#pragma once
// Stand-ins for the windows that other parts of the program bring, kept in this
// one place so that each is replaced by its own window without touching the
// shell:
// the circuit diagram window (工具条1 button 6 and the menu item "画出电路图"):
// open_diagram_window and raise_diagram_window below; no diagram window exists
// yet, so diagram_window_open stays 0.
#include "model/experiment.h"

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::app::stand_in {

// Loads the diagram window, which builds the diagram when created.
void open_diagram_window(model::Experiment& experiment, platform::Dialogs& dialogs);
// Brings the open diagram window to the front and builds the diagram again.
void raise_diagram_window(model::Experiment& experiment, platform::Dialogs& dialogs);

}  // namespace brelvane::app::stand_in
