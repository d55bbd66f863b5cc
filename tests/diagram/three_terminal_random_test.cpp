// The connection check over seeded random circuits with rheostats and
// double-throw switches in the arrangements their rules reduce: groups joined
// terminal for terminal, pieces hanging from their terminals (some only after a
// first fold), parts bridging their terminals, terminals left free, slider used
// and unused.
//
//   BRELVANE_DIAGRAM_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_CIRCUITS=<n>  how many circuits (default 300)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "diagram/node_utilities.h"
#include "diagram/page_check.h"
#include "model/component_types.h"

namespace brelvane::diagram {
namespace {

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// What one of an arrangement's three terminals is wired to.
enum class Role { In, Out, Piece, LatePiece, Free };

class Arranger {
 public:
  explicit Arranger(std::uint32_t seed) : rng_(seed) {}

  model::Experiment build_source_only() {
    add_source();
    return std::move(e_);
  }

  model::Experiment build() {
    add_source();
    std::string at = "电源1∧";
    if (chance(0.2)) at = series_part(at);
    const int two_ended = pick(3);
    for (int i = 0; i < two_ended; ++i) {
      static const std::vector<std::array<Role, 3>> sets = {{Role::In, Role::Out, Role::Piece},
                                                            {Role::In, Role::Out, Role::Free}};
      const std::array<std::string, 3> ends = arrangement(sets[static_cast<std::size_t>(pick(2))]);
      wire(at, ends[0]);
      at = ends[1];
      if (chance(0.2)) at = series_part(at);
    }
    if (two_ended > 0 || chance(0.5)) {
      if (two_ended == 0) at = series_part(at);
      wire(at, "电源1∨");
    }
    if (two_ended == 0 || chance(0.4)) {
      static const std::vector<std::array<Role, 3>> sets = {{Role::In, Role::Piece, Role::Piece},
                                                            {Role::In, Role::Piece, Role::LatePiece},
                                                            {Role::In, Role::Free, Role::Free},
                                                            {Role::In, Role::Piece, Role::Free}};
      const std::array<std::string, 3> ends = arrangement(sets[static_cast<std::size_t>(pick(4))]);
      wire(chance(0.5) ? "电源1∧" : at, ends[0]);
    }
    return std::move(e_);
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

  void add_source() {
    model::ComponentRecord c = model::make_component(model::TYPE_SOURCE, 0, 0);
    c.name = "电源1";
    c.voltage = 6.0;
    e_.type_counter(model::COUNTER_SOURCE) = 1;
    e_.source_emf = c.voltage;
    e_.component_list.push_back(c);
  }

  std::string add_part(std::string_view type) {
    const model::ComponentType* t = model::find_component_type(type);
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = std::string(t->name_word) + std::to_string(++e_.type_counter(t->counter));
    if (type == model::TYPE_DOUBLE_THROW) c.state = pick(4);
    e_.component_list.push_back(c);
    return c.name;
  }

  void wire(const std::string& a, const std::string& b) {
    e_.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  }

  // A two-terminal part: the end it is entered at and the other.
  std::pair<std::string, std::string> part() {
    static constexpr std::string_view TYPES[] = {model::TYPE_LAMP, model::TYPE_RESISTOR, model::TYPE_MOTOR,
                                                 model::TYPE_SWITCH};
    const std::string name = add_part(TYPES[pick(4)]);
    return chance(0.5) ? std::pair{name + "∧", name + "∨"} : std::pair{name + "∨", name + "∧"};
  }

  std::string series_part(const std::string& at) {
    const auto p = part();
    wire(at, p.first);
    return p.second;
  }

  // Parts hanging from a terminal and leading nowhere: one, or a short chain.
  void hang_piece(const std::string& at) {
    const auto p = part();
    wire(at, p.first);
    if (chance(0.3)) wire(p.second, part().first);
  }

  // A rheostat or double-throw switch with two of its terminals wired only to
  // each other hung by its third: a two-terminal element whose far end stands
  // alone in its node, so the pruning never cuts it off.
  void hang_stub(const std::string& at) {
    const std::string name = add_part(chance(0.5) ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW);
    std::array<std::string, 3> ends = {name + "左∧", name + (chance(0.5) ? "左∨" : "右∧"), name + "右∨"};
    std::shuffle(ends.begin(), ends.end(), rng_);
    wire(ends[0], ends[1]);
    wire(at, ends[2]);
  }

  // Two parts in parallel and one more beyond them: the marked terminal keeps the
  // parallel rule off, so this becomes a piece only once the element is folded.
  void hang_late_piece(const std::string& at) {
    const auto a = part(), b = part();
    wire(at, a.first);
    wire(at, b.first);
    wire(a.second, b.second);
    wire(a.second, part().first);
  }

  // One to three rheostats or double-throw switches joined terminal for terminal,
  // their terminals given the roles in a random order; returns the In and Out
  // terminals (Out empty when there is none). Some arrangements with a way
  // through and a piece are bridged: one element with a part across one, two or
  // all three pairs of its terminals; a piece beside a bridge's end is a stub,
  // which stays there until the bridged rule has taken the bridges away.
  std::array<std::string, 3> arrangement(std::array<Role, 3> roles) {
    const bool bridged = roles == std::array<Role, 3>{Role::In, Role::Out, Role::Piece} && chance(0.4);
    const int bridges = bridged ? 1 + pick(7) : 0;  // a bit for each pair, in the order below
    // The pairs first end–second end, first end–middle, middle–second end.
    static constexpr std::array<std::pair<std::size_t, std::size_t>, 3> PAIRS = {{{0, 2}, {0, 1}, {1, 2}}};
    const auto bridged_at = [&](std::size_t end) {
      for (std::size_t k = 0; k < 3; ++k)
        if ((bridges & (1 << k)) != 0 && (PAIRS[k].first == end || PAIRS[k].second == end)) return true;
      return false;
    };
    const int members = bridged || chance(0.5) ? 1 : 2 + pick(2);
    std::array<std::string, 3> first;  // first end, middle, second end of the first member
    for (int m = 0; m < members; ++m) {
      const bool rheostat = chance(0.5);
      const std::string name = add_part(rheostat ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW);
      // The slider bar's two terminals are one in the diagram: either may be used.
      const std::array<std::string, 3> ends = {name + "左∧", name + (chance(0.5) ? "左∨" : "右∧"), name + "右∨"};
      if (m == 0) {
        first = ends;
        continue;
      }
      const bool crossed = chance(0.5);
      wire(first[1], ends[1]);
      wire(crossed ? first[2] : first[0], ends[0]);
      wire(crossed ? first[0] : first[2], ends[2]);
    }
    std::shuffle(roles.begin(), roles.end(), rng_);
    std::array<std::string, 3> out;
    for (std::size_t i = 0; i < 3; ++i) {
      switch (roles[i]) {
        case Role::In:
          out[0] = first[i];
          break;
        case Role::Out:
          out[1] = first[i];
          break;
        case Role::Piece:
          if (bridged_at(i))
            hang_stub(first[i]);
          else
            hang_piece(first[i]);
          break;
        case Role::LatePiece:
          hang_late_piece(first[i]);
          break;
        case Role::Free:
          break;
      }
    }
    for (std::size_t k = 0; k < 3; ++k) {
      if ((bridges & (1 << k)) == 0) continue;
      const auto p = part();
      wire(first[PAIRS[k].first], p.first);
      wire(first[PAIRS[k].second], p.second);
    }
    return out;
  }

  std::mt19937 rng_;
  model::Experiment e_;
};

std::string wiring(const model::Experiment& e) {
  std::ostringstream out;
  for (const model::WireRecord& w : e.wire_list) out << "  " << w.start_terminal << " — " << w.end_terminal << "\n";
  return out.str();
}

// What the reduction made: composites, and the free sub-circuits with their anchors.
std::string reduction(const DiagramPage& page) {
  std::ostringstream out;
  for (const analysis::VirtualComponent& v : page.composites)
    out << "  " << v.name << " " << v.structure << " " << v.kind << "\n";
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i)
    out << "  free " << i + 1 << " " << page.free_circuits[i].name << " at "
        << (i < page.anchors.size() ? analysis::node_text(page.anchors[i]) : std::string("-")) << "\n";
  return out.str();
}

// The letters of this family, in the renderer's order.
const std::vector<std::string> LETTERS = {"┾",  "╆", "┿", "╁", "╉", "╀", "╂", "≡",
                                          "\\", "/", "∴", "∵", "$", "!", "^", "~"};
// Counts the family's letters of every composite that the page draws.
void count_letters(const DiagramPage& page, std::map<std::string, int>& counts) {
  std::vector<std::string> pending = {page.load_terminal, "拟电源1∧"};
  for (const FreeSubcircuit& f : page.free_circuits) pending.push_back(f.name);
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string name = analysis::part_name_of(pending.back());
    pending.pop_back();
    const analysis::VirtualComponent* record = analysis::find_virtual_component(page.composites, name);
    if (record == nullptr || !seen.insert(name).second) continue;
    for (const std::string& letter : LETTERS) {
      if (text_holds(record->structure, letter)) {
        ++counts[letter];
        break;
      }
    }
    // Every composite that the structure names is drawn inside it.
    const std::string_view s = record->structure;
    for (std::size_t at = s.find(analysis::VIRTUAL_PREFIX); at != std::string_view::npos;
         at = s.find(analysis::VIRTUAL_PREFIX, at + 1)) {
      std::size_t end = at + analysis::VIRTUAL_PREFIX.size();
      while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
      pending.push_back(std::string(s.substr(at, end - at)) + "∧");
    }
  }
}

TEST(ThreeTerminalRandomDiagrams, EveryDrawnCircuitJoinsExactlyItsNets) {
  const std::uint32_t first = env_number("BRELVANE_DIAGRAM_SEED", 1);
  const std::uint32_t count = env_number("BRELVANE_DIAGRAM_CIRCUITS", 300);
  std::map<std::string, int> drawn;
  for (std::uint32_t seed = first; seed < first + count; ++seed) {
    const model::Experiment experiment = Arranger(seed).build();
    const DiagramPage page = plan_circuit_diagram(experiment);
    ASSERT_EQ(page.result, 0) << "seed " << seed << " refused:\n" << wiring(experiment);
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(experiment, page, canvas);
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "wires:\n" << wiring(experiment)
                                << "reduced:\n" << reduction(page);
    if (result.ok()) count_letters(page, drawn);
  }
  std::ostringstream tally;
  for (const std::string& letter : LETTERS) tally << letter << " " << drawn[letter] << "  ";
  for (const std::string& letter : LETTERS) {
    EXPECT_GT(drawn[letter], 0) << letter << " never drawn in " << count << " circuits: " << tally.str();
  }
  std::cout << "[ letters  ] " << tally.str() << "\n";
}

// A rheostat between the source's poles with parts across some pairs of its
// terminals, and on one terminal beside a bridge's end a stub (a second
// rheostat whose ends are wired only to each other). No other rule takes the
// element; the bridged rule folds it with its bridges, and then the stub is a
// piece of the composite, which is drawn between the poles.
struct BridgedPage {
  std::string letter;
  std::vector<std::pair<std::string, std::string>> bridges;  // model terminals, ∧ end first
  std::string stub_at, source_plus, source_minus;
  std::string structure;  // of the bridged composite
};

const BridgedPage BRIDGED_PAGES[] = {
    {"┿", {{"左∧", "右∨"}}, "左∧", "左∨", "右∨", "变阻器1○┿电阻1∧"},
    {"┾", {{"左∧", "左∨"}}, "左∧", "右∧", "右∨", "变阻器1○┾电阻1∧"},
    {"╆", {{"右∧", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╆电阻1∧"},
    {"╀", {{"左∧", "左∨"}, {"右∧", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╀电阻1∧╀电阻2∧"},
    {"╁", {{"左∧", "右∨"}, {"左∧", "左∨"}}, "左∧", "左∨", "右∨", "变阻器1○╁电阻1∧╁电阻2∧"},
    {"╉", {{"左∧", "右∨"}, {"左∨", "右∨"}}, "右∨", "左∧", "右∧", "变阻器1○╉电阻1∧╉电阻2∧"},
    {"╂", {{"右∨", "左∧"}, {"左∧", "右∧"}, {"左∨", "右∨"}}, "左∨", "左∧", "右∨", "变阻器1○╂电阻1∨╂电阻2∧╂电阻3∧"},
};

TEST(BridgedPages, EachLetterIsDrawnAndJoinsExactlyItsNets) {
  for (const BridgedPage& row : BRIDGED_PAGES) {
    SCOPED_TRACE(row.letter);
    model::Experiment e = Arranger(1).build_source_only();
    const auto add = [&e](std::string_view type, std::string name) {
      model::ComponentRecord c = model::make_component(type, 0, 0);
      c.name = std::move(name);
      e.component_list.push_back(c);
    };
    const auto wire = [&e](std::string a, std::string b) {
      e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
    };
    add(model::TYPE_RHEOSTAT, "变阻器1");
    add(model::TYPE_RHEOSTAT, "变阻器2");
    wire("电源1∧", "变阻器1" + row.source_plus);
    wire("电源1∨", "变阻器1" + row.source_minus);
    wire("变阻器2左∧", "变阻器2右∨");
    wire("变阻器1" + row.stub_at, "变阻器2左∨");
    for (std::size_t i = 0; i < row.bridges.size(); ++i) {
      const std::string name = "电阻" + std::to_string(i + 1);
      add(model::TYPE_RESISTOR, name);
      wire("变阻器1" + row.bridges[i].first, name + "∧");
      wire("变阻器1" + row.bridges[i].second, name + "∨");
    }
    const DiagramPage page = plan_circuit_diagram(e);
    ASSERT_EQ(page.result, 0) << wiring(e);
    bool found = false;
    for (const analysis::VirtualComponent& v : page.composites) found = found || v.structure == row.structure;
    EXPECT_TRUE(found) << reduction(page);
    std::map<std::string, int> drawn;
    count_letters(page, drawn);
    EXPECT_EQ(drawn[row.letter], 1) << reduction(page);
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(e, page, canvas);
    EXPECT_TRUE(result.ok()) << result.summary() << reduction(page);
  }
}

}  // namespace
}  // namespace brelvane::diagram
