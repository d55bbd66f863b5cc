#include "panels/meter_face.h"

#include <cmath>

#include "core/numbers.h"
#include "core/real.h"
#include "core/text.h"
#include "model/component_types.h"
#include "view/meter_readings.h"

namespace brelvane::panels {

std::string face_picture_file(std::string_view type_key) {
  if (type_key == model::TYPE_GALVANOMETER) return "face_galvanometer.png";
  if (type_key == model::TYPE_DUAL_AMMETER) return "face_dual_ammeter.png";
  if (type_key == model::TYPE_DUAL_VOLTMETER) return "face_dual_voltmeter.png";
  return {};
}

double meter_face_needle_angle(std::string_view type_key, double range, double value) {
  // A range that is not positive cannot come from the parameter dialog; a file
  // might hold one, and the needle then rests at its zero instead of dividing by it.
  const double ratio = core::is_positive(range) ? value / range : 0.0;
  // The stops are where the small picture's needle rests on its stops, so that
  // the two needles agree, a reading past the end of a small range included.
  const bool galvanometer = type_key == model::TYPE_GALVANOMETER;
  const int step = view::panel_meter_result(type_key, value, range).deflection;
  if (step == (galvanometer ? -31 : -1)) return FACE_BELOW_RANGE_ANGLE;
  if (step == (galvanometer ? 31 : 61)) return FACE_OVER_RANGE_ANGLE;
  if (galvanometer) return FACE_ZERO_ANGLE + FACE_FULL_SCALE_SWEEP / 2.0 + FACE_FULL_SCALE_SWEEP * (ratio / 2.0);
  return FACE_ZERO_ANGLE + FACE_FULL_SCALE_SWEEP * ratio;
}

namespace {

// The point at a distance from the pivot along an angle, truncated toward zero.
PixelPoint on_radial(double angle_degrees, double radius) {
  const double a = angle_degrees * NEEDLE_PI / 180.0;
  return {core::truncate_to_int(FACE_NEEDLE_PIVOT.x + radius * std::cos(a)),
          core::truncate_to_int(FACE_NEEDLE_PIVOT.y + radius * std::sin(a))};
}

}  // namespace

PixelPoint meter_face_needle_tip(double angle_degrees) { return on_radial(angle_degrees, FACE_NEEDLE_LENGTH); }

namespace {

// A short text centred on a point, given the font's character width and height.
void centred_text(core::Canvas& canvas, PixelPoint at, std::string_view text, int char_width = 7,
                  int char_height = 16) {
  canvas.text(at.x - static_cast<int>(core::char_count(text)) * char_width / 2, at.y - char_height / 2, text);
}

// A plain scale for a missing face picture, so that the reading can still be
// told: the 31 marks with the longer ones labelled, and the unit letter.
void draw_plain_scale(core::Canvas& canvas, std::string_view type_key) {
  const bool galvanometer = type_key == model::TYPE_GALVANOMETER;
  const int long_every = galvanometer ? 5 : 10;
  canvas.set_pen(core::BLACK, 1);
  canvas.set_text_colour(core::BLACK);
  canvas.set_font({"", 10, false});
  static constexpr std::string_view AMPS_OUTER[4] = {"0", "1", "2", "3"};
  static constexpr std::string_view AMPS_INNER[4] = {"0", "0.2", "0.4", "0.6"};
  static constexpr std::string_view VOLTS_OUTER[4] = {"0", "5", "10", "15"};
  static constexpr std::string_view VOLTS_INNER[4] = {"0", "1", "2", "3"};
  for (int mark = 0; mark <= 30; ++mark) {
    const double angle = FACE_ZERO_ANGLE + mark * FACE_FULL_SCALE_SWEEP / 30.0;
    const bool longer = mark % long_every == 0;
    // The marks hang inward from the scale's line, so the needle's tip lies on them.
    const PixelPoint outer = on_radial(angle, 223), inner = on_radial(angle, longer ? 203 : 212);
    canvas.line(inner.x, inner.y, outer.x, outer.y);
    if (!longer || galvanometer) continue;
    const auto i = static_cast<std::size_t>(mark / 10);
    const bool amps = type_key == model::TYPE_DUAL_AMMETER;
    centred_text(canvas, on_radial(angle, 236), amps ? AMPS_OUTER[i] : VOLTS_OUTER[i]);
    PixelPoint number = on_radial(angle, 190);
    if (mark == 0) {
      const double across = (angle + 90.0) * NEEDLE_PI / 180.0;
      number.x += core::truncate_to_int(FACE_INNER_ZERO_SHIFT * std::cos(across));
      number.y += core::truncate_to_int(FACE_INNER_ZERO_SHIFT * std::sin(across));
    }
    centred_text(canvas, number, amps ? AMPS_INNER[i] : VOLTS_INNER[i]);
  }
  canvas.set_font({"", 20, true});
  if (galvanometer) {
    centred_text(canvas, on_radial(270.1, 240), "0", 16, 30);
    centred_text(canvas, on_radial(FACE_BELOW_RANGE_ANGLE, 226), "−", 16, 30);
    centred_text(canvas, on_radial(FACE_OVER_RANGE_ANGLE, 226), "+", 16, 30);
    centred_text(canvas, {227, 150}, "G", 16, 30);
  } else {
    centred_text(canvas, {227, 150}, type_key == model::TYPE_DUAL_AMMETER ? "A" : "V", 16, 30);
    canvas.line(218, 167, 236, 167);
  }
}

}  // namespace

void draw_meter_face(core::Canvas& back, const core::Bitmap* face, std::string_view type_key, double range,
                     double value) {
  back.clear();
  if (face)
    back.picture(0, 0, *face);
  else if (!face_picture_file(type_key).empty())
    draw_plain_scale(back, type_key);
  const PixelPoint tip = meter_face_needle_tip(meter_face_needle_angle(type_key, range, value));
  back.set_pen(core::rgb(255, 0, 0), 2);
  back.line(FACE_NEEDLE_PIVOT.x, FACE_NEEDLE_PIVOT.y, tip.x, tip.y);
}

}  // namespace brelvane::panels
