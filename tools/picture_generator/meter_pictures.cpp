// The five panel meters, 177 x 165: a dark case, a white dial whose printed scale
// lies under the needle that the program draws, and the binding posts in a row.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"

namespace picture_generator {

namespace {

namespace pal = palette;

// The program's needle for each deflection d of -1 to 61: from (x1, 54) to
// (x2, y2), in picture pixels. The scale is printed where these lines run, so
// the needle points at the printed value.
struct NeedleRow {
  int x1, x2, y2;
};
constexpr int NEEDLE_Y1 = 54;
constexpr NeedleRow NEEDLE_ROWS[63] = {
    {68, 57, 30}, {71, 62, 27}, {72, 64, 27}, {73, 66, 27}, {74, 67, 26}, {74, 68, 26}, {75, 70, 26},
    {76, 71, 25}, {77, 72, 24}, {77, 74, 24}, {78, 75, 23}, {79, 76, 21}, {79, 78, 21}, {80, 79, 22},
    {81, 80, 21}, {82, 82, 21}, {83, 83, 20}, {84, 85, 20}, {85, 86, 19}, {85, 87, 19}, {86, 89, 19},
    {86, 90, 17}, {87, 92, 17}, {88, 93, 18}, {88, 94, 18}, {89, 96, 18}, {90, 97, 18}, {90, 98, 18},
    {91, 99, 18}, {92, 101, 17}, {92, 102, 17}, {93, 103, 18}, {93, 105, 18}, {94, 106, 18}, {94, 107, 18},
    {95, 108, 18}, {96, 110, 18}, {96, 111, 18}, {97, 112, 19}, {98, 113, 18}, {98, 115, 18}, {99, 117, 17},
    {100, 117, 19}, {100, 118, 20}, {101, 119, 20}, {102, 121, 19}, {103, 121, 21}, {103, 123, 21}, {104, 124, 21},
    {104, 125, 21}, {104, 126, 22}, {105, 127, 22}, {106, 128, 23}, {106, 128, 24}, {107, 129, 25}, {108, 130, 25},
    {109, 131, 26}, {109, 132, 26}, {111, 133, 27}, {111, 134, 28}, {112, 135, 28}, {112, 138, 27}, {118, 143, 30},
};
const NeedleRow& needle_row(int deflection) { return NEEDLE_ROWS[deflection + 1]; }

// The needles meet, nearly, at this point below the dial.
const QPointF PIVOT(82.35, 87.96);

// The point of the needle for `deflection` that lies `radius` from the pivot.
QPointF on_needle(int deflection, double radius) {
  const NeedleRow& row = needle_row(deflection);
  const QPointF a(row.x1, NEEDLE_Y1);
  QPointF u(row.x2 - row.x1, row.y2 - NEEDLE_Y1);
  u /= std::hypot(u.x(), u.y());
  const QPointF w = a - PIVOT;
  const double wu = w.x() * u.x() + w.y() * u.y();
  const double t = -wu + std::sqrt(wu * wu - (w.x() * w.x() + w.y() * w.y()) + radius * radius);
  return a + u * t;
}

// Screen angle of the needle for `deflection`, seen from the pivot.
double needle_degrees(int deflection) {
  const QPointF q = on_needle(deflection, 60) - PIVOT;
  return std::atan2(q.y(), q.x()) * 180.0 / std::numbers::pi;
}

struct MeterFace {
  int minor_step, medium_step, major_step;          // tick spacing in deflection steps
  std::vector<std::pair<int, QString>> outer_labels;  // above the scale
  std::vector<std::pair<int, QString>> inner_labels;  // under the scale (small range)
  QString unit;
  QString caption;                                  // printed on the case
  std::vector<std::pair<double, QString>> posts;      // x of each post and its mark
};

constexpr double TICK_BASE = 57, MIRROR_INNER = 52, MIRROR_OUTER = 55.5, OUTER_LABEL = 71,
                 INNER_LABEL = 46;

void draw_scale(QPainter& p, const MeterFace& face) {
  // Mirror strip along the scale, which keeps readings free of parallax.
  const double a0 = needle_degrees(0), a1 = needle_degrees(60);
  QPainterPath strip;
  strip.arcMoveTo(QRectF(PIVOT.x() - MIRROR_OUTER, PIVOT.y() - MIRROR_OUTER, 2 * MIRROR_OUTER, 2 * MIRROR_OUTER), -a0);
  strip.arcTo(QRectF(PIVOT.x() - MIRROR_OUTER, PIVOT.y() - MIRROR_OUTER, 2 * MIRROR_OUTER, 2 * MIRROR_OUTER), -a0, -(a1 - a0));
  strip.arcTo(QRectF(PIVOT.x() - MIRROR_INNER, PIVOT.y() - MIRROR_INNER, 2 * MIRROR_INNER, 2 * MIRROR_INNER), -a1, a1 - a0);
  strip.closeSubpath();
  QLinearGradient mirror(on_needle(0, 60), on_needle(60, 60));
  mirror.setColorAt(0, pal::MIRROR_DARK);
  mirror.setColorAt(0.35, pal::MIRROR_LIGHT);
  mirror.setColorAt(0.7, pal::MIRROR_DARK);
  mirror.setColorAt(1, pal::MIRROR_LIGHT);
  p.setPen(QPen(pal::MIRROR_DARK.darker(130), 0.5));
  p.setBrush(mirror);
  p.drawPath(strip);
  // The scale's arc and its ticks, each along its needle line.
  QPainterPath arc;
  arc.arcMoveTo(QRectF(PIVOT.x() - TICK_BASE, PIVOT.y() - TICK_BASE, 2 * TICK_BASE, 2 * TICK_BASE), -a0);
  arc.arcTo(QRectF(PIVOT.x() - TICK_BASE, PIVOT.y() - TICK_BASE, 2 * TICK_BASE, 2 * TICK_BASE), -a0, -(a1 - a0));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::INK, 0.8));
  p.drawPath(arc);
  for (int d = 0; d <= 60; d += face.minor_step) {
    double length = 3, width = 0.6;
    if (d % face.major_step == 0) length = 7.5, width = 1.1;
    else if (d % face.medium_step == 0) length = 5, width = 0.8;
    p.setPen(QPen(pal::INK, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(on_needle(d, TICK_BASE), on_needle(d, TICK_BASE + length));
  }
  for (const auto& [d, text] : face.outer_labels) {
    text_centred(p, on_needle(d, OUTER_LABEL), text, label_font(8), pal::INK);
  }
  for (const auto& [d, text] : face.inner_labels) {
    // Kept clear of the cover plate at the foot of the dial.
    const double sine = -std::sin(needle_degrees(d) * std::numbers::pi / 180.0);
    const double radius = std::min(INNER_LABEL, (PIVOT.y() - 51) / sine);
    text_centred(p, on_needle(d, radius), text, label_font(6.5), pal::SCALE_BLUE);
  }
}

QImage panel_meter(const MeterFace& face) {
  QImage image = blank_picture(177, 165);
  QPainter p(&image);
  prepare(p);
  // Case: a dark blue front with a terminal ledge along its foot.
  shaded_box(p, QRectF(8, 1, 161, 150), 9, pal::METER_CASE_LIGHT, pal::METER_CASE_DARK, pal::METER_CASE_DARK);
  slab(p, QRectF(4, 110, 169, 40), 12, 6, pal::METER_CASE_LIGHT, pal::METER_CASE, pal::METER_CASE_DARK);
  // Bezel and dial.
  const QRectF window(33, 5, 128, 68);
  shaded_box(p, window.adjusted(-3, -3, 3, 3), 8, pal::METER_CASE_DARK, pal::METER_CASE_LIGHT, pal::METER_CASE_DARK);
  QLinearGradient dial(window.topLeft(), window.bottomLeft());
  dial.setColorAt(0, pal::DIAL);
  dial.setColorAt(1, pal::DIAL_SHADE);
  p.setPen(Qt::NoPen);
  p.setBrush(dial);
  p.drawRoundedRect(window, 6, 6);
  p.save();
  p.setClipRect(window);
  draw_scale(p, face);
  // The plate over the needle's pivot: the needle rises from under its top edge.
  const QRectF plate(window.left(), NEEDLE_Y1 + 2.5, window.width(), window.bottom() - NEEDLE_Y1 - 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRect(plate.translated(0, -1.5));
  p.setBrush(cylinder_across(plate.top(), plate.bottom(), pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRect(plate);
  p.restore();
  screw_head(p, QPointF(PIVOT.x(), 66), 4, 20, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  // Unit letter, large, in the dial's free corner.
  QFont unit = label_font(16, true);
  unit.setUnderline(face.inner_labels.size() > 0);
  text_centred(p, QPointF(147, 45), face.unit, unit, pal::INK);
  // Caption on the case.
  text_centred(p, QPointF(97, 92), face.caption, cjk_font(11, true), pal::DIAL_SHADE);
  // Posts with their marks.
  for (const auto& [x, mark] : face.posts) {
    const bool negative = mark == "−";
    text_centred(p, QPointF(x, 116.5), mark, label_font(mark.size() > 1 ? 8 : 10, true),
                 negative ? pal::DIAL_SHADE : QColor(255, 120, 110));
    binding_post(p, QPointF(x, 131), 9, negative ? Polarity::Negative : Polarity::Positive);
  }
  return image;
}

std::vector<std::pair<int, QString>> labels(std::initializer_list<const char*> texts, int step) {
  std::vector<std::pair<int, QString>> list;
  int d = 0;
  for (const char* text : texts) {
    list.emplace_back(d, QString::fromUtf8(text));
    d += step;
  }
  return list;
}

}  // namespace

std::vector<NamedPicture> meter_pictures() {
  const std::vector<std::pair<double, QString>> two_posts = {{38, "−"}, {97, "+"}};
  MeterFace galvanometer{2, 10, 10, labels({"3", "2", "1", "0", "1", "2", "3"}, 10), {}, "G", "灵敏电流计", two_posts};
  galvanometer.outer_labels.emplace_back(-4, "−");
  galvanometer.outer_labels.emplace_back(63, "+");
  const MeterFace ammeter{3, 6, 12, labels({"0", "0.2", "0.4", "0.6", "0.8", "1"}, 12), {}, "A", "电流表", two_posts};
  const MeterFace voltmeter{3, 6, 12, labels({"0", "2", "4", "6", "8", "10"}, 12), {}, "V", "电压表", two_posts};
  const MeterFace dual_ammeter{2, 10, 20, labels({"0", "1", "2", "3"}, 20), labels({"0", "0.2", "0.4", "0.6"}, 20),
                               "A", "电流表", {{38, "−"}, {67, "0.6"}, {97, "3"}}};
  const MeterFace dual_voltmeter{2, 10, 20, labels({"0", "5", "10", "15"}, 20), labels({"0", "1", "2", "3"}, 20),
                                 "V", "电压表", {{38, "−"}, {67, "3"}, {97, "15"}}};
  return {
      {"component_18.png", panel_meter(galvanometer)},
      {"component_19.png", panel_meter(ammeter)},
      {"component_20.png", panel_meter(voltmeter)},
      {"component_21.png", panel_meter(dual_ammeter)},
      {"component_22.png", panel_meter(dual_voltmeter)},
  };
}

}  // namespace picture_generator
