/*
 * Keeps at most one of each instrument window through QPointer, which Qt nulls when the window is
 * destroyed. Each entry point first calls live(), which deletes a window that is hidden but not
 * yet destroyed, so a stale window is never reused. The open_* methods then reuse the remaining
 * window or create a new one under owner_, record the shown component in the experiment, bring the
 * window forward and place it. Refreshes skip a missing window, and closing deletes through the
 * pointer, which does nothing when it is already null.
 */
#include "panels/instrument_windows.h"

#include <algorithm>

#include "model/component_types.h"

namespace brelvane::panels {

InstrumentWindows::InstrumentWindows(model::Experiment& experiment, model::Services& services,
                                     platform::RandomSource& random, QWidget* owner, QWidget* anchor,
                                     PictureLoader pictures)
    : experiment_(experiment),
      services_(services),
      random_(random),
      owner_(owner),
      anchor_(anchor),
      pictures_(std::move(pictures)) {}

InstrumentWindows::~InstrumentWindows() { close_instrument_windows(); }

namespace {

// A window the user closed is destroyed by the event loop a moment later; until
// then it is hidden, and it is destroyed at once here so that it never serves
// again and its bookkeeping cannot run after a new window's.
template <typename Window>
Window* live(QPointer<Window>& window) {
  if (window && !window->isVisible()) delete window.data();
  return window.data();
}

}  // namespace

QRect InstrumentWindows::anchor_rect() const {
  // Without an anchor the rectangle is empty at the origin, so placement reduces to minus the
  // window's width, which move_within_screen clamps to 0.
  if (!anchor_) return {};
  // mapToGlobal gives the canvas's top-left in screen coordinates, which move() expects for
  // top-level windows.
  return QRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
}

void InstrumentWindows::bring_forward(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void InstrumentWindows::move_within_screen(QWidget* window, int left, int top) {
  // Only negative coordinates are pulled back to 0; the right and bottom edges are not limited.
  window->move(std::max(0, left), std::max(0, top));
}

void InstrumentWindows::open_meter_face_window(int component_index) {
  const model::ComponentRecord* meter = experiment_.component(component_index);
  if (!meter) return;
  const std::string_view type = meter->type_key;
  if (type != model::TYPE_GALVANOMETER && type != model::TYPE_DUAL_AMMETER && type != model::TYPE_DUAL_VOLTMETER)
    return;
  // Called only for its side effect: afterwards face_ is null if the old window was stale.
  live(face_);
  // Set before a window is built, because the constructor takes its caption from
  // face_window_meter; a reused window re-reads it through show_caption.
  experiment_.face_window_meter = meter->name;
  if (face_) {
    face_->show_caption();
  } else {
    face_ = new MeterFaceWindow(experiment_, pictures_, owner_);
  }
  bring_forward(face_);
  // The voltmeter's needle follows voltage; the galvanometer and ammeter follow current.
  if (type == model::TYPE_DUAL_VOLTMETER)
    face_->draw_meter_face_window(type, meter->rated_voltage, meter->voltage_reading);
  else
    face_->draw_meter_face_window(type, meter->rated_current, meter->current_reading);
}

void InstrumentWindows::open_resistance_box_window(int component_index, double panel_resistance) {
  const model::ComponentRecord* box = experiment_.component(component_index);
  if (!box || box->type_key != model::TYPE_RESISTANCE_BOX) return;
  live(box_);
  experiment_.resistance_box_window_component = box->name;
  if (box_)
    box_->show_resistance_box_dials(box->resistance);
  else
    box_ = new ResistanceBoxWindow(experiment_, services_, panel_resistance, pictures_, owner_);
  // Retitled on every open, since the window may now serve a different resistance box.
  box_->setWindowTitle(QString::fromStdString(box->name + "设置面板"));
  bring_forward(box_);
  // Bottom-right corner on the experiment canvas's, every time it is opened.
  const QRect canvas = anchor_rect();
  const QRect frame = box_->frameGeometry();
  // Positioning happens after show so frameGeometry includes the frame. For example, a canvas at
  // (100, 50) of 800×600 and a 300×200 frame give a left of 600 and a top of 450.
  move_within_screen(box_, canvas.x() + canvas.width() - frame.width(), canvas.y() + canvas.height() - frame.height());
}

void InstrumentWindows::open_multimeter_window() {
  if (!experiment_.multimeter()) return;
  // There is a single multimeter, so no index is needed; an existing live window is reused
  // unchanged.
  if (!live(multimeter_)) multimeter_ = new MultimeterWindow(experiment_, services_, random_, pictures_, owner_);
  multimeter_->setWindowTitle(QStringLiteral("多用表1设置面板"));
  bring_forward(multimeter_);
  const QRect canvas = anchor_rect();
  // The top lines up with the main window's outer frame, or with the screen top when there is no
  // owner.
  const int main_top = owner_ ? owner_->frameGeometry().top() : 0;
  move_within_screen(multimeter_, canvas.x() + canvas.width() - multimeter_->frameGeometry().width(), main_top);
}

void InstrumentWindows::draw_meter_face_window(std::string_view type_key, double range, double reading) {
  if (live(face_)) face_->draw_meter_face_window(type_key, range, reading);
}

void InstrumentWindows::show_resistance_box_dials(double resistance) {
  if (live(box_)) box_->show_resistance_box_dials(resistance);
}

void InstrumentWindows::draw_multimeter_window() {
  if (live(multimeter_)) multimeter_->draw_multimeter_window();
}

// Deleting runs the window's destructor at once; for the face window, that clears the experiment's
// open flag and meter name.
void InstrumentWindows::close_face_window() { delete face_.data(); }

void InstrumentWindows::close_resistance_box_window() { delete box_.data(); }

void InstrumentWindows::close_multimeter_window() { delete multimeter_.data(); }

void InstrumentWindows::close_instrument_windows() {
  close_face_window();
  close_resistance_box_window();
  close_multimeter_window();
}

}  // namespace brelvane::panels
