#pragma once
// Tolerances and special values shared by every calculation.

namespace brelvane::core {

// Absolute tolerance of every comparison of a real with zero or with a bound.
inline constexpr double EPSILON = 1e-7;
// Stands for an infinite resistance or current.
inline constexpr double INFINITE_READING = 91929394959.0;
// The largest value the program takes for a voltage, resistance, rating or
// power, typed or read from a file. With every value between EPSILON and this,
// no sum, product or quotient of the analysis, the readings, the needles, the
// lamps or the motors can overflow (docs/architecture.md, "Values").
inline constexpr double VALUE_LIMIT = 1e15;

// -1, 0 or 1 as a is below, within EPSILON of, or above b.
constexpr int compare_real(double a, double b) {
  if (a - b > EPSILON) return 1;
  if (b - a > EPSILON) return -1;
  return 0;
}

constexpr bool real_equal(double a, double b) { return compare_real(a, b) == 0; }
constexpr bool is_positive(double a) { return compare_real(a, 0.0) > 0; }
constexpr bool is_negative(double a) { return compare_real(a, 0.0) < 0; }
constexpr bool is_zero(double a) { return compare_real(a, 0.0) == 0; }
// Whether the value lies within VALUE_LIMIT of zero; false for NaN.
constexpr bool within_value_limit(double a) { return a >= -VALUE_LIMIT && a <= VALUE_LIMIT; }

}  // namespace brelvane::core
