// The connection check over seeded random circuits (make_random_circuit), in
// blocks of seeds: every circuit the reductions resolve must be drawn joining
// exactly its own nets.
//
//   BRELVANE_DIAGRAM_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_CIRCUITS=<n>  how many circuits (default 300)
#include <gtest/gtest.h>

#include <sstream>

#include "diagram/page_check.h"
#include "support/circuit_generator.h"
#include "support/seed_blocks.h"

namespace brelvane::diagram {
namespace {

std::string wiring(const model::Experiment& e) {
  std::ostringstream out;
  for (const model::WireRecord& w : e.wire_list) out << "  " << w.start_terminal << " — " << w.end_terminal << "\n";
  return out.str();
}

class RandomDiagrams : public ::testing::TestWithParam<testing::SeedBlock> {};

TEST_P(RandomDiagrams, EveryDrawnCircuitJoinsExactlyItsNets) {
  const std::uint32_t first = GetParam().first;
  const std::uint32_t count = GetParam().count;
  testing::RandomCircuitKinds drawn;
  std::uint32_t refused = 0;
  for (std::uint32_t seed = first; seed < first + count; ++seed) {
    const testing::RandomCircuit circuit = testing::make_random_circuit(seed);
    const DiagramPage page = plan_circuit_diagram(circuit.experiment);
    if (page.result != 0) {
      // Only a bridge that is not alone between its outer nodes is beyond the rules.
      EXPECT_TRUE(circuit.kinds.bridge) << "seed " << seed << " refused:\n" << wiring(circuit.experiment);
      ++refused;
      continue;
    }
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(circuit.experiment, page, canvas);
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "wires:\n" << wiring(circuit.experiment);
    if (!result.ok()) continue;
    const testing::RandomCircuitKinds& k = circuit.kinds;
    drawn.series |= k.series, drawn.parallel |= k.parallel, drawn.bridge |= k.bridge;
    drawn.source_switch |= k.source_switch, drawn.shorted |= k.shorted, drawn.bundle |= k.bundle;
    drawn.dangling |= k.dangling, drawn.open_switch |= k.open_switch, drawn.meter |= k.meter;
  }
  // Each kind was drawn at least once in the block, and most circuits were drawn at all.
  EXPECT_TRUE(drawn.series && drawn.parallel && drawn.bridge && drawn.source_switch && drawn.shorted &&
              drawn.bundle && drawn.dangling && drawn.open_switch && drawn.meter);
  EXPECT_LT(refused * 4, count) << refused << " of " << count << " refused";
}

INSTANTIATE_TEST_SUITE_P(, RandomDiagrams,
                         ::testing::ValuesIn(testing::seed_blocks("BRELVANE_DIAGRAM_SEED", 1, "BRELVANE_DIAGRAM_CIRCUITS",
                                                                  300, 2)),
                         testing::seed_block_name);

}  // namespace
}  // namespace brelvane::diagram
