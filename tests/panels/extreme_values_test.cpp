// Values at the edges of what the parameter dialog takes, typed into every field
// of a pupil's loop through the dialog's own checks and commit: the loop stays
// solved, every reading is a number, every needle lies on its dial, and the file
// the program writes opens again unchanged and undamaged.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysis/analyse.h"
#include "core/numbers.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"
#include "model/experiment_file.h"
#include "model/file_commands.h"
#include "panels/parameter_commit.h"
#include "panels/settings_contents.h"
#include "settings_fake_panel.h"
#include "support/circuit_generator.h"
#include "support/recording_canvas.h"
#include "support/recording_services.h"
#include "view/experiment_view.h"
#include "view/meter_readings.h"
#include "view/picture_set.h"

namespace brelvane {
namespace {

namespace fs = std::filesystem;
using model::ComponentRecord;
using model::Experiment;

// The smallest value above 1e-7 that a file keeps, and the largest of all.
const std::string SMALLEST = "1.000000000001e-7";
const std::string LARGEST = "1e15";

// The analysis and the view as the program runs them, on recording canvases.
struct LabServices : testing::RecordingServices {
  Experiment* experiment = nullptr;
  test::RecordingCanvas wires{561, 456}, components{561, 456}, display{561, 456};
  view::Layers layers{wires, components, display};
  view::PictureSet pictures;
  analysis::AnalysisReport report;

  void analyse_circuit() override {
    RecordingServices::analyse_circuit();
    report = analysis::analyse_circuit_with_report(*experiment, *this);
  }
  void redraw_experiment(int compose) override {
    RecordingServices::redraw_experiment(compose);
    components.forget();
    view::redraw_experiment(*experiment, *this, layers, pictures, compose);
  }
};

// One field of the settings panel: the component (one-based) and the dialog's mode.
struct Field {
  std::int32_t index;
  std::string_view mode;
  const char* what;
};

// A regulated supply driving, in series, a single-range ammeter, a dual-range
// ammeter, a galvanometer, a lamp, a resistor and a motor; a single-range
// voltmeter across the lamp and a dual-range one across the resistor. Each part
// at a place of its own, so that every needle can be told apart.
Experiment pupils_loop() {
  struct Part {
    std::string_view type;
    const char* name;
  };
  const Part parts[] = {{model::TYPE_SOURCE, "电源1"},         {model::TYPE_AMMETER, "理想电流表1"},
                        {model::TYPE_DUAL_AMMETER, "理想电流表2"}, {model::TYPE_GALVANOMETER, "理想电流计1"},
                        {model::TYPE_LAMP, "电灯1"},           {model::TYPE_RESISTOR, "电阻1"},
                        {model::TYPE_MOTOR, "电动机1"},         {model::TYPE_VOLTMETER, "理想电压表1"},
                        {model::TYPE_DUAL_VOLTMETER, "理想电压表2"}};
  Experiment e;
  e.lamp_damage_mode = model::LAMP_DAMAGE_KEEPS_CONDUCTING;  // the loop stays closed however hard it is driven
  int x = 0;
  for (const Part& p : parts) {
    ComponentRecord c = model::make_component(p.type, x, 0);
    c.name = p.name;
    model::add_component(e, std::move(c));
    x += 200;
  }
  auto wire = [&](std::string from, std::string to) {
    e.wire_list.push_back({std::move(from), std::move(to), {{1, 1}, {2, 2}}, 0});
  };
  wire("电源1∧", "理想电流表1∧");
  wire("理想电流表1∨", "理想电流表2∧");
  wire("理想电流表2∨", "理想电流计1∧");
  wire("理想电流计1∨", "电灯1∧");
  wire("电灯1∨", "电阻1∧");
  wire("电阻1∨", "电动机1∧");
  wire("电动机1∨", "电源1∨");
  wire("理想电压表1∧", "电灯1∧");
  wire("理想电压表1∨", "电灯1∨");
  wire("理想电压表2∧", "电阻1∧");
  wire("理想电压表2∨", "电阻1∨");
  return e;
}

const Field FIELDS[] = {
    {1, panels::MODE_SOURCE_VOLTAGE, "supply voltage"},
    {1, panels::MODE_SOURCE_RESISTANCE, "supply internal resistance"},
    {2, panels::MODE_AMMETER_RESISTANCE, "ammeter resistance"},
    {2, panels::MODE_RATED_CURRENT, "ammeter range"},
    {3, panels::MODE_AMMETER_RESISTANCE, "dual ammeter resistance"},
    {4, panels::MODE_GALVANOMETER_RESISTANCE, "galvanometer resistance"},
    {4, panels::MODE_RATED_CURRENT, "galvanometer range"},
    {5, panels::MODE_RESISTANCE, "lamp resistance"},
    {5, panels::MODE_RATED_VOLTAGE, "lamp rating"},
    {6, panels::MODE_RESISTANCE, "resistor"},
    {7, panels::MODE_RATED_VOLTAGE, "motor rated voltage"},
    {7, panels::MODE_RATED_POWER, "motor rated power"},
    {8, panels::MODE_VOLTMETER_RESISTANCE, "voltmeter resistance"},
    {8, panels::MODE_RATED_VOLTAGE, "voltmeter range"},
    {9, panels::MODE_VOLTMETER_RESISTANCE, "dual voltmeter resistance"},
};

struct Bench {
  Experiment e;
  testing::FakePanel panel;
  LabServices services;
  std::string log;  // what was typed where, for the failure messages

  // The experiment as built, analysed (an empty one waits for a file).
  explicit Bench(Experiment experiment = pupils_loop()) : e(std::move(experiment)) {
    services.experiment = &e;
    if (!e.component_list.empty()) services.analyse_circuit();
  }

  // Types the text into the field as a pupil would: the dialog's checks, then
  // its commit. A refusal is right only for a motor whose resistance, derived
  // from the two ratings, would leave the range.
  void type(const Field& field, const std::string& text) {
    panels::show_component_settings(e, panel, field.index);
    ComponentRecord& c = e.component_list[static_cast<std::size_t>(field.index - 1)];
    const ComponentRecord before = c;
    const panels::EntryCheck check =
        panels::check_entry_for(&c, field.mode, text, panel.text(panels::PanelBox::Name));
    log += std::string(field.what) + " " + text + (check.outcome == panels::EntryOutcome::Refused ? " refused; " : "; ");
    if (check.outcome == panels::EntryOutcome::Refused) {
      EXPECT_EQ(c.type_key, model::TYPE_MOTOR) << log;
      EXPECT_EQ(panels::check_parameter_entry(field.mode, text, "").outcome, panels::EntryOutcome::Value) << log;
      EXPECT_EQ(check.message, panels::INCORRECT_INPUT);
      EXPECT_TRUE(c == before);
      return;
    }
    panels::commit_parameter_value(e, panel, services, field.mode, check.outcome, check.number, text);
  }
};

bool finite(double v) { return std::isfinite(v); }

// What any circuit shows after its analysis: numbers in every result, reading
// and text, and each needle drawn on its dial.
void expect_numbers_and_needles(Experiment& e, LabServices& services) {
  services.redraw_experiment(1);
  EXPECT_EQ(e.message_text.find("nan"), std::string::npos) << e.message_text;
  EXPECT_EQ(e.message_text.find("inf"), std::string::npos) << e.message_text;
  for (const analysis::PartResult& r : services.report.part_results)
    EXPECT_TRUE(finite(r.potential_start) && finite(r.potential_end) && finite(r.current)) << r.name;
  for (const ComponentRecord& c : e.component_list) {
    EXPECT_TRUE(finite(c.current_reading) && finite(c.voltage_reading) && finite(c.resistance_reading)) << c.name;
    if (!model::is_meter_type(c.type_key)) continue;
    // The needle: one red stroke inside the meter's picture, a row of the table.
    int needles = 0;
    bool on_dial = false;
    for (const test::RecordedLine& line : services.components.recording().lines) {
      if (line.pen_width != 2 || line.x1 < c.x || line.x1 >= c.x + 177 || line.y1 < c.y || line.y1 >= c.y + 165)
        continue;
      ++needles;
      for (const view::NeedleRow& row : view::needle_table)
        on_dial |= line.x1 == c.x + row.x1 && line.y1 == c.y + row.y1 && line.x2 == c.x + row.x2 &&
                   line.y2 == c.y + row.y2;
    }
    EXPECT_EQ(needles, 1) << c.name;
    EXPECT_TRUE(on_dial) << c.name;
  }
}

// What the pupil sees after the last commit: the loop solved with every part in
// it, and numbers and needles as in any circuit.
void expect_sound_view(Experiment& e, LabServices& services, const std::string& log) {
  SCOPED_TRACE(log);
  expect_numbers_and_needles(e, services);
  EXPECT_EQ(services.report.outcome, analysis::AnalysisOutcome::Solved);
  EXPECT_NE(e.message_text.find("电路畅通"), std::string::npos) << e.message_text;
  for (const ComponentRecord& c : e.component_list) EXPECT_EQ(c.in_circuit, 1) << c.name;
}

// Saves with 保存实验, opens the file with 打开实验: nothing is reported, and
// every value comes back as the file keeps it. `pupils_loop`: what opens is the
// pupil's loop, to be seen solved again.
void expect_file_keeps_values(const Experiment& e, const std::string& file, const std::string& log,
                              bool pupils_loop = true) {
  SCOPED_TRACE(log);
  Experiment saved = e;
  testing::RecordingServices save_services;
  save_services.file_answers = {file};
  ASSERT_EQ(model::save_experiment_file(saved, save_services), model::SAVE_DONE);

  Experiment empty;
  empty.lamp_damage_mode = e.lamp_damage_mode;
  Bench opened(std::move(empty));
  opened.services.file_answers = {file};
  model::open_experiment_file(opened.e, opened.services);
  for (const std::string& call : opened.services.calls) EXPECT_FALSE(call.starts_with("message")) << call;
  ASSERT_EQ(opened.e.component_list.size(), e.component_list.size());
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    const ComponentRecord &was = e.component_list[i], &now = opened.e.component_list[i];
    EXPECT_EQ(now.name, was.name);
    for (auto field : {&ComponentRecord::voltage, &ComponentRecord::resistance, &ComponentRecord::rated_current,
                       &ComponentRecord::rated_voltage, &ComponentRecord::rated_power})
      EXPECT_EQ(now.*field, core::as_saved(was.*field)) << now.name;
  }
  if (pupils_loop) {
    expect_sound_view(opened.e, opened.services, log + " reopened");
  } else {
    SCOPED_TRACE(log + " reopened");
    expect_numbers_and_needles(opened.e, opened.services);
  }
}

class ExtremeValues : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("brelvane-extremes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string file() const { return (folder_ / "lab.aie").string(); }

  void check(Bench& bench) {
    expect_sound_view(bench.e, bench.services, bench.log);
    expect_file_keeps_values(bench.e, file(), bench.log);
  }

  fs::path folder_;
};

TEST_F(ExtremeValues, EachFieldAloneAndInPairsAtItsEdges) {
  const std::string edges[] = {SMALLEST, LARGEST};
  for (const Field& field : FIELDS)
    for (const std::string& edge : edges) {
      Bench bench;
      bench.type(field, edge);
      check(bench);
    }
  for (std::size_t a = 0; a < std::size(FIELDS); ++a)
    for (std::size_t b = a + 1; b < std::size(FIELDS); ++b)
      for (const std::string& first : edges)
        for (const std::string& second : edges) {
          Bench bench;
          bench.type(FIELDS[a], first);
          bench.type(FIELDS[b], second);
          check(bench);
        }
}

// Every field at once, each at an edge or anywhere between, written with up to
// fifteen digits as a pupil might type them.
TEST_F(ExtremeValues, SeededRandomCombinations) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    std::mt19937 dice(seed);
    Bench bench;
    bench.log = "seed " + std::to_string(seed) + ": ";
    for (const Field& field : FIELDS) {
      std::string text;
      switch (std::uniform_int_distribution<int>(0, 3)(dice)) {
        case 0: text = SMALLEST; break;
        case 1: text = LARGEST; break;
        default: {
          const double exponent = std::uniform_real_distribution<double>(-6.69, 14.99)(dice);
          char buffer[40];
          const int digits = std::uniform_int_distribution<int>(1, 15)(dice);
          const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::pow(10.0, exponent),
                                             std::chars_format::general, digits);
          text.assign(buffer, written.ptr);
        }
      }
      bench.type(field, text);
    }
    check(bench);
  }
}

// Random circuits of every component type, bridges among them, whose every
// value lies at an edge of the range or anywhere between, as a file may hold
// them: whatever the analysis makes of them is a number on a dial.
TEST_F(ExtremeValues, RandomCircuitsWithEveryValueAtTheEdges) {
  for (std::uint32_t seed = 1; seed <= 120; ++seed) {
    std::mt19937 dice(seed);
    auto value = [&] {
      switch (std::uniform_int_distribution<int>(0, 2)(dice)) {
        case 0: return core::read_number(SMALLEST);
        case 1: return core::read_number(LARGEST);
        default: return core::as_saved(std::pow(10.0, std::uniform_real_distribution<double>(-6.99, 15.0)(dice)));
      }
    };
    Experiment circuit = seed % 2 ? testing::make_lab_circuit(seed, 8 + static_cast<int>(seed % 17))
                                  : testing::make_random_circuit(seed).experiment;
    circuit.lamp_damage_mode = static_cast<int>(seed / 2 % 2);
    int x = 0;
    for (ComponentRecord& c : circuit.component_list) {
      // Apart, so that every needle can be told from the others.
      c.x = x;
      c.y = 0;
      x += 200;
      const std::string_view type = c.type_key;
      if (type == model::TYPE_SOURCE) {
        if (c.state == model::SOURCE_ADJUSTABLE_SUPPLY) c.voltage = value();
        c.resistance = std::uniform_int_distribution<int>(0, 1)(dice) ? value() : 0.0;
      } else if (type == model::TYPE_LAMP || type == model::TYPE_MOTOR) {
        c.resistance = value();
        c.rated_voltage = value();
        if (type == model::TYPE_MOTOR) c.rated_power = value();
      } else if (type == model::TYPE_RESISTOR || type == model::TYPE_RHEOSTAT) {
        c.resistance = value();
      } else if (model::is_meter_type(type)) {
        if (!model::is_ideal_meter(c)) c.resistance = value();
        if (type == model::TYPE_AMMETER || type == model::TYPE_GALVANOMETER) c.rated_current = value();
        if (type == model::TYPE_VOLTMETER) c.rated_voltage = value();
      }
    }
    // Named as the program names its parts (the generator gives some meters a
    // hand-made file's names), as opening the circuit from a file does.
    model::parse_experiment_text(circuit, model::serialize_experiment(circuit));
    const std::string log = "seed " + std::to_string(seed);
    SCOPED_TRACE(log);
    Bench bench(std::move(circuit));
    expect_numbers_and_needles(bench.e, bench.services);
    expect_file_keeps_values(bench.e, file(), log, false);
  }
}

}  // namespace
}  // namespace brelvane
