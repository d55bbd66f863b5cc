// Whole pages of two rheostats or double-throw switches with resistors around and between them, planned
// by the generator (whose loop runs the two-element cases), drawn through the
// renderer and checked for what the page connects against the circuit's wires;
// a count of the two-element letters that the pages drew; in blocks of seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "diagram/page_check.h"
#include "support/circuit_generator.h"
#include "diagram/patterns/pattern_data.h"
#include "model/component_types.h"

namespace brelvane::diagram::patterns {
namespace {

using brelvane::testing::experiment_of;
using brelvane::testing::random_pair_circuit;

// Each terminal likely to get a lone resistor; a few resistors between points.
constexpr brelvane::testing::PairCircuitShape PAGE_PAIRS{0.7, 4, false};

// The id a model terminal has on the page.
std::string page_id(std::string_view id) {
  if (!id.starts_with("变阻器") && !id.starts_with("双掷")) return std::string(id);
  static const std::pair<std::string_view, std::string_view> marks[] = {
      {"左∧", "○"}, {"左∨", "◎"}, {"右∧", "◎"}, {"右∨", "●"}};
  for (const auto& [model, page] : marks)
    if (id.ends_with(model)) return std::string(id.substr(0, id.size() - model.size())) += page;
  return std::string(id);
}

test::ConnectionResult check_page(const model::Experiment& experiment, const DiagramPage& page,
                                  test::RecordingCanvas& canvas) {
  draw_circuit_diagram(page, experiment, canvas);
  const test::Recording& recording = canvas.recording();
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording), page_id);
  expected.free_subcircuits = brelvane::testing::free_entries(page);
  int top = page.layout == PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const double hp = static_cast<double>(page.free_circuits[i].layout_height) * DIAGRAM_UNIT_HEIGHT;
    const std::string name = "游离" + std::to_string(i + 1);
    expected.terminal_points.push_back({name, 40, static_cast<int>(top + hp / 2)});
    top = static_cast<int>(top + hp + 20);
    bool placed = false;
    for (test::Net& net : expected.nets)
      if (net.count(expected.free_subcircuits[i].terminal)) placed = net.insert(name).second;
    if (!placed) expected.nets.push_back({name});
  }
  return test::check_connections(recording, expected);
}

constexpr unsigned SEEDS = 3000;
constexpr unsigned BLOCK = 500;  // seeds a CTest case draws and checks

const std::set<std::string>& two_element_letters() {
  static const std::set<std::string> letters = [] {
    std::set<std::string> out;
    for (const TableText& file : embedded_tables()) {
      if (!file.name.starts_with("two_element_") || !file.name.ends_with("_letters")) continue;
      std::vector<std::string> errors;
      for (const Letter& l : read_letter_table(file.text, errors).letters) out.insert(l.letter);
    }
    return out;
  }();
  return letters;
}

// The circuit of a seed: two elements of the kinds the seed turns through.
model::Experiment circuit(unsigned seed) {
  static const std::pair<const char*, const char*> pairs[] = {
      {"变阻器1", "变阻器2"}, {"变阻器1", "双掷1"}, {"双掷1", "双掷2"}};
  std::mt19937 random(seed);
  const auto& [first, second] = pairs[seed % 3];
  return experiment_of(random_pair_circuit(random, first, second, PAGE_PAIRS));
}

// The two-element letters a page draws.
std::set<std::string> letters_of(const DiagramPage& page) {
  std::set<std::string> letters;
  for (const analysis::VirtualComponent& v : page.composites)
    for (const std::string& l : two_element_letters())
      if (v.structure.find(l) != std::string::npos) letters.insert(l);
  return letters;
}

class TwoElementPages : public ::testing::TestWithParam<unsigned> {};

TEST_P(TwoElementPages, PagesOfTwoElementsJoinExactlyTheirNets) {
  std::map<std::string, int> drawn;
  int planned = 0;
  for (unsigned seed = GetParam(); seed < GetParam() + BLOCK; ++seed) {
    const model::Experiment experiment = circuit(seed);
    const DiagramPage page = plan_circuit_diagram(experiment);
    const std::set<std::string> letters = page.result == 0 ? letters_of(page) : std::set<std::string>{};
    if (letters.empty()) continue;
    ++planned;
    for (const std::string& l : letters) ++drawn[l];
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = check_page(experiment, page, canvas);
    std::string made;
    for (const analysis::VirtualComponent& v : page.composites) made += "  " + v.name + " " + v.structure + "\n";
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "composites:\n" << made;
  }
  std::string count;
  for (const auto& [l, n] : drawn) count += " " + l + std::to_string(n);
  std::printf("pages %d; letters drawn:%s\n", planned, count.c_str());
  EXPECT_GT(planned, 8);  // pages that drew a two-element letter
}

INSTANTIATE_TEST_SUITE_P(, TwoElementPages, ::testing::Range(1u, SEEDS + 1, BLOCK),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "seeds_" + std::to_string(info.param) + "_to_" + std::to_string(info.param + BLOCK - 1);
                         });

}  // namespace
}  // namespace brelvane::diagram::patterns
