#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "core/real.h"
#include "model/component_states.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::Experiment;
using testing::add_part;
using testing::add_source;
using testing::add_wire;
using testing::RecordingServices;

const PartResult* find_result(const AnalysisReport& report, const std::string& name) {
  for (const PartResult& r : report.part_results)
    if (r.name == name) return &r;
  return nullptr;
}

void expect_result(const AnalysisReport& report, const std::string& name, double start, double end,
                   double current) {
  const PartResult* r = find_result(report, name);
  ASSERT_NE(r, nullptr) << name;
  EXPECT_NEAR(r->potential_start, start, 1e-9) << name;
  EXPECT_NEAR(r->potential_end, end, 1e-9) << name;
  EXPECT_NEAR(r->current, current, 1e-9) << name;
}

// A source and a lamp of 10 Ω (rated 6 V) in one loop, the lamp's "∧" on the source's "∧".
Experiment lamp_loop(double emf, double internal_resistance = 0.0) {
  Experiment e;
  add_source(e, emf, internal_resistance);
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0).rated_voltage = 6.0;
  add_wire(e, "电源1∧", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  return e;
}

TEST(Analyse, NoWireResetsEverything) {
  Experiment e;
  add_source(e, 6, 0);
  model::ComponentRecord& meter = add_part(e, "多用表1", model::TYPE_MULTIMETER, 0.0, 4);
  meter.resistance_reading = 5;
  meter.in_circuit = 1;
  e.message_text = "old";
  RecordingServices services;
  const AnalysisReport report = analyse_circuit_with_report(e, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::NoWire);
  EXPECT_EQ(e.component_list[1].resistance_reading, core::INFINITE_READING);
  EXPECT_EQ(e.component_list[1].in_circuit, 0);
  EXPECT_EQ(e.message_text, "");
  EXPECT_EQ(services.calls, (std::vector<std::string>{"hint", "motor timer 0", "redraw 1"}));
  EXPECT_FALSE(e.solving_busy);
}

TEST(Analyse, SimpleLoopsInBothDirections) {
  Experiment e = lamp_loop(6);
  RecordingServices services;
  AnalysisReport report = analyse_circuit_with_report(e, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::Solved);
  EXPECT_EQ(e.message_text, STATUS_SOLVED);
  EXPECT_EQ(services.hint_text, "");  // the solved status reaches the hint box through the redraw only
  ASSERT_EQ(report.part_results.size(), 2u);
  EXPECT_EQ(report.part_results[0].name, "电源1");
  expect_result(report, "电源1", 6, 0, -0.6);
  expect_result(report, "电灯1", 6, 0, 0.6);
  EXPECT_EQ(e.component_list[1].in_circuit, 1);
  EXPECT_EQ(e.component_list[1].state, 3);  // 6 V on a 6 V lamp: bright
  EXPECT_EQ(services.calls.back(), "redraw 1");

  e.wire_list = {{"电源1∧", "电灯1∨", {}, 0}, {"电灯1∧", "电源1∨", {}, 0}};
  report = analyse_circuit_with_report(e, services);
  expect_result(report, "电灯1", 0, 6, -0.6);

  // Internal resistance: E = 6 V, r = 1 Ω, 5 Ω outside.
  Experiment r = lamp_loop(6, 1);
  r.component_list[1].resistance = 5;
  report = analyse_circuit_with_report(r, services);
  expect_result(report, "电源1", 5, 0, -1);
  expect_result(report, "电灯1", 5, 0, 1);
}

TEST(Analyse, ShortCircuitOfTheSource) {
  for (const double r : {0.0, 2.0}) {
    Experiment e;
    add_source(e, 6, r);
    add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
    add_wire(e, "电源1∧", "电源1∨");
    RecordingServices services;
    const AnalysisReport report = analyse_circuit_with_report(e, services);
    EXPECT_EQ(report.outcome, AnalysisOutcome::ShortCircuit);
    EXPECT_EQ(e.message_text, STATUS_SHORT_CIRCUIT);
    EXPECT_EQ(services.hint_text, STATUS_SHORT_CIRCUIT);
    ASSERT_EQ(report.part_results.size(), 1u);
    EXPECT_EQ(report.part_results[0].current, r == 0.0 ? -91929394959.0 : -3.0);
  }
  // Through a closed switch: the switch joins its terminals and the source shorts.
  Experiment s;
  add_source(s, 6, 0);
  add_part(s, "开关1", model::TYPE_SWITCH, 0, 1);
  add_wire(s, "电源1∧", "开关1∧");
  add_wire(s, "开关1∨", "电源1∨");
  RecordingServices services;
  EXPECT_EQ(analyse_circuit_with_report(s, services).outcome, AnalysisOutcome::ShortCircuit);
}

TEST(Analyse, OpenLoops) {
  RecordingServices services;
  // A pole without a wire: nothing gets a result, whatever else forms loops.
  Experiment pole = lamp_loop(6);
  pole.wire_list.pop_back();
  add_part(pole, "电阻1", model::TYPE_RESISTOR, 5);
  add_wire(pole, "电阻1∧", "电灯1∨");
  add_wire(pole, "电阻1∨", "电源1∧");
  AnalysisReport report = analyse_circuit_with_report(pole, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::OpenLoop);
  EXPECT_TRUE(report.part_results.empty());
  EXPECT_EQ(pole.message_text, STATUS_OPEN_LOOP);
  EXPECT_EQ(pole.component_list[1].in_circuit, 0);

  // An open switch in the loop.
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, "开关1", model::TYPE_SWITCH, 0, 0);
  add_part(e, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 6;
  add_wire(e, "电源1∧", "开关1∧");
  add_wire(e, "开关1∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  report = analyse_circuit_with_report(e, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::OpenLoop);
  ASSERT_EQ(report.part_results.size(), 1u);
  expect_result(report, "电源1", 6, 0, 0);

  // Closed, the switch is a plain joint.
  e.component_list[1].state = 1;
  report = analyse_circuit_with_report(e, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::Solved);
  expect_result(report, "电灯1", 6, 0, 0.6);
  EXPECT_EQ(find_result(report, "开关1"), nullptr);
}

TEST(Analyse, ThreeTerminalPartsByPosition) {
  // A double-throw switch: its common terminal 左∨/右∧ to the lamp, 左∧ and 右∨ to the source's "∧".
  struct Case {
    int state;
    AnalysisOutcome outcome;
  };
  for (const Case c : {Case{0, AnalysisOutcome::OpenLoop}, Case{1, AnalysisOutcome::Solved},
                       Case{2, AnalysisOutcome::OpenLoop}, Case{3, AnalysisOutcome::Solved}}) {
    Experiment e;
    add_source(e, 6, 0);
    add_part(e, "双掷开关1", model::TYPE_DOUBLE_THROW, 0, c.state);
    add_part(e, "电灯1", model::TYPE_LAMP, 10).rated_voltage = 6;
    add_wire(e, "电源1∧", "双掷开关1左∧");
    add_wire(e, "电源1∧", "双掷开关1右∨");
    add_wire(e, "双掷开关1左∨", "电灯1∧");
    add_wire(e, "电灯1∨", "电源1∨");
    RecordingServices services;
    const AnalysisReport report = analyse_circuit_with_report(e, services);
    EXPECT_EQ(report.outcome, c.outcome) << c.state;
    if (c.outcome == AnalysisOutcome::Solved) expect_result(report, "电灯1", 6, 0, 0.6);
  }

  // A rheostat between its two ends: the slider at 0 and 100 shorts one half.
  for (const int slider : {0, 30, 100}) {
    Experiment e;
    add_source(e, 6, 0);
    add_part(e, "变阻器1", model::TYPE_RHEOSTAT, 50, slider);
    add_wire(e, "电源1∧", "变阻器1左∧");
    add_wire(e, "变阻器1右∨", "电源1∨");
    RecordingServices services;
    const AnalysisReport report = analyse_circuit_with_report(e, services);
    EXPECT_EQ(report.outcome, AnalysisOutcome::Solved) << slider;
    expect_result(report, "电源1", 6, 0, -6.0 / 50.0);
    if (slider == 30) {
      expect_result(report, "变阻器1左", 6, 6 - 0.12 * 15, 0.12);
      expect_result(report, "变阻器1右", 6 - 0.12 * 15, 0, 0.12);
    }
    EXPECT_EQ(find_result(report, "变阻器1左") != nullptr, slider != 0);
    EXPECT_EQ(find_result(report, "变阻器1右") != nullptr, slider != 100);
  }
}

TEST(Analyse, LampsBurnOutAndTheCircuitIsSolvedAgain) {
  RecordingServices services;
  Experiment e = lamp_loop(7.3);
  AnalysisReport report = analyse_circuit_with_report(e, services);
  EXPECT_EQ(e.component_list[1].state, 5);
  EXPECT_EQ(report.outcome, AnalysisOutcome::OpenLoop);
  expect_result(report, "电源1", 7.3, 0, 0);

  Experiment bright = lamp_loop(7.2);
  analyse_circuit_with_report(bright, services);
  EXPECT_EQ(bright.component_list[1].state, 4);

  Experiment tolerant = lamp_loop(7.3);
  tolerant.lamp_damage_mode = 1;
  report = analyse_circuit_with_report(tolerant, services);
  EXPECT_EQ(report.outcome, AnalysisOutcome::Solved);
  EXPECT_EQ(tolerant.component_list[1].state, 5);  // shown burnt, still conducting
  expect_result(report, "电灯1", 7.3, 0, 0.73);
}

TEST(Analyse, BridgeExample) {
  Experiment e;
  add_source(e, 12, 0);
  const double ohms[] = {10, 20, 40, 50, 30};  // arms a, b, d, e and the branch c
  for (int i = 1; i <= 5; ++i) add_part(e, "电阻" + std::to_string(i), model::TYPE_RESISTOR, ohms[i - 1]);
  // P: 电源1∧, 电阻1∧, 电阻3∧; A: 电阻1∨, 电阻2∧, 电阻5∧; B: 电阻5∨, 电阻3∨, 电阻4∧; Q: 电阻2∨, 电阻4∨, 电源1∨.
  add_wire(e, "电源1∧", "电阻1∧");
  add_wire(e, "电阻1∧", "电阻3∧");
  add_wire(e, "电阻1∨", "电阻2∧");
  add_wire(e, "电阻2∧", "电阻5∧");
  add_wire(e, "电阻5∨", "电阻3∨");
  add_wire(e, "电阻3∨", "电阻4∧");
  add_wire(e, "电阻2∨", "电阻4∨");
  add_wire(e, "电阻4∨", "电源1∨");
  RecordingServices services;
  const AnalysisReport report = analyse_circuit_with_report(e, services);
  ASSERT_EQ(report.outcome, AnalysisOutcome::Solved);
  const double va = 12 - 220.0 / 53, vb = 12 - 256.0 / 53;
  expect_result(report, "电源1", 12, 0, -12 / (1590.0 / 71));
  expect_result(report, "电阻1", 12, va, 220.0 / 53 / 10);
  expect_result(report, "电阻2", va, 0, 416.0 / 53 / 20);
  expect_result(report, "电阻5", va, vb, 36.0 / 53 / 30);
  expect_result(report, "电阻3", 12, vb, 256.0 / 53 / 40);
  expect_result(report, "电阻4", vb, 0, 380.0 / 53 / 50);

  // A fifth branch across the outer nodes gives them a fourth id: beyond the method.
  add_part(e, "电阻6", model::TYPE_RESISTOR, 60);
  add_wire(e, "电阻6∧", "电源1∧");
  add_wire(e, "电阻6∨", "电源1∨");
  services.calls.clear();
  const AnalysisReport beyond = analyse_circuit_with_report(e, services);
  EXPECT_EQ(beyond.outcome, AnalysisOutcome::Beyond);
  EXPECT_TRUE(beyond.part_results.empty());
  EXPECT_EQ(e.message_text, STATUS_BEYOND);
  EXPECT_EQ(services.hint_text, STATUS_BEYOND);
  EXPECT_EQ(services.calls.back(), "redraw 0");
  for (const model::ComponentRecord& c : e.component_list) EXPECT_EQ(c.in_circuit, 0) << c.name;
}

TEST(Analyse, MotorsRunTheTimer) {
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, "电动机1", model::TYPE_MOTOR, 18).rated_voltage = 6;
  add_wire(e, "电源1∧", "电动机1∧");
  add_wire(e, "电动机1∨", "电源1∨");
  RecordingServices services;
  analyse_circuit(e, services);
  EXPECT_EQ(e.motor_list[0].period, 1);
  EXPECT_EQ(e.motor_list[0].direction, 1);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"hint", "motor timer 0", "motor timer 100", "redraw 1"}));

  e.wire_list.pop_back();
  services.calls.clear();
  analyse_circuit(e, services);
  EXPECT_EQ(e.motor_list[0].period, 0);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"hint", "motor timer 0", "hint", "motor timer 0", "redraw 1"}));
}

}  // namespace
}  // namespace brelvane::analysis

namespace brelvane::analysis {
namespace {

// Zero and negative resistances (a bad file, a slider at the very end of a tiny
// rheostat) never give NaN or infinity: results stay finite, at most the infinite reading.
TEST(Analyse, DegenerateResistancesStayFinite) {
  struct Case {
    double internal, outside;
  };
  for (const Case c : {Case{0, 0}, Case{-5, 5}, Case{0, -1e-9}, Case{1, -1}}) {
    Experiment e;
    add_source(e, 6, c.internal);
    add_part(e, "电阻1", model::TYPE_RESISTOR, c.outside);
    add_part(e, "电阻2", model::TYPE_RESISTOR, c.outside);
    add_part(e, "理想电流表1", model::TYPE_AMMETER);
    add_wire(e, "电源1∧", "电阻1∧");
    add_wire(e, "电源1∧", "电阻2∧");
    add_wire(e, "电阻1∨", "理想电流表1∧");
    add_wire(e, "电阻2∨", "理想电流表1∧");
    add_wire(e, "理想电流表1∨", "电源1∨");
    RecordingServices services;
    const AnalysisReport report = analyse_circuit_with_report(e, services);
    for (const PartResult& r : report.part_results)
      for (const double v : {r.potential_start, r.potential_end, r.current}) {
        EXPECT_TRUE(std::isfinite(v)) << r.name << " " << c.internal << " " << c.outside;
        EXPECT_LE(std::abs(v), core::INFINITE_READING) << r.name;
      }
    for (const model::ComponentRecord& part : e.component_list)
      EXPECT_TRUE(std::isfinite(part.current_reading) && std::isfinite(part.voltage_reading)) << part.name;
  }
}

// A circuit as a file holds it: components and wires in some order.
struct PlannedPart {
  std::string name;
  std::string_view type;
  double ohms;
  int state = 0;
  double rated_voltage = 1e6;
};
struct CircuitPlan {
  std::vector<PlannedPart> parts;  // the source first
  std::vector<std::pair<std::string, std::string>> wires;
};

// A ladder: a rheostat used end to slider, then series parts and rungs to the
// return rail, lamps and resistors mixed; one rung through a closed switch, one
// through an open one, and lamps rated so low that they burn out.
CircuitPlan mixed_ladder(int parts) {
  CircuitPlan c;
  c.parts.push_back({"电源1", model::TYPE_SOURCE, 0.5});
  c.parts.push_back({"变阻器1", model::TYPE_RHEOSTAT, 100, 30});
  c.wires.push_back({"电源1∧", "变阻器1左∧"});
  std::string top = "变阻器1左∨";
  for (int i = 1; i <= parts; ++i) {
    const bool lamp = i % 3 == 0;
    const std::string name = (lamp ? "电灯" : "电阻") + std::to_string(i);
    c.parts.push_back({name, lamp ? model::TYPE_LAMP : model::TYPE_RESISTOR, 5.0 + i % 7});
    if (lamp && i % 4 == 3) c.parts.back().rated_voltage = 0.01;
    c.wires.push_back({top, name + "∧"});
    if (i % 2 == 1) {
      top = name + "∨";
    } else if (i == 10 || i == 20) {
      const std::string s = "开关" + std::to_string(i);
      c.parts.push_back({s, model::TYPE_SWITCH, 0, i == 10 ? model::SWITCH_CLOSED : model::SWITCH_OPEN});
      c.wires.push_back({name + "∨", s + "∧"});
      c.wires.push_back({s + "∨", "电源1∨"});
    } else {
      c.wires.push_back({name + "∨", "电源1∨"});
    }
  }
  c.wires.push_back({top, "电源1∨"});
  return c;
}

// A balanced series-parallel tree, halves alternately in series and in parallel.
std::pair<std::string, std::string> tree(CircuitPlan& c, int parts, int level, int& count) {
  if (parts == 1) {
    ++count;
    const bool lamp = count % 3 == 0;
    const std::string name = (lamp ? "电灯" : "电阻") + std::to_string(count);
    c.parts.push_back({name, lamp ? model::TYPE_LAMP : model::TYPE_RESISTOR, 10.0 + count % 9});
    return {name + "∧", name + "∨"};
  }
  const auto a = tree(c, parts / 2, level + 1, count);
  const auto b = tree(c, parts - parts / 2, level + 1, count);
  if (level % 2 == 0) {
    c.wires.push_back({a.second, b.first});
    return {a.first, b.second};
  }
  c.wires.push_back({a.first, b.first});
  c.wires.push_back({a.second, b.second});
  return a;
}

CircuitPlan mixed_tree(int parts) {
  CircuitPlan c;
  c.parts.push_back({"电源1", model::TYPE_SOURCE, 0.5});
  int count = 0;
  const auto [start, end] = tree(c, parts, 0, count);
  c.wires.push_back({"电源1∧", start});
  c.wires.push_back({end, "电源1∨"});
  return c;
}

// The same circuit with its components and wires in a random order and each
// wire's ends swapped by chance.
CircuitPlan shuffled(CircuitPlan c, unsigned seed) {
  std::mt19937 random(seed);
  std::shuffle(c.parts.begin(), c.parts.end(), random);
  std::shuffle(c.wires.begin(), c.wires.end(), random);
  for (auto& [a, b] : c.wires)
    if (random() % 2) std::swap(a, b);
  return c;
}

Experiment build(const CircuitPlan& c) {
  Experiment e;
  for (const PlannedPart& p : c.parts) {
    if (p.type == model::TYPE_SOURCE) {
      add_source(e, 6.0, p.ohms);
      continue;
    }
    add_part(e, p.name, p.type, p.ohms, p.state).rated_voltage = p.rated_voltage;
  }
  for (const auto& [a, b] : c.wires) add_wire(e, a, b);
  return e;
}

// What a run leaves: its outcome and status, each component's shown state and
// readings, and the results by name.
struct RunResult {
  AnalysisOutcome outcome;
  std::string status;
  std::map<std::string, model::ComponentRecord> components;
  std::map<std::string, PartResult> results;
};

RunResult analyse(const CircuitPlan& c) {
  Experiment e = build(c);
  RecordingServices services;
  RunResult run;
  const AnalysisReport report = analyse_circuit_with_report(e, services);
  run.outcome = report.outcome;
  run.status = e.message_text;
  for (const model::ComponentRecord& component : e.component_list) run.components[component.name] = component;
  for (const PartResult& r : report.part_results) EXPECT_TRUE(run.results.emplace(r.name, r).second) << r.name;
  return run;
}

void expect_same_results(const RunResult& a, const RunResult& b, const std::string& label) {
  EXPECT_EQ(a.outcome, b.outcome) << label;
  EXPECT_EQ(a.status, b.status) << label;
  // Sums taken in another order may differ in their last bits.
  auto near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x)); };
  for (const auto& [name, c] : a.components) {
    const auto other = b.components.find(name);
    ASSERT_NE(other, b.components.end()) << label << " " << name;
    EXPECT_EQ(c.state, other->second.state) << label << " " << name;
    EXPECT_EQ(c.in_circuit, other->second.in_circuit) << label << " " << name;
  }
  ASSERT_EQ(a.results.size(), b.results.size()) << label;
  for (const auto& [name, r] : a.results) {
    const auto other = b.results.find(name);
    ASSERT_NE(other, b.results.end()) << label << " " << name;
    EXPECT_TRUE(near(r.potential_start, other->second.potential_start)) << label << " " << name;
    EXPECT_TRUE(near(r.potential_end, other->second.potential_end)) << label << " " << name;
    EXPECT_TRUE(near(r.current, other->second.current)) << label << " " << name;
  }
}

TEST(Analyse, TheOrderOfComponentsAndWiresDoesNotChangeTheResults) {
  const std::pair<const char*, CircuitPlan> shapes[] = {
      {"ladder", mixed_ladder(60)}, {"tree", mixed_tree(64)}, {"small tree", mixed_tree(5)}};
  for (const auto& [shape, plan] : shapes) {
    const RunResult ordered = analyse(plan);
    EXPECT_EQ(ordered.outcome, AnalysisOutcome::Solved) << shape;
    for (unsigned seed = 1; seed <= 4; ++seed)
      expect_same_results(ordered, analyse(shuffled(plan, seed)), std::string(shape) + " seed " + std::to_string(seed));
  }
  // The ladder burns its low-rated lamps and takes out the open switch's rung.
  const RunResult ladder = analyse(mixed_ladder(60));
  EXPECT_EQ(ladder.components.at("电灯3").state, model::LAMP_BURNT_OUT);
  EXPECT_NE(ladder.components.at("电灯6").state, model::LAMP_BURNT_OUT);
  EXPECT_EQ(ladder.results.count("电阻20"), 0u);
}

// The analysis keeps its working lists on the thread from run to run: a run
// after a larger or a different circuit gives exactly what the first gave.
TEST(Analyse, ARunCarriesNothingFromTheRunsBefore) {
  const CircuitPlan small = shuffled(mixed_tree(12), 7);
  const CircuitPlan large = mixed_ladder(300);
  const RunResult first = analyse(small);
  analyse(large);
  analyse(shuffled(mixed_tree(200), 3));
  const RunResult again = analyse(small);
  EXPECT_EQ(first.outcome, again.outcome);
  EXPECT_EQ(first.status, again.status);
  ASSERT_EQ(first.results.size(), again.results.size());
  for (const auto& [name, r] : first.results) EXPECT_EQ(r, again.results.at(name)) << name;
}

}  // namespace
}  // namespace brelvane::analysis
