#pragma once
// MeterFaceWindow: the enlarged face of one galvanometer or dual-range meter,
// with its needle at the present reading. Modeless; one at most.
#include <QWidget>
#include <optional>
#include <string_view>

#include "model/experiment.h"
#include "panels/panel_canvas.h"
#include "platform/image_canvas.h"

namespace brelvane::panels {

class MeterFaceWindow final : public QWidget {
  Q_OBJECT

 public:
  // Exactly the face: no margin round it. Places itself at the top of the
  // screen, centred, marks the window open and takes its caption from
  // face_window_meter.
  MeterFaceWindow(model::Experiment& experiment, PictureLoader pictures, QWidget* parent = nullptr);
  // Marks the window closed and forgets the meter, however it goes.
  ~MeterFaceWindow() override;

  // Face of the type, needle at the value on the range.
  void draw_meter_face_window(std::string_view type_key, double range, double value);
  // The caption: the shown meter's name without "理想".
  void show_caption();

  const platform::ImageCanvas& front_canvas() const { return front_->canvas(); }

 private:
  model::Experiment& experiment_;
  PictureLoader pictures_;
  std::optional<core::Bitmap> face_picture_;  // the face loaded at the last draw
  PanelCanvas* front_;                        // 前面画板: what the user sees
  platform::ImageCanvas middle_;              // 中间画板: the finished picture
  platform::ImageCanvas back_;                // 后面画板: face and needle are drawn here
};

}  // namespace brelvane::panels
