#pragma once
// A main window in a sandbox: temporary desktop and program folders, an INI
// settings store, scripted dialogs, and recorders for the files it opens and
// for the end of the program.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/settings_store.h"
#include "support/scripted_dialogs.h"

namespace brelvane::testing {

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    std::filesystem::create_directories(desktop_folder());
    std::filesystem::create_directories(program_folder());
    settings = std::make_unique<platform::SettingsStore>(path("settings.ini"));
  }

  std::string path(const std::string& name) const { return (std::filesystem::path(root.path().toStdString()) / name).string(); }
  std::string desktop_folder() const { return path("desktop"); }
  std::string program_folder() const { return path("program"); }

  app::Environment environment() {
    app::Environment e;
    e.dialogs = &dialogs;
    e.settings = settings.get();
    e.desktop_folder = desktop_folder();
    e.program_path = program_folder() + "/brelvane";
    e.open_file = [this](const std::string& file) {
      opened.push_back(file);
      return open_result;
    };
    e.end_program = [this] { ++program_ends; };
    e.save_experiment = [this](model::Experiment& experiment, model::Services&) {
      ++saves;
      if (save_result == 1) experiment.experiment_modified = false;
      return save_result;
    };
    return e;
  }

  // A window shown at a normal size, so that tests control its geometry.
  app::MainWindow& open_window(int width = 1024, int height = 768) {
    window = std::make_unique<app::MainWindow>(environment());
    window->showNormal();
    window->resize(width, height);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }

  QTemporaryDir root;
  std::unique_ptr<platform::SettingsStore> settings;
  ScriptedDialogs dialogs;
  std::vector<std::string> opened;  // files handed to the desktop's default program
  bool open_result = true;          // whether the default program opens them
  int program_ends = 0;
  int saves = 0;
  int save_result = 1;              // what the save command returns
  std::unique_ptr<app::MainWindow> window;
};

}  // namespace brelvane::testing
