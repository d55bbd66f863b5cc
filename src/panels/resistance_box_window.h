#pragma once
// ResistanceBoxWindow: one resistance box as a panel of five decade dials. A
// digit dragged to another place on its dial turns the dial and sets a new
// resistance. Modeless; one at most.
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/panel_canvas.h"
#include "panels/resistance_box_dials.h"

class QLabel;

namespace brelvane::panels {

class ResistanceBoxWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int DESIGNED_WIDTH = 506;
  static constexpr int DESIGNED_HEIGHT = 380;
  static constexpr int PANEL_WIDTH = 500;
  static constexpr int PANEL_HEIGHT = 330;
  static constexpr int STATUS_BAR_HEIGHT = 20;

  // Marks the window open and shows `starting_resistance` (the value in the
  // settings panel's resistance box) on the dials.
  ResistanceBoxWindow(model::Experiment& experiment, model::Services& services, double starting_resistance,
                      PictureLoader pictures, QWidget* parent = nullptr);
  // Marks the window closed; the shown box's name stays.
  ~ResistanceBoxWindow() override;

  // The value on the dials and in the status bar; only dials whose digit changed
  // are redrawn after the first draw.
  void show_resistance_box_dials(double resistance);

  const DialDigits& dial_digits() const { return digits_; }
  const platform::ImageCanvas& panel_canvas() const { return panel_->canvas(); }
  QString status_text() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void on_left_press(int x, int y);
  void on_left_release(int x, int y);
  void draw_dial(std::size_t dial, int digit);

  model::Experiment& experiment_;
  model::Services& services_;
  std::array<core::Bitmap, 10> knob_pictures_;  // element d: the knob showing d
  platform::ImageCanvas background_;  // the panel picture, which a cleared square shows again
  PanelCanvas* panel_;                // 电阻箱画板
  QLabel* status_bar_;                // 电阻箱状态条
  bool dials_drawn_ = false;          // all five dials were drawn once
  DialDigits digits_;                 // the digits last drawn
  KnobHit pressed_;                   // the ring position under the last left press
};

}  // namespace brelvane::panels
