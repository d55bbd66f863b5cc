/*
 * Tests the resistance box panel: splitting a resistance into five dial digits and joining them
 * back, the status text, and hit testing the dials' knobs. Each knob in RESISTANCE_BOX_DIALS is a
 * ring of ten positions around its centre, and a drag turns the gripped digit by how far the
 * pointer moves round it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "panels/resistance_box_dials.h"

namespace brelvane::panels {
namespace {

// Digits are read from the printed value, so a value below a tenth gives all zeros and the minus
// sign of -7.5 lands in the tens as 0.
TEST(ResistanceBoxDials, DigitsOfAResistance) {
  struct Case {
    double resistance;
    DialDigits digits;  // tenths, ones, tens, hundreds, thousands
  };
  const Case cases[] = {
      {10.0, {0, 0, 1, 0, 0}},
      {1234.5, {5, 4, 3, 2, 1}},
      {12345.0, {0, 5, 4, 3, 2}},  // the fifth digit does not fit
      {0.05, {0, 0, 0, 0, 0}},
      {9999.9, {9, 9, 9, 9, 9}},
      {1e20, {0, 0, 2, 0, 0}},  // "1e+20": letters and signs count as 0
      {-7.5, {5, 7, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(resistance_dial_digits(c.resistance), c.digits) << c.resistance;
}

// The status text prints the whole value, even 12345, whose leading digit no dial can show.
TEST(ResistanceBoxDials, ValueAndStatusText) {
  EXPECT_DOUBLE_EQ(dial_resistance({5, 4, 3, 2, 1}), 1234.5);
  EXPECT_EQ(resistance_box_status_text(10.0), "当前阻值为：10Ω， 把旋钮数字拖转到另一位置可改变电阻值。");
  EXPECT_EQ(resistance_box_status_text(12345.0), "当前阻值为：12345Ω， 把旋钮数字拖转到另一位置可改变电阻值。");
}

// Both ring edges, 33 and 56 pixels from the centre, are inside; 32 and 57 miss. Straight below
// the centre is position 0, and straight left is position 8.
TEST(ResistanceBoxDials, RingHoldsDistancesFrom33To56) {
  for (const BoxDial& dial : RESISTANCE_BOX_DIALS) {
    const std::string name(dial.name);
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x, dial.centre_y + 33), (KnobHit{name, 0}));
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x, dial.centre_y + 56), (KnobHit{name, 0}));
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x - 56, dial.centre_y), (KnobHit{name, 8}));
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x, dial.centre_y + 32), KnobHit{});
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x, dial.centre_y - 57), KnobHit{});
  }
  EXPECT_EQ(hit_test_resistance_box_knob(0, 0), KnobHit{});
}

TEST(ResistanceBoxDials, PositionsRunCounterClockwiseFromStraightDown) {
  // The middle of each 36-degree sector, and points on the centre line and on
  // either side of it.
  for (const BoxDial& dial : RESISTANCE_BOX_DIALS) {
    // Offsets use sin for x and cos for y, so k = 0 points straight down and k rises
    // counter-clockwise on screen; sector k covers k*36 plus or minus 18 degrees.
    for (int k = 0; k < 10; ++k) {
      const double a = k * 36.0 * 3.14159265358979 / 180.0;
      const int x = dial.centre_x + static_cast<int>(std::lround(45 * std::sin(a)));
      const int y = dial.centre_y + static_cast<int>(std::lround(45 * std::cos(a)));
      EXPECT_EQ(hit_test_resistance_box_knob(x, y).position, k) << dial.name << " position " << k;
    }
    // Straight right lies on the 2/3 sector boundary and counts as 2; one pixel higher is already
    // 3.
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x + 40, dial.centre_y).position, 2);
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x + 40, dial.centre_y - 1).position, 3);
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x - 40, dial.centre_y - 1).position, 7);
    EXPECT_EQ(hit_test_resistance_box_knob(dial.centre_x, dial.centre_y - 40).position, 5);
  }
}

// The new digit is digit + gripped - target, modulo 10: 4 + 3 - 0 = 7, and 4 + 0 - 9 = -5 wraps to
// 5.
TEST(ResistanceBoxDials, TurningMovesTheGrippedDigit) {
  EXPECT_EQ(rotate_dial_digit(4, 3, 0), 7);
  EXPECT_EQ(rotate_dial_digit(4, 0, 9), 5);
  EXPECT_EQ(rotate_dial_digit(0, 0, 9), 1);
  EXPECT_EQ(rotate_dial_digit(9, 9, 0), 8);
}

}  // namespace
}  // namespace brelvane::panels
