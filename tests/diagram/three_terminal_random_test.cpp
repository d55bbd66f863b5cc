// The connection check over seeded random circuits with rheostats and
// double-throw switches in the arrangements their rules reduce: groups joined
// terminal for terminal, pieces hanging from their terminals (some only after a
// first fold), terminals left free, slider used and unused.
//
//   BRELVANE_DIAGRAM_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_CIRCUITS=<n>  how many circuits (default 300)
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "diagram/node_utilities.h"
#include "diagram/page_check.h"
#include "diagram/virtual_source.h"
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
  // terminals (Out empty when there is none).
  std::array<std::string, 3> arrangement(std::array<Role, 3> roles) {
    const int members = chance(0.5) ? 1 : 2 + pick(2);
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
          hang_piece(first[i]);
          break;
        case Role::LatePiece:
          hang_late_piece(first[i]);
          break;
        case Role::Free:
          break;
      }
    }
    return out;
  }

  std::mt19937 rng_;
  model::Experiment e_;
};

// The id a model terminal has on the page: a rheostat's or double-throw switch's
// terminal by its diagram mark, or by the two-terminal id that its use gives it.
std::string drawn_id(std::string_view id, const ThreeTerminalUseList& uses) {
  for (const ThreeTerminalUse& u : uses) {
    if (!id.starts_with(u.component_name) || core::char_count(id.substr(u.component_name.size())) != 2) continue;
    const std::string_view mark = id.substr(u.component_name.size());
    const char end = mark == "左∧" ? 'f' : mark == "右∨" ? 's' : 'm';  // first, second, middle
    const std::string positive = u.component_name + "∧", negative = u.component_name + "∨";
    switch (u.mode) {
      case 0:
        return u.component_name + std::string(end == 'f' ? FIRST_END : end == 's' ? SECOND_END : MIDDLE_END);
      case 1:
        return positive;
      case 2:  // one end joined to the middle
        if (u.flag_a == 1) return end == 's' ? negative : positive;
        return end == 'f' ? negative : positive;
      case 3:  // the two ends joined
        return end == 'm' ? negative : positive;
      case 4:  // the ends only
        return (end == 's' && u.flag_a == 1) ? negative : positive;
      case 5:  // the middle and one end
        if (u.flag_b == 1) return end == 'f' ? negative : positive;
        return end == 's' ? negative : positive;
      default:
        return positive;
    }
  }
  return testing::diagram_id(id);
}

// check_page with the three-terminal elements' ids as the page draws them.
test::ConnectionResult check_three_terminal_page(const model::Experiment& experiment, const DiagramPage& page,
                                                 test::RecordingCanvas& canvas) {
  draw_circuit_diagram(page, experiment, canvas);
  const test::Recording& recording = canvas.recording();
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording),
                                        [&](std::string_view id) { return drawn_id(id, page.three_terminal_uses); });
  expected.free_subcircuits = testing::free_entries(page);
  int top = page.layout == PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const double hp = static_cast<double>(page.free_circuits[i].layout_height) * DIAGRAM_UNIT_HEIGHT;
    const std::string name = "游离" + std::to_string(i + 1);
    expected.terminal_points.push_back({name, 40, static_cast<int>(top + hp / 2)});
    top = static_cast<int>(top + hp + 20);
    bool placed = false;
    for (test::Net& net : expected.nets)
      if (net.count(expected.free_subcircuits[i].terminal)) placed = net.insert(name).second;
    if (!placed) expected.nets.push_back({name});
  }
  return test::check_connections(recording, expected);
}

std::string wiring(const model::Experiment& e) {
  std::ostringstream out;
  for (const model::WireRecord& w : e.wire_list) out << "  " << w.start_terminal << " — " << w.end_terminal << "\n";
  return out.str();
}

// The letters of this family, in the renderer's order.
const std::vector<std::string> LETTERS = {"┾",  "╆", "┿", "╁", "╉", "╀", "╂", "≡",
                                          "\\", "/", "∴", "∵", "$", "!", "^", "~"};
// A bridged composite keeps three terminals, and no rule before the pattern sets
// takes a three-ended composite any further (pieces cannot hang on it: pruning
// runs before the bridged fallback, and it pairs with nothing), so a page with
// one is refused until pattern set A; their drawings are checked element by
// element in the drawing tests.
const std::set<std::string> NEEDS_PATTERN_SETS = {"┾", "╆", "┿", "╁", "╉", "╀", "╂"};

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
    const test::ConnectionResult result = check_three_terminal_page(experiment, page, canvas);
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "wires:\n" << wiring(experiment);
    if (result.ok()) count_letters(page, drawn);
  }
  std::ostringstream tally;
  for (const std::string& letter : LETTERS) tally << letter << " " << drawn[letter] << "  ";
  for (const std::string& letter : LETTERS) {
    if (NEEDS_PATTERN_SETS.contains(letter)) continue;
    EXPECT_GT(drawn[letter], 0) << letter << " never drawn in " << count << " circuits: " << tally.str();
  }
  std::cout << "[ letters  ] " << tally.str() << "\n";
}

TEST(ThreeTerminalRandomDiagrams, BridgedElementsWaitForThePatternSets) {
  // A rheostat across the source with a resistor across its ends and a lamp from
  // its first end to its slider: the bridged rule folds all three, and the
  // composite's slider is left alone, which only the pattern sets reduce. When
  // they do, move the bridged letters into the run's required letters.
  model::Experiment e = Arranger(1).build_source_only();
  const auto add = [&e](std::string_view type, std::string name) {
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = std::move(name);
    e.component_list.push_back(c);
  };
  add(model::TYPE_RHEOSTAT, "变阻器1");
  add(model::TYPE_RESISTOR, "电阻1");
  add(model::TYPE_LAMP, "电灯1");
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{{"电源1∧", "变阻器1左∧"},
                                                                             {"电源1∨", "变阻器1右∨"},
                                                                             {"电阻1∧", "变阻器1左∧"},
                                                                             {"电阻1∨", "变阻器1右∨"},
                                                                             {"电灯1∧", "变阻器1左∧"},
                                                                             {"电灯1∨", "变阻器1右∧"}})
    e.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 5}}, 0});
  const DiagramPage page = plan_circuit_diagram(e);
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, BEYOND_DRAWING_MESSAGE);

  ThreeTerminalUseList uses;
  NodeList nodes = base_diagram_nodes(e, uses);
  CompositeList composites;
  int counter = 0;
  std::vector<FreeSubcircuit> free;
  fold_source_and_series_switches(nodes, composites, counter);
  reduce_diagram_nodes(nodes, composites, counter, free);
  ASSERT_FALSE(composites.empty());
  EXPECT_EQ(composites.back().structure, "变阻器1○╁电阻1∧╁电灯1∧");
}

}  // namespace
}  // namespace brelvane::diagram
