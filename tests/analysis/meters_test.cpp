/*
 * Tests that build small experiments, run the circuit analysis or the helpers that write results
 * into records, and check meter readings, lamp states, motor records and the report's per-part
 * results. The helpers build each case. run() analyses an experiment with fresh recording
 * services. part() finds a record by name. touch() lays a lead on a terminal. loop_with() wires a
 * 6 V source to a 10 Ω lamp and lets each test close the loop. The tests cover plain lamp and
 * motor rules, the multimeter as an ohmmeter, ideal ammeters and voltmeters, and meters read back
 * from a serialized file under odd names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "analysis/results.h"
#include "core/real.h"
#include "model/experiment_file.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::ComponentRecord;
using model::Experiment;
using testing::add_part;
using testing::add_source;
using testing::add_wire;
using testing::RecordingServices;

// The analysis stores exactly this value for an unbounded reading, so the tests compare against it
// with EXPECT_EQ rather than a tolerance.
constexpr double INF = core::INFINITE_READING;

AnalysisReport run(Experiment& e) {
  // A new RecordingServices for each call, so nothing recorded in one run carries over to the
  // next.
  RecordingServices services;
  return analyse_circuit_with_report(e, services);
}

const ComponentRecord& part(const Experiment& e, const std::string& name) {
  // find_component gives a 1-based position, hence the minus one; the name must be present,
  // because 0 would wrap to a huge index.
  return e.component_list[static_cast<std::size_t>(e.find_component(name) - 1)];
}

// A lead touching a terminal: a contact without points.
void touch(Experiment& e, std::string_view lead, const std::string& terminal) {
  // The lead's name fills the start slot and the terminal the end slot, with an empty point list.
  e.wire_list.push_back({std::string(lead), terminal, {}, 0});
}

TEST(Results, LampLevelsAtSixVolts) {
  // Against a 6 V rating: 1.5 V (a quarter) still gives 0 and 1.6 V gives 1. Half and three
  // quarters give 1 and 2, 6.6 V (1.1×) gives 3 and 7.2 V (1.2×) gives 4. Just past 1.2×, at 7.21
  // V, gives 5.
  const std::pair<double, int> cases[] = {{1.5, 0}, {1.6, 1}, {3.0, 1}, {4.5, 2}, {6.6, 3}, {7.2, 4}, {7.21, 5}};
  for (const auto& [volts, level] : cases) {
    EXPECT_EQ(lamp_brightness_level(1, 6.0, volts, 0), level) << volts;
    EXPECT_EQ(lamp_brightness_level(1, 6.0, -volts, 0), level) << volts;  // either direction
  }
  EXPECT_EQ(lamp_brightness_level(0, 6.0, 0.0, 5), 5);  // burnt stays burnt
  EXPECT_EQ(lamp_brightness_level(1, 6.0, 0.0, 5), 0);
}

TEST(Results, MotorPeriodsAndDirection) {
  Experiment e;
  add_part(e, "电动机1", model::TYPE_MOTOR, 18);
  // 5e-7 V is within EPSILON times the 6 V rating of nothing: the motor stands.
  const std::pair<double, int> cases[] = {{2.0, 6}, {2.5, 3}, {4.0, 3}, {4.1, 1}, {1e-6, 6}, {5e-7, 0}, {1e-8, 0}};
  // Against 6 V: 2.0 V gives a period of 6, 2.5 V and 4.0 V give 3, and 4.1 V gives 1, so more
  // voltage means a shorter period. A period of 0 means the motor stands.
  for (const auto& [volts, period] : cases) {
    set_motor_rotation(e, "电动机1", 7, 8, 6.0, volts);
    EXPECT_EQ(e.motor_list[0].period, period) << volts;
    // A turning motor driven forwards has direction 1; a standing motor has 0.
    EXPECT_EQ(e.motor_list[0].direction, period > 0 ? 1 : 0) << volts;
    set_motor_rotation(e, "电动机1", 7, 8, 6.0, -volts);
    EXPECT_EQ(e.motor_list[0].period, period) << volts;
    // Reversed voltage keeps the same period but always leaves direction 0.
    EXPECT_EQ(e.motor_list[0].direction, 0);
  }
  // The position passed to set_motor_rotation is stored on the record.
  EXPECT_EQ(e.motor_list[0].x, 7);
  set_motor_rotation(e, "电动机2", 1, 1, 6.0, 6.0);  // no record of that name: ignored
  EXPECT_EQ(e.motor_list.size(), 1u);
}

TEST(Results, AppliedToMetersAndLamps) {
  Experiment e;
  // Each reading is preset to a value no pass would write, so the checks show which passes
  // overwrite it.
  add_part(e, "电流表1", model::TYPE_AMMETER, 0.1).current_reading = 9;
  add_part(e, "电压表1", model::TYPE_VOLTMETER, 1e4).voltage_reading = 9;
  add_part(e, "理想电流表1", model::TYPE_AMMETER).current_reading = 0.25;
  add_part(e, "电灯1", model::TYPE_LAMP, 10, 5).rated_voltage = 6;
  apply_results_to_parts(e, {});  // nothing at all
  EXPECT_EQ(part(e, "电流表1").current_reading, 9);
  EXPECT_EQ(part(e, "电灯1").state, 5);

  // The fields run name, start potential, end potential, current, circuit id, voltage. The
  // voltmeter reads the voltage field, 3.0, which here equals 4.0 − 1.0.
  apply_results_to_parts(e, {{"电压表1", 4.0, 1.0, 3e-4, 0, 3.0}, {"电源1", 6, 0, -1, 0, 6}});
  EXPECT_EQ(part(e, "电压表1").voltage_reading, 3.0);
  EXPECT_EQ(part(e, "电压表1").in_circuit, 1);
  EXPECT_EQ(part(e, "电流表1").current_reading, 0.0);  // no record: 0
  EXPECT_EQ(part(e, "理想电流表1").current_reading, 0.25);  // the ideal-meter pass sets it
  EXPECT_EQ(part(e, "电灯1").state, 5);
  // With lamp_damage_mode 1 the lamp's state 5 is no longer kept. With no record it is recomputed
  // at 0 V and falls to 0, as in the level test whose first argument is 1.
  e.lamp_damage_mode = 1;
  apply_results_to_parts(e, {{"电压表1", 4.0, 1.0, 3e-4, 0, 3.0}});
  EXPECT_EQ(part(e, "电灯1").state, 0);
}

// The multimeter on an ohm range with its leads across a part or network.
struct Ohmmeter {
  Experiment e;
  // The position becomes the meter's state and picks its range; 6 is an ohm range.
  explicit Ohmmeter(int position) {
    add_part(e, "多用表1", model::TYPE_MULTIMETER, 90.0, position);
  }
  ComponentRecord& meter() { return *e.multimeter(); }
};

TEST(Ohmmeter, MeasuresTheNetworkBetweenItsLeads) {
  Ohmmeter m(6);
  add_part(m.e, "电阻1", model::TYPE_RESISTOR, 100);
  touch(m.e, model::RED_LEAD, "电阻1∧");
  touch(m.e, model::BLACK_LEAD, "电阻1∨");
  AnalysisReport report = run(m.e);
  EXPECT_EQ(report.outcome, AnalysisOutcome::NoSource);
  EXPECT_EQ(m.e.message_text, "");
  EXPECT_DOUBLE_EQ(m.meter().resistance_reading, 100.0);
  EXPECT_EQ(m.meter().in_circuit, 1);
  ASSERT_EQ(report.part_results.size(), 2u);
  // The numbers fit 1.5 V driven through 120 Ω, 100 of them the resistor. That gives 1.5/120 =
  // 0.0125 A and 1.25 V across the resistor. The meter's own voltage is −1.25 because its start
  // sits at 0.
  EXPECT_EQ(report.part_results[0], (PartResult{"多用表1", 0.0, 1.25, 0.0125, 1, -1.25}));
  EXPECT_EQ(report.part_results[1].name, "电阻1");
  EXPECT_DOUBLE_EQ(report.part_results[1].potential_start, 0.0);
  EXPECT_DOUBLE_EQ(report.part_results[1].potential_end, 1.25);  // on the black lead's side
  EXPECT_EQ(part(m.e, "电阻1").in_circuit, 1);

  // Setting the state moves the meter to another range between runs.
  m.meter().state = 2;
  report = run(m.e);
  // On state 2 the current fits 9 V through 200000 Ω plus the 100 Ω resistor.
  EXPECT_DOUBLE_EQ(report.part_results[0].current, 9.0 / 200100.0);

  // Two in parallel.
  add_part(m.e, "电阻2", model::TYPE_RESISTOR, 100);
  add_wire(m.e, "电阻1∧", "电阻2∧");
  add_wire(m.e, "电阻1∨", "电阻2∨");
  run(m.e);
  // Two 100 Ω resistors in parallel read 100·100/200 = 50 Ω.
  EXPECT_DOUBLE_EQ(m.meter().resistance_reading, 50.0);
}

TEST(Ohmmeter, ShortedAndOpenLeads) {
  Ohmmeter shorted(6);
  // The red lead touches the black lead itself, so nothing lies between them.
  touch(shorted.e, model::RED_LEAD, std::string(model::BLACK_LEAD));
  AnalysisReport report = run(shorted.e);
  EXPECT_EQ(shorted.meter().resistance_reading, 0.0);
  ASSERT_EQ(report.part_results.size(), 1u);
  // 0.075 A = 1.5 V / 20 Ω, the same 1.5 V and 20 Ω seen above with the resistor removed.
  EXPECT_DOUBLE_EQ(report.part_results[0].current, 0.075);

  // The leads sit on two resistors that no wire joins, so the path between them is open.
  for (const int position : {2, 5}) {
    Ohmmeter open(position);
    add_part(open.e, "电阻1", model::TYPE_RESISTOR, 100);
    add_part(open.e, "电阻2", model::TYPE_RESISTOR, 100);
    touch(open.e, model::RED_LEAD, "电阻1∧");
    touch(open.e, model::BLACK_LEAD, "电阻2∨");
    report = run(open.e);
    EXPECT_EQ(open.meter().resistance_reading, INF);
    EXPECT_EQ(open.meter().in_circuit, 1);
    ASSERT_EQ(report.part_results.size(), 1u);
    // With no current the meter's end potential is its full range voltage: 9 V on position 2 and
    // 1.5 V on position 5.
    EXPECT_EQ(report.part_results[0], (PartResult{"多用表1", 0.0, position == 2 ? 9.0 : 1.5, 0.0, 1, position == 2 ? -9.0 : -1.5}));
  }
}

TEST(Ohmmeter, LeadsLiftOffAPoweredNetwork) {
  Ohmmeter m(5);
  add_source(m.e, 6, 0);
  add_part(m.e, "电阻1", model::TYPE_RESISTOR, 100);
  add_wire(m.e, "电源1∧", "电阻1∧");
  add_wire(m.e, "电阻1∨", "电源1∨");
  // Probe heights are set so the lift can be measured: each comes back 25 lower.
  m.meter().probe1_y = 100;
  m.meter().probe2_y = 200;
  touch(m.e, model::RED_LEAD, "电阻1∧");
  // The black lead holds the loose end of a free wire that ends on 电阻1∨.
  m.e.wire_list.push_back({"电阻1∨", std::string(model::BLACK_LEAD), {{1, 2}, {3, 4}}, 7});
  const AnalysisReport report = run(m.e);
  EXPECT_EQ(report.outcome, AnalysisOutcome::Solved);
  // A lead on a powered network is lifted off: the meter leaves the circuit and reads infinite
  // resistance.
  EXPECT_EQ(m.meter().in_circuit, 0);
  EXPECT_EQ(m.meter().resistance_reading, INF);
  EXPECT_EQ(m.meter().probe1_y, 75);
  EXPECT_EQ(m.meter().probe2_y, 175);
  // Only the two source–resistor wires stay. The red lead's contact and the wire the black lead
  // held both leave the wire list.
  ASSERT_EQ(m.e.wire_list.size(), 2u);
  ASSERT_EQ(m.e.free_wire_list.size(), 1u);
  // The held wire becomes free. Its lead end is emptied, while its points and trailing value are
  // kept.
  EXPECT_EQ(m.e.free_wire_list[0], (model::WireRecord{"电阻1∨", "", {{1, 2}, {3, 4}}, 7}));
  EXPECT_EQ(part(m.e, "电阻1").in_circuit, 1);  // the main circuit's result stands
  EXPECT_TRUE(m.e.experiment_modified);          // the moved tips and contacts are saved
}

// A 6 V source, a 10 Ω lamp and what `middle` puts between the lamp's "∨" and the source's "∨".
Experiment loop_with(const std::function<void(Experiment&)>& middle) {
  // A source with second argument 0; on this lamp loop the ammeters read 6/10 = 0.6 A.
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 6;
  add_wire(e, "电源1∧", "电灯1∧");
  // middle runs after the first wire, so the wires it adds start at index 1. The swaps below rely
  // on that.
  middle(e);
  return e;
}

TEST(IdealMeters, AmmetersInSeriesAndInParallel) {
  Experiment one = loop_with([](Experiment& e) {
    add_part(e, "理想电流表1", model::TYPE_AMMETER);
    add_wire(e, "电灯1∨", "理想电流表1∧");
    add_wire(e, "理想电流表1∨", "电源1∨");
  });
  run(one);
  // 6 V across the 10 Ω lamp gives 0.6 A.
  EXPECT_NEAR(part(one, "理想电流表1").current_reading, 0.6, 1e-12);
  EXPECT_EQ(part(one, "理想电流表1").in_circuit, 1);
  // Wire 1's end and wire 2's start are the meter's two terminals, so swapping them turns the
  // meter round and the sign flips.
  std::swap(one.wire_list[1].end_terminal, one.wire_list[2].start_terminal);
  run(one);
  EXPECT_NEAR(part(one, "理想电流表1").current_reading, -0.6, 1e-12);

  Experiment series = loop_with([](Experiment& e) {
    add_part(e, "理想电流表1", model::TYPE_AMMETER);
    add_part(e, "理想电流表2", model::TYPE_AMMETER);
    add_wire(e, "电灯1∨", "理想电流表1∧");
    add_wire(e, "理想电流表1∨", "理想电流表2∧");
    add_wire(e, "理想电流表2∨", "电源1∨");
  });
  run(series);
  EXPECT_NEAR(part(series, "理想电流表1").current_reading, 0.6, 1e-12);
  EXPECT_NEAR(part(series, "理想电流表2").current_reading, 0.6, 1e-12);

  Experiment parallel = loop_with([](Experiment& e) {
    add_part(e, "理想电流表1", model::TYPE_AMMETER);
    add_part(e, "理想电流表2", model::TYPE_AMMETER);
    add_wire(e, "电灯1∨", "理想电流表1∧");
    add_wire(e, "电灯1∨", "理想电流表2∧");
    add_wire(e, "理想电流表1∨", "电源1∨");
    add_wire(e, "理想电流表2∨", "电源1∨");
  });
  run(parallel);
  // Two ideal ammeters in parallel split the 0.6 A equally.
  EXPECT_NEAR(part(parallel, "理想电流表1").current_reading, 0.3, 1e-12);
  EXPECT_NEAR(part(parallel, "理想电流表2").current_reading, 0.3, 1e-12);
}

TEST(IdealMeters, ShortThroughParallelAmmetersReadsInfinite) {
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, "理想电流表1", model::TYPE_AMMETER);
  add_part(e, "理想电流表2", model::TYPE_AMMETER);
  add_wire(e, "电源1∧", "理想电流表1∧");
  add_wire(e, "电源1∧", "理想电流表2∧");
  add_wire(e, "理想电流表1∨", "电源1∨");
  add_wire(e, "理想电流表2∨", "电源1∨");
  // Two zero-resistance paths across the source give a short, and each meter reads infinite in one
  // sign or the other.
  EXPECT_EQ(run(e).outcome, AnalysisOutcome::ShortCircuit);
  EXPECT_EQ(std::abs(part(e, "理想电流表1").current_reading), INF);
  EXPECT_EQ(std::abs(part(e, "理想电流表2").current_reading), INF);
}

// A file's ammeter of no internal resistance under a real ammeter's name, across
// a resistor or a lamp, straight on the supply or behind a 2 Ω resistor: it
// shorts the part and reads what flows through it.
TEST(IdealMeters, AFilesAmmeterOfNoInternalResistanceShortsThePartItSpans) {
  // The readings fit the source's second argument of 1 acting as 1 Ω in series. That gives 6/1 = 6
  // A straight on the supply and 6/(1+2) = 2 A behind the 2 Ω resistor.
  for (const std::string_view type : {model::TYPE_RESISTOR, model::TYPE_LAMP})
    for (const bool behind_resistor : {false, true}) {
      SCOPED_TRACE(std::string(type) + (behind_resistor ? " behind 2 ohms" : " on the supply"));
      Experiment written;
      add_source(written, 6, 1);
      add_part(written, "甲1", type, 10).rated_voltage = 6;
      add_part(written, "电流表1", model::TYPE_AMMETER, 0.0).rated_current = 10;
      const std::string feed = behind_resistor ? "电阻2∨" : "电源1∧";
      if (behind_resistor) {
        add_part(written, "电阻2", model::TYPE_RESISTOR, 2);
        add_wire(written, "电源1∧", "电阻2∧");
      }
      add_wire(written, feed, "甲1∧");
      add_wire(written, "甲1∨", "电源1∨");
      add_wire(written, "电流表1∧", "甲1∧");
      add_wire(written, "电流表1∨", "甲1∨");

      Experiment e;
      model::parse_experiment_text(e, model::serialize_experiment(written));
      // After reading the file back no part keeps the name 电流表1; the meter appears as 理想电流表1.
      ASSERT_EQ(e.find_component("电流表1"), 0);
      const AnalysisReport report = run(e);
      const ComponentRecord& meter = part(e, "理想电流表1");
      EXPECT_EQ(meter.in_circuit, 1);
      EXPECT_DOUBLE_EQ(meter.current_reading, behind_resistor ? 2.0 : 6.0);
      // 甲1 takes its type's name as it is read.
      const std::string spanned = e.component_list[1].name;
      const auto shorted = std::find_if(report.part_results.begin(), report.part_results.end(),
                                        [&](const PartResult& r) { return r.name == spanned; });
      // The shorted part either has no result at all or carries no current.
      EXPECT_TRUE(shorted == report.part_results.end() || shorted->current == 0.0);
      EXPECT_EQ(part(e, spanned).state, 0);  // a lamp stays dark
    }
}

// A meter reads as its type says, whatever a hand-made file names it: each
// meter, read back through the file, takes the name of its twin, the name the
// program gives, and reads as it does. Of no internal resistance the file's
// meter becomes the ideal one.
TEST(IdealMeters, AFilesMeterReadsAsItsTypeWhateverItsName) {
  struct Case {
    std::string_view type;
    std::string name, twin;
    double ohms;
    double reading;  // amperes through the 10 ohm resistor, or volts across the lamp
  };
  // The 10 Ω lamp in parallel with the 1e4 Ω voltmeter, about 9.99 Ω.
  const double lamp_and_meter = 1.0 / (1.0 / 10 + 1.0 / 1e4);
  // Voltmeter cases use a source of second argument 1: an ideal meter reads 6·10/11 = 60/11 V, and
  // the real one 6·R/(R+1) with R the parallel pair. Ammeter cases use argument 0 and a 10 Ω
  // resistor: an ideal meter reads 0.6 A and a 2 Ω one 6/12 = 0.5 A.
  const Case cases[] = {
      {model::TYPE_AMMETER, "甲1", "理想电流表1", 0, 0.6},
      {model::TYPE_AMMETER, "电压表9", "理想电流表1", 0, 0.6},
      {model::TYPE_GALVANOMETER, "乙2", "理想电流计1", 0, 0.6},
      {model::TYPE_DUAL_AMMETER, "丙3", "理想电流表1", 0, 0.6},
      {model::TYPE_VOLTMETER, "甲1", "理想电压表1", 0, 60.0 / 11},
      {model::TYPE_VOLTMETER, "电流表9", "理想电压表1", 0, 60.0 / 11},
      {model::TYPE_DUAL_VOLTMETER, "丁4", "理想电压表1", 0, 60.0 / 11},
      // Real meters of an odd name read their own record.
      {model::TYPE_AMMETER, "甲1", "电流表1", 2, 0.5},
      {model::TYPE_VOLTMETER, "乙1", "电压表1", 1e4, 6 * lamp_and_meter / (lamp_and_meter + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.name + " of " + std::to_string(c.ohms) + " ohms");
    const bool volts = model::is_voltmeter_type(c.type);
    struct Shown {
      double reading, supply;
      int lamp;
    };
    const auto solve = [&](const std::string& name) {
      Experiment written;
      add_source(written, 6, volts ? 1 : 0);
      ComponentRecord& meter = add_part(written, name, c.type, c.ohms);
      meter.rated_current = meter.rated_voltage = 100;
      if (volts) {
        add_part(written, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 6;
        add_wire(written, "电源1∧", "电灯1∧");
        add_wire(written, "电灯1∨", "电源1∨");
        add_wire(written, name + "∧", "电灯1∧");
        add_wire(written, name + "∨", "电灯1∨");
      } else {
        add_part(written, "电阻1", model::TYPE_RESISTOR, 10);
        add_wire(written, "电源1∧", name + "∧");
        add_wire(written, name + "∨", "电阻1∧");
        add_wire(written, "电阻1∨", "电源1∨");
      }
      Experiment e;
      model::parse_experiment_text(e, model::serialize_experiment(written));
      const AnalysisReport report = run(e);
      EXPECT_EQ(report.outcome, AnalysisOutcome::Solved);
      // Only the meter has the case's type in either circuit, so the first match is the meter.
      const auto read = std::find_if(e.component_list.begin(), e.component_list.end(),
                                     [&](const ComponentRecord& r) { return r.type_key == c.type; });
      EXPECT_EQ(read->name, c.twin);
      const auto supply = std::find_if(report.part_results.begin(), report.part_results.end(),
                                       [](const PartResult& r) { return r.name == model::SOURCE_NAME; });
      const int lamp = volts ? part(e, "电灯1").state : -1;
      return Shown{volts ? read->voltage_reading : read->current_reading, supply->current, lamp};
    };
    // Each case is solved twice, under the odd name and under the twin. The reading, supply
    // current and lamp state must agree exactly.
    const Shown odd = solve(c.name), twin = solve(c.twin);
    EXPECT_NEAR(odd.reading, c.reading, 1e-12);
    EXPECT_EQ(odd.reading, twin.reading);
    EXPECT_EQ(odd.supply, twin.supply);
    EXPECT_EQ(odd.lamp, twin.lamp);
    if (volts && c.ohms == 0) {
      // 60/11 ≈ 5.45 V on a 6 V lamp is about 0.91 of its rating, which falls on level 3.
      EXPECT_EQ(odd.lamp, 3);  // five sixths of its rating or more
    }
  }
}

// The ideal mark belongs to meters: a resistor that a file names 理想电流表1
// is a resistor of its own resistance, not a short, and takes a resistor's name.
TEST(IdealMeters, APartOfAnotherTypeNamedAsAnIdealMeterIsNoMeter) {
  Experiment written;
  add_source(written, 6, 0);
  // Two 10 Ω parts in series on 6 V, so each drops 3 V whatever its name.
  add_part(written, "理想电流表1", model::TYPE_RESISTOR, 10);
  add_part(written, "理想电压表1", model::TYPE_LAMP, 10).rated_voltage = 3;
  add_wire(written, "电源1∧", "理想电流表1∧");
  add_wire(written, "理想电流表1∨", "理想电压表1∧");
  add_wire(written, "理想电压表1∨", "电源1∨");
  Experiment e;
  model::parse_experiment_text(e, model::serialize_experiment(written));
  const AnalysisReport report = run(e);
  ASSERT_EQ(report.outcome, AnalysisOutcome::Solved);
  for (const PartResult& r : report.part_results) {
    if (r.name != model::SOURCE_NAME) {
      EXPECT_NEAR(r.voltage, 3.0, 1e-12) << r.name;
    }
  }
  EXPECT_EQ(part(e, "电阻1").resistance, 10);
  // 3 V is the lamp's rating, and a lamp at its rating shows level 3.
  EXPECT_EQ(part(e, "电灯1").state, 3);  // the lamp at its rating
}

TEST(IdealMeters, AmmeterWithoutCurrentAndMultimeterOnACurrentRange) {
  Experiment idle = loop_with([](Experiment& e) {
    add_wire(e, "电灯1∨", "电源1∨");
    add_part(e, "电阻1", model::TYPE_RESISTOR, 5);
    add_part(e, "理想电流表1", model::TYPE_AMMETER);
    add_wire(e, "电源1∧", "电阻1∧");
    add_wire(e, "电阻1∨", "理想电流表1∧");  // its other end free
  });
  run(idle);
  // With one end free the ideal ammeter carries nothing and stays out of the circuit.
  EXPECT_EQ(part(idle, "理想电流表1").current_reading, 0.0);
  EXPECT_EQ(part(idle, "理想电流表1").in_circuit, 0);

  Experiment dc = loop_with([](Experiment& e) {
    // Position 18 is a current range, so the multimeter joins the series loop between the lamp and
    // the source and reads 0.6 A.
    add_part(e, "多用表1", model::TYPE_MULTIMETER, 90, 18);
    touch(e, model::RED_LEAD, "电灯1∨");
    touch(e, model::BLACK_LEAD, "电源1∨");
  });
  run(dc);
  EXPECT_NEAR(dc.multimeter()->current_reading, 0.6, 1e-12);
  EXPECT_EQ(dc.multimeter()->in_circuit, 1);
}

TEST(IdealMeters, VoltmetersAcrossALampAndAnOpenSwitch) {
  Experiment lamp = loop_with([](Experiment& e) {
    add_wire(e, "电灯1∨", "电源1∨");
    add_part(e, "理想电压表1", model::TYPE_VOLTMETER);
    add_wire(e, "理想电压表1∧", "电灯1∧");
    add_wire(e, "理想电压表1∨", "电灯1∨");
  });
  run(lamp);
  EXPECT_NEAR(part(lamp, "理想电压表1").voltage_reading, 6.0, 1e-12);
  EXPECT_EQ(part(lamp, "理想电压表1").in_circuit, 1);
  // Wires 2 and 3 are the voltmeter's; swapping their starts reverses it and the reading becomes
  // −6.
  std::swap(lamp.wire_list[2].start_terminal, lamp.wire_list[3].start_terminal);
  run(lamp);
  EXPECT_NEAR(part(lamp, "理想电压表1").voltage_reading, -6.0, 1e-12);

  // Source, open switch, lamp: the lamp carries nothing and joins its nodes.
  Experiment open = loop_with([](Experiment& e) {
    add_part(e, "开关1", model::TYPE_SWITCH, 0, 0);
    add_part(e, "理想电压表1", model::TYPE_VOLTMETER);
    add_wire(e, "电灯1∨", "开关1∧");
    add_wire(e, "开关1∨", "电源1∨");
    add_wire(e, "理想电压表1∧", "开关1∧");
    add_wire(e, "理想电压表1∨", "开关1∨");
  });
  // With the switch open the loop is open, yet the voltmeter across the switch still reads the
  // full 6 V.
  EXPECT_EQ(run(open).outcome, AnalysisOutcome::OpenLoop);
  EXPECT_NEAR(part(open, "理想电压表1").voltage_reading, 6.0, 1e-12);
}

TEST(IdealMeters, VoltmeterBetweenTheTwoCircuits) {
  // The ohmmeter measures 电阻2, which shares its "∨" node with the main circuit's 电阻1∨.
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, "电阻1", model::TYPE_RESISTOR, 10);
  add_part(e, "电阻2", model::TYPE_RESISTOR, 100);
  add_part(e, "多用表1", model::TYPE_MULTIMETER, 90, 6);
  add_part(e, "理想电压表1", model::TYPE_VOLTMETER);
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电阻1∨", "电源1∨");
  add_wire(e, "电阻2∨", "电源1∨");
  touch(e, model::RED_LEAD, "电阻2∧");
  touch(e, model::BLACK_LEAD, "电阻2∨");
  // The voltmeter joins the main circuit's 电源1∧ (6 V) to 电阻2∧, which is the red lead's node in the
  // ohmmeter circuit (0 V).
  add_wire(e, "理想电压表1∧", "电源1∧");
  add_wire(e, "理想电压表1∨", "电阻2∧");
  run(e);
  // Main: V(电源1∨) = 0 at the shared node; ohmmeter: red lead 0, black lead 100/120·1.5.
  const double shared_in_ohm_circuit = 1.25;
  EXPECT_EQ(part(e, "理想电压表1").in_circuit, 1);
  // The ohmmeter circuit is shifted so that the shared node's 1.25 V matches the main circuit's 0
  // V. The red lead then sits at −1.25 V, and the reading is 6 − (−1.25) = 7.25 V.
  EXPECT_NEAR(part(e, "理想电压表1").voltage_reading, (6.0 - 0.0 + shared_in_ohm_circuit) - 0.0, 1e-12);

  // Without the shared node the reading is impossible.
  e.wire_list.erase(e.wire_list.begin() + 2);
  // The erased wire at index 2 linked 电阻2∨ to 电源1∨. Without it the two circuits share no node, and
  // the voltmeter stays out with a reading of 0.
  run(e);
  EXPECT_EQ(part(e, "理想电压表1").in_circuit, 0);
  EXPECT_EQ(part(e, "理想电压表1").voltage_reading, 0.0);
}

}  // namespace
}  // namespace brelvane::analysis
