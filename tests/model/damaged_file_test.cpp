// Files whose components could not all be read must not keep the wires that went
// to the missing ones: a wire into empty space would look attached and, in the
// analysis, let the missing part conduct like a wire.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/analyse.h"
#include "model/components.h"
#include "model/consistency.h"
#include "model/experiment_file.h"
#include "model/file_commands.h"
#include "support/recording_services.h"

namespace brelvane::model {
namespace {

namespace fs = std::filesystem;

// The open command's analysis is the real one.
struct AnalysingServices : testing::RecordingServices {
  Experiment* experiment = nullptr;
  void analyse_circuit() override {
    RecordingServices::analyse_circuit();
    analysis::analyse_circuit(*experiment, *this);
  }
};

ComponentRecord part(std::string_view type_key, std::string name, double resistance, std::int32_t x) {
  ComponentRecord c = make_component(type_key, x, 100);
  c.name = std::move(name);
  c.resistance = resistance;
  return c;
}

WireRecord wire(std::string from, std::string to) {
  return {std::move(from), std::move(to), {{10, 10}, {20, 20}}, 0};
}

// A 6 V source, an ideal ammeter and two lamps of 20 and 10 ohms in one loop:
// the ammeter reads 0.2 A, and 0.3 A if the 10-ohm lamp were a plain wire.
Experiment ammeter_loop() {
  Experiment e;
  e.component_list = {part(TYPE_SOURCE, "电源1", 0.0, 0), part(TYPE_AMMETER, "理想电流表1", 0.0, 200),
                      part(TYPE_LAMP, "电灯1", 20.0, 400), part(TYPE_LAMP, "电灯2", 10.0, 600)};
  e.component_list[0].voltage = 6.0;
  e.wire_list = {wire("电源1∧", "理想电流表1∧"), wire("理想电流表1∨", "电灯1∧"), wire("电灯1∨", "电灯2∧"),
                 wire("电灯2∨", "电源1∨")};
  e.free_wire_list = {{"", "电灯1∧", {{30, 30}, {40, 40}}, 0}};
  return e;
}

TEST(DamagedFile, WiresToMissingTerminalsAreLeftOutAndCounted) {
  struct Case {
    const char* what;
    void (*damage)(Experiment&);
    std::size_t wires, free_wires;  // what opens
    double ammeter;                 // its reading after the analysis
    const char* message;            // after the file's name; empty: no message
  };
  const Case cases[] = {
      {"a clean file", [](Experiment&) {}, 4, 1, 0.2, ""},
      {"a lamp of a type this program does not know",
       [](Experiment& e) { e.component_list[3].type_key = "灯泡"; }, 2, 1, 0.0, "有3条记录无法读出，已略去"},
      {"a rheostat under a lamp's name, wired by the rheostat's marks",
       [](Experiment& e) {
         e.component_list[3] = part(TYPE_RHEOSTAT, "电灯1", 10.0, 600);
         e.wire_list[2].end_terminal = "电灯1左∧";
         e.wire_list[3].start_terminal = "电灯1右∨";
       },
       2, 1, 0.0, "有3条记录无法读出，已略去"},
      {"a wire to a lamp that never was", [](Experiment& e) { e.wire_list.push_back(wire("电灯2∨", "电灯9∨")); }, 4,
       1, 0.2, "有1条记录无法读出，已略去"},
      {"a free wire from a terminal that never was",
       [](Experiment& e) { e.free_wire_list.push_back({"电灯9∧", "", {{50, 50}}, 0}); }, 4, 1, 0.2,
       "有1条记录无法读出，已略去"},
  };
  const fs::path folder = fs::temp_directory_path() /
                          ("brelvane-damaged-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(folder);
  const std::string file = (folder / "lab.aie").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Experiment saved = ammeter_loop();
    c.damage(saved);
    std::ofstream(file, std::ios::binary) << *encode_experiment_file(serialize_experiment(saved));

    Experiment e;
    AnalysingServices services;
    services.experiment = &e;
    services.file_answers = {file};
    open_experiment_file(e, services);
    EXPECT_EQ(experiment_problems(e), std::vector<std::string>{});
    EXPECT_EQ(e.wire_list.size(), c.wires);
    EXPECT_EQ(e.free_wire_list.size(), c.free_wires);
    const ComponentRecord* ammeter = e.component(e.find_component("理想电流表1"));
    ASSERT_NE(ammeter, nullptr);
    EXPECT_NEAR(ammeter->current_reading, c.ammeter, 1e-9);

    std::vector<std::string> messages;
    for (const std::string& call : services.calls)
      if (call.starts_with("message")) messages.push_back(call);
    if (*c.message == '\0') {
      EXPECT_EQ(messages, std::vector<std::string>{});
    } else {
      EXPECT_EQ(messages, std::vector<std::string>{"message 提示： 实验文件“" + file + "”已损坏：" + c.message +
                                                   "。已打开能读出的内容，请检查电路。"});
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace brelvane::model
