#pragma once
#include <QMainWindow>
#include <memory>

#include "model/experiment.h"
#include "platform/image_canvas.h"

namespace brelvane::view {
class DisplayCanvas;
}

namespace brelvane::app {

// The program's one main window: the experiment canvas with its layers.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  model::Experiment& experiment() { return experiment_; }
  view::DisplayCanvas* display_canvas() { return display_canvas_; }
  platform::ImageCanvas& wire_layer() { return wire_layer_; }
  platform::ImageCanvas& component_layer() { return component_layer_; }

 private:
  model::Experiment experiment_;
  platform::ImageCanvas wire_layer_;       // 导线画板
  platform::ImageCanvas component_layer_;  // 元件画板
  view::DisplayCanvas* display_canvas_;    // 显示画板
};

}  // namespace brelvane::app
