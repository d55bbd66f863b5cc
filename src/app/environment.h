#pragma once
// What the main window takes from its surroundings. The program passes the real
// desktop, settings and dialogs; tests pass temporary folders, an INI store and
// scripted dialogs, so that they never touch the user's files.
#include <functional>
#include <string>

#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::platform {
class Dialogs;
class SettingsStore;
}  // namespace brelvane::platform

namespace brelvane::app {

struct Environment {
  platform::Dialogs* dialogs = nullptr;         // nullptr: Qt's message boxes and file dialogs
  platform::SettingsStore* settings = nullptr;  // nullptr: the program's own store
  std::string desktop_folder;                   // where the desktop launcher goes
  std::string program_path;                     // full path of the running program
  // Opens a file with the desktop's default program; nullptr: the desktop's.
  std::function<bool(const std::string&)> open_file;
  // Ends the program once the main window has closed; nullptr: quits Qt's event loop.
  std::function<void()> end_program;
  // The window's save command: 保存 and the window's own save prompts (exit,
  // close, 开始); nullptr: model::save_experiment_file.
  std::function<int(model::Experiment&, model::Services&)> save_experiment;
};

// The program's environment: the desktop folder and the path of this program.
Environment program_environment();

}  // namespace brelvane::app
