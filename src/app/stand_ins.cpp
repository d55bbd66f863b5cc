/*
 * Answers both diagram-window requests by clearing experiment.diagram_window_open and showing an
 * information message; raising does the same as opening.
 */
#include "app/stand_ins.h"

#include "platform/dialogs.h"

namespace brelvane::app::stand_in {

void open_diagram_window(model::Experiment& experiment, platform::Dialogs& dialogs) {
  experiment.diagram_window_open = false;
  dialogs.message("本版本尚不能画出电路图。", "提示：", platform::DialogIcon::Information);
}

void raise_diagram_window(model::Experiment& experiment, platform::Dialogs& dialogs) {
  open_diagram_window(experiment, dialogs);
}

}  // namespace brelvane::app::stand_in
