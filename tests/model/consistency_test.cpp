/*
 * Checks the model's consistency rules and the bookkeeping that component changes must keep. A
 * sound experiment from sound_experiment is damaged one field at a time, and experiment_problems
 * must name each break by a phrase in one of its messages. name_problems is checked the same way
 * for the names' form and the type counters. The removal test follows how indexes, the motor list,
 * the source's values and the multimeter index move as parts go. The last test reads a file whose
 * counter has reached COUNTER_LIMIT, places parts, and requires a save to read back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/component_states.h"
#include "model/components.h"
#include "model/consistency.h"
#include "model/experiment_file.h"
#include "model/part_names.h"
#include "support/recording_services.h"

namespace brelvane::model {
namespace {

// A sound experiment of every kind of record: a source, a lamp, a rheostat, a
// double-throw switch, a motor and the multimeter, wires, a test-lead contact
// and a free wire.
Experiment sound_experiment() {
  Experiment e;
  for (std::string_view type :
       {TYPE_SOURCE, TYPE_LAMP, TYPE_RHEOSTAT, TYPE_DOUBLE_THROW, TYPE_MOTOR, TYPE_MULTIMETER}) {
    ComponentRecord c = make_component(type, 10, 10);
    // Each type is named once here, so a name is expected and may be dereferenced; a second source
    // would get nullopt.
    c.name = *next_component_name(e, type);
    add_component(e, std::move(c));
  }
  e.wire_list.push_back({"电源1∧", "电灯1∧", {{0, 0}, {5, 5}}, 0});
  e.wire_list.push_back({"电灯1∨", "变阻器1左∧", {{0, 0}}, 0});
  e.wire_list.push_back({"变阻器1右∨", "双掷开关1右∨", {{0, 0}}, 0});
  // A test-lead contact may have no path points, while an ordinary wire without points is reported
  // ("a wire without a path").
  e.wire_list.push_back({std::string(RED_LEAD), "电动机1∨", {}, 0});
  // The empty end_terminal is the free wire's loose end; giving it a terminal is reported as
  // "without a loose end".
  e.free_wire_list.push_back({"电源1∨", "", {{0, 0}, {90, 90}}, 0});
  // Index 2 is the lamp: these indexes count from 1, while component_list counts from 0. The
  // multimeter, sixth placed, has index 6 below.
  e.selected_component_index = 2;
  return e;
}

TEST(Consistency, ASoundExperimentHasNoProblems) {
  // An empty experiment counts as sound too.
  EXPECT_TRUE(experiment_problems(Experiment{}).empty());
  const std::vector<std::string> problems = experiment_problems(sound_experiment());
  // gtest streams the message only on failure, so front() is read only when problems is not empty.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Consistency, CatchesEveryKindOfBrokenExperiment) {
  struct Case {
    const char* what;
    std::function<void(Experiment&)> damage;
  };
  // Each `what` is a fragment that must appear in some problem message. A NaN resistance and a
  // rated voltage of 2e15 are both expected under "beyond the largest taken", and HUGE_VAL is
  // expected under "not finite".
  const Case cases[] = {
      {"two components are named 电灯1", [](Experiment& e) { e.component_list[2].name = "电灯1"; }},
      {"unknown type", [](Experiment& e) { e.component_list[1].type_key = "灯泡"; }},
      {"beyond the largest taken", [](Experiment& e) { e.component_list[1].resistance = std::nan(""); }},
      {"beyond the largest taken", [](Experiment& e) { e.component_list[1].rated_voltage = 2e15; }},
      {"not finite", [](Experiment& e) { e.component_list[1].current_reading = HUGE_VAL; }},
      {"the state 6", [](Experiment& e) { e.component_list[1].state = LAMP_BURNT_OUT + 1; }},
      {"the state 21", [](Experiment& e) { e.multimeter()->state = MULTIMETER_SWITCH_POSITIONS + 1; }},
      {"a source is named", [](Experiment& e) { e.component_list[0].name = "电源2"; }},
      {"the source's counter", [](Experiment& e) { e.type_counter(COUNTER_SOURCE) = 0; }},
      {"the multimeter's counter", [](Experiment& e) { e.type_counter(COUNTER_MULTIMETER) = 0; }},
      {"source_emf", [](Experiment& e) { e.component_list[0].voltage = 4.5; }},
      {"source_internal_resistance", [](Experiment& e) { e.source_internal_resistance = 1.0; }},
      {"multimeter_index", [](Experiment& e) { e.multimeter_index = 1; }},
      {"motor_list", [](Experiment& e) { e.motor_list.clear(); }},
      {"selected_component_index", [](Experiment& e) { e.selected_component_index = 7; }},
      {"meter-face window", [](Experiment& e) {
         // The sound experiment holds no ammeter, so the window points at a meter that no
         // component holds.
         e.face_window_open = true;
         e.face_window_meter = "理想电流表1";
       }},
      {"a wire ends at '电灯2∧'", [](Experiment& e) { e.wire_list[0].end_terminal = "电灯2∧"; }},
      {"a wire ends at '变阻器1∧'", [](Experiment& e) { e.wire_list[1].end_terminal = "变阻器1∧"; }},
      {"a wire ends at '双掷开关1右∧'", [](Experiment& e) { e.wire_list[2].end_terminal = "双掷开关1右∧"; }},
      {"a wire without a path", [](Experiment& e) { e.wire_list[0].points.clear(); }},
      {"without a loose end", [](Experiment& e) { e.free_wire_list[0].end_terminal = "电灯1∨"; }},
      {"a free wire without a path", [](Experiment& e) { e.free_wire_list[0].points.clear(); }},
  };
  for (const Case& c : cases) {
    // A fresh experiment for each case keeps the damages from stacking.
    Experiment e = sound_experiment();
    c.damage(e);
    const std::vector<std::string> problems = experiment_problems(e);
    bool named = false;
    for (const std::string& p : problems) named = named || p.find(c.what) != std::string::npos;
    // On failure, this shows the first problem that was found instead, or says that none was.
    EXPECT_TRUE(named) << c.what << (problems.empty() ? " went unnoticed" : ", found instead: " + problems.front());
  }
}

// The names' one form, which the program's own experiments keep and the file
// reader gives: each break of it is named.
TEST(Consistency, NamesKeepTheProgramsForm) {
  // Adds a dual ammeter named by the program with 0 ohms, then a single ammeter under a chosen
  // name and resistance. The two share COUNTER_AMMETER, so the first one takes number 1.
  auto with_ammeter = [](std::string name, double ohms) {
    Experiment e = sound_experiment();
    ComponentRecord c = make_component(TYPE_DUAL_AMMETER, 10, 10);
    c.name = *next_component_name(e, TYPE_DUAL_AMMETER);
    c.resistance = 0;
    add_component(e, std::move(c));
    ComponentRecord other = make_component(TYPE_AMMETER, 10, 10);
    other.name = std::move(name);
    other.resistance = ohms;
    add_component(e, std::move(other));
    e.type_counter(COUNTER_AMMETER) = 2;  // as though it were placed second
    return e;
  };
  // Both baselines must give no problems: "电流表2" with 5 ohms keeps the form, because a meter with
  // resistance carries no "理想" mark.
  EXPECT_EQ(name_problems(sound_experiment()), std::vector<std::string>{});
  EXPECT_EQ(name_problems(with_ammeter("电流表2", 5)), std::vector<std::string>{});
  struct Case {
    const char* what;
    Experiment e;
  };
  // The lamp counter drops below the number that 电灯1 already holds.
  Experiment low_counter = sound_experiment();
  low_counter.type_counter(COUNTER_LAMP) = 0;
  const Case cases[] = {
      {"电流表2 is no name", with_ammeter("电流表2", 0)},
      {"理想电流表2 is no name", with_ammeter("理想电流表2", 5)},
      {"电流表02 is no name", with_ammeter("电流表02", 5)},
      {"电流计2 is no name", with_ammeter("电流计2", 5)},
      {"电流表1 has the number of another part", with_ammeter("电流表1", 5)},
      {"the counter of 电流表7", with_ammeter("电流表7", 5)},
      {"the counter of 电灯1", low_counter},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = name_problems(c.e);
    bool named = false;
    for (const std::string& p : problems) named = named || p.find(c.what) != std::string::npos;
    EXPECT_TRUE(named) << c.what << (problems.empty() ? " went unnoticed" : ", found instead: " + problems.front());
  }
}

TEST(Components, AddingAndRemovingKeepTheFollowersInStep) {
  testing::RecordingServices services;
  Experiment e = sound_experiment();
  EXPECT_EQ(next_component_name(e, TYPE_SOURCE), std::nullopt);  // one source only
  EXPECT_EQ(next_component_name(e, TYPE_LAMP), "电灯2");
  EXPECT_EQ(e.multimeter_index, 6);

  // The lamp goes with its wires; the indexes behind it move down.
  const ComponentRemoval lamp = remove_component(e, services, 2);
  EXPECT_TRUE(lamp.wires_removed);
  EXPECT_FALSE(lamp.free_wires_removed);
  EXPECT_EQ(e.multimeter_index, 5);
  EXPECT_EQ(e.selected_component_index, 0);
  EXPECT_TRUE(e.experiment_modified);

  // Removing the motor must also empty its entry in motor_list.
  remove_component(e, services, e.find_component("电动机1"));
  EXPECT_TRUE(e.motor_list.empty());
  // Removing the source clears source_emf, which the consistency check compares with the source's
  // voltage.
  remove_component(e, services, e.find_component(SOURCE_NAME));
  EXPECT_EQ(e.source_emf, 0.0);
  EXPECT_TRUE(remove_component(e, services, e.multimeter_index).multimeter);
  // After every removal, the wires left must still end at parts that exist.
  const std::vector<std::string> problems = experiment_problems(e);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(next_component_name(e, TYPE_MULTIMETER), "多用表1");  // may be placed again
}

// Once a counter has reached its end, a placed part takes the lowest number
// that no part of that counter holds, so its name keeps the program's form and
// a save reads back unchanged. The two ammeters share one counter, and so do
// the two voltmeters; the default meter stays ideal.
TEST(Components, NamesPastTheCountersEndTakeTheLowestFreeNumber) {
  struct Case {
    std::string_view type;
    std::vector<std::pair<std::string_view, std::string>> parts;  // type and name, read from a file
    std::vector<std::string> placed;                              // the names of the parts placed next
  };
  const std::string limit = std::to_string(COUNTER_LIMIT), below = std::to_string(COUNTER_LIMIT - 1);
  // Traces: with 电阻(LIMIT-1) read, the counter stands at LIMIT-1, so the next part is 电阻LIMIT and
  // then the lowest free numbers, 1 and 2. With 1, 2, 4 and LIMIT held, the placed parts take 3
  // and then 5. Numbers are per counter, so a resistor's 1 does not block 电动机1. 电流表1, 理想电流表2 and
  // 理想电流表LIMIT share one counter, so the next is 理想电流表3.
  const Case cases[] = {
      {TYPE_RESISTOR, {{TYPE_RESISTOR, "电阻" + below}}, {"电阻" + limit, "电阻1", "电阻2"}},
      {TYPE_RESISTOR, {{TYPE_RESISTOR, "电阻" + limit}}, {"电阻1", "电阻2"}},
      {TYPE_RESISTOR,
       {{TYPE_RESISTOR, "电阻2"}, {TYPE_RESISTOR, "电阻" + limit}, {TYPE_RESISTOR, "电阻1"}, {TYPE_RESISTOR, "电阻4"}},
       {"电阻3", "电阻5"}},
      {TYPE_MOTOR, {{TYPE_RESISTOR, "电阻1"}, {TYPE_MOTOR, "电动机" + limit}}, {"电动机1"}},
      {TYPE_DUAL_AMMETER,
       {{TYPE_AMMETER, "电流表1"}, {TYPE_DUAL_AMMETER, "理想电流表" + limit}, {TYPE_AMMETER, "理想电流表2"}},
       {"理想电流表3", "理想电流表4"}},
      {TYPE_DUAL_VOLTMETER, {{TYPE_VOLTMETER, "电压表" + limit}, {TYPE_DUAL_VOLTMETER, "电压表1"}}, {"理想电压表2"}},
      {TYPE_GALVANOMETER, {{TYPE_GALVANOMETER, "理想电流计" + limit}}, {"理想电流计1"}},
  };
  for (const Case& c : cases) {
    std::string text;
    {
      Experiment file;
      for (const auto& [type, name] : c.parts) {
        ComponentRecord part = make_component(type, 10, 10);
        part.name = name;
        // A meter named without "理想" needs a resistance, or the reader would rename it and count
        // the record as changed.
        if (is_meter_type(type) && !name.starts_with("理想")) part.resistance = 0.5;
        add_component(file, std::move(part));
      }
      text = serialize_experiment(file);
    }
    Experiment e;
    // ASSERT stops the case if the file itself was altered on reading, since the placements would
    // then test a different starting state.
    ASSERT_EQ(parse_experiment_text(e, text).records_changed, 0) << text;
    for (const std::string& expected : c.placed) {
      ComponentRecord part = make_component(c.type, 10, 10);
      part.name = *next_component_name(e, c.type);
      EXPECT_EQ(part.name, expected);
      add_component(e, std::move(part));
    }
    EXPECT_EQ(name_problems(e), std::vector<std::string>{}) << c.placed.front();
    Experiment reopened;
    const std::string saved = serialize_experiment(e);
    // The reopened save must need no change and must write the same text again, so the chosen
    // names survive a round trip.
    EXPECT_EQ(parse_experiment_text(reopened, saved).records_changed, 0) << c.placed.front();
    EXPECT_EQ(serialize_experiment(reopened), saved);
  }
}

}  // namespace
}  // namespace brelvane::model
