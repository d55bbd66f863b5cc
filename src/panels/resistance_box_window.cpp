#include "panels/resistance_box_window.h"

#include <QLabel>

#include "core/numbers.h"

namespace brelvane::panels {

namespace {

// Without the panel picture the dials still show: their white digits are drawn
// with OR, which needs a dark ground.
constexpr core::Colour FALLBACK_PANEL = core::rgb(48, 48, 48);

}  // namespace

ResistanceBoxWindow::ResistanceBoxWindow(model::Experiment& experiment, model::Services& services,
                                         double starting_resistance, PictureLoader pictures, QWidget* parent)
    : QWidget(parent, Qt::Window),
      experiment_(experiment),
      services_(services),
      background_(PANEL_WIDTH, PANEL_HEIGHT),
      panel_(new PanelCanvas(QStringLiteral("电阻箱画板"), PANEL_WIDTH, PANEL_HEIGHT, this)),
      status_bar_(new QLabel(this)) {
  setObjectName(QStringLiteral("ResistanceBoxWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  experiment_.resistance_box_window_open = true;
  dials_drawn_ = false;
  resize(DESIGNED_WIDTH, DESIGNED_HEIGHT + experiment_.chrome_height_correction);

  status_bar_->setObjectName(QStringLiteral("电阻箱状态条"));
  status_bar_->setGeometry(0, 341, PANEL_WIDTH, 20);
  status_bar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  if (auto panel = pictures("resistance_box_panel.png"))
    background_.picture(0, 0, *panel);
  else
    background_.fill_rect(0, 0, PANEL_WIDTH - 1, PANEL_HEIGHT - 1, FALLBACK_PANEL);
  panel_->canvas().copy_from(background_, 0, 0, PANEL_WIDTH, PANEL_HEIGHT, 0, 0, core::RasterOp::Copy);
  for (int d = 0; d < 10; ++d)
    knob_pictures_[static_cast<std::size_t>(d)] = pictures("resistance_box_knob_" + std::to_string(d) + ".png");

  panel_->on_left_press = [this](int x, int y) { on_left_press(x, y); };
  panel_->on_left_release = [this](int x, int y) { on_left_release(x, y); };
  show_resistance_box_dials(starting_resistance);
}

ResistanceBoxWindow::~ResistanceBoxWindow() { experiment_.resistance_box_window_open = false; }

QString ResistanceBoxWindow::status_text() const { return status_bar_->text(); }

void ResistanceBoxWindow::draw_dial(std::size_t dial, int digit) {
  const BoxDial& d = RESISTANCE_BOX_DIALS[dial];
  platform::ImageCanvas& canvas = panel_->canvas();
  canvas.copy_from(background_, d.knob_left, d.knob_top, KNOB_SIZE, KNOB_SIZE, d.knob_left, d.knob_top,
                   core::RasterOp::Copy);
  const auto& knob = knob_pictures_[static_cast<std::size_t>(digit)];
  if (knob) canvas.picture(d.knob_left, d.knob_top, *knob, KNOB_SIZE, KNOB_SIZE, std::nullopt, core::RasterOp::Or);
}

void ResistanceBoxWindow::show_resistance_box_dials(double resistance) {
  const DialDigits digits = resistance_dial_digits(resistance);
  // The first draw goes from the thousands down; then only changed dials repaint.
  for (std::size_t i = RESISTANCE_BOX_DIALS.size(); i-- > 0;)
    if (!dials_drawn_ || digits.of_dial(i) != digits_.of_dial(i)) draw_dial(i, digits.of_dial(i));
  dials_drawn_ = true;
  digits_ = digits;
  status_bar_->setText(QString::fromStdString(resistance_box_status_text(resistance)));
  panel_->update();
}

void ResistanceBoxWindow::on_left_press(int x, int y) { pressed_ = hit_test_resistance_box_knob(x, y); }

void ResistanceBoxWindow::on_left_release(int x, int y) {
  if (pressed_.dial.empty() || pressed_.position < 0) return;
  const KnobHit released = hit_test_resistance_box_knob(x, y);
  if (released.dial.empty() || released.position < 0 || released.position == pressed_.position ||
      released.dial != pressed_.dial)
    return;
  DialDigits turned = digits_;
  for (std::size_t i = 0; i < RESISTANCE_BOX_DIALS.size(); ++i)
    if (RESISTANCE_BOX_DIALS[i].name == pressed_.dial)
      turned.of_dial(i) = rotate_dial_digit(digits_.of_dial(i), pressed_.position, released.position);
  const double resistance = dial_resistance(turned);
  show_resistance_box_dials(resistance);

  const std::string& shown = experiment_.resistance_box_window_component;
  if (const model::ComponentRecord* selected = experiment_.selected_component(); selected && selected->name == shown)
    services_.set_resistance_value_text(core::format_real(resistance));
  if (model::ComponentRecord* box = experiment_.component(experiment_.find_component(shown)))
    box->resistance = resistance;
  services_.analyse_circuit();
}

}  // namespace brelvane::panels
