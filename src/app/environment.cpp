/*
 * Fills only the desktop folder and the program path; the pointers and callbacks stay empty,
 * choosing their defaults.
 */
#include "app/environment.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace brelvane::app {

Environment program_environment() {
  Environment environment;
  environment.desktop_folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  environment.program_path = QCoreApplication::applicationFilePath().toStdString();
  return environment;
}

}  // namespace brelvane::app
