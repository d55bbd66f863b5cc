// Pictures of the instrument windows: the enlarged faces of the galvanometer and
// the dual-range meters (451 x 300, black on white, the whole face down to the
// needle's hub), and the resistance box's panel (500 x 330) with its ten digit rings.
#include <QPainterPath>
#include <cmath>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"

namespace picture_generator {

namespace {

namespace pal = palette;

// The face window's needle: pivot and the angles of its 31 marks. Its tip, 220
// pixels out, lies on every mark: the marks hang inward from the scale's line.
// The program's needle runs through pixel centres, half a pixel on in the plane.
const QPointF FACE_PIVOT(227.5, 273.5);
constexpr double FIRST_MARK = 220.6, MARK_STEP = 3.3;
constexpr double ARC = 223, SHORT_MARK = 212, LONG_MARK = 203, MIRROR = 196, OUTER_LABELS = 238,
                 INNER_LABELS = 182, INNER_ZERO_SHIFT = 10, HUB = 15;

double mark_degrees(int mark) { return FIRST_MARK + MARK_STEP * mark; }

struct FaceLabels {
  int long_every;                     // longer marks at every this many marks
  std::vector<QString> outer, inner;  // labels at the longer marks, outside and inside the arc
  QString letter;
  bool underlined;
};

QImage meter_face(const FaceLabels& labels) {
  QImage image = blank_picture(451, 300);
  QPainter p(&image);
  prepare(p);
  const QRectF box(FACE_PIVOT.x() - ARC, FACE_PIVOT.y() - ARC, 2 * ARC, 2 * ARC);
  // Mirror strip inside the marks, a thin grey band.
  const double mirror = MIRROR;
  QPainterPath strip;
  strip.arcMoveTo(QRectF(FACE_PIVOT.x() - mirror, FACE_PIVOT.y() - mirror, 2 * mirror, 2 * mirror), -FIRST_MARK);
  strip.arcTo(QRectF(FACE_PIVOT.x() - mirror, FACE_PIVOT.y() - mirror, 2 * mirror, 2 * mirror), -FIRST_MARK,
              -MARK_STEP * 30);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 200, 200), 7, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(strip);
  p.setPen(QPen(QColor(236, 236, 236), 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(strip);
  // The arc and its 31 marks.
  QPainterPath arc;
  arc.arcMoveTo(box, -FIRST_MARK);
  arc.arcTo(box, -FIRST_MARK, -MARK_STEP * 30);
  p.setPen(QPen(Qt::black, 1.6));
  p.drawPath(arc);
  for (int mark = 0; mark <= 30; ++mark) {
    const bool long_mark = mark % labels.long_every == 0;
    p.setPen(QPen(Qt::black, long_mark ? 2.4 : 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(polar(FACE_PIVOT, ARC, mark_degrees(mark)),
               polar(FACE_PIVOT, long_mark ? LONG_MARK : SHORT_MARK, mark_degrees(mark)));
  }
  for (std::size_t i = 0; i < labels.outer.size(); ++i) {
    const int mark = static_cast<int>(i) * labels.long_every;
    text_centred(p, polar(FACE_PIVOT, OUTER_LABELS, mark_degrees(mark)), labels.outer[i], label_font(19, true),
                 Qt::black);
  }
  for (std::size_t i = 0; i < labels.inner.size(); ++i) {
    const int mark = static_cast<int>(i) * labels.long_every;
    QPointF place = polar(FACE_PIVOT, INNER_LABELS, mark_degrees(mark));
    // The resting needle runs through the inner "0": it stands beside it, towards the scale.
    if (mark == 0) place = polar(place, INNER_ZERO_SHIFT, mark_degrees(0) + 90);
    text_centred(p, place, labels.inner[i], label_font(14), Qt::black);
  }
  QFont letter = label_font(46, true);
  letter.setUnderline(labels.underlined);
  text_centred(p, QPointF(FACE_PIVOT.x(), 166), labels.letter, letter, Qt::black);
  // The hub that the needle turns on.
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(sphere_light(FACE_PIVOT, HUB, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
  p.drawEllipse(FACE_PIVOT, HUB, HUB);
  return image;
}

QImage galvanometer_face() {
  QImage image = meter_face({5, {}, {}, "G", false});
  QPainter p(&image);
  prepare(p);
  text_centred(p, polar(FACE_PIVOT, OUTER_LABELS, mark_degrees(15)), "0", label_font(20, true), Qt::black);
  text_centred(p, polar(FACE_PIVOT, OUTER_LABELS - 8, FIRST_MARK - 5), "−", label_font(28, true), Qt::black);
  text_centred(p, polar(FACE_PIVOT, OUTER_LABELS - 8, mark_degrees(30) + 5), "+", label_font(28, true), Qt::black);
  return image;
}

// The resistance box window's panel. Knob rings (digits 33 to 56 pixels out) lie
// about these centres; the knob pictures are ORed on, so the rings are black.
struct Housing {
  QPointF centre;
  const char* weight;
};
const Housing HOUSINGS[5] = {{{82, 74}, "×10"},    {{248, 74}, "×100"}, {{416, 74}, "×1000"},
                             {{165, 238}, "×0.1"}, {{331, 238}, "×1"}};

QImage resistance_box_panel() {
  QImage image(500, 330, QImage::Format_RGB32);
  image.fill(pal::CASE_GREY);
  QPainter p(&image);
  prepare(p);
  shaded_box(p, QRectF(0.5, 0.5, 499, 329), 6, pal::CASE_GREY_LIGHT, pal::CASE_GREY_DARK, pal::CASE_GREY_DARK.darker(140));
  p.setPen(QPen(pal::HIGHLIGHT, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(6, 6, 488, 318), 5, 5);
  for (const Housing& h : HOUSINGS) {
    // Black recess for the digit ring, its bevel lit from the top left.
    QLinearGradient bevel(h.centre + QPointF(-60, -60), h.centre + QPointF(60, 60));
    bevel.setColorAt(0, pal::CASE_GREY_DARK.darker(160));
    bevel.setColorAt(1, pal::HIGHLIGHT);
    p.setPen(Qt::NoPen);
    p.setBrush(bevel);
    p.drawEllipse(h.centre, 61, 61);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(h.centre, 58, 58);
    knob(p, h.centre, 27, 90);
    // The mark under the knob points at the digit that counts.
    QPainterPath mark;
    mark.moveTo(h.centre + QPointF(0, 64));
    mark.lineTo(h.centre + QPointF(-6, 74));
    mark.lineTo(h.centre + QPointF(6, 74));
    mark.closeSubpath();
    p.setBrush(pal::SCALE_RED);
    p.drawPath(mark);
    text_centred(p, h.centre + QPointF(44, 71), h.weight, label_font(16, true), pal::INK);
  }
  text_centred(p, QPointF(248, 164), "电阻箱  0 ~ 9999.9 Ω", cjk_font(16, true), pal::INK);
  binding_post(p, QPointF(48, 284), 20, Polarity::Positive);
  binding_post(p, QPointF(452, 284), 20, Polarity::Negative);
  return image;
}

// The digit ring of a decade knob showing `digit`: that digit straight down, and
// digit + k at ring position k, 36 degrees further counter-clockwise each.
QImage resistance_box_knob(int digit) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  prepare(p);
  const QPointF centre(49, 52);
  for (int k = 0; k < 10; ++k) {
    // Radius 40 keeps the lowest digit inside the picture; the ring's hit zone
    // (33 to 56 pixels out) still holds every digit.
    text_centred(p, polar(centre, 40, 90 - 36.0 * k), QString::number((digit + k) % 10), label_font(15, true),
                 QColor(255, 255, 255));
  }
  return image;
}

}  // namespace

std::vector<NamedPicture> instrument_pictures() {
  std::vector<NamedPicture> list = {
      {"face_galvanometer.png", galvanometer_face()},
      {"face_dual_ammeter.png", meter_face({10, {"0", "1", "2", "3"}, {"0", "0.2", "0.4", "0.6"}, "A", true})},
      {"face_dual_voltmeter.png", meter_face({10, {"0", "5", "10", "15"}, {"0", "1", "2", "3"}, "V", true})},
      {"resistance_box_panel.png", resistance_box_panel()},
  };
  for (int digit = 0; digit <= 9; ++digit) {
    list.push_back({QString("resistance_box_knob_%1.png").arg(digit), resistance_box_knob(digit)});
  }
  return list;
}

}  // namespace picture_generator
