// Hand-made files name their parts as they like; the program reads every part
// under a name of its own form, so that nothing that relies on that form can
// crash, lose a part or read wrong. Each file is read beside its twin, the same
// circuit under the names the rule gives, and must read, solve and draw as the
// twin does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "diagram/circuit_diagram.h"
#include "diagram/page_check.h"
#include "model/component_states.h"
#include "model/components.h"
#include "model/consistency.h"
#include "model/experiment_file.h"
#include "model/file_commands.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"

namespace brelvane::model {
namespace {

using testing::add_part;
using testing::add_source;
using testing::add_wire;
using Names = std::vector<std::string>;

// A circuit built under the given names, its parts in the order of the names.
using Build = std::function<Experiment(const Names&)>;

// One part of a series loop: its type and the ohms passed to add_part.
struct Part {
  std::string_view type;
  double ohms;
};

// A 6 V supply (of `internal` ohms) and the parts in one loop.
Build series(std::vector<Part> parts, double internal = 0.0) {
  // The lambda captures the parts and the internal resistance by value, so the Build it returns
  // outlives this call; it reads n[i] for each part, so it needs at least as many names as parts.
  return [parts, internal](const Names& n) {
    Experiment e;
    add_source(e, 6, internal);
    // The loop chains the parts: the supply's ∧ pole goes to the first part's ∧ end, each ∨ end
    // goes to the next part's ∧, and the last ∨ returns to the supply's ∨ pole. With two parts
    // that makes three wires.
    std::string from = "电源1∧";
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Every part gets a 6 V rating whatever its type, so a lamp in the loop is rated for the
      // supply's voltage.
      add_part(e, n[i], parts[i].type, parts[i].ohms).rated_voltage = 6;
      add_wire(e, from, n[i] + "∧");
      from = n[i] + "∨";
    }
    add_wire(e, from, "电源1∨");
    return e;
  };
}

// A 10 ohm, 6 V lamp n[0] on the supply; an open switch n[1] from the supply's
// positive pole to a resistor n[2] whose other end leads nowhere.
Experiment lamp_and_dangling_resistor(const Names& n) {
  Experiment e;
  add_source(e, 6, 0);
  add_part(e, n[0], TYPE_LAMP, 10).rated_voltage = 6;
  add_part(e, n[1], TYPE_SWITCH, 0, SWITCH_OPEN);
  add_part(e, n[2], TYPE_RESISTOR, 5);
  add_wire(e, "电源1∧", n[0] + "∧");
  add_wire(e, n[0] + "∨", "电源1∨");
  // The switch branch is the one that carries renamed parts in the rows; the resistor's ∨ end gets
  // no wire.
  add_wire(e, "电源1∧", n[1] + "∧");
  add_wire(e, n[1] + "∨", n[2] + "∧");
  return e;
}

// Looks the part up by name and reads the given field through a member pointer. A name that finds
// no part gives NaN, so the EXPECT_NEAR or EXPECT_DOUBLE_EQ that uses it fails instead of
// dereferencing null.
double reading_of(const Experiment& e, std::string_view name, double ComponentRecord::*field) {
  const ComponentRecord* c = e.component(e.find_component(name));
  return c ? c->*field : NAN;
}

// names and twins are matched by position: the test asserts they have the same size and counts
// each position where they differ as one renamed record.
struct Row {
  std::string what;
  Names names, twins;  // as the file gives them, and as the rule gives them
  Build build;
  // What the twin's circuit shows once solved; both must show it.
  std::function<void(const Experiment&, analysis::AnalysisOutcome)> expect = nullptr;
};

// Builds the table afresh on each call; both tests read it, and the second picks rows by the start
// of their description.
std::vector<Row> rows() {
  using analysis::AnalysisOutcome;
  // Passed as a meter's ohms, so 0 gives a meter with no internal resistance.
  const double IDEAL = 0;  // a meter's internal resistance
  return {
      {"composites' names: two resistors and a lamp across the supply",
       {"拟组件1", "电阻1", "拟组件2"},
       {"电阻2", "电阻1", "电灯1"},
       [](const Names& n) {
         Experiment e;
         add_source(e, 6, 0);
         add_part(e, n[0], TYPE_RESISTOR, 10);
         add_part(e, n[1], TYPE_RESISTOR, 20);
         add_part(e, n[2], TYPE_LAMP, 10).rated_voltage = 6;
         // Every part is wired straight across the supply, so the wires carry the file's names as
         // well as the parts do.
         for (const std::string& part : n) {
           add_wire(e, "电源1∧", part + "∧");
           add_wire(e, part + "∨", "电源1∨");
         }
         return e;
       },
       [](const Experiment& e, AnalysisOutcome outcome) {
         EXPECT_EQ(outcome, AnalysisOutcome::Solved);
         EXPECT_EQ(e.component(e.find_component("电灯1"))->state, 3);
       }},
      {"a dangling resistor under the source's name", {"电灯1", "开关1", "电源10"}, {"电灯1", "开关1", "电阻1"},
       lamp_and_dangling_resistor,
       [](const Experiment& e, AnalysisOutcome outcome) {
         EXPECT_EQ(outcome, AnalysisOutcome::Solved);
         EXPECT_EQ(e.component(e.find_component("电灯1"))->state, 3);
       }},
      {"a dangling resistor under the source's name and more", {"电灯1", "开关1", "电源1x"},
       {"电灯1", "开关1", "电阻1"}, lamp_and_dangling_resistor},
      {"an ideal voltmeter across a lamp through a resistor under the source's name",
       {"电灯1", "电源10", "理想电压表1"},
       {"电灯1", "电阻1", "理想电压表1"},
       [](const Names& n) {
         Experiment e;
         add_source(e, 6, 0);
         add_part(e, n[0], TYPE_LAMP, 10).rated_voltage = 6;
         add_part(e, n[1], TYPE_RESISTOR, 5);
         add_part(e, n[2], TYPE_VOLTMETER, 0).rated_voltage = 10;
         add_wire(e, "电源1∧", n[0] + "∧");
         add_wire(e, n[0] + "∨", "电源1∨");
         add_wire(e, n[0] + "∧", n[1] + "∧");
         add_wire(e, n[1] + "∨", n[2] + "∧");
         add_wire(e, n[2] + "∨", n[0] + "∨");
         return e;
       },
       [](const Experiment& e, AnalysisOutcome outcome) {
         EXPECT_EQ(outcome, AnalysisOutcome::Solved);
         EXPECT_EQ(e.component(e.find_component("电灯1"))->state, 3);
         // The resistor and voltmeter branch lies across the lamp, which sits directly on the 6 V
         // supply of 0 internal ohms, so the meter must read 6.
         EXPECT_DOUBLE_EQ(reading_of(e, "理想电压表1", &ComponentRecord::voltage_reading), 6.0);
       }},
      {"the ohmmeter on 10 ohms, a resistor under the multimeter's name hanging from it",
       {"电阻1", "开关1", "多用表2"},
       {"电阻1", "开关1", "电阻2"},
       [](const Names& n) {
         Experiment e;
         // The leads are pushed as raw wire records with empty point lists rather than through
         // add_wire.
         testing::make_ohmmeter_alone(e, MULTIMETER_OHMS_LAST);
         add_part(e, n[0], TYPE_RESISTOR, 10);
         add_part(e, n[1], TYPE_SWITCH, 0, SWITCH_OPEN);
         add_part(e, n[2], TYPE_RESISTOR, 5);
         e.wire_list.push_back({std::string(RED_LEAD), n[0] + "∧", {}, 0});
         e.wire_list.push_back({std::string(BLACK_LEAD), n[0] + "∨", {}, 0});
         add_wire(e, n[0] + "∧", n[1] + "∧");
         add_wire(e, n[1] + "∨", n[2] + "∧");
         return e;
       },
       [](const Experiment& e, AnalysisOutcome) {
         // The resistor named after the multimeter hangs beyond an open switch and adds nothing,
         // so only n[0]'s 10 ohms lies between the leads.
         EXPECT_NEAR(reading_of(e, std::string(MULTIMETER_NAME), &ComponentRecord::resistance_reading), 10.0, 1e-9);
       }},
      {"an ammeter of 5 ohms named as ideal", {"理想电流表1", "电阻1"}, {"电流表1", "电阻1"},
       series({{TYPE_AMMETER, 5}, {TYPE_RESISTOR, 1}}),
       [](const Experiment& e, AnalysisOutcome) {
         // 6 V over the ammeter's 5 ohms plus the resistor's 1 ohm is 6 ohms, so 1 A: the renamed
         // meter keeps its 5 ohms rather than becoming ideal.
         EXPECT_NEAR(reading_of(e, "电流表1", &ComponentRecord::current_reading), 1.0, 1e-12);
       }},
      {"a voltmeter of 10 ohms named as ideal", {"电阻1", "电阻2", "理想电压表1"}, {"电阻1", "电阻2", "电压表1"},
       [](const Names& n) {
         // Worked through: the voltmeter's 10 ohms in parallel with n[1]'s 10 gives 5; with n[0]'s
         // 10 and the 1 ohm source the loop is 16 ohms, so 6/16 = 0.375 A and 0.375 × 5 = 1.875 V
         // on the meter.
         Experiment e = series({{TYPE_RESISTOR, 10}, {TYPE_RESISTOR, 10}}, 1.0)(n);
         add_part(e, n[2], TYPE_VOLTMETER, 10).rated_voltage = 10;
         add_wire(e, n[2] + "∧", n[1] + "∧");
         add_wire(e, n[2] + "∨", n[1] + "∨");
         return e;
       },
       [](const Experiment& e, AnalysisOutcome) {
         EXPECT_NEAR(reading_of(e, "电压表1", &ComponentRecord::voltage_reading), 1.875, 1e-12);
       }},
      {"resistors under the source's and the multimeter's names, neither there", {"多用表2", "电源10"},
       {"电阻1", "电阻2"},
       [](const Names& n) {
         // Neither a source nor a multimeter is placed, so the names 多用表2 and 电源10 are held by
         // plain resistors.
         Experiment e;
         add_part(e, n[0], TYPE_RESISTOR, 10);
         add_part(e, n[1], TYPE_RESISTOR, 10);
         add_wire(e, n[0] + "∨", n[1] + "∧");
         return e;
       }},
      {"a rheostat and a double-throw switch whose names hold 左 and 右", {"左1", "甲右2", "电灯1", "电灯2"},
       {"变阻器1", "双掷开关1", "电灯1", "电灯2"},
       [](const Names& n) {
         Experiment e;
         add_source(e, 6, 0);
         add_part(e, n[0], TYPE_RHEOSTAT, 20, 50);
         add_part(e, n[1], TYPE_DOUBLE_THROW, 0, DOUBLE_THROW_RIGHT_CLOSED);
         add_part(e, n[2], TYPE_LAMP, 10).rated_voltage = 6;
         add_part(e, n[3], TYPE_LAMP, 10).rated_voltage = 6;
         // Terminal labels append 左 or 右 and a pole mark to the name, so names that already hold 左
         // or 右 put those characters both inside the name and in the label.
         add_wire(e, "电源1∧", n[0] + "左∧");
         add_wire(e, n[0] + "右∧", n[1] + "左∨");
         add_wire(e, n[1] + "左∧", n[2] + "∧");
         add_wire(e, n[1] + "右∨", n[3] + "∧");
         add_wire(e, n[2] + "∨", "电源1∨");
         add_wire(e, n[3] + "∨", "电源1∨");
         return e;
       },
       [](const Experiment& e, AnalysisOutcome outcome) {
         EXPECT_EQ(outcome, AnalysisOutcome::Solved);
         // All six wires must survive, so no end was taken for another part's.
         EXPECT_EQ(e.wire_list.size(), 6u);
       }},
      {"two ammeters of no internal resistance, one named as ideal", {"理想电流表2", "电流表2", "电阻1"},
       {"理想电流表2", "理想电流表3", "电阻1"}, series({{TYPE_AMMETER, IDEAL}, {TYPE_AMMETER, IDEAL}, {TYPE_RESISTOR, 10}}),
       [](const Experiment& e, AnalysisOutcome) {
         // With both meters at 0 ohms the loop is the 10 ohm resistor alone: 6/10 = 0.6 A through
         // each.
         for (const char* meter : {"理想电流表2", "理想电流表3"})
           EXPECT_NEAR(reading_of(e, meter, &ComponentRecord::current_reading), 0.6, 1e-12) << meter;
       }},
      {"resistors under other types' names and a lamp of no number",
       {"电流表3", "电源10", "电灯9", "开关7", "甲"},
       {"电阻1", "电阻2", "电阻3", "电阻4", "电灯1"},
       series({{TYPE_RESISTOR, 1}, {TYPE_RESISTOR, 2}, {TYPE_RESISTOR, 3}, {TYPE_RESISTOR, 4}, {TYPE_LAMP, 10}})},
      {"two real ammeters, one with 理想 inside its name", {"电流表理想1", "电流表1", "电阻1"},
       {"电流表2", "电流表1", "电阻1"}, series({{TYPE_AMMETER, 0.5}, {TYPE_AMMETER, 0.5}, {TYPE_RESISTOR, 10}}),
       [](const Experiment& e, AnalysisOutcome) {
         // Each real ammeter keeps its 0.5 ohms: 6/(0.5 + 0.5 + 10) = 6/11 A.
         for (const char* meter : {"电流表1", "电流表2"})
           EXPECT_NEAR(reading_of(e, meter, &ComponentRecord::current_reading), 6.0 / 11, 1e-12) << meter;
       }},
      {"a leading zero, text after the number, a number past the limit, 理想 on a lamp",
       {"电阻01", "电灯1a", "电阻1000000001", "理想电灯1", "电阻1000000000"},
       {"电阻1", "电灯1", "电阻2", "电灯2", "电阻1000000000"},
       series({{TYPE_RESISTOR, 1}, {TYPE_LAMP, 10}, {TYPE_RESISTOR, 2}, {TYPE_LAMP, 10}, {TYPE_RESISTOR, 3}})},
      {"a dual-range ammeter under the galvanometer's word; a real and an ideal ammeter of one number",
       {"电流计1", "电流表1", "理想电流表1", "电流计2"},
       {"理想电流表2", "电流表1", "理想电流表3", "理想电流计2"},
       series({{TYPE_DUAL_AMMETER, IDEAL}, {TYPE_AMMETER, 5}, {TYPE_AMMETER, IDEAL}, {TYPE_GALVANOMETER, IDEAL}})},
  };
}

// Everything that the analysis writes on a part, and its state.
std::vector<std::string> shown(const Experiment& e) {
  std::vector<std::string> out;
  for (const ComponentRecord& c : e.component_list) {
    std::ostringstream line;
    // Seventeen significant digits print any two different doubles differently, so comparing the
    // lines compares the readings exactly.
    line.precision(17);
    line << c.name << " " << c.state << " " << c.in_circuit << " " << c.current_reading << " " << c.voltage_reading
         << " " << c.resistance_reading;
    out.push_back(line.str());
  }
  out.push_back(e.message_text);
  return out;
}

struct Opened {
  Experiment e;
  TextReading reading;
  analysis::AnalysisOutcome outcome{};
  diagram::DiagramPage page;
  std::vector<std::string> drawn;  // the page's drawing, call by call
};

Opened open_text(const std::string& text) {
  // Parses the text, analyses it with fresh services, then plans the page; only a page whose
  // result is 0 is drawn, so for a refused page drawn stays empty and only the result and refusal
  // message are compared.
  Opened o;
  o.reading = parse_experiment_text(o.e, text);
  model::Services services;
  o.outcome = analysis::analyse_circuit_with_report(o.e, services).outcome;
  o.page = diagram::plan_circuit_diagram(o.e);
  if (o.page.result == 0) {
    test::RecordingCanvas canvas(o.page.width, o.page.height);
    // Checks that the drawing joins what the experiment joins; any fault fails the test.
    const test::ConnectionResult joined = testing::check_page(o.e, o.page, canvas);
    EXPECT_TRUE(joined.faults.empty()) << ::testing::PrintToString(joined.faults);
    o.drawn = canvas.recording().log;
  }
  return o;
}

TEST(HandNamedFile, ReadsUnderTheProgramsNamesAsItsTwinReads) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(row.names.size(), row.twins.size());
    const Experiment written = row.build(row.names);
    // The hand-named experiment is serialized and parsed back, so its names go through the same
    // reader as a file's would.
    const Opened hand = open_text(serialize_experiment(written));
    const Opened twin = open_text(serialize_experiment(row.build(row.twins)));

    // After reading, the hand version must serialize to exactly the twin's text, so the renaming
    // reaches every part and wire end.
    EXPECT_EQ(serialize_experiment(hand.e), serialize_experiment(twin.e));
    std::int32_t renamed = 0;
    // Counts the positions where the names differ; in the composites row 拟组件1 and 拟组件2 differ and
    // 电阻1 does not, so 2 records must be reported changed.
    for (std::size_t i = 0; i < row.names.size(); ++i) renamed += row.names[i] != row.twins[i];
    EXPECT_EQ(hand.reading.records_changed, renamed);
    EXPECT_EQ(hand.reading.records_left_out, 0);
    EXPECT_EQ(hand.e.wire_list.size(), written.wire_list.size());
    EXPECT_FALSE(twin.reading.damaged());
    for (const Opened* o : {&hand, &twin}) {
      EXPECT_EQ(experiment_problems(o->e), std::vector<std::string>{});
      EXPECT_EQ(name_problems(o->e), std::vector<std::string>{});
    }
    // Equal counters mean names generated later follow on from the same numbers as in the twin.
    EXPECT_EQ(hand.e.type_counters, twin.e.type_counters);

    EXPECT_EQ(hand.outcome, twin.outcome);
    EXPECT_EQ(shown(hand.e), shown(twin.e));
    if (row.expect) row.expect(hand.e, hand.outcome);

    EXPECT_EQ(hand.page.result, twin.page.result);
    EXPECT_EQ(hand.page.refusal_message, twin.page.refusal_message);
    EXPECT_EQ(hand.drawn, twin.drawn);
  }
}

// The open command, with the real analysis, on hand-made files: the one whose
// resistor bears a composite's name opens, and where a resistor bore the
// source's or the multimeter's name, both can be placed afterwards.
TEST(HandNamedFile, OpensAndLeavesRoomForTheSourceAndTheMultimeter) {
  // Records the call as the base class does, then runs the real analysis on the experiment it
  // points at, which must be set before the open.
  struct AnalysingServices : testing::RecordingServices {
    Experiment* experiment = nullptr;
    void analyse_circuit() override {
      RecordingServices::analyse_circuit();
      analysis::analyse_circuit(*experiment, *this);
    }
  };
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("brelvane-hand-named-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "lab.aie").string();
  auto open = [&](const Row& row) {
    // Each open overwrites the same file with the row's circuit under its hand-made names, encoded
    // as a saved file would be.
    std::ofstream(file, std::ios::binary) << *encode_experiment_file(serialize_experiment(row.build(row.names)));
    Experiment e;
    AnalysingServices services;
    services.experiment = &e;
    services.file_answers = {file};
    open_experiment_file(e, services);
    // The open must analyse exactly once, after reading.
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "analyse"), 1);
    return e;
  };
  const std::vector<Row> table = rows();
  // Takes the first row whose description starts with the text; "resistors under the source's"
  // matches only the row with neither source nor multimeter, since the dangling-resistor rows
  // begin with "a".
  auto row = [&](std::string_view what) {
    return *std::find_if(table.begin(), table.end(), [&](const Row& r) { return r.what.starts_with(what); });
  };

  const Experiment composites = open(row("composites"));
  // The source plus the row's three parts.
  EXPECT_EQ(composites.component_list.size(), 4u);
  EXPECT_EQ(composites.component(composites.find_component("电灯1"))->state, 3);

  // This circuit's resistors were named 多用表2 and 电源10 in the file, and neither a source nor a
  // multimeter is present.
  Experiment e = open(row("resistors under the source's"));
  for (const std::string_view type : {TYPE_SOURCE, TYPE_MULTIMETER}) {
    // If the reader had left a resistor under the source's or multimeter's name, no name for that
    // type might be offered and this assertion would stop the test.
    const std::optional<std::string> name = next_component_name(e, type);
    ASSERT_TRUE(name.has_value()) << type;
    ComponentRecord c = make_component(type, 0, 0);
    c.name = *name;
    add_component(e, std::move(c));
  }
  // Both placed parts must be found under their fixed names, with the multimeter index pointing at
  // the multimeter's record, and the experiment must show no problems afterwards.
  EXPECT_NE(e.find_component(SOURCE_NAME), 0);
  EXPECT_EQ(e.multimeter_index, e.find_component(MULTIMETER_NAME));
  EXPECT_EQ(experiment_problems(e), std::vector<std::string>{});
  EXPECT_EQ(name_problems(e), std::vector<std::string>{});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brelvane::model
