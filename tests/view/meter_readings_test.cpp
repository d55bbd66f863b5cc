/*
 * Tests the meter-reading helpers without drawing. panel_meter_result turns a type key, reading
 * and range into a needle deflection and a message. needle_for_deflection looks up needle rows.
 * The reading-item functions build the texts that compose_message_text joins into the message.
 * multimeter_text picks the multimeter's text from its switch position, circuit state and
 * readings. Most checks are tables of cases with their expected results.
 */
#include <gtest/gtest.h>

#include "core/real.h"
#include "model/component_types.h"
#include "view/meter_readings.h"

namespace brelvane::view {
namespace {

using core::INFINITE_READING;

struct MeterCase {
  const char* type_key;
  double reading;
  double range;
  // Steps of the needle: 0 to 60 over the range with stops at -1 and 61; the galvanometer has -30
  // to 30 with stops at -31 and 31.
  int deflection;
  const char* message;
};

class PanelMeter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(PanelMeter, DeflectionAndMessage) {
  const MeterCase& c = GetParam();
  const PanelMeterResult r = panel_meter_result(c.type_key, c.reading, c.range);
  EXPECT_EQ(r.deflection, c.deflection) << c.type_key << " " << c.reading;
  EXPECT_EQ(r.message, c.message) << c.type_key << " " << c.reading;
}

// Full scale is 60 steps, so 1.25 of 3.0 gives 25 and 0.025 gives 0.5, rounded to 1. The
// galvanometer uses 30 steps each side, so -0.001 of 0.001 gives -30 and 0.0005 gives 15.
INSTANTIATE_TEST_SUITE_P(
    Readings, PanelMeter,
    ::testing::Values(
        // A hair over full scale is still in range and shows the reading itself.
        MeterCase{"单压表", 3.00000005, 3.0, 60, "两端实际电压为3.00000005伏特"},
        MeterCase{"单压表", 1.25, 3.0, 25, "两端实际电压为1.25伏特"},
        MeterCase{"双压表", 0.0125, 3.0, 0, "两端实际电压为0.0125伏特"},
        MeterCase{"单压表", 0.025, 3.0, 1, "两端实际电压为0.025伏特"},  // halves round away from zero
        MeterCase{"单压表", -0.5, 3.0, -1, "负极电势大于正极电势，无法测出电压值！"},
        MeterCase{"双压表", 3.1, 3.0, 61, "两端电压超出了测量范围！"},
        MeterCase{"单流表", 0.3, 0.6, 30, "实际电流为0.3安培"},
        MeterCase{"双流表", -0.1, 0.6, -1, "的电流方向与默认方向相反，无法测出电流值！"},
        MeterCase{"单流表", 0.7, 0.6, 61, "实际电流超出了测量范围！"},
        MeterCase{"单流表", INFINITE_READING, 1e12, 61, "实际电流超出了测量范围！"},
        // The galvanometer's centre zero; its two stops have different texts.
        MeterCase{"单流计", -0.001, 0.001, -30, "实际电流为-0.001安培"},
        MeterCase{"单流计", -0.0011, 0.001, -31, "实际电流超出测量范围！"},
        MeterCase{"单流计", 0.0011, 0.001, 31, "实际电流超出了测量范围！"},
        MeterCase{"单流计", -INFINITE_READING, 1e12, -31, "实际电流超出测量范围！"},
        MeterCase{"单流计", 0.0005, 0.001, 15, "实际电流为0.0005安培"},
        // On a range below about 1e-6 the tolerance of the range tests lets
        // through readings that lie off the scale: they rest on the stop.
        MeterCase{"单压表", 2e-7, 1.1e-7, 61, "两端电压超出了测量范围！"},
        MeterCase{"单压表", -5e-8, 2e-7, -1, "负极电势大于正极电势，无法测出电压值！"},
        MeterCase{"单流表", 1.5e-7, 1.000000000001e-7, 61, "实际电流超出了测量范围！"},
        MeterCase{"双流表", -9e-8, 1.5e-7, -1, "的电流方向与默认方向相反，无法测出电流值！"},
        MeterCase{"单流计", 2.5e-7, 2e-7, 31, "实际电流超出了测量范围！"},
        MeterCase{"单流计", -2.5e-7, 2e-7, -31, "实际电流超出测量范围！"},
        // Within half a step of the end it is still the reading.
        MeterCase{"单流表", 2.01e-7, 2e-7, 60, "实际电流为2.01e-07安培"}));

// The table has rows from -1 to 61; outside them the lookup is empty. Every row starts at y 54.
TEST(NeedleTable, CoversTheLeftStopToTheRightStop) {
  const auto left = needle_for_deflection(-1);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->x1, 68);
  EXPECT_EQ(left->x2, 57);
  EXPECT_EQ(left->y2, 30);
  const auto full = needle_for_deflection(60);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->x1, 112);
  EXPECT_EQ(full->x2, 138);
  EXPECT_EQ(needle_for_deflection(61)->x2, 143);
  for (const NeedleRow& row : needle_table) EXPECT_EQ(row.y1, 54);
  EXPECT_FALSE(needle_for_deflection(-2));
  EXPECT_FALSE(needle_for_deflection(62));
}

TEST(ReadingTexts, ItemDropsTheIdealPrefix) {
  // Each item starts with three spaces and drops "理想"; the idle text appears only when the meter
  // is wired.
  EXPECT_EQ(reading_item("理想电流表1", "实际电流为1安培"), "   电流表1实际电流为1安培");
  EXPECT_EQ(idle_meter_message(false), "");
  EXPECT_EQ(idle_meter_message(true), "某端空接或者与无效电路连接。");
}

TEST(ReadingTexts, MessageOrderAndPrefix) {
  ReadingTexts texts;
  add_reading_item(texts, "单流表", "   A1");
  add_reading_item(texts, "单压表", "   V1");
  add_reading_item(texts, "单流计", "   G1");
  add_reading_item(texts, "双压表", "   V2");
  texts.multimeter = "   M";
  // Voltmeters, galvanometers, ammeters, multimeter, whatever the list order.
  EXPECT_EQ(compose_message_text(" 提示：电路畅通。", texts), " 提示：电路畅通。   V1   V2   G1   A1   M");
  EXPECT_EQ(compose_message_text("", texts), "提示：   V1   V2   G1   A1   M");
  EXPECT_EQ(compose_message_text(" 错误：短路。", {}), " 错误：短路。");
  EXPECT_EQ(compose_message_text("", {}), "");
}

struct MultimeterCase {
  int switch_position;
  int in_circuit;
  bool has_wire;
  double voltage, current, resistance;
  const char* text;
};

class MultimeterText : public ::testing::TestWithParam<MultimeterCase> {};

TEST_P(MultimeterText, ByRangeAndReading) {
  const MultimeterCase& c = GetParam();
  model::ComponentRecord m;
  m.type_key = "多用表";
  m.state = c.switch_position;
  m.in_circuit = c.in_circuit;
  m.voltage_reading = c.voltage;
  m.current_reading = c.current;
  m.resistance_reading = c.resistance;
  EXPECT_EQ(multimeter_text(m, c.has_wire), c.text) << c.switch_position;
}

// Position 16 is the 2.5 V range, so 2.5 reads and 2.6 is out of range. Positions 9 and 1 give no
// text. Out of circuit, position 4 gives the short open-end text, and without a wire there is no
// text.
INSTANTIATE_TEST_SUITE_P(
    Ranges, MultimeterText,
    ::testing::Values(
        MultimeterCase{16, 1, true, 2.5, 0, 0, "   多用表1两端实际电压为2.5伏特"},
        MultimeterCase{16, 1, true, 2.6, 0, 0, "   多用表1两端电压超出了当前档位测量范围！"},
        MultimeterCase{12, 1, true, -1, 0, 0, "   多用表1负极电势大于正极电势，无法测出电压值！"},
        MultimeterCase{17, 1, true, 0, 0.0005, 0, "   多用表1实际电流为0.0005安培"},
        MultimeterCase{20, 1, true, 0, INFINITE_READING, 0, "   多用表1实际电流超出了当前档位测量范围！"},
        MultimeterCase{18, 1, true, 0, -0.001, 0, "   多用表1的电流方向与默认方向相反，无法测出电流值！"},
        MultimeterCase{6, 1, true, 0, 0, 20, "   多用表1两表笔之间元件的实际电阻为：20欧姆"},
        MultimeterCase{2, 1, true, 0, 0, INFINITE_READING, "   多用表1两表笔之间元件的实际电阻为无穷大"},
        MultimeterCase{14, 0, true, 0, 0, 0, "   多用表1某端空接或者与无效电路连接。"},
        MultimeterCase{4, 0, true, 0, 0, 0, "   多用表1某端空接。"},
        MultimeterCase{14, 0, false, 0, 0, 0, ""},
        MultimeterCase{9, 1, true, 5, 0, 0, ""},   // alternating voltage: no text
        MultimeterCase{1, 1, true, 5, 0, 0, ""},   // switched off
        MultimeterCase{1, 0, true, 0, 0, 0, ""}));

}  // namespace
}  // namespace brelvane::view
