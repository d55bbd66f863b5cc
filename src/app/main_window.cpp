#include "app/main_window.h"

#include "view/display_canvas.h"

namespace brelvane::app {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), wire_layer_(561, 456), component_layer_(561, 456) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Brelvane V4.0"));
  resize(790, 607);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  display_canvas_ = new view::DisplayCanvas(central);
  display_canvas_->setGeometry(84, 68, 561, 456);
}

MainWindow::~MainWindow() = default;

}  // namespace brelvane::app
