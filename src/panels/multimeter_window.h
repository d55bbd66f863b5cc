#pragma once
// MultimeterWindow: the multimeter "多用表1" enlarged, with its needle, zero
// screw, ohm-zero knob and range switch. A click in a control's upper half turns
// it one step clockwise, in its lower half one step counter-clockwise; arrows
// around the control under the pointer show the two directions. Modeless; one
// at most.
#include <QWidget>
#include <array>
#include <optional>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/multimeter_controls.h"
#include "panels/panel_canvas.h"
#include "platform/random_source.h"

class QLabel;

namespace brelvane::panels {

class MultimeterWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int DESIGNED_WIDTH = 427;
  static constexpr int DESIGNED_HEIGHT = 664;
  static constexpr int STATUS_BAR_TOP = 609;
  static constexpr int STATUS_BAR_HEIGHT = 20;
  static constexpr const char* STATUS_TEXT = " 鼠标指针移到旋钮上，点击蓝色箭头区域使旋钮旋转。";

  // Marks the window open, copies the multimeter's settings and draws the face.
  MultimeterWindow(model::Experiment& experiment, model::Services& services, platform::RandomSource& random,
                   PictureLoader pictures, QWidget* parent = nullptr);
  ~MultimeterWindow() override;

  // Face, zero screw, range switch and needle, composed underneath and copied
  // whole onto the visible face (which erases the turn arrows).
  void draw_multimeter_window();

  const platform::ImageCanvas& face_canvas() const { return face_->canvas(); }
  int window_switch_position() const { return switch_position_; }
  int window_zero_screw_index() const { return zero_screw_index_; }
  double window_rest_angle() const { return rest_angle_; }
  double window_ohm_sweep() const { return ohm_sweep_; }
  // The control under the pointer at the last move or press.
  ControlHit hovered() const { return hovered_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void draw_needle();
  void on_left_press(int x, int y);
  void on_move(int x, int y);
  // Pointer outside the controls: the arrows go.
  void leave_controls();

  model::Experiment& experiment_;
  model::Services& services_;
  platform::RandomSource& random_;
  std::optional<core::Bitmap> face_picture_;
  std::array<std::optional<core::Bitmap>, SWITCH_POSITION_COUNT> switch_pictures_;   // positions 1..20
  std::array<std::optional<core::Bitmap>, ZERO_SCREW_PICTURE_COUNT> screw_pictures_;  // steps 1..10
  PanelCanvas* face_;                 // 多用表面画板: visible; the arrows are drawn on it
  platform::ImageCanvas underlay_;    // 多用表底画板: where every redraw is composed
  QLabel* status_bar_;                // 状态条1
  // The window's copies of the record's settings, taken when it opens.
  int switch_position_ = 1;
  int zero_screw_index_ = 1;
  double rest_angle_ = 225.0;
  double ohm_sweep_ = OHM_SWEEP_NOMINAL;
  ControlHit hovered_;
};

}  // namespace brelvane::panels
