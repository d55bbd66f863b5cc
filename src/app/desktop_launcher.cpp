#include "app/desktop_launcher.h"

#include <filesystem>
#include <system_error>

#include "app/file_writing.h"
#include "platform/settings_store.h"

namespace brelvane::app {

namespace {

// One argument of an Exec line: double-quoted, with the characters that the
// desktop entry rules reserve inside quotes escaped by a backslash.
std::string quoted_argument(const std::string& argument) {
  std::string out = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// A string value of a desktop entry: backslashes are escapes there too, and "%"
// starts a field code in Exec.
std::string exec_value(const std::string& program_path) {
  std::string out;
  for (const char c : quoted_argument(program_path)) {
    if (c == '\\') out += "\\\\";
    else if (c == '%') out += "%%";
    else out += c;
  }
  return out;
}

}  // namespace

std::string launcher_text(const std::string& program_path) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=Brelvane\n"
         "Comment=直流电路虚拟实验室\n"
         "Exec=" + exec_value(program_path) + "\n"
         "Terminal=false\n"
         "Categories=Education;Science;\n";
}

bool update_desktop_launcher(platform::SettingsStore& settings, const std::string& desktop_folder,
                             const std::string& program_path) {
  if (settings.value(std::string(PROGRAM_PATH_VALUE)) == program_path) return false;
  bool made = false;
  std::error_code error;
  if (!desktop_folder.empty() && std::filesystem::is_directory(desktop_folder, error)) {
    const std::string text = launcher_text(program_path);
    // Desktops run only launchers that are marked executable.
    made = write_file_atomically((std::filesystem::path(desktop_folder) / LAUNCHER_FILE_NAME).string(),
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, true);
  }
  settings.set_value(std::string(PROGRAM_PATH_VALUE), program_path);
  return made;
}

}  // namespace brelvane::app
