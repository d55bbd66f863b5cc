#pragma once
// The enlarged multimeter: the needle's deflection per switch position, its
// line on the face, the three controls under the pointer, their steps and the
// turn arrows drawn around them. No Qt here.
#include <string_view>

#include "core/canvas.h"
#include "model/component_states.h"
#include "model/records.h"
#include "panels/meter_face.h"
#include "view/multimeter_ranges.h"

namespace brelvane::panels {

inline constexpr int MULTIMETER_FACE_WIDTH = 420;
inline constexpr int MULTIMETER_FACE_HEIGHT = 612;
inline constexpr int SWITCH_POSITION_COUNT = model::MULTIMETER_SWITCH_POSITIONS;
inline constexpr int ZERO_SCREW_PICTURE_COUNT = model::MULTIMETER_ZERO_SCREW_STEPS;

// How far each click on the ohm-zero knob or the zero screw turns the needle.
inline constexpr double ADJUST_STEP = 0.6;
inline constexpr double OHM_SWEEP_NOMINAL = 90.0;
inline constexpr double OHM_SWEEP_MIN = 84.0;
inline constexpr double OHM_SWEEP_MAX = 96.0;
inline constexpr double REST_ANGLE_MIN = 219.0;
inline constexpr double REST_ANGLE_MAX = 231.0;
// A step of the range switch onto an ohm range detunes the sweep by one of these.
inline constexpr double OHM_SWEEP_DETUNES[8] = {1.8, -3.0, 1.2, -2.4, 2.4, -1.8, -1.2, 0.6};

inline constexpr PixelPoint MULTIMETER_NEEDLE_PIVOT{209, 256};
inline constexpr int MULTIMETER_NEEDLE_LENGTH = 200;
inline constexpr int MULTIMETER_NEEDLE_TOP_ROW = 218;  // the needle is hidden below this row
inline constexpr PixelPoint ZERO_SCREW_PICTURE_AT{182, 262};    // 50 x 50
inline constexpr PixelPoint RANGE_SWITCH_PICTURE_AT{117, 384};  // 186 x 186

// Whether a switch position is one of the ohm ranges.
inline bool is_ohm_range(int position) { return model::multimeter_on_ohms(position); }

// The printed label of a switch position ("OFF", "Ω×1K", "DC 10V", …); empty
// out of range.
std::string_view switch_position_label(int position);

// The needle follows the same rule here as on the experiment canvas.
using view::multimeter_deflection;
using view::multimeter_needle_angle;

struct NeedleLine {
  PixelPoint start;  // where the needle's line crosses the row 218
  PixelPoint tip;
};
NeedleLine multimeter_needle_line(double angle_degrees);

enum class MultimeterControl { None, RangeSwitch, OhmKnob, ZeroScrew };

struct ControlHit {
  MultimeterControl control = MultimeterControl::None;
  bool upper_half = false;
  friend bool operator==(const ControlHit&, const ControlHit&) = default;
};

// The control under a point of the face, and which half of it.
ControlHit hit_test_multimeter_control(int x, int y);

// One click's step; the upper half turns clockwise, the lower counter-clockwise,
// and every adjuster wraps round at its ends.
int step_switch_position(int position, bool upper_half);
double step_ohm_sweep(double sweep, bool upper_half);
int step_zero_screw_index(int index, bool upper_half);
double step_rest_angle(double angle, bool upper_half);

// The two turn arrows around a control, the one of the given half highlighted.
void draw_turn_arrows(core::Canvas& face, MultimeterControl control, bool upper_highlighted);

}  // namespace brelvane::panels
