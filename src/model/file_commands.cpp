#include "model/file_commands.h"

namespace brelvane::model {

// Placeholders until the experiment file format lands.
int save_experiment_file(Experiment&, Services&) { return 0; }
void open_experiment_file(Experiment&, Services&) {}
void on_new_experiment_menu(Experiment&, Services&) {}
void on_open_experiment_menu(Experiment&, Services&) {}

}  // namespace brelvane::model
