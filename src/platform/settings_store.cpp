/*
 * Wraps a QSettings kept for the store's lifetime: either the platform's per-user store under
 * fixed organisation and application names, or an INI file. Values are read and written as text,
 * and each write is synced before returning.
 */
#include "platform/settings_store.h"

#include <QSettings>

namespace brelvane::platform {

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Tavimor"), QStringLiteral("qorvenpit"))) {}

SettingsStore::SettingsStore(const std::string& ini_path)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(ini_path), QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::value(const std::string& name) const {
  // A missing key yields an invalid QVariant, whose text is empty.
  return settings_->value(QString::fromStdString(name)).toString().toStdString();
}

void SettingsStore::set_value(const std::string& name, const std::string& value) {
  settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
  settings_->sync();
}

}  // namespace brelvane::platform
