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
#include "diagram/patterns/pair_facts.h"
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

// The matcher reads a pair's facts through an index of the node list and
// passes by pairs that share no node near them: over seeded pair circuits the
// facts read so are those read node by node, and a pair passed by has none
// that joins its elements.
TEST(TwoElementCircuits, FactsReadThroughTheIndexAreTheFactsOfTheNodes) {
  constexpr brelvane::testing::PairCircuitShape BUSY{0.9, 5, true};
  constexpr brelvane::testing::PairCircuitShape SPARSE{0.3, 1, false};
  const std::vector<std::string> names = {"变阻器1", "双掷开关1"};
  int passed_by = 0, met = 0;
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    const brelvane::testing::PairCircuitShape& shape = seed % 3 == 0 ? SPARSE : seed % 3 == 1 ? BUSY : ROUND_PAIRS;
    const NodeList nodes = brelvane::testing::random_pair_circuit(random, names[0], names[1], shape);
    const NodeIndex index(nodes);
    const auto near = nodes_near_elements(nodes, index, names);
    for (const auto& [u, v] : {std::pair{0, 1}, std::pair{1, 0}}) {
      const PairFacts facts = gather_pair_facts(nodes, index, names[u], names[v]);
      ASSERT_EQ(facts_key(facts), facts_key(gather_pair_facts(nodes, names[u], names[v]))) << "seed " << seed;
      auto any = [](const auto& range, auto is_set) { return std::any_of(range.begin(), range.end(), is_set); };
      const bool joined = any(facts.joined, [](int f) { return f != 0; }) ||
                          any(facts.meets, [](int f) { return f != 0; }) ||
                          any(facts.thirds, [](const std::string& t) { return !t.empty(); });
      if (!share_a_node(near[u], near[v])) {
        ++passed_by;
        EXPECT_FALSE(joined) << "seed " << seed;
      } else {
        met += joined;
      }
    }
  }
  EXPECT_GT(passed_by, 0);
  EXPECT_GT(met, 3000);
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
