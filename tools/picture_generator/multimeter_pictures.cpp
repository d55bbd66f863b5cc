// The multimeter on the experiment canvas: its body (140 x 251, a JPEG), the 20
// range-switch pictures (65 x 64, drawn at (37, 126) of the body) and the 10
// zero-screw pictures (17 x 16, at (61, 88)). The switch and screw pictures carry
// the body's face colour round them, since they are drawn over the body.
#include <QPainterPath>
#include <cmath>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"

namespace picture_generator {

namespace {

namespace pal = palette;

const QColor FACE(58, 62, 72);
const QColor CASE_LIGHT(96, 100, 112), CASE(40, 42, 50), CASE_DARK(16, 16, 20);
// The needle turns about this point of the body, from 225 degrees (no reading)
// through 90 degrees of scale.
const QPointF PIVOT(69, 85);
constexpr double SCALE_START = 225, SCALE_SWEEP = 90;
const QPointF SWITCH_AT(37, 126), SWITCH_CENTRE(32.5, 32);
const QPointF ZERO_AT(61, 88);

// Switch position 1 (off) points up; the positions follow clockwise 18 degrees apart.
double switch_degrees(int position) { return -90 + (position - 1) * 18.0; }

QColor group_colour(int position) {
  if (position == 1) return pal::DIAL_SHADE;
  if (position <= 6) return QColor(110, 210, 130);   // ohms
  if (position <= 11) return QColor(255, 120, 110);  // alternating volts
  if (position <= 16) return pal::DIAL;              // direct volts
  return QColor(250, 210, 90);                       // direct current
}

void arc_path(QPainterPath& path, double radius, double from_degrees, double to_degrees) {
  const QRectF box(PIVOT.x() - radius, PIVOT.y() - radius, 2 * radius, 2 * radius);
  path.arcMoveTo(box, -from_degrees);
  path.arcTo(box, -from_degrees, -(to_degrees - from_degrees));
}

void tick(QPainter& p, double degrees, double from, double to, const QColor& colour, double width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(polar(PIVOT, from, degrees), polar(PIVOT, to, degrees));
}

void dial_scales(QPainter& p) {
  const double end = SCALE_START + SCALE_SWEEP;
  // Ohms: 0 at the right end, 20 x the multiplier in the middle, infinity at the left.
  const auto ohm_degrees = [](double r) { return SCALE_START + SCALE_SWEEP * 20.0 / (r + 20.0); };
  QPainterPath ohm_arc;
  arc_path(ohm_arc, 57, SCALE_START, end);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::SCALE_GREEN, 0.8));
  p.drawPath(ohm_arc);
  for (double r : {1, 2, 3, 4, 6, 7, 8, 9, 12, 15, 25, 30, 40, 70, 150, 200, 300, 500}) {
    tick(p, ohm_degrees(r), 57, 60, pal::SCALE_GREEN, 0.6);
  }
  const std::pair<double, const char*> ohm_labels[] = {{0, "0"},   {5, "5"},   {10, "10"}, {20, "20"},
                                                       {50, "50"}, {100, "100"}};
  for (const auto& [r, text] : ohm_labels) {
    tick(p, ohm_degrees(r), 57, 62, pal::SCALE_GREEN, 0.9);
    text_centred(p, polar(PIVOT, 66.5, ohm_degrees(r)), text, label_font(6.5), pal::SCALE_GREEN);
  }
  tick(p, SCALE_START, 57, 62, pal::SCALE_GREEN, 0.9);
  text_centred(p, polar(PIVOT, 66.5, SCALE_START - 1), "∞", label_font(8), pal::SCALE_GREEN);

  // Direct volts and current: 0 to 50 (also read as 0-10, 0-250).
  QPainterPath dc_arc;
  arc_path(dc_arc, 49, SCALE_START, end);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::INK, 0.8));
  p.drawPath(dc_arc);
  for (int v = 0; v <= 50; v += 2) {
    const double a = SCALE_START + SCALE_SWEEP * v / 50.0;
    if (v % 10 == 0) tick(p, a, 49, 54.5, pal::INK, 1.0);
    else tick(p, a, 49, 52, pal::INK, 0.6);
  }
  for (int v = 0; v <= 50; v += 10) {
    text_centred(p, polar(PIVOT, 43.5, SCALE_START + SCALE_SWEEP * v / 50.0), QString::number(v),
                 label_font(6), pal::INK);
  }
  // Mirror strip under the scales.
  QPainterPath strip;
  arc_path(strip, 38.5, SCALE_START, end);
  p.setPen(QPen(pal::MIRROR_DARK, 3));
  p.drawPath(strip);
  p.setPen(QPen(pal::MIRROR_LIGHT, 1.2));
  p.drawPath(strip);
  // Unit letters.
  text_centred(p, QPointF(21, 66), "Ω", label_font(14, true), pal::SCALE_GREEN);
  text_centred(p, QPointF(117, 66), "V·A", label_font(9, true), pal::INK);
}

QImage body() {
  QImage image = blank_picture(140, 251);
  QPainter p(&image);
  prepare(p);
  // The corners are wide enough to leave each picture corner's 8 x 8 block of the
  // JPEG wholly white.
  shaded_box(p, QRectF(2, 1, 136, 248), 20, CASE_LIGHT, CASE_DARK, CASE_DARK);
  p.setPen(Qt::NoPen);
  p.setBrush(FACE);
  p.drawRoundedRect(QRectF(7, 84, 126, 160), 8, 8);
  // Dial window with its bezel, and the plate over the needle's pivot.
  const QRectF window(9, 7, 122, 73);
  shaded_box(p, window.adjusted(-2, -2, 2, 2), 11, CASE_DARK, CASE_LIGHT, CASE_DARK);
  QLinearGradient dial(window.topLeft(), window.bottomLeft());
  dial.setColorAt(0, pal::DIAL);
  dial.setColorAt(1, pal::DIAL_SHADE);
  p.setPen(Qt::NoPen);
  p.setBrush(dial);
  p.drawRoundedRect(window, 10, 10);
  p.save();
  p.setClipRect(window);
  dial_scales(p);
  const QRectF plate(window.left(), 74.5, window.width(), window.bottom() - 74.5);
  p.setPen(Qt::NoPen);
  p.setBrush(cylinder_across(plate.top(), plate.bottom(), pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRect(plate);
  p.restore();
  // Range groups printed round the switch.
  text_centred(p, SWITCH_AT + SWITCH_CENTRE + QPointF(0, -38), "OFF", label_font(7, true), group_colour(1));
  text_centred(p, QPointF(117, 134), "Ω", label_font(11, true), group_colour(2));
  text_centred(p, QPointF(117, 183), "V~", label_font(9, true), group_colour(7));
  text_centred(p, QPointF(22, 183), "V", label_font(10, true), group_colour(12));
  text_centred(p, QPointF(22, 134), "A", label_font(10, true), group_colour(17));
  // Sockets for the leads: black (common) on the left, red on the right.
  const auto socket = [&p](QPointF c, const QColor& ring, const QColor& ring_dark, const char* mark) {
    p.setPen(QPen(pal::STEEL_DARK, 0.8));
    p.setBrush(sphere_light(c, 8.5, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawEllipse(c, 8.5, 8.5);
    p.setBrush(sphere_light(c, 6.5, ring.lighter(140), ring, ring_dark));
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(6, 6, 8));
    p.drawEllipse(c, 3, 3);
    text_centred(p, c + QPointF(0, 15), mark, label_font(8, true), pal::DIAL_SHADE);
  };
  socket(QPointF(41, 211), pal::POST_BLACK, pal::POST_BLACK_DARK, "COM");
  socket(QPointF(98, 211), pal::POST_RED, pal::POST_RED_DARK, "+");
  text_centred(p, QPointF(69.5, 240), "多用电表", cjk_font(9, true), pal::DIAL_SHADE);
  return image;
}

// The range switch at `position` 1 to 20.
QImage range_switch(int position) {
  QImage image(65, 64, QImage::Format_RGB32);
  image.fill(FACE);
  QPainter p(&image);
  prepare(p);
  const QPointF c = SWITCH_CENTRE;
  // The printed ring of positions.
  for (int k = 1; k <= 20; ++k) {
    p.setPen(QPen(group_colour(k), k == position ? 2.2 : 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(c, 26, switch_degrees(k)), polar(c, 30, switch_degrees(k)));
  }
  // The knob: a round base with a raised grip bar pointing at the position.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawEllipse(c + QPointF(1.5, 2), 22, 22);
  p.setPen(QPen(pal::KNOB_DARK, 0.8));
  p.setBrush(sphere_light(c, 22, pal::KNOB_LIGHT, pal::KNOB, pal::KNOB_DARK));
  p.drawEllipse(c, 22, 22);
  p.save();
  p.translate(c);
  p.rotate(switch_degrees(position));
  QLinearGradient bar(0, -6, 0, 6);
  bar.setColorAt(0, QColor(130, 132, 140));
  bar.setColorAt(0.4, QColor(70, 72, 80));
  bar.setColorAt(1, QColor(18, 18, 22));
  p.setPen(QPen(pal::KNOB_DARK, 0.8));
  p.setBrush(bar);
  p.drawRoundedRect(QRectF(-21, -5.5, 42, 11), 5, 5);
  // The pointer: a white arrow at the bar's end.
  QPainterPath arrow;
  arrow.moveTo(24, 0);
  arrow.lineTo(14, -4);
  arrow.lineTo(14, 4);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(pal::HIGHLIGHT);
  p.drawPath(arrow);
  p.setPen(QPen(pal::HIGHLIGHT, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(2, 0), QPointF(15, 0));
  p.restore();
  return image;
}

// The zero screw at `turn` 1 to 10: its slot turns 18 degrees a step.
QImage zero_screw(int turn) {
  QImage image(17, 16, QImage::Format_RGB32);
  image.fill(FACE);
  QPainter p(&image);
  prepare(p);
  screw_head(p, QPointF(8.5, 8), 6.5, -45 + (turn - 1) * 18.0, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  return image;
}

}  // namespace

std::vector<NamedPicture> multimeter_pictures() {
  std::vector<NamedPicture> list;
  list.push_back({"component_32.jpg", body()});
  for (int position = 1; position <= 20; ++position) {
    list.push_back({QString("multimeter_switch_%1.png").arg(position, 2, 10, QChar('0')), range_switch(position)});
  }
  for (int turn = 1; turn <= 10; ++turn) {
    list.push_back({QString("multimeter_zero_%1.png").arg(turn, 2, 10, QChar('0')), zero_screw(turn)});
  }
  return list;
}

}  // namespace picture_generator
