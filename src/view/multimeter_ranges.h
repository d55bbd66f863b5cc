#pragma once
// The multimeter's range switch: what each of its twenty positions measures, and
// how far the needle throws for a reading. The small meter on the experiment
// canvas and the enlarged multimeter window share this rule. Plain C++.
#include "model/records.h"

namespace brelvane::view {

enum class MultimeterMode {
  None,     // off or an alternating-voltage range (see model/component_states.h)
  Ohms,     // x10k, x1k, x100, x10, x1
  Volts,    // direct 500, 250, 50, 10, 2.5 V
  Amperes,  // direct 0.001, 0.01, 0.1, 1 A
};

struct MultimeterRange {
  MultimeterMode mode = MultimeterMode::None;
  double full_scale = 0.0;  // volts or amperes at full scale; 0 for the other modes
  double ohm_factor = 0.0;  // the resistance at half sweep, twenty times the multiplier; 0 outside ohms
};

MultimeterRange multimeter_range(int switch_position);

// The needle never leaves these angles (screen degrees with y pointing down, so
// 270 points straight up).
inline constexpr double MULTIMETER_NEEDLE_MIN_ANGLE = 219.0;
inline constexpr double MULTIMETER_NEEDLE_MAX_ANGLE = 321.0;

// The needle's throw in degrees from its rest angle, from the switch position
// (`state`), the ohm sweep (`resistance`) and the readings. Full scale on a
// voltage or current range throws 90 degrees; zero ohms throws the ohm sweep and
// an open circuit nothing.
double multimeter_deflection(const model::ComponentRecord& multimeter);

// The rest angle (`voltage`) plus the throw, held within 219 to 321 degrees.
double multimeter_needle_angle(const model::ComponentRecord& multimeter);

}  // namespace brelvane::view
