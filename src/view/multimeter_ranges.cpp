/*
 * Maps a switch position to its mode and scale by indexing fixed tables from the first position of
 * each band, then turns the record's readings into a throw. The throw is added to the rest angle
 * and clamped. A position outside the three bands gives mode None with zero scales, so the needle
 * stays at its rest angle.
 */
#include "view/multimeter_ranges.h"

#include <cmath>

#include "core/real.h"
#include "model/component_states.h"

namespace brelvane::view {

MultimeterRange multimeter_range(int switch_position) {
  static constexpr double OHM_FACTORS[] = {200000.0, 20000.0, 2000.0, 200.0, 20.0};
  static constexpr double VOLTS[] = {500.0, 250.0, 50.0, 10.0, 2.5};
  static constexpr double AMPERES[] = {0.001, 0.01, 0.1, 1.0};
  if (model::multimeter_on_ohms(switch_position))
    return {MultimeterMode::Ohms, 0.0, OHM_FACTORS[switch_position - model::MULTIMETER_OHMS_FIRST]};
  if (model::multimeter_on_dc_volts(switch_position))
    return {MultimeterMode::Volts, VOLTS[switch_position - model::MULTIMETER_DC_VOLTS_FIRST], 0.0};
  if (model::multimeter_on_dc_amperes(switch_position))
    return {MultimeterMode::Amperes, AMPERES[switch_position - model::MULTIMETER_DC_AMPERES_FIRST], 0.0};
  return {};
}

double multimeter_deflection(const model::ComponentRecord& m) {
  const MultimeterRange range = multimeter_range(m.state);
  switch (range.mode) {
    case MultimeterMode::Ohms: {
      const double f = range.ohm_factor;
      const double r = m.resistance_reading;
      // An open circuit throws nothing; otherwise sweep * f / (r + f) throws the full sweep at 0
      // ohms and half of it at r = f, e.g. 2000 ohms on factor 2000.
      if (std::abs(r - core::INFINITE_READING) <= core::EPSILON) return 0.0;
      return m.resistance * f / (r + f);  // resistance holds the ohm sweep
    }
    // Example: 5 V on the 10 V range throws 45 degrees; a negative reading throws backward until
    // the clamp stops it.
    case MultimeterMode::Volts: return m.voltage_reading / range.full_scale * 90.0;
    case MultimeterMode::Amperes: return m.current_reading / range.full_scale * 90.0;
    case MultimeterMode::None: break;
  }
  return 0.0;
}

double multimeter_needle_angle(const model::ComponentRecord& m) {
  const double angle = m.voltage + multimeter_deflection(m);  // voltage holds the rest angle
  // An angle within EPSILON of either limit passes unchanged.
  if (angle - MULTIMETER_NEEDLE_MIN_ANGLE < -core::EPSILON) return MULTIMETER_NEEDLE_MIN_ANGLE;
  if (angle - MULTIMETER_NEEDLE_MAX_ANGLE > core::EPSILON) return MULTIMETER_NEEDLE_MAX_ANGLE;
  // A reading that is not a number would otherwise reach the drawing.
  if (std::isnan(angle)) return MULTIMETER_NEEDLE_MIN_ANGLE;
  return angle;
}

}  // namespace brelvane::view
