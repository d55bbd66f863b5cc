/*
 * Pins the multimeter's drawn geometry and the motor animation to exact numbers. It covers the
 * needle angle for a switch position and reading, the needle segment, the two lead templates and
 * the cords stretched from them between sockets and probe handles, and motor frame stepping.
 * Positions are integer pixels, so a change in rounding fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/real.h"
#include "view/experiment_view.h"
#include "view/multimeter_drawing.h"

namespace brelvane::view {
namespace {

// Puts the tips 348 px below the meter, where the cords end on the handles at rest.
model::ComponentRecord multimeter_at(int x, int y) {
  model::ComponentRecord m;
  m.name = "多用表1";
  m.type_key = "多用表";
  m.x = x;
  m.y = y;
  m.state = 1;
  m.aux_state = 5;
  m.voltage = 225.0;     // rest angle
  m.resistance = 90.0;   // ohm sweep
  m.probe1_x = x - 1;    // tips at rest
  m.probe1_y = y + 348;
  m.probe2_x = x + 77;
  m.probe2_y = y + 348;
  return m;
}

struct AngleCase {
  int switch_position;
  double voltage, current, resistance;
  double angle;
};

class NeedleAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(NeedleAngle, FollowsTheRangeAndIsHeld) {
  model::ComponentRecord m = multimeter_at(0, 0);
  m.state = GetParam().switch_position;
  m.voltage_reading = GetParam().voltage;
  m.current_reading = GetParam().current;
  m.resistance_reading = GetParam().resistance;
  EXPECT_NEAR(multimeter_needle_angle(m), GetParam().angle, 1e-9) << m.state;
}

// Angles run 90 degrees from rest at 225 and are held 6 degrees past either end, at 219 and 321.
// The ohm cases fit 225 + 90 x R0 / (R0 + R), with R0 = 20 on x1 and 20000 on x1k. A reading of
// 250 on position 12 and one of 0.0005 on position 17 each reach halfway, 270.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NeedleAngle,
    ::testing::Values(AngleCase{1, 5, 5, 5, 225},                        // off: at rest
                      AngleCase{6, 0, 0, 20, 225 + 45},                  // ohms x1, 20 ohms: half the sweep
                      AngleCase{6, 0, 0, 0, 225 + 90},                   // 0 ohms: the whole sweep
                      AngleCase{2, 0, 0, core::INFINITE_READING, 225},   // open leads
                      AngleCase{3, 0, 0, 20000, 225 + 45},               // x1k
                      AngleCase{16, 2.5, 0, 0, 315},                     // 2.5 V full scale
                      AngleCase{16, 5, 0, 0, 321},                       // held at the right stop
                      AngleCase{16, -2.5, 0, 0, 219},                    // held at the left stop
                      AngleCase{12, 250, 0, 0, 270},
                      AngleCase{17, 0, 0.0005, 0, 270},
                      AngleCase{20, 0, -1, 0, 219},
                      AngleCase{9, 100, 0, 0, 225},                      // alternating voltage
                      AngleCase{16, std::nan(""), 0, 0, 219}));         // no number: at the left stop

TEST(MultimeterNeedle, StartsTwelvePixelsAboveThePivot) {
  const Segment up = multimeter_needle(100, 200, 270.0);
  // pi is taken as 3.1415926535, so "straight up" leans a hair to the left.
  EXPECT_EQ(up.x1, 168);
  EXPECT_EQ(up.y1, 273);
  EXPECT_EQ(up.x2, 168);
  EXPECT_EQ(up.y2, 220);
  const Segment left = multimeter_needle(0, 0, 225.0);
  EXPECT_EQ(left.x1, 56);   // 69 - 12 / tan(225), tan a hair below 1
  EXPECT_EQ(left.x2, 23);   // 69 + 65 cos(225) = 23.04
  EXPECT_EQ(left.y2, 39);   // 85 + 65 sin(225) = 39.04
}

// Every step between neighbouring offsets is at most 3 px, since 9 is the largest squared step
// allowed, and every offset lies in the box given after the last offset.
TEST(LeadTemplates, MeetTheirShape) {
  struct Bounds {
    std::span<const LeadPoint> shape;
    std::size_t count;
    int end_x, end_y, min_x, max_x, min_y, max_y;
  };
  for (const Bounds& b : {Bounds{black_lead_template, 295, -40, 83, -74, 0, -3, 83},
                          Bounds{red_lead_template, 285, -23, 86, -23, 45, -1, 86}}) {
    ASSERT_EQ(b.shape.size(), b.count);
    EXPECT_EQ(b.shape.front().dx, 0);
    EXPECT_EQ(b.shape.front().dy, 0);
    EXPECT_EQ(b.shape.back().dx, b.end_x);
    EXPECT_EQ(b.shape.back().dy, b.end_y);
    for (std::size_t i = 0; i < b.shape.size(); ++i) {
      const LeadPoint& p = b.shape[i];
      EXPECT_TRUE(p.dx >= b.min_x && p.dx <= b.max_x && p.dy >= b.min_y && p.dy <= b.max_y) << b.count << " " << i;
      if (i == 0) continue;
      const int ex = p.dx - b.shape[i - 1].dx, ey = p.dy - b.shape[i - 1].dy;
      EXPECT_LE(ex * ex + ey * ey, 9) << b.count << " step " << i;
    }
  }
}

// Both cords start at Y + 211, black at X + 41 and red at X + 98. Black ends at the second tip
// less 76 on each axis, (377 - 76, 388 - 76); red ends at the first tip plus 76 across and less 76
// down.
TEST(LeadCords, EndInTheSocketsAndOnTheHandles) {
  const model::ComponentRecord m = multimeter_at(300, 40);
  const std::vector<CordPoint> black = black_cord(m), red = red_cord(m);
  ASSERT_EQ(black.size(), 295u);
  ASSERT_EQ(red.size(), 285u);
  EXPECT_EQ(black.front().x, 341);
  EXPECT_EQ(black.front().y, 251);
  EXPECT_EQ(black.back().x, 301);  // (X + 1, Y + 272): the black handle's end at rest
  EXPECT_EQ(black.back().y, 312);
  EXPECT_EQ(red.front().x, 398);
  EXPECT_EQ(red.front().y, 251);
  EXPECT_EQ(red.back().x, 375);    // (X + 75, Y + 272)
  EXPECT_EQ(red.back().y, 312);
}

TEST(LeadCords, StretchInProportionWithFloor) {
  // With the tips where the templates end the cords keep their exact shape.
  model::ComponentRecord rest = multimeter_at(0, 0);
  // These tips sit 76 px from the template ends on each axis. For black, 41 - 40 = 1 and 211 + 83
  // = 294 give (77, 370); for red, 98 - 23 = 75 and 211 + 86 = 297 give (-1, 373).
  rest.probe2_x = 77, rest.probe2_y = 370;
  rest.probe1_x = -1, rest.probe1_y = 373;
  const std::vector<CordPoint> b0 = black_cord(rest), r0 = red_cord(rest);
  for (std::size_t i = 0; i < b0.size(); ++i) {
    EXPECT_EQ(b0[i].x, 41 + black_lead_template[i].dx);
    EXPECT_EQ(b0[i].y, 211 + black_lead_template[i].dy);
  }
  for (std::size_t i = 0; i < r0.size(); ++i) EXPECT_EQ(r0[i].x, 98 + red_lead_template[i].dx);

  for (const int shift : {100, -7}) {
    model::ComponentRecord moved = rest;
    moved.probe2_x += shift;
    moved.probe1_y += shift;
    const std::vector<CordPoint> b1 = black_cord(moved), r1 = red_cord(moved);
    for (std::size_t i = 0; i < b0.size(); ++i) {
      // Point i moves floor(i x shift / 294), 294 being the last index, so the socket end stays
      // and the handle end moves fully. With shift -7, point 1 already moves by -1.
      const int expected = static_cast<int>(std::floor(static_cast<double>(i) * shift / 294.0));
      EXPECT_EQ(b1[i].x - b0[i].x, expected) << shift << " black " << i;
      EXPECT_EQ(b1[i].y, b0[i].y);
    }
    for (std::size_t i = 0; i < r0.size(); ++i) {
      const int expected = static_cast<int>(std::floor(static_cast<double>(i) * shift / 284.0));
      EXPECT_EQ(r1[i].y - r0[i].y, expected) << shift << " red " << i;
    }
    EXPECT_EQ(b1.front().x, b0.front().x);        // the socket end stays
    EXPECT_EQ(b1.back().x, moved.probe2_x - 76);  // the handle end follows fully
    EXPECT_EQ(r1.back().y, moved.probe1_y - 76);
  }
}

std::vector<int> frames_over(model::MotorRecord motor, int ticks) {
  std::vector<model::MotorRecord> motors{motor};
  std::vector<int> frames;
  for (int t = 0; t < ticks; ++t) {
    advance_motor_frames(motors);
    frames.push_back(motors[0].frame);
  }
  return frames;
}

// Period 3 steps the frame on every third tick. Forwards wraps 4 to 1, backwards wraps 1 to 4, and
// period 0 never steps.
TEST(MotorFrames, StepEveryPeriodForwardsOrBackwards) {
  model::MotorRecord motor{"电动机1", 0, 0, 1, 1, 3, 0};
  EXPECT_EQ(frames_over(motor, 15), (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2}));
  motor.direction = 0;
  motor.frame = 4;
  EXPECT_EQ(frames_over(motor, 12), (std::vector<int>{4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 4}));
  motor.period = 0;
  EXPECT_EQ(frames_over(motor, 3), (std::vector<int>{4, 4, 4}));
}

TEST(MotorFrames, TwoMotorsKeepTheirOwnPeriods) {
  std::vector<model::MotorRecord> motors{{"电动机1", 0, 0, 1, 1, 3, 0}, {"电动机2", 0, 0, 1, 1, 6, 0}};
  std::vector<std::vector<std::size_t>> stepped;
  for (int t = 0; t < 6; ++t) stepped.push_back(advance_motor_frames(motors));
  // advance_motor_frames returns the 1-based positions of the motors it stepped that tick.
  EXPECT_EQ(stepped, (std::vector<std::vector<std::size_t>>{{}, {}, {1}, {}, {}, {1, 2}}));
  EXPECT_EQ(motors[0].frame, 3);
  EXPECT_EQ(motors[1].frame, 2);
}

}  // namespace
}  // namespace brelvane::view
