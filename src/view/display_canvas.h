#pragma once
// The widget that shows the experiment canvas `显示画板`: an image the view
// composes, painted as it is, with the pointer events handed on.
#include <QWidget>

#include "platform/image_canvas.h"

namespace brelvane::view {

class DisplayCanvas final : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayCanvas(QWidget* parent = nullptr);

  platform::ImageCanvas& canvas() { return canvas_; }
  const platform::ImageCanvas& canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  platform::ImageCanvas canvas_;
};

}  // namespace brelvane::view
