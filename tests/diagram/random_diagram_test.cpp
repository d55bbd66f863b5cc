// The connection check over seeded random circuits: every circuit the
// reductions resolve must be drawn joining exactly its own nets.
//
//   BRELVANE_DIAGRAM_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_CIRCUITS=<n>  how many circuits (default 300)
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "diagram/page_check.h"
#include "support/random_circuits.h"

namespace brelvane::diagram {
namespace {

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

std::string wiring(const model::Experiment& e) {
  std::ostringstream out;
  for (const model::WireRecord& w : e.wire_list) out << "  " << w.start_terminal << " — " << w.end_terminal << "\n";
  return out.str();
}

TEST(RandomDiagrams, EveryDrawnCircuitJoinsExactlyItsNets) {
  const std::uint32_t first = env_number("BRELVANE_DIAGRAM_SEED", 1);
  const std::uint32_t count = env_number("BRELVANE_DIAGRAM_CIRCUITS", 300);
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
  // Each kind was drawn at least once, and most circuits were drawn at all.
  EXPECT_TRUE(drawn.series && drawn.parallel && drawn.bridge && drawn.source_switch && drawn.shorted &&
              drawn.bundle && drawn.dangling && drawn.open_switch && drawn.meter);
  EXPECT_LT(refused * 4, count) << refused << " of " << count << " refused";
}

}  // namespace
}  // namespace brelvane::diagram
