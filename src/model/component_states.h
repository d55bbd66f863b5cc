#pragma once
// The named values of the components' `state` fields, per type. The values are
// the numbers that experiment files store, so they never change.
#include <cstdint>

namespace brelvane::model {

// Source: the cell count 1..4 of a battery; 0 is the adjustable supply.
inline constexpr std::int32_t SOURCE_ADJUSTABLE_SUPPLY = 0;
inline constexpr std::int32_t SOURCE_MOST_CELLS = 4;

// Switch.
inline constexpr std::int32_t SWITCH_OPEN = 0;
inline constexpr std::int32_t SWITCH_CLOSED = 1;

// Double-throw switch: which blade touches which clip. The left half toggles
// between 0 and 1, the right half between 2 and 3.
inline constexpr std::int32_t DOUBLE_THROW_LEFT_OPEN = 0;
inline constexpr std::int32_t DOUBLE_THROW_LEFT_CLOSED = 1;
inline constexpr std::int32_t DOUBLE_THROW_RIGHT_OPEN = 2;
inline constexpr std::int32_t DOUBLE_THROW_RIGHT_CLOSED = 3;

// Lamp: brightness levels 0 (dark) to 4, and burnt out.
inline constexpr std::int32_t LAMP_DARK = 0;
inline constexpr std::int32_t LAMP_BRIGHTEST = 4;
inline constexpr std::int32_t LAMP_BURNT_OUT = 5;

// Rheostat: the slider's position 0..100 along its track.
inline constexpr std::int32_t RHEOSTAT_SLIDER_LEFT_END = 0;
inline constexpr std::int32_t RHEOSTAT_SLIDER_RIGHT_END = 100;

// Dual-range meters: the range in use, chosen by the first wire on a "∧".
inline constexpr std::int32_t METER_RANGE_NONE = 0;
inline constexpr std::int32_t METER_RANGE_SMALL = 1;
inline constexpr std::int32_t METER_RANGE_LARGE = 2;

// Multimeter: the range switch's twenty positions, in the order the switch turns.
inline constexpr std::int32_t MULTIMETER_OFF = 1;
inline constexpr std::int32_t MULTIMETER_OHMS_FIRST = 2;         // Ω×10K, Ω×1K, Ω×100, Ω×10, Ω×1
inline constexpr std::int32_t MULTIMETER_OHMS_LAST = 6;
inline constexpr std::int32_t MULTIMETER_AC_VOLTS_FIRST = 7;     // AC 2.5 V up to AC 500 V
inline constexpr std::int32_t MULTIMETER_AC_VOLTS_LAST = 11;
inline constexpr std::int32_t MULTIMETER_DC_VOLTS_FIRST = 12;    // DC 500 V down to DC 2.5 V
inline constexpr std::int32_t MULTIMETER_DC_VOLTS_LAST = 16;
inline constexpr std::int32_t MULTIMETER_DC_AMPERES_FIRST = 17;  // 1 mA up to 1000 mA
inline constexpr std::int32_t MULTIMETER_DC_AMPERES_LAST = 20;
inline constexpr std::int32_t MULTIMETER_SWITCH_POSITIONS = 20;
// The multimeter's zero screw (aux_state): one of ten pictures.
inline constexpr std::int32_t MULTIMETER_ZERO_SCREW_STEPS = 10;

constexpr bool multimeter_on_ohms(std::int32_t position) {
  return position >= MULTIMETER_OHMS_FIRST && position <= MULTIMETER_OHMS_LAST;
}
constexpr bool multimeter_on_dc_volts(std::int32_t position) {
  return position >= MULTIMETER_DC_VOLTS_FIRST && position <= MULTIMETER_DC_VOLTS_LAST;
}
constexpr bool multimeter_on_dc_amperes(std::int32_t position) {
  return position >= MULTIMETER_DC_AMPERES_FIRST && position <= MULTIMETER_DC_AMPERES_LAST;
}

// lamp_damage_mode of the experiment.
inline constexpr int LAMP_DAMAGE_BURNS_OUT = 0;         // an over-driven lamp burns out (default)
inline constexpr int LAMP_DAMAGE_KEEPS_CONDUCTING = 1;  // it shows the moment before

}  // namespace brelvane::model
