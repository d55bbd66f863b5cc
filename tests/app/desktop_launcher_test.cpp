/*
 * Tests for the desktop launcher. A fixture gives each test a fresh temporary folder that holds a
 * desktop subfolder and a settings file. The tests call update_desktop_launcher with that settings
 * store, the desktop path and a program path, then check its return value, the launcher file it
 * writes and the program path it records. launcher_text is tested on its own for quoting and
 * escaping.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop_launcher.h"
#include "platform/settings_store.h"

namespace brelvane::app {
namespace {

namespace fs = std::filesystem;

// Reads the whole file, so the find checks below can look for a line anywhere in the launcher
// text.
std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DesktopLauncherTest : public ::testing::Test {
 protected:
  // The desktop folder has to exist before each test, because the second test shows that a missing
  // folder makes update_desktop_launcher skip writing.
  DesktopLauncherTest() { fs::create_directories(desktop); }
  QTemporaryDir root;
  // This member is declared after root because member initialisers run in declaration order, and
  // this one reads root's path.
  fs::path desktop = fs::path(root.path().toStdString()) / "desktop";
  fs::path launcher = desktop / "Brelvane.desktop";
  platform::SettingsStore settings{(fs::path(root.path().toStdString()) / "settings.ini").string()};
};

TEST_F(DesktopLauncherTest, MadeOnFirstStartAndAfterAMoveOnly) {
  EXPECT_TRUE(update_desktop_launcher(settings, desktop.string(), "/opt/brelvane/brelvane"));
  EXPECT_TRUE(fs::exists(launcher));
  EXPECT_NE(read_text(launcher).find("Exec=\"/opt/brelvane/brelvane\"\n"), std::string::npos);
  EXPECT_NE(fs::status(launcher).permissions() & fs::perms::owner_exec, fs::perms::none);

  fs::remove(launcher);
  // The same program path as before gives false and writes nothing, even though the launcher was
  // removed; only the new path on the next call makes it again.
  EXPECT_FALSE(update_desktop_launcher(settings, desktop.string(), "/opt/brelvane/brelvane"));
  EXPECT_FALSE(fs::exists(launcher));

  EXPECT_TRUE(update_desktop_launcher(settings, desktop.string(), "/home/pupil/brelvane"));
  EXPECT_NE(read_text(launcher).find("/home/pupil/brelvane"), std::string::npos);
}

TEST_F(DesktopLauncherTest, MissingDesktopIsSkippedButThePathIsRecorded) {
  fs::remove_all(desktop);
  EXPECT_FALSE(update_desktop_launcher(settings, desktop.string(), "/opt/brelvane/brelvane"));
  EXPECT_FALSE(fs::exists(desktop));
  // The program path is stored under ProgramPath even when no launcher could be written.
  EXPECT_EQ(settings.value("ProgramPath"), "/opt/brelvane/brelvane");
}

TEST(LauncherText, QuotesAndEscapesTheProgramPath) {
  const std::string text = launcher_text("/home/王 老师/a\"b$c`d\\e%f/brelvane");
  // Inside the quotes ", $, ` and \ take a backslash, which the string value
  // doubles again; % is a field code and doubles itself.
  EXPECT_NE(text.find("Exec=\"/home/王 老师/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f/brelvane\"\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
}

}  // namespace
}  // namespace brelvane::app
