#pragma once
// The user's commands on experiment files: save, new and open.
#include <functional>

#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::model {

// What the save command returns; an int in the app's save hook.
enum SaveResult : int {
  SAVE_NOT_DONE = 0,  // cancelled or failed
  SAVE_DONE = 1,
};

// Asks for a file name and saves the experiment.
SaveResult save_experiment_file(Experiment& experiment, Services& services);
// Asks for a file and opens it.
void open_experiment_file(Experiment& experiment, Services& services);
// A save command: a SaveResult (SAVE_DONE when it saved).
using SaveCommand = std::function<int(Experiment&, Services&)>;
// The save prompt before a modified experiment is discarded (new, open, start,
// exit): asks whether to save it and, on Yes, saves with `save` (empty:
// save_experiment_file). False when the user withdrew the question (Escape, the
// close button) or chose to save and the save did not happen, so the command
// stops; true when the experiment may go.
bool offer_to_save(Experiment& experiment, Services& services, const SaveCommand& save = {});
// The menu items "新建实验" and "打开实验" (and their tool-bar buttons).
void on_new_experiment_menu(Experiment& experiment, Services& services);
void on_open_experiment_menu(Experiment& experiment, Services& services);

}  // namespace brelvane::model
