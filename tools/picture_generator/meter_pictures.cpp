// The five panel meters, 177 x 165: a dark case, a white dial whose printed scale
// lies under the needle that the program draws, and the binding posts in a row;
// and the glyphs of the numbers that the program prints on a single-range scale.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "paint_kit.h"
#include "palette.h"
#include "pictures.h"
#include "view/meter_scale.h"

namespace picture_generator {

namespace {

namespace pal = palette;
namespace view = brelvane::view;

// The scale is laid out on the program's needle table (view/meter_scale.h): each
// tick runs along its needle line across the circle of the needle tips, so the
// needle's tip lies on the tick of its value.
// The program's pixel (x, y) covers the square from (x, y) to (x + 1, y + 1), so
// its lines run through pixel centres: half a pixel on in the painter's plane.
QPointF at(int deflection, double offset) {
  const view::ScalePoint p = view::scale_point(deflection, offset);
  return {p.x + 0.5, p.y + 0.5};
}

const QPointF SCALE_CENTRE(view::SCALE_CENTRE_X + 0.5, view::SCALE_CENTRE_Y + 0.5);

// Screen angle of a point seen from the scale's centre.
double degrees_from_centre(QPointF p) {
  return std::atan2(p.y() - SCALE_CENTRE.y(), p.x() - SCALE_CENTRE.x()) * 180.0 / std::numbers::pi;
}

QRectF scale_box(double offset) {
  const double r = view::SCALE_RADIUS + offset;
  return QRectF(SCALE_CENTRE.x() - r, SCALE_CENTRE.y() - r, 2 * r, 2 * r);
}

// Screen angles, seen from the scale's centre, of the needles at 0 and at 60.
double start_degrees(double offset) { return degrees_from_centre(at(0, offset)); }
double end_degrees(double offset) { return degrees_from_centre(at(60, offset)); }

// An arc about the scale's centre, `offset` outside the tips' circle, from the
// needle at deflection 0 to that at 60.
QPainterPath scale_arc(double offset) {
  QPainterPath path;
  path.arcMoveTo(scale_box(offset), -start_degrees(offset));
  path.arcTo(scale_box(offset), -start_degrees(offset), start_degrees(offset) - end_degrees(offset));
  return path;
}

struct MeterFace {
  int minor_step, medium_step, major_step;            // tick spacing in deflection steps
  std::vector<std::pair<int, QString>> first_row;     // numbers inside the scale
  std::vector<std::pair<int, QString>> second_row;    // numbers of the small range, further in
  QString unit;
  QString caption;                                    // printed on the case
  std::vector<std::pair<double, QString>> posts;      // x of each post and its mark
  bool signs = false;                                 // "−" and "+" beyond the ends (centre zero)
};

void draw_scale(QPainter& p, const MeterFace& face) {
  // Mirror strip under the scale, which keeps readings free of parallax.
  const double outer = view::SCALE_LINE - 1.5, inner = view::SCALE_LINE - 4.5;
  QPainterPath strip = scale_arc(outer);
  strip.arcTo(scale_box(inner), -end_degrees(inner), end_degrees(inner) - start_degrees(inner));
  strip.closeSubpath();
  QLinearGradient mirror(at(0, -4), at(60, -4));
  mirror.setColorAt(0, pal::MIRROR_DARK);
  mirror.setColorAt(0.35, pal::MIRROR_LIGHT);
  mirror.setColorAt(0.7, pal::MIRROR_DARK);
  mirror.setColorAt(1, pal::MIRROR_LIGHT);
  p.setPen(QPen(pal::MIRROR_DARK.darker(130), 0.5));
  p.setBrush(mirror);
  p.drawPath(strip);
  // The scale's line and its ticks, each along its needle line.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(pal::INK, 0.8));
  p.drawPath(scale_arc(view::SCALE_LINE));
  for (int d = 0; d <= 60; d += face.minor_step) {
    double end = view::MINOR_TICK_END, width = 0.8;
    if (d % face.major_step == 0) end = view::MAJOR_TICK_END, width = 1.4;
    else if (d % face.medium_step == 0) end = view::MEDIUM_TICK_END, width = 1.0;
    p.setPen(QPen(pal::INK, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(d, view::SCALE_LINE), at(d, end));
  }
  for (const auto& [d, text] : face.first_row)
    text_centred(p, at(d, view::FIRST_NUMBER_ROW), text, label_font(7), pal::INK);
  for (const auto& [d, text] : face.second_row) {
    const view::ScalePoint place = view::second_row_point(d);
    text_centred(p, QPointF(place.x + 0.5, place.y + 0.5), text, label_font(7), pal::SCALE_BLUE);
  }
  if (face.signs) {
    // Under the ends of the scale, towards the needle's stops.
    const double r = view::SCALE_RADIUS - 9;
    text_centred(p, polar(SCALE_CENTRE, r, start_degrees(0) - 4), "−", label_font(10, true), pal::INK);
    text_centred(p, polar(SCALE_CENTRE, r, end_degrees(0) + 4), "+", label_font(10, true), pal::INK);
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
  const QRectF window(view::DIAL_LEFT, view::DIAL_TOP, view::DIAL_RIGHT + 1 - view::DIAL_LEFT,
                      view::DIAL_BOTTOM + 1 - view::DIAL_TOP);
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
  const QRectF plate(window.left(), 56.5, window.width(), window.bottom() - 56.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRect(plate.translated(0, -1.5));
  p.setBrush(cylinder_across(plate.top(), plate.bottom(), pal::PANEL_BLACK_LIGHT, pal::PANEL_BLACK, pal::PANEL_BLACK_DARK));
  p.drawRect(plate);
  p.restore();
  screw_head(p, QPointF(82, 66), 4, 20, pal::STEEL_LIGHT, pal::STEEL, pal::STEEL_DARK);
  // Unit letter, large, in the dial's free corner.
  QFont unit = label_font(16, true);
  unit.setUnderline(!face.second_row.empty());
  text_centred(p, QPointF(150, 43), face.unit, unit, pal::INK);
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

// The characters that the program prints on a single-range meter's scale for
// its range, each centred in its cell, in the ink and size of the printed numbers.
QImage scale_glyphs() {
  const int cells = static_cast<int>(sizeof view::SCALE_GLYPHS) - 1;
  QImage image = blank_picture(cells * view::SCALE_GLYPH_WIDTH, 9);
  QPainter p(&image);
  prepare(p);
  for (int i = 0; i < cells; ++i)
    text_centred(p, QPointF((i + 0.5) * view::SCALE_GLYPH_WIDTH, 4.5), QString(QChar(view::SCALE_GLYPHS[i])),
                 label_font(7), pal::INK);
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
  const MeterFace galvanometer{2, 10, 10, labels({"3", "2", "1", "0", "1", "2", "3"}, 10), {}, "G", "灵敏电流计",
                               two_posts, true};
  // The single-range meters' numbers depend on the range: the program prints them.
  const MeterFace ammeter{view::SINGLE_RANGE_MINOR_STEP, view::SINGLE_RANGE_MEDIUM_STEP, view::SINGLE_RANGE_MAJOR_STEP,
                          {}, {}, "A", "电流表", two_posts};
  const MeterFace voltmeter{view::SINGLE_RANGE_MINOR_STEP, view::SINGLE_RANGE_MEDIUM_STEP,
                            view::SINGLE_RANGE_MAJOR_STEP, {}, {}, "V", "电压表", two_posts};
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
      {"meter_scale_glyphs.png", scale_glyphs()},
  };
}

}  // namespace picture_generator
