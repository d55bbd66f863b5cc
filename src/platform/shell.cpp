#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace brelvane::platform {

// Turns the local path into a file URL and hands it to the desktop's opener.
bool open_with_default_program(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace brelvane::platform
