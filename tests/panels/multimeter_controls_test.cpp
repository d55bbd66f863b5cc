/*
 * Tests the multimeter panel's pure functions: needle deflection for each switch position, the
 * clamped needle angle, where the drawn needle line starts and ends, hit testing of the three
 * controls, wrap-around of their adjusters, and the turn arrows drawn over a control. The
 * deflection and angle tests build their records through multimeter_at, so their expected numbers
 * rest on its rest angle and sweep.
 */
#include <gtest/gtest.h>

#include "core/real.h"
#include "model/component_types.h"
#include "panels/canvas_checks.h"
#include "panels/multimeter_controls.h"
#include "platform/image_canvas.h"

namespace brelvane::panels {
namespace {

// The record carries the switch position in state, the zero-screw rest angle in voltage and the
// ohm knob's sweep in resistance; the expected deflections below are fractions of that 90-degree
// sweep.
model::ComponentRecord multimeter_at(int position) {
  model::ComponentRecord m = model::make_component(model::TYPE_MULTIMETER, 0, 0);
  m.state = position;
  m.voltage = 225.0;     // rest angle
  m.resistance = 90.0;  // ohm sweep
  return m;
}

// Deflection is in degrees: half scale gives 45 and full scale 90. On the ohm ranges, mid-scale
// moves with the multiplier, 200 on x10 and 200000 on x10K, while 0 ohm fills the sweep and an
// infinite reading leaves the needle still. OFF, the alternating-voltage position and position 0
// give 0 even with voltage and current readings set.
TEST(MultimeterNeedle, DeflectionPerSwitchPosition) {
  struct Case {
    const char* what;
    int position;
    double ohms, volts, amps;
    double deflection;
  };
  const Case cases[] = {
      {"OFF", 1, 0.0, 5.0, 0.5, 0.0},
      {"ohms x1 at 0 ohm: the whole sweep", 6, 0.0, 0.0, 0.0, 90.0},
      {"ohms x10 at mid-scale", 5, 200.0, 0.0, 0.0, 45.0},
      {"ohms x10K at mid-scale", 2, 200000.0, 0.0, 0.0, 45.0},
      {"ohms with the leads apart", 4, core::INFINITE_READING, 0.0, 0.0, 0.0},
      {"alternating voltage", 9, 0.0, 5.0, 0.5, 0.0},
      {"500 V at half", 12, 0.0, 250.0, 0.0, 45.0},
      {"2.5 V at full", 16, 0.0, 2.5, 0.0, 90.0},
      {"1 mA at half", 17, 0.0, 0.0, 0.0005, 45.0},
      {"1000 mA at full", 20, 0.0, 0.0, 1.0, 90.0},
      {"position out of range", 0, 0.0, 5.0, 0.5, 0.0},
  };
  for (const Case& c : cases) {
    model::ComponentRecord m = multimeter_at(c.position);
    m.resistance_reading = c.ohms;
    m.voltage_reading = c.volts;
    m.current_reading = c.amps;
    EXPECT_NEAR(multimeter_deflection(m), c.deflection, 1e-9) << c.what;
  }
}

// Position 16 is the 2.5 V range: a 1000 V reading stops at 321 degrees, a negative one at 219,
// and zero leaves the needle at the rest angle 225 set by multimeter_at.
TEST(MultimeterNeedle, StaysBetween219And321Degrees) {
  model::ComponentRecord m = multimeter_at(16);
  m.voltage_reading = 1000.0;
  EXPECT_DOUBLE_EQ(multimeter_needle_angle(m), 321.0);
  m.voltage_reading = -1.0;
  EXPECT_DOUBLE_EQ(multimeter_needle_angle(m), 219.0);
  m.voltage_reading = 0.0;
  EXPECT_DOUBLE_EQ(multimeter_needle_angle(m), 225.0);
}

TEST(MultimeterNeedle, LineStartsWhereItCrossesRow218) {
  const NeedleLine line = multimeter_needle_line(225.0);
  EXPECT_EQ(line.tip, (PixelPoint{67, 114}));
  // tan 225 degrees comes out a hair above 1 with this pi, and truncation
  // takes the start one pixel further left than 209 - 38.
  EXPECT_EQ(line.start, (PixelPoint{170, 218}));
}

// A hit names the control and whether the point counts as its upper half; an empty ControlHit
// means nothing was hit. On the switch the centre row belongs to the upper half, its rim ends 93
// pixels out, and the screw's top edge is row 264.
TEST(MultimeterControls, HitTestAndHalves) {
  struct Case {
    int x, y;
    ControlHit hit;
  };
  using C = MultimeterControl;
  const Case cases[] = {
      {210, 476, {C::RangeSwitch, true}},  // the centre row is the switch's upper half
      {210, 477, {C::RangeSwitch, false}},
      {303, 476, {C::RangeSwitch, true}},  // 93 pixels out: on the rim
      {304, 476, {}},
      {335, 371, {C::OhmKnob, false}},     // but the knob's and the screw's lower half
      {335, 370, {C::OhmKnob, true}},
      {207, 287, {C::ZeroScrew, false}},
      {207, 286, {C::ZeroScrew, true}},
      {207, 264, {C::ZeroScrew, true}},
      {207, 263, {}},
      {10, 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(hit_test_multimeter_control(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Switch positions wrap between 1 and 20, and the zero-screw index between 1 and 10. The ohm sweep
// steps by 0.6 and wraps inside 84 to 96, the rest angle likewise inside 219 to 231; single steps
// are checked with a tolerance because 0.6 is inexact in binary, but a wrap lands exactly on the
// far end.
TEST(MultimeterControls, AdjustersWrapAtTheirEnds) {
  EXPECT_EQ(step_switch_position(20, true), 1);
  EXPECT_EQ(step_switch_position(1, false), 20);
  EXPECT_EQ(step_switch_position(5, true), 6);

  const double up_once = step_ohm_sweep(95.4, true);
  EXPECT_NEAR(up_once, 96.0, 1e-9);
  EXPECT_DOUBLE_EQ(step_ohm_sweep(up_once, true), 84.0);
  EXPECT_DOUBLE_EQ(step_ohm_sweep(84.0, false), 96.0);
  EXPECT_NEAR(step_ohm_sweep(90.0, false), 89.4, 1e-9);

  const double screw_once = step_rest_angle(230.4, true);
  EXPECT_NEAR(screw_once, 231.0, 1e-9);
  EXPECT_DOUBLE_EQ(step_rest_angle(screw_once, true), 219.0);
  EXPECT_DOUBLE_EQ(step_rest_angle(219.0, false), 231.0);
  EXPECT_EQ(step_zero_screw_index(10, true), 1);
  EXPECT_EQ(step_zero_screw_index(1, false), 10);
}

constexpr core::Colour BRIGHT_BLUE = core::rgb(0, 136, 255);
constexpr core::Colour DARK_BLUE = core::rgb(0, 96, 192);

// The flag picks which arrow is bright: true lights the upper one on the switch, false the lower
// one on the screw, and the other arrow is drawn dark blue.
TEST(MultimeterControls, UpperArrowRunsOverTheTopLowerThroughTheBottom) {
  platform::ImageCanvas face(MULTIMETER_FACE_WIDTH, MULTIMETER_FACE_HEIGHT);
  draw_turn_arrows(face, MultimeterControl::RangeSwitch, true);
  // The switch's arrows lie on the ellipse of the box (142, 409)-(278, 544).
  EXPECT_TRUE(testing::has_colour(face, 180, 405, 240, 416, BRIGHT_BLUE));
  EXPECT_FALSE(testing::has_colour(face, 180, 405, 240, 416, DARK_BLUE));
  EXPECT_TRUE(testing::has_colour(face, 180, 538, 240, 548, DARK_BLUE));
  EXPECT_FALSE(testing::has_colour(face, 180, 538, 240, 548, BRIGHT_BLUE));
  // Neither arc crosses the sides between the two radials.
  EXPECT_FALSE(testing::has_colour(face, 138, 460, 150, 495, DARK_BLUE));
  EXPECT_FALSE(testing::has_colour(face, 138, 460, 150, 495, BRIGHT_BLUE));

  // Cleared so that the switch's arrows cannot satisfy the screw's checks.
  face.clear();
  draw_turn_arrows(face, MultimeterControl::ZeroScrew, false);
  EXPECT_TRUE(testing::has_colour(face, 195, 268, 220, 274, DARK_BLUE));
  EXPECT_TRUE(testing::has_colour(face, 195, 300, 220, 306, BRIGHT_BLUE));
}

}  // namespace
}  // namespace brelvane::panels
