// Lessons with lamps: a switched lamp on a battery, two lamps in series and in
// parallel, a lamp at its rating on volts and on a fraction of a micro-volt.
#include "lessons/lab_fixture.h"

namespace brelvane::testing {
namespace {

constexpr const char* OPEN_LOOP = " 提示：电源没有形成回路。";
constexpr const char* CLOSED_LOOP = " 提示：电路畅通。";

using LampLesson = Lab;

TEST_F(LampLesson, ASwitchedLampOnABatteryOfTwoCells) {
  open_lab();
  // The source tool is chosen at start; a double click turns the supply into a
  // battery, and the cell-count box takes two cells.
  const auto battery = place("单选框_电源", {150, 200});
  choose("单选框_选择");
  double_click({150, 200});
  ASSERT_EQ(part(battery).state, 4) << "a battery of four cells";
  enter_value("电压编辑框", "2");
  ASSERT_EQ(part(battery).state, 2);
  EXPECT_EQ(panel_box("电压编辑框")->text(), "2");

  const auto knife = place("单选框_开关", {500, 200});
  const auto lamp = place("单选框_电灯", {400, 450});
  enter_value("额压编辑框", "3.8");
  EXPECT_DOUBLE_EQ(part(lamp).rated_voltage, 3.8);
  const QImage unlit = bulb(lamp);

  wire(battery_plus(battery), switch_plus(knife));
  wire(switch_minus(knife), lamp_minus(lamp));
  wire(lamp_plus(lamp), battery_minus(battery), -40);
  EXPECT_EQ(hint(), OPEN_LOOP) << "the switch is open";
  EXPECT_EQ(part(lamp).state, 0);

  choose("单选框_选择");
  double_click({500, 200});
  EXPECT_EQ(part(knife).state, 1) << "closed";
  EXPECT_EQ(hint(), CLOSED_LOOP);
  EXPECT_EQ(part(lamp).state, 3) << "3 V on a 3.8 V lamp: bright";
  const int lit = lamp_glow(lamp);
  EXPECT_GT(lit, glow(unlit) + 50) << "the bulb shines on the screen";

  double_click({500, 200});
  EXPECT_EQ(part(knife).state, 0);
  EXPECT_EQ(hint(), OPEN_LOOP);
  EXPECT_EQ(part(lamp).state, 0);
  EXPECT_EQ(bulb(lamp), unlit) << "dark again";
}

TEST_F(LampLesson, TwoLampsInSeriesThenInParallel) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place("单选框_电流表", {350, 150});
  const auto first = place("单选框_电灯", {300, 400});
  const auto second = place("单选框_电灯", {600, 400});
  const QImage unlit = bulb(first);

  // Wires run below the lamps, clear of the glass.
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire_via(meter_minus(ammeter), lamp_plus(first), {{200, 250}, {200, 470}});
  wire(lamp_minus(first), lamp_plus(second));
  wire_via(lamp_minus(second), supply_minus(supply), {{750, 500}, {30, 500}, {30, 60}});

  // 6 V shared by two equal lamps: 3 V each, half their rating.
  EXPECT_EQ(part(first).state, 1) << "glowing red";
  EXPECT_EQ(part(second).state, 1);
  EXPECT_EQ(hint(), std::string(CLOSED_LOOP) + "   电流表1实际电流为0.3安培");
  const QImage series = bulb(first);
  EXPECT_GT(glow(series), glow(unlit)) << "the filament glows";
  EXPECT_EQ(bulb(second), series) << "equal lamps look alike";

  // Take out the wire between the lamps and put them side by side.
  choose("单选框_删除");
  const Spot middle{(lamp_minus(first).x + lamp_plus(second).x) / 2, lamp_plus(second).y + 30};
  click(middle);
  EXPECT_EQ(lab().wire_list.size(), 3u);
  EXPECT_EQ(hint(), std::string(OPEN_LOOP) + "   电流表1实际电流为0安培");
  EXPECT_EQ(bulb(first), unlit);
  wire(lamp_plus(first), lamp_plus(second), 60);
  wire(lamp_minus(first), lamp_minus(second), 50);

  EXPECT_EQ(part(first).state, 3) << "6 V on a 6 V lamp: bright";
  EXPECT_EQ(part(second).state, 3);
  EXPECT_EQ(hint(), std::string(CLOSED_LOOP) + "   电流表1实际电流为1.2安培");
  EXPECT_GT(lamp_glow(first), glow(series) + 50) << "brighter in parallel";
  EXPECT_EQ(bulb(second), bulb(first));
}

// A lamp on a supply of its own rating shines the same whatever the scale: the
// pupil types 6 V for both, then starts anew with 2e-7 V for both.
TEST_F(LampLesson, ALampAtItsRatingShinesAlikeOnVoltsAndOnAFractionOfAMicroVolt) {
  open_lab();
  std::optional<QImage> in_volts;
  for (const char* volts : {"6", "2e-7"}) {
    SCOPED_TRACE(volts);
    command(1);
    ASSERT_TRUE(lab().component_list.empty());
    const auto supply = place("单选框_电源", {150, 200});
    enter_value("电压编辑框", volts);
    const auto lamp = place("单选框_电灯", {400, 450});
    enter_value("额压编辑框", volts);
    const QImage unlit = bulb(lamp);
    wire(supply_plus(supply), lamp_plus(lamp));
    wire(lamp_minus(lamp), supply_minus(supply), -40);
    EXPECT_EQ(hint(), CLOSED_LOOP);
    EXPECT_EQ(part(lamp).state, 3) << "bright";
    EXPECT_GT(lamp_glow(lamp), glow(unlit) + 50) << "the bulb shines on the screen";
    if (in_volts) {
      EXPECT_EQ(bulb(lamp), *in_volts) << "as it shines on volts";
    } else {
      in_volts = bulb(lamp);
    }
  }
}

}  // namespace
}  // namespace brelvane::testing
