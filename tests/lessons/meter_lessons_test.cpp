// Lessons with meters: Ohm's law with an ammeter and a voltmeter, and a
// resistance measured with the multimeter.
#include <cmath>

#include "core/text.h"
#include "lessons/lab_fixture.h"
#include "panels/instrument_windows.h"
#include "panels/multimeter_window.h"
#include "view/meter_readings.h"

namespace brelvane::testing {
namespace {

class MeterLesson : public Lab {
 protected:
  // Selects a placed component with a click on its body, for the settings panel.
  void select(std::int32_t index, Spot body) {
    choose("单选框_选择");
    click(body);
    ASSERT_EQ(lab().selected_component_index, index);
  }
  // A single-range meter (a double click turns the dual-range one over) with
  // the internal resistance typed into the panel, which makes it real.
  std::int32_t place_real_meter(const char* button, Spot centre, const char* resistance) {
    const auto meter = place(button, centre);
    choose("单选框_选择");
    double_click(centre);
    enter_value("电阻值编辑框", resistance);
    EXPECT_EQ(part(meter).name.find("理想"), std::string::npos) << part(meter).name;
    return meter;
  }
  // Red needle pixels on the bench along the right stop's line of a meter.
  int red_along_the_stop(std::int32_t meter) {
    const view::NeedleRow stop = *view::needle_for_deflection(61);
    const QImage face = screen(part(meter).x, part(meter).y, 177, 165);
    int red = 0;
    for (int step = 2; step <= 8; ++step) {
      const int x = stop.x1 + (stop.x2 - stop.x1) * step / 10, y = stop.y1 + (stop.y2 - stop.y1) * step / 10;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const QColor c = face.pixelColor(x + dx, y + dy);
          red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    }
    return red;
  }
};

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
  EXPECT_GE(red_along_the_stop(galvanometer), 7) << "the needle lies along the stop";
}

// The wrong connection a teacher shows: a real ammeter in series with a real
// voltmeter straight across the supply. The current is tiny beside the
// potentials, or the voltmeter takes all but a sliver of the supply; either
// way both readings must print every one of their 13 digits.
struct SeriesVoltmeter {
  const char* supply;           // volts
  const char* ammeter;          // internal resistance in ohms
  const char* voltmeter;        // internal resistance in ohms
  const char* voltmeter_range;  // volts, wide enough for the reading to show
  const char* current;          // supply / (ammeter + voltmeter), as printed
  const char* voltage;          // that current times the voltmeter's resistance
};

constexpr SeriesVoltmeter SERIES_VOLTMETERS[] = {
    {"6", "0.001", "1e12", "10", "6e-12", "6"},  // 5.999999999999994e-12 A
    {"220", "0.001", "1e12", "300", "2.2e-10", "220"},
    {"6", "1.000000000001e-7", "1e6", "10", "5.999999999999e-06", "5.999999999999"},  // 5.99999999999939…e-6 A
    {"3", "0.5", "10000", "10", "0.00029998500075", "2.9998500075"},                  // 2.99985000749962…e-4 A
    {"1e15", "0.001", "1e15", "1e15", "1", "1e+15"},  // 1 - 1e-18 A, full scale on the 1 A range
};

TEST_F(MeterLesson, AVoltmeterInSeriesWithAnAmmeterReadsEveryDigit) {
  open_lab();
  const Spot supply_at{100, 150}, ammeter_at{350, 150}, voltmeter_at{650, 150};
  const auto supply = place("单选框_电源", supply_at);
  const auto ammeter = place_real_meter("单选框_电流表", ammeter_at, "1");
  const auto voltmeter = place_real_meter("单选框_电压表", voltmeter_at, "1e6");
  ASSERT_EQ(part(ammeter).type_key, model::TYPE_AMMETER);
  ASSERT_EQ(part(voltmeter).type_key, model::TYPE_VOLTMETER);
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire(meter_minus(ammeter), meter_large_plus(voltmeter));
  wire(meter_minus(voltmeter), supply_minus(supply), 80);

  for (const SeriesVoltmeter& row : SERIES_VOLTMETERS) {
    SCOPED_TRACE(std::string(row.supply) + " V, " + row.ammeter + " Ω, " + row.voltmeter + " Ω");
    select(supply, supply_at);
    enter_value("电压编辑框", row.supply);
    select(ammeter, ammeter_at);
    enter_value("电阻值编辑框", row.ammeter);
    enter_value("额流编辑框", "1");
    select(voltmeter, voltmeter_at);
    enter_value("电阻值编辑框", row.voltmeter);
    enter_value("额压编辑框", row.voltmeter_range);
    EXPECT_EQ(hint(), std::string(" 提示：电路畅通。   电压表1两端实际电压为") + row.voltage + "伏特   电流表1实际电流为" +
                          row.current + "安培");
  }
}

// 1e15 V across the 0.001 Ω ammeter and 5e14 Ω: 2 A on a 1 A range.
TEST_F(MeterLesson, TwoAmperesThroughAOneAmpereRangeRestOnTheStop) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  enter_value("电压编辑框", "1e15");
  const auto ammeter = place_real_meter("单选框_电流表", {350, 150}, "0.001");
  enter_value("额流编辑框", "1");
  const auto resistor = place("单选框_电阻", {400, 400});
  enter_value("电阻值编辑框", "5e14");
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire(meter_minus(ammeter), resistor_plus(resistor));
  wire(resistor_minus(resistor), supply_minus(supply), 80);
  EXPECT_DOUBLE_EQ(part(ammeter).current_reading, 2.0);
  EXPECT_EQ(hint(), " 提示：电路畅通。   电流表1实际电流超出了测量范围！");
  EXPECT_GE(red_along_the_stop(ammeter), 7) << "the needle lies along the stop";
}

// An ammeter and a galvanometer in series, each wired the wrong way round so
// that the current enters at its "−" post. 6 V over 1e9 Ω is below the 1e-7 A
// tolerance of the reversal test, so both print the current, sign and all, and
// it must be the same current.
TEST_F(MeterLesson, TwoReversedMetersInSeriesReadTheSameCurrent) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place_real_meter("单选框_电流表", {350, 150}, "1.000000000001e-7");
  const auto galvanometer = place("单选框_电流计", {650, 150});
  enter_value("电阻值编辑框", "1e9");
  wire(supply_plus(supply), meter_minus(ammeter));
  wire(meter_large_plus(ammeter), meter_minus(galvanometer));
  wire(meter_large_plus(galvanometer), supply_minus(supply), 80);
  // 6 / (1e9 + 1.000000000001e-7) = 5.9999999999999994e-9 A.
  EXPECT_EQ(hint(), " 提示：电路畅通。   电流计1实际电流为-6e-09安培   电流表1实际电流为-6e-09安培");
  const double a = part(ammeter).current_reading, g = part(galvanometer).current_reading;
  EXPECT_NEAR(a, g, 1e-12 * std::abs(g));
  EXPECT_NEAR(g, -6e-9, 1e-12 * 6e-9);
}

// Someone's hand-made file: the ammeter of 5 Ω in a loop with 1 Ω on 6 V, its
// name changed to an ideal meter's. Opened, it is the real meter it is: the
// notice counts the renamed record, the panel shows 电流表1 of 5 Ω, and the
// meter reads 1 A with its needle where the saved lesson had it, not 6 A.
TEST_F(MeterLesson, AHandMadeFilesAmmeterNamedAsIdealIsTheRealMeterOfItsResistance) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place_real_meter("单选框_电流表", {350, 150}, "5");
  const auto resistor = place("单选框_电阻", {400, 400});
  enter_value("电阻值编辑框", "1");
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire(meter_minus(ammeter), resistor_plus(resistor));
  wire(resistor_minus(resistor), supply_minus(supply), 80);
  const std::string readings = hint();
  ASSERT_EQ(readings, " 提示：电路畅通。   电流表1实际电流为1安培");
  const QImage face = screen(part(ammeter).x, part(ammeter).y, 177, 165);

  const std::string file = path("hand-made.aie");
  dialogs.file_answers.push_back(file);
  command(3);
  const std::string text = file_text(file);
  ASSERT_NE(text.find("电流表1■单流表"), std::string::npos) << text;
  write_file_text(file, core::replace_all(text, "电流表1", "理想电流表1"));

  command(1);
  const std::size_t messages = dialogs.messages.size();
  dialogs.file_answers.push_back(file);
  command(2);
  ASSERT_EQ(dialogs.messages.size(), messages + 1);
  EXPECT_NE(dialogs.messages.back().text.find("已损坏：有1条记录的数值有误"), std::string::npos)
      << dialogs.messages.back().text;
  EXPECT_EQ(part(ammeter).name, "电流表1");
  EXPECT_EQ(hint(), readings);
  EXPECT_TRUE(screen(part(ammeter).x, part(ammeter).y, 177, 165) == face) << "the needle at 1 A";
  select(ammeter, {350, 150});
  EXPECT_EQ(panel_box("名称编辑框")->text(), QStringLiteral("电流表1"));
  EXPECT_EQ(panel_box("电阻值编辑框")->text(), QStringLiteral("5"));
}

// A lamp with two 2e-7 Ω resistors beside it, fed through 1 Ω and a 0.1 Ω
// ammeter from 6 V: the three together are just below 1e-7 Ω and take nearly
// all the current, so the lamp stays dark, and the ammeter reads what flows,
// 6 / (1.1 + 9.9999999e-8) A, not 6 / 1.1.
TEST_F(MeterLesson, ALampBesideTwoNearShortsStaysDarkAndTheAmmeterReadsWhatFlows) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place_real_meter("单选框_电流表", {350, 150}, "0.1");
  enter_value("额流编辑框", "10");
  const auto feed = place("单选框_电阻", {650, 150});
  enter_value("电阻值编辑框", "1");
  const auto lamp = place("单选框_电灯", {300, 400});
  const QImage unlit = bulb(lamp);
  const auto first = place("单选框_电阻", {600, 420});
  enter_value("电阻值编辑框", "2e-7");
  const auto second = place("单选框_电阻", {600, 540});
  enter_value("电阻值编辑框", "2e-7");
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire(meter_minus(ammeter), resistor_plus(feed));
  wire_via(resistor_minus(feed), lamp_plus(lamp), {{800, 250}, {180, 250}});
  wire_via(lamp_minus(lamp), supply_minus(supply), {{480, 650}, {30, 650}, {30, 60}});
  for (const auto beside : {first, second}) {
    wire_via(lamp_plus(lamp), resistor_plus(beside), {{280, 580}, {560, 580}});
    wire_via(lamp_minus(lamp), resistor_minus(beside), {{470, 610}, {760, 610}});
  }
  EXPECT_EQ(hint(), " 提示：电路畅通。   电流表1实际电流为5.454544958678安培");
  EXPECT_EQ(part(lamp).state, 0);
  EXPECT_EQ(bulb(lamp), unlit) << "the lamp stays dark";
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
