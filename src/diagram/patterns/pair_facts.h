#pragma once
// What the two-element cases read about an ordered pair of three-terminal
// elements N1, N2: how their six terminals meet each other, the lone
// two-terminal neighbour of each terminal, where those neighbours' far ends
// meet, and the third ids of three-id nodes that join two of these. Worked out
// once per pair and handed to the case tables as names.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagram/diagram_types.h"
#include "diagram/patterns/pattern_expression.h"

namespace brelvane::diagram::patterns {

// Mark indexes used throughout: first end, second end, middle.
inline constexpr std::array<std::string_view, 3> PAIR_MARKS{"○", "●", "◎"};

struct PairFacts {
  std::array<std::string, 2> names;                 // N1, N2
  std::array<std::array<std::string, 3>, 2> ids;    // [element][mark]: N1○, N1●, N1◎, …
  std::array<std::array<std::string, 3>, 2> lone;   // n1○ … n2◎, "" when none
  std::array<int, 9> joined{};                      // B: [3 * mark1 + mark2], one node holds both
  std::array<int, 9> alone{};                       // X: the same in a node of exactly those two ids
  std::array<int, 27> meets{};                      // F1 … F27
  std::array<std::string, 36> thirds;               // S1 … S36
};

// Read node by node: the definition of the facts.
PairFacts gather_pair_facts(const NodeList& nodes, std::string_view n1, std::string_view n2);

// Where each id of a node list stands: the indexes (ascending) of the nodes
// holding it. Valid while the list is unchanged.
class NodeIndex {
 public:
  explicit NodeIndex(const NodeList& nodes);
  // nullptr when no node holds the id.
  const std::vector<std::size_t>* nodes_of(std::string_view id) const;

 private:
  std::unordered_map<std::string_view, std::vector<std::size_t>> holding_;
};

// The same facts, read through the index, as the matcher reads them: a pair
// costs what its own ids cost, not the whole list.
PairFacts gather_pair_facts(const NodeList& nodes, const NodeIndex& index, std::string_view n1, std::string_view n2);

// The facts as one text, for telling pairs of equal facts apart.
std::string facts_key(const PairFacts& facts);

// For each element named, the indexes (ascending) of the nodes its facts can
// come from: those holding one of its terminals, and those holding the far end
// of the other id of a two-id node at one of its terminals. Every fact that
// joins two elements (B, X, F, S) is read in a node of both lists, so a pair
// whose lists share no node has none: it is joined nowhere.
std::vector<std::vector<std::size_t>> nodes_near_elements(const NodeList& nodes, const NodeIndex& index,
                                                          const std::vector<std::string>& names);
bool share_a_node(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b);

// The facts of a pair joined nowhere, for the table's check that no case
// reads such a pair: its lone neighbours present where `present` has the bit
// 3 * element + mark, and for each element (two bits of `shared` each: none,
// ○ and ●, ○ and ◎, ● and ◎) two of its terminals' neighbours the two ends of
// one part.
PairFacts unjoined_pair_facts(unsigned present, unsigned shared);

// The facts under the names the tables use (N1, N1○, n1○, B○◎, X○◎, F1, S1, …),
// with the run's layout sizes; further names (k, the new ids) are bound on top.
class PairScope : public BoundScope {
 public:
  PairScope(const PairFacts& facts, const CompositeList& composites) : facts_(facts), composites_(composites) {}

  std::optional<Value> name(std::string_view name) const override;
  double layout_width(std::string_view name) const override;
  double layout_height(std::string_view name) const override;

 private:
  const PairFacts& facts_;
  const CompositeList& composites_;
};

// Every name a PairScope gives, for the load checks.
const std::vector<std::string>& pair_fact_names();

}  // namespace brelvane::diagram::patterns
