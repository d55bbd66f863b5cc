#include "panels/multimeter_window.h"

#include <QLabel>
#include <algorithm>

namespace brelvane::panels {

namespace {

// One-based picture of an array, or nullptr when the number is out of range or
// the picture is missing.
template <std::size_t N>
const core::Bitmap* numbered(const std::array<std::optional<core::Bitmap>, N>& pictures, int number) {
  if (number < 1 || number > static_cast<int>(N)) return nullptr;
  const auto& picture = pictures[static_cast<std::size_t>(number - 1)];
  return picture ? &*picture : nullptr;
}

// Stand-ins for missing pictures, so that the window stays usable: the outlines
// of the three controls and the switch's range as text.
void draw_plain_controls(core::Canvas& canvas) {
  canvas.set_pen(core::rgb(128, 128, 128), 1);
  canvas.ellipse(210 - 93, 476 - 93, 210 + 94, 476 + 94);
  canvas.ellipse(335 - 35, 371 - 35, 335 + 36, 371 + 36);
  canvas.ellipse(207 - 23, 287 - 23, 207 + 24, 287 + 24);
}

void draw_plain_switch_label(core::Canvas& canvas, int position) {
  canvas.set_font({"", 12, true});
  canvas.set_text_colour(core::BLACK);
  canvas.text(180, 466, switch_position_label(position));
}

}  // namespace

MultimeterWindow::MultimeterWindow(model::Experiment& experiment, model::Services& services,
                                   platform::RandomSource& random, PictureLoader pictures, QWidget* parent)
    : QWidget(parent, Qt::Window),
      experiment_(experiment),
      services_(services),
      random_(random),
      face_(new PanelCanvas(QStringLiteral("多用表面画板"), MULTIMETER_FACE_WIDTH, MULTIMETER_FACE_HEIGHT, this)),
      underlay_(MULTIMETER_FACE_WIDTH, MULTIMETER_FACE_HEIGHT),
      status_bar_(new QLabel(QString::fromUtf8(STATUS_TEXT), this)) {
  setObjectName(QStringLiteral("MultimeterWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  experiment_.multimeter_window_open = true;
  // The designed height corrected for the window chrome, but never so low that
  // the status bar covers the face.
  resize(DESIGNED_WIDTH, std::max(DESIGNED_HEIGHT + experiment_.chrome_height_correction, STATUS_BAR_TOP + STATUS_BAR_HEIGHT));
  status_bar_->setObjectName(QStringLiteral("状态条1"));
  status_bar_->resize(421, STATUS_BAR_HEIGHT);
  status_bar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status_bar_->raise();

  face_picture_ = pictures("multimeter_face.jpg");
  for (int i = 1; i <= SWITCH_POSITION_COUNT; ++i)
    switch_pictures_[static_cast<std::size_t>(i - 1)] = pictures(numbered_file("multimeter_large_switch", i, "png"));
  for (int i = 1; i <= ZERO_SCREW_PICTURE_COUNT; ++i)
    screw_pictures_[static_cast<std::size_t>(i - 1)] = pictures(numbered_file("multimeter_large_zero", i, "png"));

  if (const model::ComponentRecord* m = experiment_.multimeter()) {
    switch_position_ = m->state;
    zero_screw_index_ = m->aux_state;
    rest_angle_ = m->voltage;
    ohm_sweep_ = m->resistance;
  }

  face_->set_tracks_pointer(true);
  face_->on_left_press = [this](int x, int y) { on_left_press(x, y); };
  face_->on_move = [this](int x, int y) { on_move(x, y); };
  draw_multimeter_window();
}

MultimeterWindow::~MultimeterWindow() { experiment_.multimeter_window_open = false; }

void MultimeterWindow::resizeEvent(QResizeEvent* event) {
  // The status bar keeps to the bottom edge whatever the window chrome measures.
  status_bar_->move(0, std::max(height() - STATUS_BAR_HEIGHT, STATUS_BAR_TOP));
  QWidget::resizeEvent(event);
}

void MultimeterWindow::draw_multimeter_window() {
  underlay_.clear();
  if (face_picture_)
    underlay_.picture(0, 0, *face_picture_);
  else
    draw_plain_controls(underlay_);
  if (const core::Bitmap* screw = numbered(screw_pictures_, zero_screw_index_))
    underlay_.picture(ZERO_SCREW_PICTURE_AT.x, ZERO_SCREW_PICTURE_AT.y, *screw, 50, 50);
  if (const core::Bitmap* knob = numbered(switch_pictures_, switch_position_))
    underlay_.picture(RANGE_SWITCH_PICTURE_AT.x, RANGE_SWITCH_PICTURE_AT.y, *knob, 186, 186);
  else
    draw_plain_switch_label(underlay_, switch_position_);
  draw_needle();
  face_->canvas().copy_from(underlay_, 0, 0, MULTIMETER_FACE_WIDTH, MULTIMETER_FACE_HEIGHT, 0, 0,
                            core::RasterOp::Copy);
  face_->update();
}

void MultimeterWindow::draw_needle() {
  const model::ComponentRecord* m = experiment_.multimeter();
  if (!m) return;
  const NeedleLine needle = multimeter_needle_line(multimeter_needle_angle(*m));
  underlay_.set_pen(core::rgb(255, 0, 0), 1);
  underlay_.line(needle.start.x, needle.start.y, needle.tip.x, needle.tip.y);
}

void MultimeterWindow::on_left_press(int x, int y) {
  const ControlHit hit = hit_test_multimeter_control(x, y);
  if (hit.control == MultimeterControl::None) {
    leave_controls();
    return;
  }
  hovered_ = hit;
  model::ComponentRecord* m = experiment_.multimeter();
  // Every step turns an adjuster that is saved with the experiment.
  if (m) experiment_.experiment_modified = true;
  switch (hit.control) {
    case MultimeterControl::RangeSwitch:
      switch_position_ = step_switch_position(switch_position_, hit.upper_half);
      if (m) {
        m->state = switch_position_;
        // A new ohm range needs zeroing again: its sweep is detuned at random.
        if (is_ohm_range(switch_position_)) {
          m->resistance = OHM_SWEEP_NOMINAL + OHM_SWEEP_DETUNES[random_.uniform(1, 8) - 1];
          ohm_sweep_ = m->resistance;
        }
      }
      // A new range is a new measurement; the analysis redraws this window too.
      services_.analyse_circuit();
      break;
    case MultimeterControl::OhmKnob:
      ohm_sweep_ = step_ohm_sweep(ohm_sweep_, hit.upper_half);
      if (m) m->resistance = ohm_sweep_;
      services_.redraw_experiment(0);
      draw_multimeter_window();
      break;
    case MultimeterControl::ZeroScrew:
      zero_screw_index_ = step_zero_screw_index(zero_screw_index_, hit.upper_half);
      rest_angle_ = step_rest_angle(rest_angle_, hit.upper_half);
      if (m) {
        m->voltage = rest_angle_;
        m->aux_state = zero_screw_index_;
      }
      services_.redraw_experiment(0);
      draw_multimeter_window();
      break;
    case MultimeterControl::None: break;
  }
  draw_turn_arrows(face_->canvas(), hit.control, hit.upper_half);
  face_->update();
}

void MultimeterWindow::on_move(int x, int y) {
  const ControlHit hit = hit_test_multimeter_control(x, y);
  if (hit.control == MultimeterControl::None) {
    leave_controls();
    return;
  }
  // Arrows are drawn on entering a control and on crossing its centre row only.
  if (hit != hovered_) {
    draw_multimeter_window();
    draw_turn_arrows(face_->canvas(), hit.control, hit.upper_half);
    face_->update();
  }
  hovered_ = hit;
}

void MultimeterWindow::leave_controls() {
  if (hovered_.control != MultimeterControl::None) draw_multimeter_window();
  hovered_ = {};
}

}  // namespace brelvane::panels
