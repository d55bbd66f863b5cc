/*
 * Starts Qt with Chinese texts, shows the main window on the program's real environment and runs
 * the event loop.
 */
#include <QApplication>

#include "app/environment.h"
#include "app/main_window.h"
#include "platform/translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  brelvane::platform::use_chinese_for_qt(application);
  brelvane::app::MainWindow window(brelvane::app::program_environment());
  window.show();
  return application.exec();
}
