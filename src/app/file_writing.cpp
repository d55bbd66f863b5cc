#include "app/file_writing.h"

#include <QSaveFile>

namespace brelvane::app {

bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes, bool executable) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  const bool written =
      file.write(reinterpret_cast<const char*>(bytes.data()), size) == size &&
      (!executable ||
       file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
  if (!written) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace brelvane::app
