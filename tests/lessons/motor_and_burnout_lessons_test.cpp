// A motor's speed set with a rheostat; a lamp burnt out by too high a voltage,
// in both ways of simulating the damage.
#include "lessons/lab_fixture.h"

namespace brelvane::testing {
namespace {

// Each hint is compared as a whole string, so these constants must match the program's text
// exactly, including the leading space.
constexpr const char* OPEN_LOOP = " 提示：电源没有形成回路。";
constexpr const char* CLOSED_LOOP = " 提示：电路畅通。";

using MotorLesson = Lab;

TEST_F(MotorLesson, TheRheostatSetsTheMotorsSpeed) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto motor = place("单选框_电动机", {400, 200});
  const auto rheostat = place("单选框_变阻器", {700, 150});
  wire(supply_plus(supply), motor_plus(motor));
  wire(motor_minus(motor), coil_left(rheostat), 60);
  wire(rod_right(rheostat), supply_minus(supply), -80);
  ASSERT_EQ(lab().motor_list.size(), 1u);
  // The motor record is held by reference, so every later check sees the period the program has
  // just recomputed; this stays valid only because the test places no further motor.
  const model::MotorRecord& turning = lab().motor_list[0];

  // Slider in the middle: 25 Ω before the 18 Ω motor, 2.5 V on it.
  EXPECT_EQ(turning.period, 3);
  EXPECT_EQ(turning.direction, 1) << "current enters at the red terminal";
  EXPECT_TRUE(w().motor_timer().isActive());

  choose("单选框_选择");
  struct Step {
    int to;      // slider position
    int period;  // timer ticks per picture
  };
  // The expected period follows the slider: at 100 the whole coil is in the loop and the picture
  // changes every 6 ticks, at 0 none of it is and it changes every tick.
  for (const Step step : {Step{100, 6}, Step{0, 1}, Step{30, 3}}) {
    const Spot grip = slider(rheostat);
    // The target is offset by the difference between the wanted and current positions, one pixel
    // per step: going from 50 to 100 drags the grip 50 px right.
    drag(grip, {grip.x + step.to - part(rheostat).state, grip.y}, 8);
    ASSERT_EQ(part(rheostat).state, step.to);
    EXPECT_EQ(turning.period, step.period) << step.to;
  }

  // The motor turns on the screen.
  drag(slider(rheostat), {slider(rheostat).x - 30, slider(rheostat).y});
  ASSERT_EQ(turning.period, 1);
  const QImage before = screen(part(motor).x, part(motor).y, 165, 118);
  const int frame = turning.frame;
  // This waits up to two seconds for the frame counter to advance, which shows the running motor
  // timer actually animates the picture.
  ASSERT_TRUE(QTest::qWaitFor([&] { return turning.frame != frame; }, 2000));
  EXPECT_NE(screen(part(motor).x, part(motor).y, 165, 118), before);

  // Opening the loop stops it.
  choose("单选框_删除");
  // The supply return wire was drawn with a bend of -80, so the delete click lands on its midpoint
  // raised 80 px rather than on the straight line between the terminals.
  const Spot bend{(rod_right(rheostat).x + supply_minus(supply).x) / 2,
                  (rod_right(rheostat).y + supply_minus(supply).y) / 2 - 80};
  click(bend);
  EXPECT_EQ(hint(), OPEN_LOOP);
  EXPECT_EQ(turning.period, 0);
  EXPECT_FALSE(w().motor_timer().isActive());
}

class BurnoutLesson : public Lab {
 protected:
  std::int32_t supply = 0;
  std::int32_t lamp = 0;
  // Leaves the select tool chosen, which is what lets set_supply pick the supply with a plain
  // click.
  void build() {
    open_lab();
    supply = place("单选框_电源", {100, 150});
    lamp = place("单选框_电灯", {400, 300});
    wire(supply_plus(supply), lamp_plus(lamp));
    wire(lamp_minus(lamp), supply_minus(supply), -60);
    ASSERT_EQ(part(lamp).state, 3);
    choose("单选框_选择");
  }
  void set_supply(const char* volts) {
    // This is the spot the supply was placed at, so the click selects it and the voltage box then
    // edits its settings.
    click({100, 150});  // the supply into the settings panel
    ASSERT_EQ(lab().selected_component_index, supply);
    enter_value("电压编辑框", volts);
  }
  QImage lamp_screen() { return screen(part(lamp).x, part(lamp).y, 153, 113); }
};

TEST_F(BurnoutLesson, TooHighAVoltageBurnsTheLampOutUntilItIsRepaired) {
  build();
  const QImage bright = lamp_screen();
  set_supply("9");
  EXPECT_EQ(part(lamp).state, 5) << "9 V is more than 1.2 times its 6 V";
  EXPECT_EQ(hint(), OPEN_LOOP) << "a burnt-out lamp breaks the loop";
  const QImage burnt = lamp_screen();
  EXPECT_NE(burnt, bright);
  EXPECT_LT(glow(burnt), glow(bright));

  set_supply("6");
  EXPECT_EQ(part(lamp).state, 5) << "it stays broken at a safe voltage";
  EXPECT_EQ(lamp_screen(), burnt);

  // In the default damage mode a double click on a burnt-out lamp repairs it.
  double_click({400, 300});
  EXPECT_EQ(part(lamp).state, 3) << "repaired, it lights again";
  EXPECT_EQ(hint(), CLOSED_LOOP);
  EXPECT_EQ(lamp_screen(), bright);
}

TEST_F(BurnoutLesson, InTheInstantBeforeDamageTheLampKeepsConducting) {
  build();
  file_menu({"电灯损坏模拟", "损坏前瞬间状况（不推荐）"});
  ASSERT_EQ(lab().lamp_damage_mode, 1);
  const QImage bright = lamp_screen();

  set_supply("9");
  EXPECT_EQ(part(lamp).state, 5) << "shown burnt out";
  EXPECT_EQ(hint(), CLOSED_LOOP) << "but the loop stays closed";
  const QImage burnt = lamp_screen();
  EXPECT_NE(burnt, bright);

  double_click({400, 300});
  EXPECT_EQ(part(lamp).state, 5) << "nothing to repair in this mode";
  set_supply("6");
  EXPECT_EQ(part(lamp).state, 3) << "back to bright as the voltage falls";
  EXPECT_EQ(lamp_screen(), bright);

  // Switching back to the default mode makes the next overload break the loop again.
  file_menu({"电灯损坏模拟", "损坏后真实状况（默认）"});
  EXPECT_EQ(lab().lamp_damage_mode, 0);
  set_supply("9");
  EXPECT_EQ(part(lamp).state, 5);
  EXPECT_EQ(hint(), OPEN_LOOP);
}

}  // namespace
}  // namespace brelvane::testing
