#pragma once
// The enlarged meter face: needle angle and tip, and the drawing of face and
// needle onto a canvas. No Qt here.
#include <string>
#include <string_view>

#include "core/canvas.h"

namespace brelvane::panels {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Angles are in degrees on the screen, from the positive x axis toward the
// positive y axis (downward): 270 points straight up from the pivot.
inline constexpr PixelPoint FACE_NEEDLE_PIVOT{227, 273};  // the hub, low in the face
inline constexpr int FACE_NEEDLE_LENGTH = 220;
inline constexpr double FACE_ZERO_ANGLE = 220.6;
inline constexpr double FACE_FULL_SCALE_SWEEP = 99.0;
inline constexpr double FACE_BELOW_RANGE_ANGLE = FACE_ZERO_ANGLE - 5.0;
inline constexpr double FACE_OVER_RANGE_ANGLE = FACE_ZERO_ANGLE + 104.0;
// The resting needle runs over the inner scale's zero mark, so the faces print
// the inner "0" this many pixels beside it, square to the needle, towards the scale.
inline constexpr double FACE_INNER_ZERO_SHIFT = 10.0;
inline constexpr int FACE_WIDTH = 451;
// The whole face, the needle's hub included.
inline constexpr int FACE_HEIGHT = 300;
// The degree-to-radian factor uses this value of pi, so that the needle's pixels
// are the same everywhere.
inline constexpr double NEEDLE_PI = 3.1415926535;

// The file name of the face picture of a meter type ("单流计", "双流表",
// "双压表"); empty for any other type.
std::string face_picture_file(std::string_view type_key);

// The needle's angle for a value on a meter of the type and range. The
// galvanometer has its zero in the middle; the others sweep from zero.
double meter_face_needle_angle(std::string_view type_key, double range, double value);

// The needle's tip for an angle, truncated toward zero.
PixelPoint meter_face_needle_tip(double angle_degrees);

// Face picture (when there is one) and red needle on the back canvas, which is
// cleared first.
void draw_meter_face(core::Canvas& back, const core::Bitmap* face, std::string_view type_key, double range,
                     double value);

}  // namespace brelvane::panels
