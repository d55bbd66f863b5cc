#include <QApplication>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  brelvane::app::MainWindow window;
  window.showMaximized();
  return application.exec();
}
