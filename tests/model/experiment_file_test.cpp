#include <gtest/gtest.h>

#include "core/file_cipher.h"
#include "core/text.h"

#include "core/real.h"
#include "model/experiment_file.h"
#include "model/part_names.h"

namespace brelvane::model {

// Readable failures: the fields that are saved.
void PrintTo(const ComponentRecord& c, std::ostream* os) {
  *os << c.name << " " << c.type_key << " " << c.state << " " << c.aux_state << " (" << c.x << "," << c.y << ") "
      << c.voltage << " " << c.resistance << " " << c.rated_current << " " << c.rated_voltage << " " << c.rated_power
      << " " << c.values_hidden << " (" << c.probe1_x << "," << c.probe1_y << ") (" << c.probe2_x << "," << c.probe2_y
      << ")";
}

namespace {

ComponentRecord named(std::string_view type_key, std::string name, std::int32_t x, std::int32_t y) {
  ComponentRecord c = make_component(type_key, x, y);
  c.name = std::move(name);
  c.resistance_reading = 0.0;  // results are not saved
  return c;
}

const std::string WORKED_EXAMPLE =
    "电源1■电源■0■0■100■50■6■0■0■0■0■假■0■0■0■0‖"
    "电灯1■电灯■0■0■300■60■0■10■0■6■0■假■0■0■0■0‖"
    "电源1∧⊙电灯1∧⊙121|55┇221|106┇322|156┇⊙0‖";

Experiment worked_example() {
  Experiment e;
  e.component_list = {named(TYPE_SOURCE, "电源1", 100, 50), named(TYPE_LAMP, "电灯1", 300, 60)};
  e.wire_list = {{"电源1∧", "电灯1∧", {{121, 55}, {221, 106}, {322, 156}}, 0}};
  return e;
}

Experiment parsed(std::string_view text, TextReading* reading = nullptr) {
  Experiment e;
  const TextReading read = parse_experiment_text(e, text);
  if (reading != nullptr) *reading = read;
  return e;
}

TEST(ExperimentText, WorkedExampleInBothDirections) {
  const Experiment e = worked_example();
  EXPECT_EQ(serialize_experiment(e), WORKED_EXAMPLE);

  Experiment back = parsed(WORKED_EXAMPLE);
  EXPECT_EQ(back.component_list, e.component_list);
  EXPECT_EQ(back.wire_list, e.wire_list);
  EXPECT_TRUE(back.free_wire_list.empty());
  EXPECT_EQ(back.source_emf, 6.0);
  EXPECT_EQ(back.type_counter(COUNTER_SOURCE), 1);
  EXPECT_EQ(back.type_counter(COUNTER_LAMP), 1);

  // And through the file bytes, which are the GBK text framed and enciphered.
  const std::optional<std::string> bytes = encode_experiment_file(WORKED_EXAMPLE);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 8, 0u);
  EXPECT_EQ(decode_experiment_file(*bytes), WORKED_EXAMPLE);
  std::int32_t cut = -1;
  EXPECT_EQ(decode_experiment_file(*bytes, &cut), WORKED_EXAMPLE);
  EXPECT_EQ(cut, 0);
}

// The writer never writes a zero byte: one ends the text after the last whole
// record before it, and the records from the one it cuts short on are counted.
TEST(ExperimentText, ZeroByteEndsTheTextAtTheLastWholeRecord) {
  using namespace std::string_literals;
  const std::pair<std::string, std::int32_t> cases[] = {
      {"电灯1\0■"s, 1},
      {"a‖b\0c‖d‖e‖"s, 3},
      {"a‖b\0"s, 1},
      {"a‖\0‖d"s, 2},
  };
  for (const auto& [text, records] : cases) {
    std::int32_t cut = -1;
    EXPECT_EQ(decode_experiment_file(*encode_experiment_file(text), &cut), text.find("a‖") == 0 ? "a‖" : "") << text;
    EXPECT_EQ(cut, records) << text;
  }
}

// Every type, every kind of wire record and values at the edges of "%.13g".
Experiment every_kind() {
  Experiment e;
  ComponentRecord source = named(TYPE_SOURCE, "电源1", 10, 20);
  source.state = 3;
  source.aux_state = 1;
  source.voltage = 4.5;
  source.resistance = 2e-07;
  ComponentRecord voltmeter = named(TYPE_VOLTMETER, "电压表1", 40, 50);
  voltmeter.resistance = 91929394959.0;
  voltmeter.values_hidden = true;
  ComponentRecord rheostat = named(TYPE_RHEOSTAT, "变阻器2", 70, 80);
  rheostat.state = 37;
  rheostat.resistance = 1234.567890123;  // thirteen digits
  ComponentRecord multimeter = named(TYPE_MULTIMETER, "多用表1", -5, 400);
  multimeter.state = 14;
  multimeter.aux_state = 7;
  multimeter.voltage = 227.4;
  e.component_list = {
      source,
      named(TYPE_SWITCH, "开关1", 1, 2),
      named(TYPE_DOUBLE_THROW, "双掷开关3", 3, 4),
      named(TYPE_LAMP, "电灯2", 5, 6),
      named(TYPE_RESISTOR, "电阻1", 7, 8),
      named(TYPE_RESISTANCE_BOX, "电阻箱1", 9, 10),
      rheostat,
      named(TYPE_MOTOR, "电动机1", 11, 12),
      named(TYPE_GALVANOMETER, "理想电流计1", 13, 14),
      named(TYPE_AMMETER, "理想电流表1", 15, 16),
      named(TYPE_DUAL_AMMETER, "理想电流表2", 17, 18),
      voltmeter,
      named(TYPE_DUAL_VOLTMETER, "理想电压表2", 19, 20),
      multimeter,
      named(TYPE_MOTOR, "电动机2", 21, 22),
  };
  e.wire_list = {
      {"电源1∧", "开关1∧", {{1, 2}, {3, 4}}, 255},
      {"多用表1∧", "电灯2∨", {}, 0},      // a lead on a terminal
      {"多用表1∨", "多用表1∧", {}, 0},    // the leads on each other
      {"电阻1∨", "多用表1∨", {{9, 9}, {12, 14}}, 0xFFFFFF},  // a lead on a loose end
  };
  e.free_wire_list = {
      {"", "电动机1∧", {{100, 100}, {-3, 0}}, 65280},  // loose end first
      {"电阻箱1∨", "", {{0, 0}}, 0},
  };
  return e;
}

TEST(ExperimentText, RoundTripOfEveryKind) {
  const Experiment e = every_kind();
  const std::string text = serialize_experiment(e);
  EXPECT_NE(text.find("■4.5■2e-07■"), std::string::npos);
  EXPECT_NE(text.find("■91929394959■"), std::string::npos);
  EXPECT_NE(text.find("‖◎电动机1∧◎100|100┇-3|0┇◎65280‖"), std::string::npos);
  EXPECT_NE(text.find("‖多用表1∨⊙多用表1∧⊙⊙0‖"), std::string::npos);

  TextReading reading;
  const Experiment back = parsed(text, &reading);
  EXPECT_EQ(back.component_list, e.component_list);
  EXPECT_EQ(back.wire_list, e.wire_list);
  EXPECT_EQ(back.free_wire_list, e.free_wire_list);
  EXPECT_EQ(serialize_experiment(back), text);
  EXPECT_FALSE(reading.damaged());
  EXPECT_FALSE(reading.old_format);

  // The derived state is rebuilt from the components.
  ASSERT_EQ(back.motor_list.size(), 2u);
  EXPECT_EQ(back.motor_list[1], (MotorRecord{"电动机2", 21, 22, 0, 1, 0, 0}));
  EXPECT_EQ(back.multimeter_index, 14);
  EXPECT_EQ(back.source_emf, 4.5);
  EXPECT_EQ(back.source_internal_resistance, 2e-07);
}

TEST(ExperimentText, CountersContinueAfterTheHighestNumbers) {
  auto record = [](std::string_view name, std::string_view type) {
    return std::string(name) + "■" + std::string(type) + "■0■0■0■0■0■1■1■1■1■假■0■0■0■0‖";
  };
  const std::string text = record("电灯2", TYPE_LAMP) + record("电灯7", TYPE_LAMP) + record("电灯3", TYPE_LAMP) +
                           record("电阻箱5", TYPE_RESISTANCE_BOX) + record("电阻2", TYPE_RESISTOR) +
                           record("理想电流表4", TYPE_AMMETER) + record("电流表6", TYPE_DUAL_AMMETER) +
                           record("电压表3", TYPE_VOLTMETER) + record("理想电流计9", TYPE_GALVANOMETER) +
                           record("双掷开关11", TYPE_DOUBLE_THROW) + record("开关12", TYPE_SWITCH) +
                           record("变阻器4", TYPE_RHEOSTAT) + record("电动机1000000000", TYPE_MOTOR) +
                           record("电源1", TYPE_SOURCE) + record("多用表1", TYPE_MULTIMETER);
  Experiment e = parsed(text);
  const std::pair<int, std::int32_t> expected[] = {
      {COUNTER_SOURCE, 1},       {COUNTER_SWITCH, 12},     {COUNTER_LAMP, 7},
      {COUNTER_RESISTOR, 2},     {COUNTER_RHEOSTAT, 4},    {COUNTER_MOTOR, COUNTER_LIMIT},
      {COUNTER_AMMETER, 6},      {COUNTER_VOLTMETER, 3},   {COUNTER_GALVANOMETER, 9},
      {COUNTER_RESISTANCE_BOX, 5}, {COUNTER_MULTIMETER, 1}, {COUNTER_DOUBLE_THROW, 11},
  };
  for (auto [counter, value] : expected) EXPECT_EQ(e.type_counter(counter), value) << "counter " << counter;
}

TEST(ExperimentText, OldFormatRecordStopsReadingOnce) {
  const std::string good = "电灯1■电灯■0■0■1■1■0■10■0■6■0■假■0■0■0■0‖电灯2■电灯■0■0■2■2■0■10■0■6■0■假■0■0■0■0‖";
  const std::string old = "电灯3■电灯■0■0■3■3■0■10■0■6■0■假■0■0■0‖";
  const std::string after = "电灯4■电灯■0■0■4■4■0■10■0■6■0■假■0■0■0■0‖电灯1∧⊙电灯2∧⊙1|1┇⊙0‖";
  TextReading reading;
  const Experiment e = parsed(good + old + after + old, &reading);
  ASSERT_EQ(e.component_list.size(), 2u);
  EXPECT_EQ(e.component_list[1].name, "电灯2");
  EXPECT_TRUE(e.wire_list.empty());
  EXPECT_TRUE(reading.old_format);
  EXPECT_FALSE(reading.damaged());
}

TEST(ExperimentText, ValuesAreCheckedAsTheyEnter) {
  // One component record from its fields 2 to 16 (the name is added by type).
  struct Case {
    std::string fields;
    ComponentRecord expected;
  };
  auto with = [](std::string_view type, auto change) {
    ComponentRecord c = make_component(type, 0, 0);
    c.resistance_reading = 0.0;
    change(c);
    return c;
  };
  const Case cases[] = {
      // The multimeter's switch and zero screw pick pictures: out of range is the default.
      {"多用表■0■11■0■0■222.6■90■0■0■0■假■0■0■0■0", with(TYPE_MULTIMETER, [](auto& c) { c.probe1_x = c.probe1_y = c.probe2_x = c.probe2_y = 0; })},
      {"多用表■21■0■0■0■222.6■0■0■0■0■假■0■0■0■0", with(TYPE_MULTIMETER, [](auto& c) { c.probe1_x = c.probe1_y = c.probe2_x = c.probe2_y = 0; })},
      // Ranges and resistances that divide: zero, negative or not finite is the default.
      {"单流表■0■0■0■0■0■0■0■0■0■假■0■0■0■0", with(TYPE_AMMETER, [](auto&) {})},
      {"双流表■2■0■0■0■0■0■-3■0■0■假■0■0■0■0", with(TYPE_DUAL_AMMETER, [](auto& c) { c.state = 2; })},
      {"单压表■0■0■0■0■0■-1e999■0■1e999■0■假■0■0■0■0", with(TYPE_VOLTMETER, [](auto&) {})},
      {"电灯■9■0■0■0■0■0■0■0■0■真■0■0■0■0", with(TYPE_LAMP, [](auto& c) { c.state = 5; c.values_hidden = true; })},
      {"电动机■0■0■0■0■0■1e-9■0■6■-2■假■0■0■0■0", with(TYPE_MOTOR, [](auto&) {})},
      // Above the largest value the program takes, in any field, is the default;
      // so is a value that the writer would keep as 1e-07.
      {"电灯■0■0■0■0■0■2e15■0■1.000000000000001e15■-1e300■假■0■0■0■0", with(TYPE_LAMP, [](auto&) {})},
      {"单流表■0■0■0■0■0■3e15■1.0000000000000001e-7■0■0■假■0■0■0■0", with(TYPE_AMMETER, [](auto&) {})},
      {"电源■0■0■0■0■1e16■1e15■0■0■0■假■0■0■0■0", with(TYPE_SOURCE, [](auto& c) { c.resistance = 1e15; })},
      // An internal resistance is 0 or in range too: 1e-300 in a bridge would
      // make its products of four resistances vanish.
      {"电源■0■0■0■0■6■1e-300■0■0■0■假■0■0■0■0", with(TYPE_SOURCE, [](auto&) {})},
      {"单压表■0■0■0■0■0■5e-8■0■10■0■假■0■0■0■0", with(TYPE_VOLTMETER, [](auto&) {})},
      {"电阻箱■0■0■0■0■0■1e-300■0■0■0■假■0■0■0■0", with(TYPE_RESISTANCE_BOX, [](auto& c) { c.resistance = 0; })},
      // Integers clamp to their field's range.
      {"变阻器■150■0■0■0■0■50■0■0■0■假■0■0■0■0", with(TYPE_RHEOSTAT, [](auto& c) { c.state = 100; })},
      {"双掷■-4■0■0■0■0■0■0■0■0■假■0■0■0■0", with(TYPE_DOUBLE_THROW, [](auto& c) { c.state = 0; })},
      {"电源■7■3■99999999999■-99999999999■1e999■-5■0■0■0■假■0■0■0■0",
       with(TYPE_SOURCE, [](auto& c) { c.state = 4; c.aux_state = 1; c.x = COORDINATE_LIMIT; c.y = -COORDINATE_LIMIT; })},
      {"电阻箱■0■0■0■0■0■123456■0■0■0■假■0■0■0■0", with(TYPE_RESISTANCE_BOX, [](auto& c) { c.resistance = 9999.9; })},
  };
  for (const Case& c : cases) {
    ComponentRecord expected = c.expected;
    // Written under a name of no type; read under the type's first name, and
    // a meter left with no internal resistance is the ideal one.
    const bool single = expected.type_key == TYPE_SOURCE || expected.type_key == TYPE_MULTIMETER;
    const std::string written = expected.type_key == TYPE_SOURCE       ? std::string(SOURCE_NAME)
                                : expected.type_key == TYPE_MULTIMETER ? std::string(MULTIMETER_NAME)
                                                                       : "甲1";
    expected.name = single ? written : form_name(expected, 1);
    TextReading reading;
    const Experiment e = parsed(written + "■" + c.fields + "‖", &reading);
    ASSERT_EQ(e.component_list.size(), 1u) << c.fields;
    EXPECT_EQ(e.component_list[0], expected) << c.fields;
    EXPECT_EQ(reading.records_changed, 1) << c.fields;
    EXPECT_EQ(reading.records_left_out, 0) << c.fields;
  }
}

TEST(ExperimentText, ComponentsThatBreakTheModelAreLeftOut) {
  const std::string rest = "■0■0■0■0■0■0■0■0■0■假■0■0■0■0‖";
  TextReading reading;
  const Experiment e = parsed("电灯1■电灯" + rest +
                              "电灯1■电阻" + rest +     // a name taken already
                              "灯泡1■灯泡" + rest +     // a type this program does not know
                              "电源2■电源" + rest +     // the source and the multimeter go by fixed names
                              "多用表2■多用表" + rest + "电源1■电源" + rest + "电源1■电源" + rest,
                              &reading);
  ASSERT_EQ(e.component_list.size(), 2u);
  EXPECT_EQ(reading.records_left_out, 5);
  EXPECT_EQ(e.component_list[0].type_key, "电灯");
  EXPECT_EQ(e.component_list[1].name, "电源1");
  EXPECT_EQ(e.multimeter_index, 0);
}

// A meter's ideal mark follows its internal resistance, as the parameter
// dialog sets them together: a meter of none takes "理想", one of some loses
// it, and the wires and test-lead contacts at its terminals follow the name.
// Two meters of one number keep it apart: the later one takes the next number.
TEST(ExperimentText, AMetersIdealMarkFollowsItsInternalResistance) {
  auto meter = [](std::string_view name, std::string_view type, std::string_view ohms) {
    return std::string(name) + "■" + std::string(type) + "■0■0■0■0■0■" + std::string(ohms) + "■0.6■3■0■假■0■0■0■0‖";
  };
  TextReading reading;
  Experiment e = parsed(meter("电流表1", TYPE_AMMETER, "0") + meter("电压表2", TYPE_DUAL_VOLTMETER, "0") +
                            meter("电流计3", TYPE_GALVANOMETER, "0") + meter("电流表4", TYPE_AMMETER, "0.1") +
                            meter("理想电压表5", TYPE_VOLTMETER, "0") + meter("理想电压表6", TYPE_VOLTMETER, "1e4") +
                            meter("电流表6", TYPE_AMMETER, "0") + meter("理想电流表6", TYPE_AMMETER, "0") +
                            meter("理想电流表7", TYPE_AMMETER, "0") + meter("电流表7", TYPE_AMMETER, "0") +
                            "多用表1■多用表■1■1■0■0■225■90■0■0■0■假■0■0■0■0‖"
                            "电流表1∧⊙电压表2∨⊙1|1┇⊙0‖"
                            "电流计3∨◎◎3|4┇◎0‖"
                            "多用表1∧⊙电流表1∨⊙⊙0‖"
                            "电流表4∧⊙电流计3∧⊙1|1┇⊙0‖"
                            "电流表6∧⊙理想电流表6∨⊙1|1┇⊙0‖"
                            "理想电压表6∧⊙电流表7∨⊙1|1┇⊙0‖",
                        &reading);
  std::vector<std::string> names;
  for (const ComponentRecord& c : e.component_list) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"理想电流表1", "理想电压表2", "理想电流计3", "电流表4", "理想电压表5",
                                             "电压表6", "理想电流表6", "理想电流表8", "理想电流表7", "理想电流表9",
                                             "多用表1"}));
  EXPECT_EQ(e.wire_list, (std::vector<WireRecord>{{"理想电流表1∧", "理想电压表2∨", {{1, 1}}, 0},
                                                  {"多用表1∧", "理想电流表1∨", {}, 0},
                                                  {"电流表4∧", "理想电流计3∧", {{1, 1}}, 0},
                                                  {"理想电流表6∧", "理想电流表8∨", {{1, 1}}, 0},
                                                  {"电压表6∧", "理想电流表9∨", {{1, 1}}, 0}}));
  EXPECT_EQ(e.free_wire_list, (std::vector<WireRecord>{{"理想电流计3∨", "", {{3, 4}}, 0}}));
  // Every meter renamed, and nothing left out.
  EXPECT_EQ(reading.records_changed, 7);
  EXPECT_EQ(reading.records_left_out, 0);
  EXPECT_EQ(e.type_counter(COUNTER_AMMETER), 9);
  EXPECT_EQ(e.type_counter(COUNTER_VOLTMETER), 6);
}

TEST(ExperimentText, WireRecordsThatCannotBeDrawnAreSkipped) {
  const std::string rest = "■0■0■0■0■0■10■0■6■0■假■0■0■0■0‖";
  TextReading reading;
  const Experiment e = parsed(
      "电灯1■电灯" + rest + "电灯2■电灯" + rest + "多用表1■多用表■1■1■0■0■225■90■0■0■0■假■0■0■0■0‖"
      "电灯1∧⊙电灯2∧⊙1|1┇‖"                  // three fields
      "◎电灯2∨◎◎0‖"                          // a free wire without points
      "电灯1∧⊙电灯2∧⊙⊙0‖"                    // a connected wire without points
      "多用表1∧⊙电灯2∨⊙⊙0‖"                  // a lead on a terminal: kept
      "电灯1∨⊙电灯2∨⊙5┇7|8┇9|┇99999999|-4┇⊙-5‖"  // malformed points are dropped
      "电灯1∨◎◎3|4┇◎99999999‖"
      "text without a separator‖‖",
      &reading);
  const std::vector<WireRecord> wires = {{"多用表1∧", "电灯2∨", {}, 0},
                                         {"电灯1∨", "电灯2∨", {{7, 8}, {COORDINATE_LIMIT, -4}}, 0}};
  EXPECT_EQ(e.wire_list, wires);
  EXPECT_EQ(e.free_wire_list, (std::vector<WireRecord>{{"电灯1∨", "", {{3, 4}}, 0xFFFFFF}}));
  // Three wires and two pieces of no kind left out; the points and the colour changed.
  EXPECT_EQ(reading.records_left_out, 5);
  EXPECT_EQ(reading.records_changed, 2);
}

// A record whose fields are not as the writer writes them still reads as far as
// it can, and counts as changed: a changed byte must not pass unnoticed.
TEST(ExperimentText, RecordsNotAsWrittenCountAsChanged) {
  const std::string lamp = "电灯1■电灯■0■0■300■60■0■10■0■6■0■假■0■0■0■0‖";
  auto with_field = [&](std::size_t index, std::string_view value) {
    std::vector<std::string> f = core::split_pieces(lamp.substr(0, lamp.size() - std::string("‖").size()), "■");
    f[index] = value;
    std::string record;
    for (const std::string& field : f) record += (record.empty() ? "" : "■") + field;
    return record + "‖";
  };
  struct Case {
    std::string text;
    std::int32_t left_out, changed;
  };
  const Case cases[] = {
      // As the writer writes them: "%d", "%.13g", 真 or 假.
      {with_field(4, "-16383") + with_field(6, "1e-07").replace(0, 7, "电灯2") +
           with_field(7, "1.234567890123e+14").replace(0, 7, "电灯3") + with_field(11, "真").replace(0, 7, "电灯4") +
           with_field(7, "1e+15").replace(0, 7, "电灯5") + with_field(9, "1.000000000001e-07").replace(0, 7, "电灯6"),
       0, 0},
      {with_field(4, "3?0"), 0, 1},
      {with_field(4, "300 "), 0, 1},
      {with_field(2, "1.5"), 0, 1},
      {with_field(3, "99999999999"), 0, 1},
      {with_field(6, "inf"), 0, 1},
      {with_field(7, "1e999"), 0, 1},
      {with_field(7, "1.5e"), 0, 1},
      {with_field(7, ""), 0, 1},
      {with_field(11, "X"), 0, 1},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2┇3|4┇⊙255‖", 0, 0},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2|3┇⊙255‖", 0, 1},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2┇|4┇⊙255‖", 0, 1},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2┇┇⊙255‖", 0, 1},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2┇⊙25x‖", 0, 1},
      {lamp + "电灯1∧⊙电灯1∨⊙1|2┇⊙-1‖", 0, 1},
      {lamp + "‖" + with_field(1, "电丁").replace(0, 7, "电灯2"), 2, 0},  // an empty piece, an unknown type
  };
  for (const Case& c : cases) {
    TextReading reading;
    const Experiment e = parsed(c.text, &reading);
    EXPECT_EQ(reading.records_left_out, c.left_out) << c.text;
    EXPECT_EQ(reading.records_changed, c.changed) << c.text;
    EXPECT_FALSE(reading.old_format) << c.text;
    EXPECT_FALSE(e.component_list.empty()) << c.text;
  }
}

TEST(FileCipher, ProgramPasswordIsSevenDoubleByteSymbolsAndNotWeak) {
  const std::optional<std::string> gbk = core::utf8_to_gbk(EXPERIMENT_FILE_PASSWORD);
  ASSERT_TRUE(gbk);
  EXPECT_EQ(gbk->size(), 14u);
  EXPECT_EQ(core::char_count(EXPERIMENT_FILE_PASSWORD), 7u);
  EXPECT_FALSE(core::is_weak_des_key(core::fold_password_key(*gbk)));
  // The check itself recognises a weak key (all bits zero).
  EXPECT_TRUE(core::is_weak_des_key(core::DesKey{}));
}

}  // namespace
}  // namespace brelvane::model
