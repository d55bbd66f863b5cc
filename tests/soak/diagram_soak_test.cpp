// A seeded soak of the circuit diagram, in blocks of seeds that CTest runs side
// by side. Two kinds of circuit, both from support/circuit_generator.h:
//
//  - bench circuits of every component type and of up to 40 components, built
//    through the model and analysed as the window does: the generator must
//    either draw a page that joins exactly the circuit's nets or refuse with one
//    of its two messages; anything else (a crash or a sanitizer report
//    included) fails;
//  - one- and two-element pattern pieces nested in each other (two-element
//    pieces built from every case's own test at times, elements tied in pairs),
//    so that two-element letters and the three-terminal fold are drawn as
//    operands inside other letters: every page must join exactly its nets.
//
// (A loose end on a net that no current reaches is allowed: soak/lab_page_check.h;
// a lead or wire end that does not reach what it joins on the pixels fails.
// Wires side by side within the tolerance are left to tools/diagram_coverage's
// letter_soak, which counts them.)
//
//   BRELVANE_DIAGRAM_SOAK_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_SOAK_CIRCUITS=<n>  how many bench circuits (default 400;
//                                       sizes cycle through 2 to 40 components)
//   BRELVANE_NESTED_SOAK_SEED=<n>, BRELVANE_NESTED_SOAK_CIRCUITS=<n>
//                                       the same for the nested pieces (default
//                                       1 and 240)
// tools/diagram_coverage's letter_soak runs far more of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "analysis/analyse.h"
#include "diagram/page_letters.h"
#include "diagram/patterns/case_pieces.h"
#include "model/component_types.h"
#include "model/consistency.h"
#include "soak/lab_page_check.h"
#include "support/circuit_generator.h"
#include "support/seed_blocks.h"

namespace brelvane::testing {
namespace {

// The size of the circuit of a seed: 2 to 40 components in turn.
int size_of(std::uint32_t seed) { return 2 + static_cast<int>(seed % 39); }

bool uses_as_three_terminal(const diagram::DiagramPage& page, std::string_view name_word) {
  for (const diagram::ThreeTerminalUse& use : page.three_terminal_uses)
    if (use.mode == 0 && use.component_name.starts_with(name_word)) return true;
  return false;
}

class DiagramSoakBlock : public ::testing::TestWithParam<SeedBlock> {};

TEST_P(DiagramSoakBlock, EveryCircuitIsDrawnJoiningItsNetsOrRefusedWithAMessage) {
  const SeedBlock block = GetParam();
  int dead_ends = 0, drawn = 0, no_source = 0, beyond = 0, potentiometers = 0, double_throws = 0, multimeters = 0;
  model::Services services;
  for (std::uint32_t seed = block.first; seed < block.first + block.count; ++seed) {
    model::Experiment experiment = make_lab_circuit(seed, size_of(seed));
    ASSERT_LE(experiment.component_list.size(), 40u) << "seed " << seed;
    ASSERT_EQ(model::experiment_problems(experiment), std::vector<std::string>{}) << "seed " << seed;
    analysis::analyse_circuit(experiment, services);
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment);
    if (page.result != 0) {
      const bool known = (page.refusal_message == diagram::NO_SOURCE_MESSAGE &&
                          page.refusal_title == diagram::NO_SOURCE_TITLE) ||
                         (page.refusal_message == diagram::BEYOND_DRAWING_MESSAGE &&
                          page.refusal_title == diagram::BEYOND_DRAWING_TITLE);
      EXPECT_TRUE(known) << "seed " << seed << " refused with \"" << page.refusal_title << "\" \""
                         << page.refusal_message << "\"\n" << lab_wiring(experiment);
      (page.refusal_message == diagram::NO_SOURCE_MESSAGE ? no_source : beyond) += 1;
      continue;
    }
    ASSERT_GE(page.width, diagram::MIN_PAGE_WIDTH) << "seed " << seed;
    ASSERT_GE(page.height, diagram::MIN_PAGE_HEIGHT) << "seed " << seed;
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = check_lab_page(experiment, page, canvas, dead_ends);
    EXPECT_TRUE(result.ok()) << "seed " << seed << " (" << size_of(seed) << " components)\n"
                             << result.summary() << "circuit:\n" << lab_wiring(experiment);
    if (!result.ok()) continue;
    ++drawn;
    potentiometers += uses_as_three_terminal(page, "变阻器");
    double_throws += uses_as_three_terminal(page, "双掷");
    multimeters += experiment.multimeter_index != 0;
  }
  std::cout << "[ diagrams ] " << block.count << " circuits: " << drawn << " drawn (" << potentiometers
            << " with a rheostat on all three terminals, " << double_throws << " with a double-throw switch on all three, "
            << multimeters << " with the multimeter), " << no_source << " refused for no source, " << beyond
            << " beyond the drawing rules; " << dead_ends << " exit wires ending in the air on dead nets\n";
  // The block reached what it is for: pages with each kind drawn.
  if (block.count >= 100) {
    EXPECT_GT(potentiometers, 0);
    EXPECT_GT(double_throws, 0);
    EXPECT_GT(multimeters, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, DiagramSoakBlock,
                         ::testing::ValuesIn(seed_blocks("BRELVANE_DIAGRAM_SOAK_SEED", 1,
                                                         "BRELVANE_DIAGRAM_SOAK_CIRCUITS", 400, 4)),
                         seed_block_name);

class NestedPatternSoak : public ::testing::TestWithParam<SeedBlock> {};

TEST_P(NestedPatternSoak, LettersInsideLettersJoinTheirNets) {
  const SeedBlock block = GetParam();
  std::set<std::string> reached;
  int drawn = 0;
  for (std::uint32_t seed = block.first; seed < block.first + block.count; ++seed) {
    const model::Experiment experiment =
        make_nested_pattern_circuit(seed, diagram::patterns::testing::random_case_piece);
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment);
    if (page.result != 0) {
      EXPECT_EQ(page.refusal_message, diagram::BEYOND_DRAWING_MESSAGE) << "seed " << seed;
      continue;
    }
    test::RecordingCanvas canvas(page.width, page.height);
    int dead_ends = 0;
    const test::ConnectionResult result = check_lab_page(experiment, page, canvas, dead_ends);
    std::string made;
    for (const analysis::VirtualComponent& c : page.composites)
      made += "  " + c.name + " \"" + c.kind + " " + c.structure + "\"\n";
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "circuit: "
                             << circuit_notation(experiment) << "\ncomposites:\n" << made;
    if (!result.ok()) continue;
    ++drawn;
    const std::set<std::string> letters = page_letters(page);
    reached.insert(letters.begin(), letters.end());
  }
  std::cout << "[ nested   ] " << block.count << " circuits, " << drawn << " drawn and checked\n";
  // The block drew what it is for: two-element letters and the fold inside
  // one-element letters, and two-element letters inside each other.
  if (block.count >= 50) {
    EXPECT_TRUE(holds_nesting(reached, "B", "A"));
    EXPECT_TRUE(holds_nesting(reached, "〓", "A"));
    EXPECT_TRUE(holds_nesting(reached, "B", "B"));
  }
}

INSTANTIATE_TEST_SUITE_P(, NestedPatternSoak,
                         ::testing::ValuesIn(seed_blocks("BRELVANE_NESTED_SOAK_SEED", 1,
                                                         "BRELVANE_NESTED_SOAK_CIRCUITS", 240, 4)),
                         seed_block_name);

// Circuits beyond the default seeds that were once drawn wrong: "~" composites
// one quarter unit too narrow (267, 1243, 3838), and a switch's "开关1∨" taken
// for part of a double-throw switch's "双掷开关1∨" (6599). And pages drawn right
// that the connection check once read wrong: a wire running 2 or 3 px beside
// another of a different net, taken for the same wire (2719, 2763, 3002).
TEST(DiagramSoak, CircuitsOnceDrawnWrongJoinTheirNets) {
  for (const std::uint32_t seed : {267u, 1243u, 3838u, 6599u, 2719u, 2763u, 3002u}) {
    model::Experiment experiment = make_lab_circuit(seed, size_of(seed));
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment);
    ASSERT_EQ(page.result, 0) << "seed " << seed;
    test::RecordingCanvas canvas(page.width, page.height);
    int dead_ends = 0;
    const test::ConnectionResult result = check_lab_page(experiment, page, canvas, dead_ends);
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << lab_wiring(experiment);
  }
}

}  // namespace
}  // namespace brelvane::testing
