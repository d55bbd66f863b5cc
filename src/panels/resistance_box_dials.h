#pragma once
// The resistance box's five decade dials: the digits of a value, the hit test of
// the digit rings and the turning of a dial. No Qt here.
#include <array>
#include <string>
#include <string_view>

namespace brelvane::panels {

// One decade dial of the panel (500 x 330 pixels).
struct BoxDial {
  std::string_view name;  // the dial's control name
  double weight;          // ohms per step
  int knob_left;          // top-left of its 100 x 100 knob picture
  int knob_top;
  int centre_x;           // centre of its ring of digits
  int centre_y;
};

// In the order the hit test tries them.
inline constexpr std::array<BoxDial, 5> RESISTANCE_BOX_DIALS{{
    {"小数钮", 0.1, 116, 186, 165, 238},
    {"个位钮", 1.0, 282, 186, 331, 238},
    {"十位钮", 10.0, 33, 23, 82, 74},
    {"百位钮", 100.0, 199, 23, 248, 74},
    {"千位钮", 1000.0, 367, 23, 416, 74},
}};
inline constexpr int KNOB_SIZE = 100;
// The ring of digits: from 33 to 56 pixels from a dial's centre, both included.
inline constexpr int KNOB_RING_INNER_SQ = 1089;
inline constexpr int KNOB_RING_OUTER_SQ = 3136;

// The digits shown on the five dials, each 0..9.
struct DialDigits {
  int tenths = 0;
  int ones = 0;
  int tens = 0;
  int hundreds = 0;
  int thousands = 0;

  // The digit of the dial with this index in RESISTANCE_BOX_DIALS.
  int& of_dial(std::size_t dial);
  int of_dial(std::size_t dial) const;
  friend bool operator==(const DialDigits&, const DialDigits&) = default;
};

// The digits of a resistance, read from its "%.13g" text: the character after
// the point gives the tenths, the last four characters before it the integer
// digits; any character that is not a digit counts as 0. Values the dials cannot
// hold keep only what fits (12345 shows 2345.0).
DialDigits resistance_dial_digits(double resistance);

// The resistance the dials show, summed from the thousands down.
double dial_resistance(const DialDigits& digits);

// The status bar text for a resistance.
std::string resistance_box_status_text(double resistance);

struct KnobHit {
  std::string dial;   // the dial's name; empty when the point is on no ring
  int position = -1;  // ring position 0..9, counter-clockwise from straight down; -1 on none
  friend bool operator==(const KnobHit&, const KnobHit&) = default;
};

// The dial whose ring holds the canvas point and the ring position under it.
KnobHit hit_test_resistance_box_knob(int x, int y);

// The digit a dial shows after the digit at ring position `from` was moved to
// ring position `to` (position k of a dial showing d carries (d + k) mod 10).
int rotate_dial_digit(int digit, int from, int to);

}  // namespace brelvane::panels
