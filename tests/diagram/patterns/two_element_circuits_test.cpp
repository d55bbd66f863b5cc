// Seeded circuits of two rheostats with resistors around them, reduced by the
// generator's whole loop (where the two-element cases run among the other
// rules): the loop ends, every record is numbered in turn, each two-element
// composite's ends resolve to real terminals, and a count of the codes reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/circuit_diagram.h"
#include "support/circuit_generator.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/terminal_resolution.h"
#include "reduction_runs.h"

namespace brelvane::diagram::patterns {
namespace {

// Two rheostats, half their terminals with a lone resistor, at most two resistors
// between points, every order shuffled.
constexpr brelvane::testing::PairCircuitShape ROUND_PAIRS{0.5, 2, true};

// The pattern code after the first element's name: its end mark and the letter
// after it (one UTF-8 character).
std::string code_of(std::string_view structure) {
  const std::size_t at = std::min({structure.find("○"), structure.find("◎"), structure.find("●")});
  if (at == std::string_view::npos || at + 3 >= structure.size()) return {};
  const auto lead = static_cast<unsigned char>(structure[at + 3]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::string(structure.substr(at, 3 + length));
}

TEST(TwoElementCircuits, TheGeneratorsLoopReducesPairsThroughTheTable) {
  std::set<std::string> codes;
  for (const CaseRow& row : two_element_cases().phases.at(0).cases) codes.insert(row.code);
  std::set<std::string> reached;
  int composites_made = 0;
  for (unsigned seed = 1; seed <= 800; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    NodeList nodes = brelvane::testing::random_pair_circuit(random, "变阻器1", "变阻器2", ROUND_PAIRS);
    CompositeList composites = testing::composites_up_to(1);
    int counter = 1;
    std::vector<FreeSubcircuit> free_found;
    reduce_diagram_nodes(nodes, composites, counter, free_found);
    ASSERT_EQ(composites.size(), static_cast<std::size_t>(counter));
    for (std::size_t i = 1; i < composites.size(); ++i) {
      const analysis::VirtualComponent& c = composites[i];
      ASSERT_EQ(c.name, "拟组件" + std::to_string(i + 1));
      const auto code = codes.find(code_of(c.structure));
      if (code == codes.end()) continue;
      reached.insert(*code);
      ++composites_made;
      const bool fold = code_letter(*code) == "〓";
      for (const char* end : fold ? std::vector<const char*>{"○", "◎", "●"} : std::vector<const char*>{"∧", "∨"})
        EXPECT_FALSE(resolve_real_terminal(c.name + end, composites).empty()) << c.structure;
    }
  }
  // Enough variety that the rule is exercised among the others; the table's own
  // test reaches every case.
  EXPECT_GE(reached.size(), 10u) << composites_made << " composites";
  std::printf("two-element codes reached: %zu of %zu, in %d composites\n", reached.size(), codes.size(), composites_made);
}

}  // namespace
}  // namespace brelvane::diagram::patterns
