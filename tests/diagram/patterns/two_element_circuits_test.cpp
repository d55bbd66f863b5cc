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
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/terminal_resolution.h"

namespace brelvane::diagram::patterns {
namespace {

// Two rheostats: each terminal may get a lone resistor, resistors join random
// points, the source's poles land anywhere, and every order is shuffled.
NodeList random_pair_circuit(std::mt19937& random) {
  int parts = 0;
  const auto resistor = [&parts] { return "电阻" + std::to_string(++parts); };
  NodeList nodes;
  std::vector<std::size_t> points;
  for (const char* element : {"变阻器1", "变阻器2"}) {
    for (const char* mark : {"○", "◎", "●"}) {
      nodes.push_back({std::string(element) + mark});
      if (std::bernoulli_distribution(0.5)(random)) {
        const std::string r = resistor();
        nodes.back().push_back(r + "∧");
        nodes.push_back({r + "∨"});
      }
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].size() == 1) points.push_back(i);
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  // Points merged pairwise, then resistors between points.
  const int merges = std::uniform_int_distribution<int>(1, 4)(random);
  for (int m = 0; m < merges; ++m) {
    const std::size_t a = points[pick(random)];
    const std::size_t b = points[pick(random)];
    if (a == b) continue;
    nodes[a].insert(nodes[a].end(), nodes[b].begin(), nodes[b].end());
    nodes[b].clear();
  }
  const int joins = std::uniform_int_distribution<int>(0, 2)(random);
  for (int j = 0; j < joins; ++j) {
    const std::size_t a = points[pick(random)];
    const std::size_t b = points[pick(random)];
    if (a == b || nodes[a].empty() || nodes[b].empty()) continue;
    const std::string r = resistor();
    nodes[a].push_back(r + "∧");
    nodes[b].push_back(r + "∨");
  }
  for (const char* pole : {"拟电源1∧", "拟电源1∨"}) {
    std::size_t at = points[pick(random)];
    while (nodes[at].empty()) at = points[pick(random)];
    nodes[at].push_back(pole);
  }
  std::erase_if(nodes, [](const Node& n) { return n.empty(); });
  for (Node& n : nodes) std::shuffle(n.begin(), n.end(), random);
  std::shuffle(nodes.begin(), nodes.end(), random);
  return nodes;
}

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
    NodeList nodes = random_pair_circuit(random);
    CompositeList composites(1);
    composites[0].name = "拟电源1";
    composites[0].layout_width = 1.0f;
    composites[0].layout_height = 1.0f;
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
