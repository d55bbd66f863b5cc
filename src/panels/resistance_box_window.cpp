#include "panels/resistance_box_window.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "core/numbers.h"

namespace brelvane::panels {

namespace {

// Without the panel picture the dials still show: their white digits are drawn
// with OR, which needs a dark ground.
constexpr core::Colour FALLBACK_PANEL = core::rgb(48, 48, 48);

// A plain knob for a missing picture, so that the dials stay readable: white
// digits on black, d straight down and (d + k) mod 10 at ring position k.
core::Bitmap plain_knob(int digit) {
  QImage image(KNOB_SIZE, KNOB_SIZE, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setPixelSize(13);
  font.setBold(true);
  p.setFont(font);
  // The ring's centre within the knob picture.
  const BoxDial& dial = RESISTANCE_BOX_DIALS[0];
  const double cx = dial.centre_x - dial.knob_left, cy = dial.centre_y - dial.knob_top;
  for (int k = 0; k < 10; ++k) {
    const double a = k * 36.0 * 3.14159265358979 / 180.0;
    const QPointF at(cx + 40.0 * std::sin(a), cy + 40.0 * std::cos(a));
    p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, QString::number((digit + k) % 10));
  }
  p.setPen(QPen(Qt::white, 2));
  p.drawEllipse(QPointF(cx, cy), 22, 22);
  p.end();
  return platform::bitmap_from_image(image);
}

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
  // The designed height corrected for the window chrome, but never so low that
  // the status bar is cut off.
  resize(DESIGNED_WIDTH,
         std::max(DESIGNED_HEIGHT + experiment_.chrome_height_correction, PANEL_HEIGHT + STATUS_BAR_HEIGHT));

  status_bar_->setObjectName(QStringLiteral("电阻箱状态条"));
  status_bar_->resize(PANEL_WIDTH, STATUS_BAR_HEIGHT);
  status_bar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  if (auto panel = pictures("resistance_box_panel.png"))
    background_.picture(0, 0, *panel);
  else
    background_.fill_rect(0, 0, PANEL_WIDTH - 1, PANEL_HEIGHT - 1, FALLBACK_PANEL);
  panel_->canvas().copy_from(background_, 0, 0, PANEL_WIDTH, PANEL_HEIGHT, 0, 0, core::RasterOp::Copy);
  for (int d = 0; d < 10; ++d)
    knob_pictures_[static_cast<std::size_t>(d)] =
        pictures("resistance_box_knob_" + std::to_string(d) + ".png").value_or(plain_knob(d));

  panel_->on_left_press = [this](int x, int y) { on_left_press(x, y); };
  panel_->on_left_release = [this](int x, int y) { on_left_release(x, y); };
  show_resistance_box_dials(starting_resistance);
}

ResistanceBoxWindow::~ResistanceBoxWindow() { experiment_.resistance_box_window_open = false; }

void ResistanceBoxWindow::resizeEvent(QResizeEvent* event) {
  // The status bar keeps to the bottom edge whatever the window chrome measures.
  status_bar_->move(0, height() - STATUS_BAR_HEIGHT);
  QWidget::resizeEvent(event);
}

QString ResistanceBoxWindow::status_text() const { return status_bar_->text(); }

void ResistanceBoxWindow::draw_dial(std::size_t dial, int digit) {
  const BoxDial& d = RESISTANCE_BOX_DIALS[dial];
  platform::ImageCanvas& canvas = panel_->canvas();
  canvas.copy_from(background_, d.knob_left, d.knob_top, KNOB_SIZE, KNOB_SIZE, d.knob_left, d.knob_top,
                   core::RasterOp::Copy);
  canvas.picture(d.knob_left, d.knob_top, knob_pictures_[static_cast<std::size_t>(digit)], KNOB_SIZE, KNOB_SIZE,
                 std::nullopt, core::RasterOp::Or);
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
  if (model::ComponentRecord* box = experiment_.component(experiment_.find_component(shown))) {
    box->resistance = resistance;
    // The new value is saved with the experiment: closing must offer to save it.
    experiment_.experiment_modified = true;
  }
  services_.analyse_circuit();
}

}  // namespace brelvane::panels
