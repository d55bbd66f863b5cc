#pragma once
// The persistent store of the display options and the recorded program path:
// text values under the key "Software\Tavimor\qorvenpit" (the registry on
// Windows, the user's configuration elsewhere).
#include <memory>
#include <string>

class QSettings;

namespace brelvane::platform {

class SettingsStore {
 public:
  // The program's store.
  SettingsStore();
  // A store in an INI file at the path (tests).
  explicit SettingsStore(const std::string& ini_path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The text value, empty when missing.
  std::string value(const std::string& name) const;
  void set_value(const std::string& name, const std::string& value);

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace brelvane::platform
