#pragma once
// The user's commands on experiment files: save, new and open.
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
// The menu items "新建实验" and "打开实验" (and their tool-bar buttons).
void on_new_experiment_menu(Experiment& experiment, Services& services);
void on_open_experiment_menu(Experiment& experiment, Services& services);

}  // namespace brelvane::model
