// The connection check over seeded random circuits with rheostats and
// double-throw switches in the arrangements their rules reduce
// (make_three_terminal_circuit in support/circuit_generator.h), in blocks of
// seeds, and a check that the seeds reach every letter of the family.
//
//   BRELVANE_DIAGRAM_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_CIRCUITS=<n>  how many circuits (default 300)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "diagram/node_utilities.h"
#include "diagram/page_check.h"
#include "model/component_types.h"
#include "support/circuit_generator.h"
#include "support/seed_blocks.h"

namespace brelvane::diagram {
namespace {

std::string wiring(const model::Experiment& e) {
  std::ostringstream out;
  for (const model::WireRecord& w : e.wire_list) out << "  " << w.start_terminal << " — " << w.end_terminal << "\n";
  return out.str();
}

// What the reduction made: composites, and the free sub-circuits with their anchors.
std::string reduction(const DiagramPage& page) {
  std::ostringstream out;
  for (const analysis::VirtualComponent& v : page.composites)
    out << "  " << v.name << " " << v.structure << " " << v.kind << "\n";
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i)
    out << "  free " << i + 1 << " " << page.free_circuits[i].name << " at "
        << (i < page.anchors.size() ? analysis::node_text(page.anchors[i]) : std::string("-")) << "\n";
  return out.str();
}

// The letters of this family, in the renderer's order.
const std::vector<std::string> LETTERS = {"┾",  "╆", "┿", "╁", "╉", "╀", "╂", "≡",
                                          "\\", "/", "∴", "∵", "$", "!", "^", "~"};
// Counts the family's letters of every composite that the page draws.
void count_letters(const DiagramPage& page, std::map<std::string, int>& counts) {
  std::vector<std::string> pending = {page.load_terminal, "拟电源1∧"};
  for (const FreeSubcircuit& f : page.free_circuits) pending.push_back(f.name);
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string name = analysis::part_name_of(pending.back());
    pending.pop_back();
    const analysis::VirtualComponent* record = analysis::find_virtual_component(page.composites, name);
    if (record == nullptr || !seen.insert(name).second) continue;
    for (const std::string& letter : LETTERS) {
      if (text_holds(record->structure, letter)) {
        ++counts[letter];
        break;
      }
    }
    // Every composite that the structure names is drawn inside it.
    const std::string_view s = record->structure;
    for (std::size_t at = s.find(analysis::VIRTUAL_PREFIX); at != std::string_view::npos;
         at = s.find(analysis::VIRTUAL_PREFIX, at + 1)) {
      std::size_t end = at + analysis::VIRTUAL_PREFIX.size();
      while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
      pending.push_back(std::string(s.substr(at, end - at)) + "∧");
    }
  }
}

// The seeds of the run, in blocks that CTest runs side by side.
std::vector<testing::SeedBlock> blocks() {
  return testing::seed_blocks("BRELVANE_DIAGRAM_SEED", 1, "BRELVANE_DIAGRAM_CIRCUITS", 300, 3);
}

class ThreeTerminalRandomDiagrams : public ::testing::TestWithParam<testing::SeedBlock> {};

TEST_P(ThreeTerminalRandomDiagrams, EveryDrawnCircuitJoinsExactlyItsNets) {
  for (std::uint32_t seed = GetParam().first; seed < GetParam().first + GetParam().count; ++seed) {
    const model::Experiment experiment = testing::make_three_terminal_circuit(seed);
    const DiagramPage page = plan_circuit_diagram(experiment);
    ASSERT_EQ(page.result, 0) << "seed " << seed << " refused:\n" << wiring(experiment);
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(experiment, page, canvas);
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "wires:\n" << wiring(experiment)
                                << "reduced:\n" << reduction(page);
  }
}

INSTANTIATE_TEST_SUITE_P(, ThreeTerminalRandomDiagrams, ::testing::ValuesIn(blocks()), testing::seed_block_name);

// The run's pages, planned only (the blocks draw and check them), draw every
// letter of the family.
TEST(ThreeTerminalRandomCoverage, TheSeedsReachEveryLetter) {
  std::map<std::string, int> drawn;
  std::uint32_t count = 0;
  for (const testing::SeedBlock& block : blocks()) {
    for (std::uint32_t seed = block.first; seed < block.first + block.count; ++seed, ++count) {
      const DiagramPage page = plan_circuit_diagram(testing::make_three_terminal_circuit(seed));
      if (page.result == 0) count_letters(page, drawn);
    }
  }
  std::ostringstream tally;
  for (const std::string& letter : LETTERS) tally << letter << " " << drawn[letter] << "  ";
  for (const std::string& letter : LETTERS)
    EXPECT_GT(drawn[letter], 0) << letter << " never drawn in " << count << " circuits: " << tally.str();
  std::cout << "[ letters  ] " << tally.str() << "\n";
}

// A rheostat between the source's poles with parts across some pairs of its
// terminals, and on one terminal beside a bridge's end a stub (a second
// rheostat whose ends are wired only to each other). No other rule takes the
// element; the bridged rule folds it with its bridges, and then the stub is a
// piece of the composite, which is drawn between the poles.
struct BridgedPage {
  std::string letter;
  std::vector<std::pair<std::string, std::string>> bridges;  // model terminals, ∧ end first
  std::string stub_at, source_plus, source_minus;
  std::string structure;  // of the bridged composite
};

const BridgedPage BRIDGED_PAGES[] = {
    {"┿", {{"左∧", "右∨"}}, "左∧", "左∨", "右∨", "变阻器1○┿电阻1∧"},
    {"┾", {{"左∧", "左∨"}}, "左∧", "右∧", "右∨", "变阻器1○┾电阻1∧"},
    {"╆", {{"右∧", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╆电阻1∧"},
    {"╀", {{"左∧", "左∨"}, {"右∧", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╀电阻1∧╀电阻2∧"},
    {"╁", {{"左∧", "右∨"}, {"左∧", "左∨"}}, "左∧", "左∨", "右∨", "变阻器1○╁电阻1∧╁电阻2∧"},
    {"╉", {{"左∧", "右∨"}, {"左∨", "右∨"}}, "右∨", "左∧", "右∧", "变阻器1○╉电阻1∧╉电阻2∧"},
    {"╂", {{"右∨", "左∧"}, {"左∧", "右∧"}, {"左∨", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╂电阻1∨╂电阻2∧╂电阻3∧"},
};

TEST(BridgedPages, EachLetterIsDrawnAndJoinsExactlyItsNets) {
  for (const BridgedPage& row : BRIDGED_PAGES) {
    SCOPED_TRACE(row.letter);
    model::Experiment e = testing::experiment_of({});  // the source alone
    const auto add = [&e](std::string_view type, std::string name) {
      model::ComponentRecord c = model::make_component(type, 0, 0);
      c.name = std::move(name);
      e.component_list.push_back(c);
    };
    const auto wire = [&e](std::string a, std::string b) {
      e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
    };
    add(model::TYPE_RHEOSTAT, "变阻器1");
    add(model::TYPE_RHEOSTAT, "变阻器2");
    wire("电源1∧", "变阻器1" + row.source_plus);
    wire("电源1∨", "变阻器1" + row.source_minus);
    wire("变阻器2左∧", "变阻器2右∨");
    wire("变阻器1" + row.stub_at, "变阻器2左∨");
    for (std::size_t i = 0; i < row.bridges.size(); ++i) {
      const std::string name = "电阻" + std::to_string(i + 1);
      add(model::TYPE_RESISTOR, name);
      wire("变阻器1" + row.bridges[i].first, name + "∧");
      wire("变阻器1" + row.bridges[i].second, name + "∨");
    }
    const DiagramPage page = plan_circuit_diagram(e);
    ASSERT_EQ(page.result, 0) << wiring(e);
    bool found = false;
    for (const analysis::VirtualComponent& v : page.composites) found = found || v.structure == row.structure;
    EXPECT_TRUE(found) << reduction(page);
    std::map<std::string, int> drawn;
    count_letters(page, drawn);
    EXPECT_EQ(drawn[row.letter], 1) << reduction(page);
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(e, page, canvas);
    EXPECT_TRUE(result.ok()) << result.summary() << reduction(page);
  }
}

}  // namespace
}  // namespace brelvane::diagram
