#pragma once
// The desktop shortcut: a freedesktop launcher "Brelvane.desktop" in the desktop
// folder, made whenever the program starts from a path other than the one it
// last ran from.
#include <string>
#include <string_view>

namespace brelvane::platform {
class SettingsStore;
}

namespace brelvane::app {

inline constexpr std::string_view LAUNCHER_FILE_NAME = "Brelvane.desktop";
// The settings value that records the full path the program last ran from.
inline constexpr std::string_view PROGRAM_PATH_VALUE = "ProgramPath";

// The launcher file's text for a program at this path.
std::string launcher_text(const std::string& program_path);

// Writes the launcher when the recorded path differs from program_path (also
// when none is recorded) and records the path. A launcher that cannot be written
// is skipped; the path is recorded all the same. True when the launcher was made.
bool update_desktop_launcher(platform::SettingsStore& settings, const std::string& desktop_folder,
                             const std::string& program_path);

}  // namespace brelvane::app
