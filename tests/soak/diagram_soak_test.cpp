// A seeded soak of the circuit diagram: random circuits of every component type
// and of up to 40 components, built through the model and analysed as the
// window does, then planned and drawn on a recording canvas. The generator must
// either draw a page that joins exactly the circuit's nets or refuse with one of
// its two messages; anything else (a crash or a sanitizer report included) fails.
// (A loose end on a net that no current reaches is allowed: soak/lab_page_check.h.)
//
//   BRELVANE_DIAGRAM_SOAK_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_SOAK_CIRCUITS=<n>  how many circuits (default 400; sizes
//                                       cycle through 2 to 40 components)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "analysis/analyse.h"
#include "model/component_types.h"
#include "model/consistency.h"
#include "soak/lab_page_check.h"
#include "support/lab_circuits.h"

namespace brelvane::testing {
namespace {

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// The size of the circuit of a seed: 2 to 40 components in turn.
int size_of(std::uint32_t seed) { return 2 + static_cast<int>(seed % 39); }


bool uses_as_three_terminal(const diagram::DiagramPage& page, std::string_view name_word) {
  for (const diagram::ThreeTerminalUse& use : page.three_terminal_uses)
    if (use.mode == 0 && use.component_name.starts_with(name_word)) return true;
  return false;
}

TEST(DiagramSoak, EveryCircuitIsDrawnJoiningItsNetsOrRefusedWithAMessage) {
  const std::uint32_t first = env_number("BRELVANE_DIAGRAM_SOAK_SEED", 1);
  const std::uint32_t count = env_number("BRELVANE_DIAGRAM_SOAK_CIRCUITS", 400);
  int dead_ends = 0, drawn = 0, no_source = 0, beyond = 0, potentiometers = 0, double_throws = 0, multimeters = 0;
  model::Services services;
  for (std::uint32_t seed = first; seed < first + count; ++seed) {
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
  std::cout << "[ diagrams ] " << count << " circuits: " << drawn << " drawn (" << potentiometers
            << " with a rheostat on all three terminals, " << double_throws << " with a double-throw switch on all three, "
            << multimeters << " with the multimeter), " << no_source << " refused for no source, " << beyond
            << " beyond the drawing rules; " << dead_ends << " exit wires ending in the air on dead nets\n";
  // The run reached what it is for: pages with each kind drawn.
  if (count >= 200) {
    EXPECT_GT(potentiometers, 0);
    EXPECT_GT(double_throws, 0);
    EXPECT_GT(multimeters, 0);
  }
}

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
