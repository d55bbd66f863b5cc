// Whole pages: circuits of a rheostat or a double-throw switch with resistors
// around it, built as the editor builds them, planned by the generator (whose
// loop runs the one-element cases among its rules), drawn through the renderer
// and checked for what the page connects against the circuit's own wires, in
// blocks of rounds; and a check that the rounds reach every one-element letter.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "diagram/page_check.h"
#include "support/circuit_generator.h"
#include "diagram/patterns/pattern_data.h"
#include "model/component_types.h"

namespace brelvane::diagram::patterns {
namespace {

using brelvane::testing::random_rheostat_circuit;

// The three-terminal element the circuit is built around.
const std::string_view ELEMENTS[] = {"变阻器1", "双掷1"};

// The circuit with the rheostat of the node list replaced by the element.
model::Experiment experiment_of(NodeList nodes, std::string_view element) {
  for (Node& node : nodes)
    for (std::string& id : node)
      if (id.starts_with("变阻器1")) id.replace(0, std::string_view("变阻器1").size(), element);
  return brelvane::testing::experiment_of(nodes);
}

std::string wiring(const model::Experiment& e) {
  std::string out;
  for (const model::WireRecord& w : e.wire_list) out += "  " + w.start_terminal + " — " + w.end_terminal + "\n";
  return out;
}

// The run's circuits: rounds of one seeded stream, the element turning each round.
constexpr int ROUNDS = 2000;
constexpr int BLOCK = 500;  // rounds a CTest case draws and checks

std::vector<model::Experiment> circuits(int up_to) {
  std::mt19937 random(404);
  std::vector<model::Experiment> out;
  for (int round = 0; round < up_to; ++round) out.push_back(experiment_of(random_rheostat_circuit(random), ELEMENTS[round % 2]));
  return out;
}

// The one-element letters a page draws.
std::vector<std::string> letters_of(const DiagramPage& page) {
  std::vector<std::string> letters;
  for (const analysis::VirtualComponent& v : page.composites)
    for (const Letter& l : pattern_tables().letters.letters)
      if (v.structure.find(l.letter) != std::string::npos) letters.push_back(l.letter);
  return letters;
}

class PatternPages : public ::testing::TestWithParam<int> {};

TEST_P(PatternPages, PagesWithOneElementPatternsJoinExactlyTheirNets) {
  const int first = GetParam() * BLOCK;
  const std::vector<model::Experiment> all = circuits(first + BLOCK);
  for (int round = first; round < first + BLOCK; ++round) {
    const model::Experiment& experiment = all[static_cast<std::size_t>(round)];
    const DiagramPage page = plan_circuit_diagram(experiment);
    if (page.result != 0 || letters_of(page).empty()) continue;
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = brelvane::testing::check_page(experiment, page, canvas);
    std::string made;
    for (const analysis::VirtualComponent& v : page.composites) made += "  " + v.name + " " + v.structure + "\n";
    EXPECT_TRUE(result.ok()) << "round " << round << "\n" << result.summary() << "wires:\n" << wiring(experiment)
                             << "composites:\n" << made;
  }
}

INSTANTIATE_TEST_SUITE_P(, PatternPages, ::testing::Range(0, ROUNDS / BLOCK),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "rounds_" + std::to_string(info.param * BLOCK) + "_to_" +
                                  std::to_string(info.param * BLOCK + BLOCK - 1);
                         });

// The run's pages, planned only (the blocks draw and check them), draw every
// one-element letter, around each kind of element.
TEST(PatternPagesCoverage, TheRoundsReachEveryOneElementLetter) {
  std::map<std::string, int> letters_drawn;
  std::map<std::string_view, int> pages_by_element;
  int planned = 0;
  const std::vector<model::Experiment> all = circuits(ROUNDS);
  for (int round = 0; round < ROUNDS; ++round) {
    const DiagramPage page = plan_circuit_diagram(all[static_cast<std::size_t>(round)]);
    if (page.result != 0) continue;
    ++planned;
    const std::vector<std::string> letters = letters_of(page);
    if (letters.empty()) continue;
    for (const std::string& l : letters) ++letters_drawn[l];
    ++pages_by_element[ELEMENTS[round % 2]];
  }
  std::string never;
  for (const Letter& l : pattern_tables().letters.letters)  // the one-element letters
    if (l.elements.size() == 1 && !letters_drawn.contains(l.letter)) never += " " + l.letter;
  EXPECT_EQ(never, "") << "letters never drawn on a page, of " << planned << " pages";
  for (std::string_view element : ELEMENTS) EXPECT_GT(pages_by_element[element], 100) << element;
}

}  // namespace
}  // namespace brelvane::diagram::patterns
