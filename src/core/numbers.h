#pragma once
// Number text that never depends on the process locale, and the real-to-integer
// conversions used for drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brelvane::core {

// "%d".
std::string format_int(std::int64_t value);
// "%.13g": 13 significant digits, exponent form where %g chooses it.
std::string format_real(double value);

// Reads the leading decimal number of a text: full-width characters count as
// their half-width forms, leading blanks are skipped, then the longest number with
// optional sign, fraction and exponent is read and the rest ignored. A text that
// does not begin with a number reads as 0. Overflow gives +-infinity.
double read_number(std::string_view text);
// The text as one number and nothing else, read as read_number reads it, or
// nullopt: no blank, word or second number around it, and an exponent only
// with its digits ("2e-" is no number).
std::optional<double> read_strict_number(std::string_view text);

// The value as an experiment file keeps it: its "%.13g" text read back.
double as_saved(double value);
// Whether the program takes the value for a voltage, resistance, rating or
// power: above EPSILON and at most VALUE_LIMIT, both as it stands and as a file
// keeps it, so that a value taken once comes back from a save and an open.
bool is_value_in_range(double value);

// Conversions that never overflow: NaN gives 0, values beyond the 32-bit range clamp.
std::int32_t truncate_to_int(double value);       // toward zero
std::int32_t floor_to_int(double value);          // toward minus infinity
std::int32_t round_half_away_to_int(double value);  // nearest, halves away from zero
std::int32_t clamp_to_int(std::int64_t value);

}  // namespace brelvane::core
