/*
 * Builds, once, the list of every two-element case that fires on a fixture made from its own test,
 * and turns a randomly chosen one into a piece for the circuit generator. The fixture is powered
 * across the composite the case makes when possible. Each part then gets a new name from `names`,
 * keeping its terminal suffix.
 */
#include "diagram/patterns/case_pieces.h"

#include <map>
#include <optional>

#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "pair_fixtures.h"

namespace brelvane::diagram::patterns::testing {

const std::vector<FiredCase>& fired_cases() {
  static const std::vector<FiredCase> cases = [] {
    std::vector<FiredCase> out;
    // Only phase 0's cases are tried, each alternative of a test separately, and cases that never
    // fire are dropped.
    for (const CaseRow& row : two_element_cases().phases.at(0).cases)
      for (int alternative = 0; alternative < alternatives_of(row.test); ++alternative) {
        FiredCase fired = fire_case(row, alternative);
        if (fired.fired) out.push_back(std::move(fired));
      }
    return out;
  }();
  return cases;
}

analysis::NodeList random_case_piece(brelvane::testing::Dice& dice, brelvane::testing::NodeNames& names) {
  const std::vector<FiredCase>& cases = fired_cases();
  const FiredCase& fired = cases[static_cast<std::size_t>(dice.pick(static_cast<int>(cases.size())))];
  std::optional<NodeList> nodes = powered_fixture(fired, dice.pick(3), dice.chance(0.5));
  if (!nodes) nodes = fired.before;  // the fixture's own poles, wherever they are
  std::map<std::string, std::string> fresh;  // fixture part -> its name in the piece
  for (Node& node : *nodes) {
    for (std::string& id : node) {
      // The source keeps its name, so its poles stay the piece's ends.
      if (id.starts_with("拟电源1")) continue;
      const std::string part = analysis::part_name_of(id);
      auto [at, added] = fresh.try_emplace(part);
      if (added) {
        // Only 变阻器1 and 变阻器2, the pair, pass a coin flip to names.element; pad rheostats and other
        // elements pass true.
        const bool pair = part == "变阻器1" || part == "变阻器2";
        at->second = part.starts_with("电阻") ? names.resistor() : names.element(!pair || dice.chance(0.5));
      }
      // Every occurrence of a part maps to the same new name, so all of its terminals stay on one
      // part.
      id = at->second + id.substr(part.size());
    }
  }
  // The order decides which element the rules meet first, so whether the case
  // or its mirror image fires.
  if (dice.chance(0.5)) {
    for (Node& node : *nodes) dice.shuffle(node);
    dice.shuffle(*nodes);
  }
  return *nodes;
}

}  // namespace brelvane::diagram::patterns::testing
