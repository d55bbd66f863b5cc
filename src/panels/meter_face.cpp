#include "panels/meter_face.h"

#include <cmath>

#include "core/numbers.h"
#include "core/real.h"
#include "model/component_types.h"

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
  if (type_key == model::TYPE_GALVANOMETER) {
    if (value + range < -core::EPSILON) return FACE_BELOW_RANGE_ANGLE;
    if (value - range > core::EPSILON) return FACE_OVER_RANGE_ANGLE;
    return FACE_ZERO_ANGLE + FACE_FULL_SCALE_SWEEP / 2.0 + FACE_FULL_SCALE_SWEEP * (ratio / 2.0);
  }
  if (value < -core::EPSILON) return FACE_BELOW_RANGE_ANGLE;
  if (value - range > core::EPSILON) return FACE_OVER_RANGE_ANGLE;
  return FACE_ZERO_ANGLE + FACE_FULL_SCALE_SWEEP * ratio;
}

PixelPoint meter_face_needle_tip(double angle_degrees) {
  const double a = angle_degrees * NEEDLE_PI / 180.0;
  return {core::truncate_to_int(FACE_NEEDLE_PIVOT.x + FACE_NEEDLE_LENGTH * std::cos(a)),
          core::truncate_to_int(FACE_NEEDLE_PIVOT.y + FACE_NEEDLE_LENGTH * std::sin(a))};
}

void draw_meter_face(core::Canvas& back, const core::Bitmap* face, std::string_view type_key, double range,
                     double value) {
  back.clear();
  if (face) back.picture(0, 0, *face);
  const PixelPoint tip = meter_face_needle_tip(meter_face_needle_angle(type_key, range, value));
  back.set_pen(core::rgb(255, 0, 0), 2);
  back.line(FACE_NEEDLE_PIVOT.x, FACE_NEEDLE_PIVOT.y, tip.x, tip.y);
}

}  // namespace brelvane::panels
