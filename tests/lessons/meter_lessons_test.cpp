// Lessons with meters: Ohm's law with an ammeter and a voltmeter, and a
// resistance measured with the multimeter.
#include <cmath>

#include "lessons/lab_fixture.h"
#include "panels/instrument_windows.h"
#include "panels/multimeter_window.h"
#include "view/meter_readings.h"

namespace brelvane::testing {
namespace {

using MeterLesson = Lab;

TEST_F(MeterLesson, OhmsLawWithARheostat) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place("单选框_电流表", {350, 150});
  const auto resistor = place("单选框_电阻", {400, 400});
  enter_value("电阻值编辑框", "10");
  ASSERT_DOUBLE_EQ(part(resistor).resistance, 10.0);
  const auto rheostat = place("单选框_变阻器", {700, 150});
  const auto voltmeter = place("单选框_电压表", {400, 600});

  wire(supply_plus(supply), meter_small_plus(ammeter));
  wire(meter_minus(ammeter), resistor_plus(resistor));
  wire(resistor_minus(resistor), coil_left(rheostat));
  wire(rod_right(rheostat), supply_minus(supply), -80);
  wire(meter_large_plus(voltmeter), resistor_plus(resistor));
  wire(meter_minus(voltmeter), resistor_minus(resistor));
  EXPECT_DOUBLE_EQ(part(ammeter).rated_current, 0.6) << "wired on its small range";
  EXPECT_DOUBLE_EQ(part(voltmeter).rated_voltage, 15.0) << "wired on its large range";

  choose("单选框_选择");
  double last_current = 0.0;
  for (int position = 50; position >= 10; position -= 10) {
    // The first grab only takes hold; each later one moves the slider 10 px left.
    const int shift = position == 50 ? 0 : -10;
    drag(slider(rheostat), {slider(rheostat).x + shift, slider(rheostat).y + 3});
    ASSERT_EQ(part(rheostat).state, position);
    EXPECT_EQ(panel_box("触点位编辑框")->text(), QString::number(position));
    const auto current = reading("电流表1实际电流为", "安培");
    const auto voltage = reading("电压表1两端实际电压为", "伏特");
    ASSERT_TRUE(current && voltage) << hint();
    // The rheostat's coil from its left end to the slider is in the loop.
    const double loop = 10.0 + 50.0 * position / 100.0;
    EXPECT_NEAR(*current, 6.0 / loop, 1e-9) << position;
    EXPECT_NEAR(*voltage, *current * 10.0, 1e-9) << "U = IR at " << position;
    EXPECT_GT(*current, last_current);
    last_current = *current;
  }
  EXPECT_EQ(hint().rfind(" 提示：电路畅通。", 0), 0u) << hint();
}

// A galvanometer on a very small range: the range test's tolerance of 1e-7 A is
// wide beside it, and a current nearly twice the range must still show as over
// the range, with the needle on its stop, not off the dial.
TEST_F(MeterLesson, ACurrentPastAVerySmallRangeRestsOnTheStop) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  enter_value("电压编辑框", "2e-7");
  const auto galvanometer = place("单选框_电流计", {350, 150});
  enter_value("额流编辑框", "1.1e-7");
  ASSERT_DOUBLE_EQ(part(galvanometer).rated_current, 1.1e-7);
  const auto resistor = place("单选框_电阻", {400, 400});
  enter_value("电阻值编辑框", "1");

  wire(supply_plus(supply), meter_large_plus(galvanometer));
  wire(meter_minus(galvanometer), resistor_plus(resistor));
  wire(resistor_minus(resistor), supply_minus(supply), 80);
  EXPECT_NEAR(part(galvanometer).current_reading, 2e-7, 1e-15);
  EXPECT_NE(hint().find("电流计1实际电流超出了测量范围！"), std::string::npos) << hint();
  // The red needle on the bench, along the right stop's line from the pivot row.
  const view::NeedleRow stop = *view::needle_for_deflection(61);
  const QImage meter = screen(part(galvanometer).x, part(galvanometer).y, 177, 165);
  int red = 0;
  for (int step = 2; step <= 8; ++step) {
    const int x = stop.x1 + (stop.x2 - stop.x1) * step / 10, y = stop.y1 + (stop.y2 - stop.y1) * step / 10;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c = meter.pixelColor(x + dx, y + dy);
        red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
      }
  }
  EXPECT_GE(red, 7) << "the needle lies along the stop";
}

class MultimeterLesson : public Lab {
 protected:
  panels::MultimeterWindow* face() { return w().instruments().multimeter_window(); }
  void turn(int x, int y) {
    QWidget* canvas = face()->findChild<QWidget*>(QStringLiteral("多用表面画板"));
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y));
  }
  // Whether the needle on the multimeter window reaches the spot of its arc
  // at the angle: the pupil reads where the needle points.
  bool needle_at(double degrees) {
    const auto tip = panels::multimeter_needle_line(degrees).tip;
    for (int y = tip.y - 2; y <= tip.y + 2; ++y)
      for (int x = tip.x - 2; x <= tip.x + 2; ++x)
        if (face()->face_canvas().pixel(x, y) == 0x0000FF) return true;
    return false;
  }
  double rest() { return lab().multimeter()->voltage; }
  double sweep() { return lab().multimeter()->resistance; }
};

TEST_F(MultimeterLesson, MeasureAResistorOnTheOhmRange) {
  open_lab();
  const auto resistor = place("单选框_电阻", {300, 200});
  place("单选框_多用表", {700, 200});
  right_click({700, 200});
  ASSERT_NE(face(), nullptr) << "a right click opens the multimeter";

  // Mechanical zero: the screw brings the resting needle onto the scale's left end.
  for (int i = 0; i < 20 && std::abs(rest() - 225.0) > 0.3; ++i) turn(207, rest() < 225.0 ? 276 : 298);
  ASSERT_NEAR(rest(), 225.0, 0.3);
  EXPECT_TRUE(needle_at(225.0));

  // Four steps clockwise: OFF, ×10K, ×1K, ×100, ×10.
  for (int i = 0; i < 4; ++i) turn(210, 430);
  ASSERT_EQ(lab().multimeter()->state, 5);
  EXPECT_EQ(hint(), "") << "the leads touch nothing";

  // Ohm zero: leads tip to tip, then the knob until the needle stands on 0 Ω.
  choose("单选框_选择");
  click(red_shaft());
  click({520, 600});
  click(black_shaft());
  click(red_tip());
  ASSERT_EQ(black_tip().x, red_tip().x);
  EXPECT_EQ(hint(), "提示：   多用表1两表笔之间元件的实际电阻为：0欧姆");
  for (int i = 0; i < 20 && std::abs(rest() + sweep() - 315.0) > 0.3; ++i)
    turn(335, rest() + sweep() < 315.0 ? 360 : 385);
  ASSERT_NEAR(rest() + sweep(), 315.0, 0.3);
  EXPECT_TRUE(needle_at(315.0));

  // One lead on each end of the resistor.
  click(black_shaft());
  click(resistor_minus(resistor));
  EXPECT_EQ(hint(), "提示：   多用表1某端空接。");
  click(red_shaft());
  click(resistor_plus(resistor));
  EXPECT_EQ(hint(), "提示：   多用表1两表笔之间元件的实际电阻为：100欧姆");
  // On ×10 the scale's middle is 200 Ω: 100 Ω moves the needle two thirds of the way.
  EXPECT_TRUE(needle_at(225.0 + 90.0 * 200.0 / 300.0));
  EXPECT_FALSE(needle_at(315.0));
}

}  // namespace
}  // namespace brelvane::testing
