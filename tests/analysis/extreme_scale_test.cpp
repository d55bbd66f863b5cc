// The analysis is linear: a circuit whose resistances are all k_R times those of
// another, and whose voltages k_V times, has potentials k_V times and currents
// k_V / k_R times the other's. Run at the edges of the range of values, this
// finds a computation that overflows, underflows or is lost to a guard there:
// its result no longer follows the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "core/numbers.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"
#include "support/circuit_generator.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::ComponentRecord;
using model::Experiment;
using testing::add_part;
using testing::add_source;
using testing::add_wire;

struct Scale {
  double resistances;
  double voltages;
};

// Every resistance and voltage of the circuit scaled; lamps keep conducting
// however hard they are driven, so that the two circuits stay alike.
Experiment scaled(Experiment e, const Scale& k) {
  e.lamp_damage_mode = model::LAMP_DAMAGE_KEEPS_CONDUCTING;
  for (ComponentRecord& c : e.component_list) {
    c.resistance *= k.resistances;
    c.rated_voltage *= k.voltages;
    c.rated_current *= k.voltages / k.resistances;
    c.rated_power *= k.voltages * k.voltages / k.resistances;
    if (c.type_key == model::TYPE_SOURCE) {
      c.state = model::SOURCE_ADJUSTABLE_SUPPLY;  // cells have a voltage of their own
      c.voltage *= k.voltages;
    }
  }
  model::update_source_globals(e);
  return e;
}

AnalysisReport analyse(Experiment& e) {
  testing::RecordingServices services;
  return analyse_circuit_with_report(e, services);
}

bool is_sentinel(double current) { return std::abs(std::abs(current) - core::INFINITE_READING) <= core::EPSILON; }

TEST(ExtremeScale, ResultsFollowTheScaleOfTheValuesAtTheEdgesOfTheRange) {
  // The circuits' own values lie between 0.5 Ω (a rheostat's half) and 10 kΩ
  // and 1 to 12 V: scaled, they reach from about 5e-6 to 1e15.
  const Scale edges[] = {{1e11, 1e13}, {1e11, 1e-5}, {1e-5, 1e13}, {1e-5, 1e-5}};
  int solved = 0;
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    const Experiment original = scaled(testing::make_random_circuit(seed).experiment, {1.0, 1.0});
    Experiment plain = original;
    const AnalysisReport reference = analyse(plain);
    double most_volts = 0.0, most_amperes = 0.0;
    for (const PartResult& r : reference.part_results) {
      most_volts = std::max({most_volts, std::abs(r.potential_start), std::abs(r.potential_end)});
      if (!is_sentinel(r.current)) most_amperes = std::max(most_amperes, std::abs(r.current));
    }
    solved += reference.outcome == AnalysisOutcome::Solved;
    for (const Scale& k : edges) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " resistances x" + std::to_string(k.resistances) + " volts x" +
                   std::to_string(k.voltages));
      Experiment e = scaled(original, k);
      const AnalysisReport report = analyse(e);
      ASSERT_EQ(report.outcome, reference.outcome);
      if (report.outcome != AnalysisOutcome::Solved) continue;
      ASSERT_EQ(report.part_results.size(), reference.part_results.size());
      const double amperes = k.voltages / k.resistances;
      for (std::size_t i = 0; i < report.part_results.size(); ++i) {
        const PartResult &was = reference.part_results[i], &now = report.part_results[i];
        ASSERT_EQ(now.name, was.name);
        EXPECT_NEAR(now.potential_start, was.potential_start * k.voltages, 1e-9 * most_volts * k.voltages) << now.name;
        EXPECT_NEAR(now.potential_end, was.potential_end * k.voltages, 1e-9 * most_volts * k.voltages) << now.name;
        if (is_sentinel(was.current))
          EXPECT_EQ(now.current, was.current) << now.name;
        else
          EXPECT_NEAR(now.current, was.current * amperes, 1e-9 * most_amperes * amperes) << now.name;
      }
    }
  }
  EXPECT_GT(solved, 30);
}

// A pupil's circuits, solved as built and with every resistance, voltage and
// rating a millionth and a million times as large, where the values stay in
// range: currents and current readings agree, voltages and voltage readings
// follow the scale, to 1e-12. A millionth takes parts of tenths of an ohm below
// EPSILON together, where they conduct all the same. Lamps and motors are
// compared by what they show, in the test after; needles compare with bounds of
// their own.

// A lamp fed through a resistor and an ammeter, five resistors of 0.4 Ω beside it.
void lamp_beside_near_shorts(Experiment& e) {
  add_source(e, 6, 0.5);
  add_part(e, "电阻1", model::TYPE_RESISTOR, 1);
  add_part(e, "电流表1", model::TYPE_AMMETER, 0.2).rated_current = 3;
  add_part(e, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 6;
  add_part(e, "理想电压表1", model::TYPE_VOLTMETER);
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电阻1∨", "电流表1∧");
  add_wire(e, "电流表1∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  add_wire(e, "理想电压表1∧", "电灯1∧");
  add_wire(e, "理想电压表1∨", "电灯1∨");
  for (int k = 2; k <= 6; ++k) {
    const std::string name = "电阻" + std::to_string(k);
    add_part(e, name, model::TYPE_RESISTOR, 0.4);
    add_wire(e, name + "∧", "电灯1∧");
    add_wire(e, name + "∨", "电灯1∨");
  }
}

// An ammeter, two rheostats (one at its first step), a lamp with a voltmeter
// across it and an ideal voltmeter across a rheostat's half, on an ideal supply.
void loop_with_meters_and_rheostats(Experiment& e) {
  add_source(e, 4.5, 0);
  add_part(e, "电流表1", model::TYPE_AMMETER, 0.5).rated_current = 0.6;
  add_part(e, "变阻器1", model::TYPE_RHEOSTAT, 20, 30);
  add_part(e, "变阻器2", model::TYPE_RHEOSTAT, 10, 1);
  add_part(e, "电灯1", model::TYPE_LAMP, 8).rated_voltage = 3.8;
  add_part(e, "电压表1", model::TYPE_VOLTMETER, 1e4).rated_voltage = 3;
  add_part(e, "理想电压表2", model::TYPE_VOLTMETER);
  add_wire(e, "电源1∧", "电流表1∧");
  add_wire(e, "电流表1∨", "变阻器1左∧");
  add_wire(e, "变阻器1左∨", "变阻器2左∧");
  add_wire(e, "变阻器2左∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  add_wire(e, "电压表1∧", "电灯1∧");
  add_wire(e, "电压表1∨", "电灯1∨");
  add_wire(e, "理想电压表2∧", "变阻器2左∧");
  add_wire(e, "理想电压表2∨", "变阻器2左∨");
}

// Four resistors in a bridge, a galvanometer across it, an ideal voltmeter beside that.
void bridge_with_galvanometer(Experiment& e) {
  add_source(e, 3, 0.5);
  const double arms[] = {10, 20, 15, 25};
  for (int k = 0; k < 4; ++k) add_part(e, "电阻" + std::to_string(k + 1), model::TYPE_RESISTOR, arms[k]);
  add_part(e, "电流计1", model::TYPE_GALVANOMETER, 50).rated_current = 1e-3;
  add_part(e, "理想电压表1", model::TYPE_VOLTMETER);
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电源1∧", "电阻3∧");
  add_wire(e, "电阻1∨", "电阻2∧");
  add_wire(e, "电阻3∨", "电阻4∧");
  add_wire(e, "电阻2∨", "电源1∨");
  add_wire(e, "电阻4∨", "电源1∨");
  add_wire(e, "电流计1∧", "电阻1∨");
  add_wire(e, "电流计1∨", "电阻3∨");
  add_wire(e, "理想电压表1∧", "电流计1∧");
  add_wire(e, "理想电压表1∨", "电流计1∨");
}

// The multimeter on its ×1 range across (100 Ω ‖ 300 Ω), a lamp and two 0.4 Ω
// resistors in parallel, in series.
void ohmmeter_on_a_network(Experiment& e) {
  add_part(e, "多用表1", model::TYPE_MULTIMETER, 90, 6);
  add_part(e, "电阻1", model::TYPE_RESISTOR, 100);
  add_part(e, "电阻2", model::TYPE_RESISTOR, 300);
  add_part(e, "电灯1", model::TYPE_LAMP, 5).rated_voltage = 2.5;
  add_part(e, "电阻3", model::TYPE_RESISTOR, 0.4);
  add_part(e, "电阻4", model::TYPE_RESISTOR, 0.4);
  add_wire(e, "电阻1∧", "电阻2∧");
  add_wire(e, "电阻1∨", "电阻2∨");
  add_wire(e, "电阻1∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电阻3∧");
  add_wire(e, "电阻3∧", "电阻4∧");
  add_wire(e, "电阻3∨", "电阻4∨");
  e.wire_list.push_back({std::string(model::RED_LEAD), "电阻1∧", {}, 0});
  e.wire_list.push_back({std::string(model::BLACK_LEAD), "电阻4∨", {}, 0});
}

// On an ideal 5 V supply, a 2.5 V motor of 2 Ω behind 4 Ω at exactly two thirds
// of its rating, and beside it two 5 V lamps in series at exactly half of theirs.
void motor_and_lamps_at_their_thresholds(Experiment& e) {
  add_source(e, 5, 0);
  add_part(e, "电阻1", model::TYPE_RESISTOR, 4);
  ComponentRecord& motor = add_part(e, "电动机1", model::TYPE_MOTOR, 2);
  motor.rated_voltage = 2.5;
  motor.rated_power = 3.125;
  add_part(e, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 5;
  add_part(e, "电灯2", model::TYPE_LAMP, 10).rated_voltage = 5;
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电阻1∨", "电动机1∧");
  add_wire(e, "电动机1∨", "电源1∨");
  add_wire(e, "电源1∧", "电灯1∧");
  add_wire(e, "电灯1∨", "电灯2∧");
  add_wire(e, "电灯2∨", "电源1∨");
}

// On 3 V, a 6 V motor behind 1 kΩ barely turning (53 mV), turned the other
// way round, and a 3.8 V lamp behind 16 Ω at 1 V, a little over a quarter.
void motor_barely_turning_and_a_dim_lamp(Experiment& e) {
  add_source(e, 3, 0);
  add_part(e, "电阻1", model::TYPE_RESISTOR, 1000);
  add_part(e, "电动机1", model::TYPE_MOTOR, 18);
  add_part(e, "电阻2", model::TYPE_RESISTOR, 16);
  add_part(e, "电灯1", model::TYPE_LAMP, 8).rated_voltage = 3.8;
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电阻1∨", "电动机1∨");
  add_wire(e, "电动机1∧", "电源1∨");
  add_wire(e, "电源1∧", "电阻2∧");
  add_wire(e, "电阻2∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
}

constexpr std::pair<const char*, void (*)(Experiment&)> PUPILS_CIRCUITS[] = {
    {"lamp beside near-shorts", lamp_beside_near_shorts},
    {"loop with meters and rheostats", loop_with_meters_and_rheostats},
    {"bridge with a galvanometer", bridge_with_galvanometer},
    {"ohmmeter on a network", ohmmeter_on_a_network},
    {"motor and lamps at their thresholds", motor_and_lamps_at_their_thresholds},
    {"motor barely turning and a dim lamp", motor_barely_turning_and_a_dim_lamp},
};

// Whether every value of the circuit lies in the range the program takes.
bool values_in_range(const Experiment& e) {
  return std::all_of(e.component_list.begin(), e.component_list.end(), [](const ComponentRecord& c) {
    auto fits = [](double v) { return v == 0.0 || core::is_value_in_range(v); };
    return fits(c.resistance) && fits(c.rated_voltage) && fits(c.rated_current) && fits(c.rated_power) &&
           fits(c.voltage);
  });
}

// What the lamps and motors show, in list order: each lamp's level, each
// motor's period and direction. Parts in the ohmmeter's circuit are left out:
// its battery keeps its voltage at every scale.
std::vector<int> shown(const Experiment& e, const AnalysisReport& report) {
  auto in_main_circuit = [&](const std::string& name) {
    return std::none_of(report.part_results.begin(), report.part_results.end(),
                        [&](const PartResult& r) { return r.name == name && r.circuit_id != 0; });
  };
  std::vector<int> states;
  for (const ComponentRecord& c : e.component_list)
    if (c.type_key == model::TYPE_LAMP && in_main_circuit(c.name)) states.push_back(c.state);
  for (const model::MotorRecord& m : e.motor_list)
    if (in_main_circuit(m.component_name)) states.insert(states.end(), {m.period, m.direction});
  return states;
}

::testing::AssertionResult follows(double scaled_value, double value, double k) {
  if (std::abs(scaled_value - value * k) <= 1e-12 * std::abs(value * k)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << scaled_value << " against " << value << " x " << k;
}

TEST(ExtremeScale, APupilsCircuitsCarryTheSameCurrentsAtEveryScale) {
  for (const auto& [label, build] : PUPILS_CIRCUITS) {
    Experiment built;
    build(built);
    const Experiment original = scaled(built, {1.0, 1.0});
    Experiment plain = original;
    const AnalysisReport reference = analyse(plain);
    ASSERT_NE(reference.outcome, AnalysisOutcome::Beyond) << label;
    int copies = 0;
    for (const double k : {1e-6, 1e6}) {
      SCOPED_TRACE(std::string(label) + " x" + std::to_string(k));
      Experiment e = scaled(original, {k, k});
      if (!values_in_range(e)) continue;
      ++copies;
      const AnalysisReport report = analyse(e);
      ASSERT_EQ(report.outcome, reference.outcome);
      ASSERT_EQ(report.part_results.size(), reference.part_results.size());
      for (std::size_t i = 0; i < report.part_results.size(); ++i) {
        const PartResult &was = reference.part_results[i], &now = report.part_results[i];
        ASSERT_EQ(now.name, was.name);
        if (now.circuit_id != 0) continue;  // the ohmmeter's battery keeps its voltage
        EXPECT_TRUE(follows(now.current, was.current, 1.0)) << now.name << " current";
        EXPECT_TRUE(follows(now.voltage, was.voltage, k)) << now.name << " voltage";
      }
      for (std::size_t i = 0; i < e.component_list.size(); ++i) {
        const ComponentRecord &was = plain.component_list[i], &now = e.component_list[i];
        EXPECT_EQ(now.in_circuit, was.in_circuit) << now.name;
        EXPECT_TRUE(follows(now.current_reading, was.current_reading, 1.0)) << now.name << " current reading";
        EXPECT_TRUE(follows(now.voltage_reading, was.voltage_reading, k)) << now.name << " voltage reading";
      }
      if (const ComponentRecord* meter = e.multimeter()) {
        EXPECT_TRUE(follows(meter->resistance_reading, plain.multimeter()->resistance_reading, k));
      }
    }
    EXPECT_GT(copies, 0) << label;
  }
}

// The same circuits with every voltage and rating scaled with the resistances,
// as far as 1e11 where a voltage at a fraction of its rating rounds by more
// than EPSILON: every lamp and motor shows what it shows as built.
TEST(ExtremeScale, APupilsLampsAndMotorsShowTheSameAtEveryScale) {
  for (const auto& [label, build] : PUPILS_CIRCUITS) {
    Experiment built;
    build(built);
    const Experiment original = scaled(built, {1.0, 1.0});
    Experiment plain = original;
    const AnalysisReport reference = analyse(plain);
    const std::vector<int> as_built = shown(plain, reference);
    int copies = 0;
    for (const double k : {1e-6, 1e6, 1e11}) {
      Experiment e = scaled(original, {k, k});
      if (!values_in_range(e)) continue;
      ++copies;
      const AnalysisReport report = analyse(e);
      EXPECT_EQ(shown(e, report), as_built) << label << " x" << k;
    }
    EXPECT_GT(copies, 0) << label;
  }
}

// A lamp or a motor on an ideal supply, behind a resistor of `behind` ohms
// (none for 0); a motor's rated power gives its resistance as V² / P.
void part_on_supply(Experiment& e, std::string_view type, double volts, double behind, double ohms, double rated) {
  add_source(e, volts, 0);
  const std::string name = type == model::TYPE_LAMP ? "电灯1" : "电动机1";
  ComponentRecord& part = add_part(e, name, type, ohms);
  part.rated_voltage = rated;
  if (type == model::TYPE_MOTOR) part.rated_power = rated * rated / ohms;
  std::string feed = "电源1∧";
  if (behind > 0) {
    add_part(e, "电阻1", model::TYPE_RESISTOR, behind);
    add_wire(e, feed, "电阻1∧");
    feed = "电阻1∨";
  }
  add_wire(e, feed, name + "∧");
  add_wire(e, name + "∨", "电源1∨");
}

// Lamps and motors near the edges of the range of values, each beside its copy
// in volts (every voltage, rating and resistance divided by `scale`) and that
// copy 2e-7 and 1e11 times as large where its values stay in range: all show
// the same state, the one the copy shows. Lamps burn out.
TEST(ExtremeScale, LampsAndMotorsShowWhatTheirCopyInVoltsShowsAtEveryScale) {
  using model::TYPE_LAMP;
  using model::TYPE_MOTOR;
  struct Row {
    const char* label;
    void (*build)(Experiment&);  // the copy in volts
    double scale;                // of the circuit near the edge
    std::vector<int> shown;      // a lamp's level, or a motor's period and direction
  };
  const Row rows[] = {
      {"lamp rated 2e-7 V on 2e-7 V", [](Experiment& e) { part_on_supply(e, TYPE_LAMP, 2, 0, 10, 2); }, 1e-7, {3}},
      {"lamp rated 2e-7 V on 3e-7 V", [](Experiment& e) { part_on_supply(e, TYPE_LAMP, 3, 0, 10, 2); }, 1e-7, {5}},
      {"lamp rated 6e-7 V at 2e-7 V", [](Experiment& e) { part_on_supply(e, TYPE_LAMP, 2, 0, 10, 6); }, 1e-7, {1}},
      // 5.25e11 V across the lamp, exactly a quarter of its rating, rounds up to
      // 525000000000.00006.
      {"lamp of 9e11 ohms rated 2.1e12 V behind 3e11 ohms on 7e11 V",
       [](Experiment& e) { part_on_supply(e, TYPE_LAMP, 7, 3, 9, 21); }, 1e11, {0}},
      {"motor rated 2e-7 V at 1e-7 V", [](Experiment& e) { part_on_supply(e, TYPE_MOTOR, 2, 2, 2, 2); }, 1e-7, {3, 1}},
      {"motor rated 1.5e-7 V at its rating", [](Experiment& e) { part_on_supply(e, TYPE_MOTOR, 1.5, 0, 1.5, 1.5); },
       1e-7, {1, 1}},
      {"motor rated 1.6e-5 V at 5.7e-8 V", [](Experiment& e) { part_on_supply(e, TYPE_MOTOR, 0.57, 144, 16, 16); },
       1e-6, {6, 1}},
  };
  for (const Row& row : rows) {
    Experiment copy;
    row.build(copy);
    for (const double k : {row.scale, 1.0, 2e-7, 1e11}) {
      SCOPED_TRACE(std::string(row.label) + ", the copy x" + ::testing::PrintToString(k));
      Experiment e = scaled(copy, {k, k});
      if (!values_in_range(e)) {
        ASSERT_NE(k, row.scale);
        continue;
      }
      e.lamp_damage_mode = model::LAMP_DAMAGE_BURNS_OUT;
      const AnalysisReport report = analyse(e);
      EXPECT_EQ(shown(e, report), row.shown);
    }
  }
}

}  // namespace
}  // namespace brelvane::analysis
