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
double switch_degrees(double position) { return -90 + (position - 1) * 18.0; }

QColor group_colour(int position) {
  if (position == 1) return pal::DIAL_SHADE;
  if (position <= 6) return QColor(110, 210, 130);   // ohms
  if (position <= 11) return QColor(255, 120, 110);  // alternating volts
  if (position <= 16) return pal::DIAL;              // direct volts
  return QColor(250, 210, 90);                       // direct current
}

// The ring of position marks printed round a range switch.
void switch_ring(QPainter& p, QPointF c, double from, double to, double width) {
  for (int k = 1; k <= 20; ++k) {
    p.setPen(QPen(group_colour(k), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(c, from, switch_degrees(k)), polar(c, to, switch_degrees(k)));
  }
}

// An arc about `centre` from one screen angle clockwise to another.
void arc_path(QPainterPath& path, QPointF centre, double radius, double from_degrees, double to_degrees) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  path.arcMoveTo(box, -from_degrees);
  path.arcTo(box, -from_degrees, -(to_degrees - from_degrees));
}
void arc_path(QPainterPath& path, double radius, double from_degrees, double to_degrees) {
  arc_path(path, PIVOT, radius, from_degrees, to_degrees);
}

void tick(QPainter& p, QPointF centre, double degrees, double from, double to, const QColor& colour, double width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(polar(centre, from, degrees), polar(centre, to, degrees));
}
void tick(QPainter& p, double degrees, double from, double to, const QColor& colour, double width) {
  tick(p, PIVOT, degrees, from, to, colour, width);
}

double ohm_degrees(double r) { return SCALE_START + SCALE_SWEEP * 20.0 / (r + 20.0); }

void dial_scales(QPainter& p) {
  const double end = SCALE_START + SCALE_SWEEP;
  // Ohms: 0 at the right end, 20 x the multiplier in the middle, infinity at the left.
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
  switch_ring(p, SWITCH_AT + SWITCH_CENTRE, 26, 30, 1.2);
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

// The knob of a range switch, its pointer at `position`, radius `r` about `c`.
void switch_knob(QPainter& p, QPointF c, double r, int position) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawEllipse(c + QPointF(r * 0.07, r * 0.09), r, r);
  p.setPen(QPen(pal::KNOB_DARK, 0.8));
  p.setBrush(sphere_light(c, r, pal::KNOB_LIGHT, pal::KNOB, pal::KNOB_DARK));
  p.drawEllipse(c, r, r);
  p.save();
  p.translate(c);
  p.rotate(switch_degrees(position));
  const double half = r * 0.25;
  QLinearGradient bar(0, -half, 0, half);
  bar.setColorAt(0, QColor(130, 132, 140));
  bar.setColorAt(0.4, QColor(70, 72, 80));
  bar.setColorAt(1, QColor(18, 18, 22));
  p.setPen(QPen(pal::KNOB_DARK, 0.8));
  p.setBrush(bar);
  p.drawRoundedRect(QRectF(-r * 0.95, -half, r * 1.9, 2 * half), half, half);
  // The pointer: a white arrow at the bar's end.
  QPainterPath arrow;
  arrow.moveTo(r * 1.09, 0);
  arrow.lineTo(r * 0.64, -r * 0.18);
  arrow.lineTo(r * 0.64, r * 0.18);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(pal::HIGHLIGHT);
  p.drawPath(arrow);
  p.setPen(QPen(pal::HIGHLIGHT, std::max(1.6, r * 0.07), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r * 0.1, 0), QPointF(r * 0.68, 0));
  p.restore();
}

// A picture drawn over the body is cut from the body itself, so that it carries
// exactly what is printed round the knob or screw.
QImage cut(const QImage& body, QPointF at, int width, int height) {
  return body.copy(static_cast<int>(at.x()), static_cast<int>(at.y()), width, height);
}

QImage range_switch(const QImage& body, int position) {
  QImage image = cut(body, SWITCH_AT, 65, 64);
  QPainter p(&image);
  prepare(p);
  switch_knob(p, SWITCH_CENTRE, 22, position);
  return image;
}

QImage zero_screw(const QImage& body, int turn) {
  QImage image = cut(body, ZERO_AT, 17, 16);
  QPainter p(&image);
  prepare(p);
  screw_head(p, QPointF(8.5, 8), 6.5, -45 + (turn - 1) * 18.0, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  return image;
}

// The enlarged face of the multimeter window, 420 x 612: the needle turns about
// (209, 256), 200 long, and shows above the row y = 218; the zero screw's picture
// lies at (182, 262), 50 x 50, and the range switch's at (117, 384), 186 x 186.
const QPointF LARGE_PIVOT(209, 256);
const QPointF LARGE_SWITCH_AT(117, 384), LARGE_SWITCH_CENTRE(93, 93);
const QPointF LARGE_ZERO_AT(182, 262);
const QPointF OHM_KNOB(335, 371);

void large_scales(QPainter& p) {
  const QPointF c = LARGE_PIVOT;
  const double end = SCALE_START + SCALE_SWEEP;
  const auto at = [](double fraction) { return SCALE_START + SCALE_SWEEP * fraction; };
  // Ohms.
  QPainterPath ohm_arc;
  arc_path(ohm_arc, c, 182, SCALE_START, end);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::SCALE_GREEN, 1.4));
  p.drawPath(ohm_arc);
  for (double r : {0.5, 1.5, 2.5, 3.0, 4.0, 6.0, 7.0, 8.0, 9.0, 12.0, 14.0, 16.0, 18.0, 25.0, 35.0, 40.0, 60.0, 70.0, 80.0, 150.0, 300.0, 500.0, 1000.0}) {
    tick(p, c, ohm_degrees(r), 182, 189, pal::SCALE_GREEN, 1);
  }
  const std::pair<double, const char*> ohm_labels[] = {{0, "0"},   {1, "1"},   {2, "2"},     {5, "5"},
                                                       {10, "10"}, {20, "20"}, {30, "30"},   {50, "50"},
                                                       {100, "100"}, {200, "200"}};
  for (const auto& [r, text] : ohm_labels) {
    tick(p, c, ohm_degrees(r), 182, 195, pal::SCALE_GREEN, 1.8);
    text_centred(p, polar(c, 206, ohm_degrees(r)), text, label_font(13, true), pal::SCALE_GREEN);
  }
  tick(p, c, SCALE_START, 182, 195, pal::SCALE_GREEN, 1.8);
  text_centred(p, polar(c, 207, SCALE_START - 1.2), "∞", label_font(18, true), pal::SCALE_GREEN);
  text_centred(p, polar(c, 206, end + 4), "Ω", label_font(16, true), pal::SCALE_GREEN);
  // Direct volts and current, with three rows of numbers.
  QPainterPath dc_arc;
  arc_path(dc_arc, c, 160, SCALE_START, end);
  p.setPen(QPen(pal::INK, 1.4));
  p.drawPath(dc_arc);
  for (int v = 0; v <= 50; ++v) {
    const double length = v % 10 == 0 ? 14 : v % 5 == 0 ? 10 : 6;
    tick(p, c, at(v / 50.0), 160, 160 + length, pal::INK, v % 5 == 0 ? 1.6 : 1);
  }
  const char* rows[3][6] = {{"0", "50", "100", "150", "200", "250"},
                            {"0", "10", "20", "30", "40", "50"},
                            {"0", "2", "4", "6", "8", "10"}};
  const double row_radius[3] = {149, 135, 121};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k <= 5; ++k) {
      text_centred(p, polar(c, row_radius[row], at(k / 5.0)), rows[row][k], label_font(row == 0 ? 11 : 10.5),
                   pal::INK);
    }
  }
  text_centred(p, polar(c, 150, end + 5), "V", label_font(12, true), pal::INK);
  text_centred(p, polar(c, 150, SCALE_START - 5), "mA", label_font(11, true), pal::INK);
  // Alternating volts, in red, ticks hanging inwards.
  QPainterPath ac_arc;
  arc_path(ac_arc, c, 110, SCALE_START, end);
  p.setPen(QPen(pal::SCALE_RED, 1.2));
  p.drawPath(ac_arc);
  for (int v = 0; v <= 50; v += 2) {
    tick(p, c, at(v / 50.0), v % 10 == 0 ? 101 : 105, 110, pal::SCALE_RED, v % 10 == 0 ? 1.6 : 1);
  }
  text_centred(p, polar(c, 98, end + 6), "~", label_font(16, true), pal::SCALE_RED);
  // Mirror strip.
  QPainterPath strip;
  arc_path(strip, c, 88, SCALE_START, end);
  p.setPen(QPen(pal::MIRROR_DARK, 8, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(strip);
  p.setPen(QPen(pal::MIRROR_LIGHT, 3.5, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(strip);
  text_centred(p, QPointF(62, 196), "Ω", label_font(30, true), pal::SCALE_GREEN);
  text_centred(p, QPointF(356, 196), "V·mA", label_font(20, true), pal::INK);
}

// The labels of the twenty positions, clockwise from OFF at the top.
const char* const LARGE_SWITCH_LABELS[20] = {"OFF",  "×10k", "×1k", "×100", "×10", "×1",  "2.5",
                                             "10",   "50",   "250", "500",  "500", "250", "50",
                                             "10",   "2.5",  "1",   "10",   "100", "1000"};

QImage large_face() {
  QImage image(420, 612, QImage::Format_RGB32);
  image.fill(CASE_DARK);
  QPainter p(&image);
  prepare(p);
  shaded_box(p, QRectF(1, 1, 418, 610), 26, CASE_LIGHT, CASE_DARK, CASE_DARK);
  p.setPen(Qt::NoPen);
  p.setBrush(FACE);
  p.drawRoundedRect(QRectF(12, 238, 396, 364), 18, 18);
  // Scale window.
  const QRectF window(18, 16, 384, 210);
  shaded_box(p, window.adjusted(-5, -5, 5, 5), 32, CASE_DARK, CASE_LIGHT, CASE_DARK);
  QLinearGradient dial(window.topLeft(), window.bottomLeft());
  dial.setColorAt(0, pal::DIAL);
  dial.setColorAt(1, pal::DIAL_SHADE);
  p.setPen(Qt::NoPen);
  p.setBrush(dial);
  p.drawRoundedRect(window, 28, 28);
  p.save();
  p.setClipRect(window);
  large_scales(p);
  const QRectF plate(window.left(), 219.5, window.width(), window.bottom() - 219.5);
  p.setPen(Qt::NoPen);
  p.setBrush(cylinder_across(plate.top(), plate.bottom(), pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRect(plate);
  p.restore();
  // Name, ohm-zero knob and its caption.
  text_centred(p, QPointF(84, 300), "多用电表", cjk_font(24, true), pal::DIAL_SHADE);
  text_centred(p, QPointF(OHM_KNOB.x(), 320), "Ω 调零", cjk_font(14, true), group_colour(2));
  p.setPen(QPen(group_colour(2), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(OHM_KNOB, 40, 40);
  knob(p, OHM_KNOB, 33, 270);
  // The range dial: the printed ring, the position labels and the group names.
  const QPointF dial_centre = LARGE_SWITCH_AT + LARGE_SWITCH_CENTRE;
  switch_ring(p, dial_centre, 80, 90, 3);
  for (int k = 1; k <= 20; ++k) {
    text_centred(p, polar(dial_centre, 113, switch_degrees(k)), LARGE_SWITCH_LABELS[k - 1],
                 label_font(k == 1 ? 14 : 13, true), group_colour(k));
  }
  text_centred(p, polar(dial_centre, 152, switch_degrees(5.6)), "Ω", label_font(22, true), group_colour(2));
  text_centred(p, polar(dial_centre, 146, switch_degrees(9)), "V~", label_font(20, true), group_colour(7));
  text_centred(p, polar(dial_centre, 146, switch_degrees(14)), "V", label_font(22, true), group_colour(12));
  text_centred(p, polar(dial_centre, 150, switch_degrees(18.5)), "mA", label_font(20, true), group_colour(17));
  // Sockets.
  const auto socket = [&p](QPointF c, const QColor& ring, const QColor& ring_dark, const char* mark) {
    p.setPen(QPen(pal::STEEL_DARK, 1));
    p.setBrush(sphere_light(c, 22, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK));
    p.drawEllipse(c, 22, 22);
    p.setBrush(sphere_light(c, 17, ring.lighter(140), ring, ring_dark));
    p.drawEllipse(c, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(6, 6, 8));
    p.drawEllipse(c, 7, 7);
    text_centred(p, c + QPointF(0, -34), mark, label_font(15, true), pal::DIAL_SHADE);
  };
  socket(QPointF(52, 560), pal::POST_BLACK, pal::POST_BLACK_DARK, "COM");
  socket(QPointF(368, 560), pal::POST_RED, pal::POST_RED_DARK, "+");
  return image;
}

QImage large_switch(const QImage& face, int position) {
  QImage image = cut(face, LARGE_SWITCH_AT, 186, 186);
  QPainter p(&image);
  prepare(p);
  switch_knob(p, LARGE_SWITCH_CENTRE, 64, position);
  return image;
}

QImage large_zero(const QImage& face, int turn) {
  QImage image = cut(face, LARGE_ZERO_AT, 50, 50);
  QPainter p(&image);
  prepare(p);
  screw_head(p, QPointF(25, 25), 20, -45 + (turn - 1) * 18.0, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  return image;
}

}  // namespace

std::vector<NamedPicture> multimeter_pictures() {
  std::vector<NamedPicture> list;
  const auto numbered = [](const char* stem, int n) {
    return QString("%1%2.png").arg(stem).arg(n, 2, 10, QChar('0'));
  };
  const QImage small = body();
  list.push_back({"component_32.jpg", small});
  for (int position = 1; position <= 20; ++position) {
    list.push_back({numbered("multimeter_switch_", position), range_switch(small, position)});
  }
  for (int turn = 1; turn <= 10; ++turn) list.push_back({numbered("multimeter_zero_", turn), zero_screw(small, turn)});
  const QImage face = large_face();
  list.push_back({"multimeter_face.jpg", face});
  for (int position = 1; position <= 20; ++position) {
    list.push_back({numbered("multimeter_large_switch_", position), large_switch(face, position)});
  }
  for (int turn = 1; turn <= 10; ++turn) {
    list.push_back({numbered("multimeter_large_zero_", turn), large_zero(face, turn)});
  }
  return list;
}

}  // namespace picture_generator
