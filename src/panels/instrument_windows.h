#pragma once
// The three instrument windows of the experiment, each open once at most: what
// the main window's Services forward to. Opening a window that is open already
// switches it to the component and brings it forward.
#include <QPointer>
#include <string_view>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/meter_face_window.h"
#include "panels/multimeter_window.h"
#include "panels/panel_canvas.h"
#include "panels/resistance_box_window.h"
#include "platform/random_source.h"

namespace brelvane::panels {

class InstrumentWindows {
 public:
  // `owner` is the main window (the windows stay above it and the multimeter
  // window lines up with its top); `anchor` is the experiment canvas, against
  // whose bottom-right corner the resistance-box and multimeter windows are placed.
  InstrumentWindows(model::Experiment& experiment, model::Services& services, platform::RandomSource& random,
                    QWidget* owner = nullptr, QWidget* anchor = nullptr, PictureLoader pictures = resource_pictures());
  // Closes every window while the experiment they write to still exists.
  ~InstrumentWindows();
  InstrumentWindows(const InstrumentWindows&) = delete;
  InstrumentWindows& operator=(const InstrumentWindows&) = delete;

  // Opens the face of the galvanometer or dual-range meter (one-based index) and
  // draws its needle at the meter's reading.
  void open_meter_face_window(int component_index);
  // Opens the dials of the resistance box (one-based index). A new window starts
  // from `panel_resistance`, the number in the settings panel's resistance box;
  // an open one shows the record's resistance.
  void open_resistance_box_window(int component_index, double panel_resistance);
  void open_multimeter_window();

  // Refreshes; each does nothing while its window is closed.
  void draw_meter_face_window(std::string_view type_key, double range, double reading);
  void show_resistance_box_dials(double resistance);
  void draw_multimeter_window();

  void close_face_window();
  void close_resistance_box_window();
  void close_multimeter_window();
  void close_instrument_windows();

  MeterFaceWindow* face_window() const { return face_; }
  ResistanceBoxWindow* resistance_box_window() const { return box_; }
  MultimeterWindow* multimeter_window() const { return multimeter_; }

 private:
  // The anchor's screen rectangle: right and bottom exclusive, as a window rectangle.
  QRect anchor_rect() const;
  static void bring_forward(QWidget* window);
  static void move_within_screen(QWidget* window, int left, int top);

  model::Experiment& experiment_;
  model::Services& services_;
  platform::RandomSource& random_;
  QWidget* owner_;
  QWidget* anchor_;
  PictureLoader pictures_;
  QPointer<MeterFaceWindow> face_;
  QPointer<ResistanceBoxWindow> box_;
  QPointer<MultimeterWindow> multimeter_;
};

}  // namespace brelvane::panels
