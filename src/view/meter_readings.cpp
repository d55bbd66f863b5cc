/*
 * Turns analysis results into what the meters show. A panel meter's reading and range become a
 * needle deflection, held at a stop when out of range, plus a message; the multimeter gets a text
 * for each switch mode. Messages become reading items, gathered by meter group, and
 * compose_message_text joins them after the status line into the hint text. The needle table gives
 * the needle's pixel ends for each deflection.
 */
#include "view/meter_readings.h"

#include <cmath>

#include "core/numbers.h"
#include "core/real.h"
#include "model/component_types.h"
#include "view/multimeter_ranges.h"

namespace brelvane::view {

using core::EPSILON;
using core::INFINITE_READING;

// The needle ends of the small meter pictures, by deflection; the pivot lies
// below the picture's scale, so every needle starts on the row y = 54.
const std::array<NeedleRow, 63> needle_table = {{
    {68, 54, 57, 30}, {71, 54, 62, 27}, {72, 54, 64, 27}, {73, 54, 66, 27}, {74, 54, 67, 26},       // -1..3
    {74, 54, 68, 26}, {75, 54, 70, 26}, {76, 54, 71, 25}, {77, 54, 72, 24}, {77, 54, 74, 24},       // 4..8
    {78, 54, 75, 23}, {79, 54, 76, 21}, {79, 54, 78, 21}, {80, 54, 79, 22}, {81, 54, 80, 21},       // 9..13
    {82, 54, 82, 21}, {83, 54, 83, 20}, {84, 54, 85, 20}, {85, 54, 86, 19}, {85, 54, 87, 19},       // 14..18
    {86, 54, 89, 19}, {86, 54, 90, 17}, {87, 54, 92, 17}, {88, 54, 93, 18}, {88, 54, 94, 18},       // 19..23
    {89, 54, 96, 18}, {90, 54, 97, 18}, {90, 54, 98, 18}, {91, 54, 99, 18}, {92, 54, 101, 17},      // 24..28
    {92, 54, 102, 17}, {93, 54, 103, 18}, {93, 54, 105, 18}, {94, 54, 106, 18}, {94, 54, 107, 18},  // 29..33
    {95, 54, 108, 18}, {96, 54, 110, 18}, {96, 54, 111, 18}, {97, 54, 112, 19}, {98, 54, 113, 18},  // 34..38
    {98, 54, 115, 18}, {99, 54, 117, 17}, {100, 54, 117, 19}, {100, 54, 118, 20},                   // 39..42
    {101, 54, 119, 20}, {102, 54, 121, 19}, {103, 54, 121, 21}, {103, 54, 123, 21},                 // 43..46
    {104, 54, 124, 21}, {104, 54, 125, 21}, {104, 54, 126, 22}, {105, 54, 127, 22},                 // 47..50
    {106, 54, 128, 23}, {106, 54, 128, 24}, {107, 54, 129, 25}, {108, 54, 130, 25},                 // 51..54
    {109, 54, 131, 26}, {109, 54, 132, 26}, {111, 54, 133, 27}, {111, 54, 134, 28},                 // 55..58
    {112, 54, 135, 28}, {112, 54, 138, 27}, {118, 54, 143, 30},                                     // 59..61
}};

std::optional<NeedleRow> needle_for_deflection(int deflection) {
  if (deflection < -1 || deflection > 61) return std::nullopt;
  // Deflection -1 reads index 0 and 61 reads index 62, the last of the 63 rows.
  return needle_table[static_cast<std::size_t>(deflection + 1)];
}

bool has_meter_face(std::string_view type_key) {
  return type_key == model::TYPE_GALVANOMETER || type_key == model::TYPE_DUAL_AMMETER ||
         type_key == model::TYPE_DUAL_VOLTMETER;
}

namespace {

// A reading within EPSILON of INFINITE_READING counts as infinite; the negated constant marks an
// infinitely negative current.
bool is_infinite(double v) { return std::abs(v - INFINITE_READING) <= EPSILON; }

int scaled_step(double reading, int full_steps, double range) {
  // The reading as a share of the range in whole steps, rounded half away from zero: 1.5 of range
  // 3 over 60 steps gives 30; -0.25 of 0.5 over 30 steps gives -15.
  return core::round_half_away_to_int(reading * full_steps / range);
}

}  // namespace

double meter_range(const model::ComponentRecord& meter) {
  return model::is_voltmeter_type(meter.type_key) ? meter.rated_voltage : meter.rated_current;
}

double& meter_reading(model::ComponentRecord& meter) {
  return model::is_voltmeter_type(meter.type_key) ? meter.voltage_reading : meter.current_reading;
}

namespace {

// The two stops of a scale, each with its message; full scale is the step
// before the right stop.
struct Stops {
  PanelMeterResult below, over;
};

// A reading that passed the range tests, placed on the scale. Their tolerance is
// wide beside a range below about 1e-6: a reading it lets through can still lie
// off the scale, and then rests on the stop like any reading out of range.
PanelMeterResult on_scale(double v, double range, const Stops& stops, std::string message) {
  // Full scale is one step short of the right stop: 60 steps for ordinary meters, 30 each side for
  // the galvanometer.
  const int step = scaled_step(v, stops.over.deflection - 1, range);
  // Rounding can still land on or past a stop, and then the stop with its out-of-range message is
  // shown instead of the value.
  if (step <= stops.below.deflection) return stops.below;
  if (step >= stops.over.deflection) return stops.over;
  return {step, std::move(message)};
}

}  // namespace

PanelMeterResult panel_meter_result(std::string_view type_key, double v, double range) {
  const std::string number = core::format_real(v);
  if (model::is_voltmeter_type(type_key)) {
    const Stops stops{{-1, "负极电势大于正极电势，无法测出电压值！"}, {61, "两端电压超出了测量范围！"}};
    // Negative beyond EPSILON pins the needle on the left stop; a reading within EPSILON of zero
    // or of the range still goes through on_scale.
    if (v < -EPSILON) return stops.below;
    if (v - range > EPSILON) return stops.over;
    return on_scale(v, range, stops, "两端实际电压为" + number + "伏特");
  }
  if (type_key == model::TYPE_GALVANOMETER) {
    // Centre zero: the left stop's text differs from the right stop's by "了".
    const Stops stops{{-31, "实际电流超出测量范围！"}, {31, "实际电流超出了测量范围！"}};
    // Either the negative infinite reading or a current below -range beyond tolerance sends the
    // needle to the left stop.
    if (std::abs(v + INFINITE_READING) <= EPSILON || v + range < -EPSILON) return stops.below;
    if (v - range > EPSILON || is_infinite(v)) return stops.over;
    return on_scale(v, range, stops, "实际电流为" + number + "安培");
  }
  // Every other type, single and dual ammeters alike, is read as a current meter that cannot show
  // a reversed current.
  const Stops stops{{-1, "的电流方向与默认方向相反，无法测出电流值！"}, {61, "实际电流超出了测量范围！"}};
  if (v < -EPSILON) return stops.below;
  if (v - range > EPSILON || is_infinite(v)) return stops.over;
  return on_scale(v, range, stops, "实际电流为" + number + "安培");
}

std::string idle_meter_message(bool has_wire) { return has_wire ? "某端空接或者与无效电路连接。" : ""; }

std::string reading_item(std::string_view name, std::string_view message) {
  return "   " + model::display_name(name) + std::string(message);
}

std::string multimeter_text(const model::ComponentRecord& multimeter, bool has_wire) {
  const MultimeterRange range = multimeter_range(multimeter.state);
  // A switch position with no measuring mode gives no text.
  if (range.mode == MultimeterMode::None) return {};
  // An idle multimeter says nothing without a lead on something; in ohms mode its notice leaves
  // out the invalid-circuit clause.
  if (multimeter.in_circuit != 1) {
    if (!has_wire) return {};
    return range.mode == MultimeterMode::Ohms ? "   多用表1某端空接。" : "   多用表1某端空接或者与无效电路连接。";
  }
  const double f = range.full_scale;
  switch (range.mode) {
    case MultimeterMode::Volts: {
      const double v = multimeter.voltage_reading;
      if (v < -EPSILON) return "   多用表1负极电势大于正极电势，无法测出电压值！";
      if (v - f > EPSILON) return "   多用表1两端电压超出了当前档位测量范围！";
      return "   多用表1两端实际电压为" + core::format_real(v) + "伏特";
    }
    case MultimeterMode::Amperes: {
      const double i = multimeter.current_reading;
      if (i < -EPSILON) return "   多用表1的电流方向与默认方向相反，无法测出电流值！";
      if (i - f > EPSILON || is_infinite(i)) return "   多用表1实际电流超出了当前档位测量范围！";
      return "   多用表1实际电流为" + core::format_real(i) + "安培";
    }
    case MultimeterMode::Ohms: {
      const double r = multimeter.resistance_reading;
      if (!is_infinite(r)) return "   多用表1两表笔之间元件的实际电阻为：" + core::format_real(r) + "欧姆";
      return "   多用表1两表笔之间元件的实际电阻为无穷大";
    }
    case MultimeterMode::None: break;
  }
  return {};
}

void add_reading_item(ReadingTexts& texts, std::string_view type_key, const std::string& item) {
  // Voltmeters first, then the galvanometer, and every other type, the dual ammeter included,
  // lands in ammeters.
  if (model::is_voltmeter_type(type_key))
    texts.voltmeters += item;
  else if (type_key == model::TYPE_GALVANOMETER)
    texts.galvanometers += item;
  else
    texts.ammeters += item;
}

std::string compose_message_text(const std::string& status, const ReadingTexts& texts) {
  // Groups follow the status in a fixed order, not list order: voltmeters, galvanometers,
  // ammeters, then the multimeter.
  std::string text = status + texts.voltmeters + texts.galvanometers + texts.ammeters + texts.multimeter;
  // The markers are searched anywhere in the text, so a status or item already holding either one
  // blocks the prefix; an empty text stays empty.
  if (!text.empty() && text.find("提示：") == std::string::npos && text.find("错误：") == std::string::npos)
    text = "提示：" + text;
  return text;
}

}  // namespace brelvane::view
