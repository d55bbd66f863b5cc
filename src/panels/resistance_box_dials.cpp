/*
 * Converts between a resistance and the five decade digits of the resistance box, and maps mouse
 * points to dial positions. resistance_dial_digits reads the digits from the formatted number and
 * dial_resistance sums them back. hit_test_resistance_box_knob finds the ring and 36-degree sector
 * under a point, and rotate_dial_digit gives the digit after a drag between two positions.
 */
#include "panels/resistance_box_dials.h"

#include <cmath>
#include <cstdlib>

#include "core/numbers.h"

namespace brelvane::panels {

// Index order follows RESISTANCE_BOX_DIALS, tenths first; any index above 3 gives the thousands.
int& DialDigits::of_dial(std::size_t dial) {
  switch (dial) {
    case 0: return tenths;
    case 1: return ones;
    case 2: return tens;
    case 3: return hundreds;
    default: return thousands;
  }
}

int DialDigits::of_dial(std::size_t dial) const {
  // Copies so the const form can reuse the switch; the digit is returned by value.
  DialDigits copy = *this;
  return copy.of_dial(dial);
}

namespace {

// A digit character as its value; anything else (sign, exponent letter) is 0.
int digit_of(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

DialDigits resistance_dial_digits(double resistance) {
  const std::string text = core::format_real(resistance);
  DialDigits digits;
  std::string_view integer_part = text;
  if (const auto point = text.find('.'); point != std::string::npos) {
    integer_part = std::string_view(text).substr(0, point);
    // One digit after the point is read with no rounding: 2.96 gives tenths 9.
    if (point + 1 < text.size()) digits.tenths = digit_of(text[point + 1]);
  }
  int* places[] = {&digits.ones, &digits.tens, &digits.hundreds, &digits.thousands};
  // Read right to left from the point, e.g. "123.45" gives ones 3, tens 2, hundreds 1, thousands
  // 0.
  for (std::size_t i = 0; i < 4 && i < integer_part.size(); ++i)
    *places[i] = digit_of(integer_part[integer_part.size() - 1 - i]);
  return digits;
}

double dial_resistance(const DialDigits& d) {
  double r = d.thousands * 1000.0;
  r += d.hundreds * 100.0;
  r += d.tens * 10.0;
  r += d.ones;
  r += d.tenths / 10.0;
  return r;
}

std::string resistance_box_status_text(double resistance) {
  return "当前阻值为：" + core::format_real(resistance) + "Ω， 把旋钮数字拖转到另一位置可改变电阻值。";
}

namespace {

// Ring position of an offset from the dial's centre: 36-degree sectors
// counter-clockwise on the screen from straight down. Points on the centre line
// go to 2 (right) and 8 (left).
int ring_position(int dx, int dy) {
  // Tangents of 36 and 72 degrees, the sector edges measured from the horizontal.
  static const double t1 = std::tan(0.6283185307);
  static const double t2 = std::tan(1.2566370614);
  const double x = dx, y = dy, ax = std::abs(x);
  // Screen y grows downward, so y > 0 is below the centre; e.g. (40, 10) lies less than 36 degrees
  // below the right and gives 2.
  if (y > 0 && y >= t2 * ax) return 0;
  if (x > 0 && y > 0 && t1 * x <= y && y < t2 * x) return 1;
  if (x > 0 && y >= 0 && y < t1 * x) return 2;
  if (x > 0 && y < 0 && -y <= t1 * x) return 3;
  if (x > 0 && y < 0 && t1 * x < -y && -y <= t2 * x) return 4;
  if (y < 0 && -y > t2 * ax) return 5;
  if (x < 0 && y < 0 && -y > t1 * ax) return 6;
  if (x < 0 && y < 0) return 7;
  if (x < 0 && y >= 0 && y < t1 * ax) return 8;
  if (x < 0 && y > 0) return 9;
  return -1;  // the centre itself, which no ring holds
}

}  // namespace

KnobHit hit_test_resistance_box_knob(int x, int y) {
  for (const BoxDial& dial : RESISTANCE_BOX_DIALS) {
    const int dx = x - dial.centre_x, dy = y - dial.centre_y;
    // Squared in long long so large offsets cannot overflow int; comparing squares avoids a square
    // root.
    const long long d2 = static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
    if (d2 < KNOB_RING_INNER_SQ || d2 > KNOB_RING_OUTER_SQ) continue;
    const int position = ring_position(dx, dy);
    if (position < 0) break;
    return {std::string(dial.name), position};
  }
  return {};
}

// Position k carries digit+k, so the moved digit lands at `to` when the new digit is
// digit+from-to; the second modulo fixes negatives: digit 2, from 1, to 5 gives -2 % 10 = -2, then
// 8.
int rotate_dial_digit(int digit, int from, int to) { return ((digit + from - to) % 10 + 10) % 10; }

}  // namespace brelvane::panels
