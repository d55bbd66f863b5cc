// The analysis is linear: a circuit whose resistances are all k_R times those of
// another, and whose voltages k_V times, has potentials k_V times and currents
// k_V / k_R times the other's. Run at the edges of the range of values, this
// finds a computation that overflows, underflows or is lost to a guard there:
// its result no longer follows the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analyse.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"
#include "support/circuit_generator.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::ComponentRecord;
using model::Experiment;

struct Scale {
  double resistances;
  double voltages;
};

// Every resistance and voltage of the circuit scaled; lamps keep conducting
// however hard they are driven, so that the two circuits stay alike.
Experiment scaled(Experiment e, const Scale& k) {
  e.lamp_damage_mode = model::LAMP_DAMAGE_KEEPS_CONDUCTING;
  for (ComponentRecord& c : e.component_list) {
    c.resistance *= k.resistances;
    c.rated_voltage *= k.voltages;
    c.rated_current *= k.voltages / k.resistances;
    c.rated_power *= k.voltages * k.voltages / k.resistances;
    if (c.type_key == model::TYPE_SOURCE) {
      c.state = model::SOURCE_ADJUSTABLE_SUPPLY;  // cells have a voltage of their own
      c.voltage *= k.voltages;
    }
  }
  model::update_source_globals(e);
  return e;
}

AnalysisReport analyse(Experiment& e) {
  testing::RecordingServices services;
  return analyse_circuit_with_report(e, services);
}

bool is_sentinel(double current) { return std::abs(std::abs(current) - core::INFINITE_READING) <= core::EPSILON; }

TEST(ExtremeScale, ResultsFollowTheScaleOfTheValuesAtTheEdgesOfTheRange) {
  // The circuits' own values lie between 0.5 Ω (a rheostat's half) and 10 kΩ
  // and 1 to 12 V: scaled, they reach from about 5e-6 to 1e15.
  const Scale edges[] = {{1e11, 1e13}, {1e11, 1e-5}, {1e-5, 1e13}, {1e-5, 1e-5}};
  int solved = 0;
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    const Experiment original = scaled(testing::make_random_circuit(seed).experiment, {1.0, 1.0});
    Experiment plain = original;
    const AnalysisReport reference = analyse(plain);
    double most_volts = 0.0, most_amperes = 0.0;
    for (const PartResult& r : reference.part_results) {
      most_volts = std::max({most_volts, std::abs(r.potential_start), std::abs(r.potential_end)});
      if (!is_sentinel(r.current)) most_amperes = std::max(most_amperes, std::abs(r.current));
    }
    solved += reference.outcome == AnalysisOutcome::Solved;
    for (const Scale& k : edges) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " resistances x" + std::to_string(k.resistances) + " volts x" +
                   std::to_string(k.voltages));
      Experiment e = scaled(original, k);
      const AnalysisReport report = analyse(e);
      ASSERT_EQ(report.outcome, reference.outcome);
      if (report.outcome != AnalysisOutcome::Solved) continue;
      ASSERT_EQ(report.part_results.size(), reference.part_results.size());
      const double amperes = k.voltages / k.resistances;
      for (std::size_t i = 0; i < report.part_results.size(); ++i) {
        const PartResult &was = reference.part_results[i], &now = report.part_results[i];
        ASSERT_EQ(now.name, was.name);
        EXPECT_NEAR(now.potential_start, was.potential_start * k.voltages, 1e-9 * most_volts * k.voltages) << now.name;
        EXPECT_NEAR(now.potential_end, was.potential_end * k.voltages, 1e-9 * most_volts * k.voltages) << now.name;
        if (is_sentinel(was.current))
          EXPECT_EQ(now.current, was.current) << now.name;
        else
          EXPECT_NEAR(now.current, was.current * amperes, 1e-9 * most_amperes * amperes) << now.name;
      }
    }
  }
  EXPECT_GT(solved, 30);
}

}  // namespace
}  // namespace brelvane::analysis
