// How much of what the analysis solves the circuit diagram draws. Seeded random
// circuits of every component type (make_lab_circuit in
// tests/support/circuit_generator.h) are built and analysed; of those the
// analysis solves, by size band, it counts the pages drawn (and checked by what
// they connect, as the diagram soak checks them) and the refusals. Pages that fail the check are named on the error stream by their
// seed (the soak replays one with BRELVANE_DIAGRAM_SOAK_SEED).
//
//   diagram_coverage [circuits per band, default 1000] [first seed, default 1]
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/analyse.h"
#include "diagram/circuit_diagram.h"
#include "soak/lab_page_check.h"
#include "support/circuit_generator.h"

namespace {

using namespace brelvane;

struct Band {
  const char* name;
  int low, high;  // components, the source and the multimeter included
  int solved = 0, drawn = 0, drawn_faulty = 0, beyond = 0, no_source = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int per_band = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::uint32_t first_seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (per_band <= 0) {
    std::fprintf(stderr, "usage: diagram_coverage [circuits per band] [first seed]\n");
    return 2;
  }
  std::array<Band, 3> bands = {{{"up to 10", 1, 10}, {"11 to 20", 11, 20}, {"21 to 40", 21, 40}}};
  model::Services services;
  int built = 0, unsolved = 0;
  // Sizes cycle through 2 to 40 so that every band fills; a band that is full
  // takes no more.
  for (std::uint32_t seed = first_seed;; ++seed) {
    bool full = true;
    for (const Band& band : bands) full = full && band.solved >= per_band;
    if (full || seed - first_seed > 100u * static_cast<std::uint32_t>(per_band)) break;
    model::Experiment experiment = testing::make_lab_circuit(seed, 2 + static_cast<int>(seed % 39));
    const int size = static_cast<int>(experiment.component_list.size());
    Band* band = nullptr;
    for (Band& b : bands)
      if (size >= b.low && size <= b.high && b.solved < per_band) band = &b;
    if (band == nullptr) continue;
    ++built;
    if (analysis::analyse_circuit_with_report(experiment, services).outcome != analysis::AnalysisOutcome::Solved) {
      ++unsolved;
      continue;
    }
    ++band->solved;
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment);
    if (page.result != 0) {
      ++(page.refusal_message == diagram::BEYOND_DRAWING_MESSAGE ? band->beyond : band->no_source);
      continue;
    }
    test::RecordingCanvas canvas(page.width, page.height);
    int allowed = 0;
    const test::ConnectionResult result = testing::check_lab_page(experiment, page, canvas, allowed);
    if (result.ok()) {
      ++band->drawn;
    } else {
      ++band->drawn_faulty;
      std::fprintf(stderr, "seed %u (size %d) drawn wrong: %s\n", seed, 2 + static_cast<int>(seed % 39),
                   result.faults.front().c_str());
    }
  }

  const auto share = [](int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; };
  std::printf("%d circuits built from seed %u, %d of them not solved by the analysis (left out)\n\n", built,
              first_seed, unsolved);
  std::printf("| components | solved | drawn | drawn, failing the check | refused: beyond the drawing rules | refused: no source |\n");
  std::printf("|-|-|-|-|-|-|\n");
  Band total{"all", 0, 0};
  for (const Band& b : bands) {
    std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n", b.name, b.solved, share(b.drawn, b.solved),
                share(b.drawn_faulty, b.solved), share(b.beyond, b.solved), share(b.no_source, b.solved));
    total.solved += b.solved, total.drawn += b.drawn, total.drawn_faulty += b.drawn_faulty;
    total.beyond += b.beyond, total.no_source += b.no_source;
  }
  std::printf("| all | %d | %.1f %% | %.1f %% | %.1f %% | %.1f %% |\n", total.solved, share(total.drawn, total.solved),
              share(total.drawn_faulty, total.solved), share(total.beyond, total.solved),
              share(total.no_source, total.solved));
  return 0;
}
