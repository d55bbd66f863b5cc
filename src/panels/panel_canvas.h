#pragma once
// A fixed-size picture box of an instrument window: shows an image canvas and
// hands the left button and pointer moves on in canvas pixels.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/canvas.h"
#include "platform/image_canvas.h"

namespace brelvane::panels {

class PanelCanvas final : public QWidget {
  Q_OBJECT

 public:
  PanelCanvas(const QString& object_name, int width, int height, QWidget* parent);

  platform::ImageCanvas& canvas() { return canvas_; }
  const platform::ImageCanvas& canvas() const { return canvas_; }

  std::function<void(int x, int y)> on_left_press;
  std::function<void(int x, int y)> on_left_release;
  // Every move, with or without a button held (mouse tracking is on when set).
  std::function<void(int x, int y)> on_move;
  void set_tracks_pointer(bool on) { setMouseTracking(on); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The second press of a double click is no press (as on Windows).
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  platform::ImageCanvas canvas_;
};

// Finds a built-in picture by its file name; nullopt when there is none. The
// windows take one so that tests can hand them small synthetic pictures.
using PictureLoader = std::function<std::optional<core::Bitmap>(const std::string& file_name)>;

// The pictures compiled into the program (":/pictures/<file name>").
PictureLoader resource_pictures();

// "name_NN.ext" with a two-digit number.
std::string numbered_file(std::string_view stem, int number, std::string_view extension);

}  // namespace brelvane::panels
