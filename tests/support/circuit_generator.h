#pragma once
// The one generator of seeded random circuits for the diagram's tests, soaks
// and hand runs. Every circuit is built as the editor builds one: components
// named by their type's counter, wires between terminal ids. Recipes:
//
//  - make_random_circuit: a source (a switch next to it at times) driving a
//    nest of series and parallel blocks and bridges of two-terminal parts, with
//    shorted parts, bundles and dangling chains hung on its nodes;
//  - make_lab_circuit: the same of every component type and of a chosen size,
//    with rheostats as variable resistors and potentiometers, double-throw
//    switches alone and in staircase pairs, and the multimeter on the circuit;
//  - make_three_terminal_circuit: one to three rheostats or double-throw
//    switches joined terminal for terminal, with pieces hung on them, bridges
//    across them and terminals left free;
//  - random_one_element_nodes / random_pair_nodes: node lists of one or two
//    three-terminal elements with resistors around them (the cases of the
//    one- and two-element patterns);
//  - make_nested_pattern_circuit: those node lists nested in each other and
//    elements tied in pairs terminal to terminal, so that two-element
//    composites (the three-terminal 〓 fold among them) stand as operands
//    inside one- and two-element composites on whole pages;
//  - make_soak_circuit: the hand-run letter soak's mixture of them all.
//
// The builders share one way of picking, of adding parts and of wiring, so a
// seed replays the same circuit everywhere. Now and then a meter gets a name
// that a hand-made file may give it (a word of no type, or another meter
// kind's word, with a number no other part uses); those names come from a
// second engine, so the circuits themselves are the same as without them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/node_texts.h"
#include "model/experiment.h"

namespace brelvane::testing {

using Ends = std::pair<std::string, std::string>;  // where a block is entered, and left

// Picks and chances over one engine.
class Dice {
 public:
  explicit Dice(std::mt19937& engine) : engine_(&engine) {}
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine_) < p; }
  template <typename Range>
  void shuffle(Range& range) {
    std::shuffle(std::begin(range), std::end(range), *engine_);
  }
  std::mt19937& engine() { return *engine_; }

 private:
  std::mt19937* engine_;
};

// What went into a circuit, so that a run can tell which kinds it drew.
struct CircuitKinds {
  bool series = false;
  bool parallel = false;
  bool bridge = false;
  bool source_switch = false;
  bool shorted = false;
  bool bundle = false;
  bool dangling = false;
  bool open_switch = false;
  bool meter = false;
};

// How parts are set when added: as a pupil leaves them on the bench (states,
// sizes, cells, ranges at random, names as the editor gives them), or plainly
// (the supply or cells, switch states, the dual meters on their large range).
enum class PartStyle { Plain, Bench };

// Builds one experiment through the model, part by part.
class CircuitGenerator {
 public:
  CircuitGenerator(std::uint32_t seed, PartStyle style)
      : engine_(seed), dice_(engine_), names_engine_(seed ^ 0x9E3779B9u), style_(style) {}

  Dice& dice() { return dice_; }
  int pick(int n) { return dice_.pick(n); }
  bool chance(double p) { return dice_.chance(p); }
  CircuitKinds& kinds() { return kinds_; }
  int left = 0;  // parts that a sized recipe may still add, the source aside
  model::Experiment& experiment() { return e_; }
  model::Experiment take() { return std::move(e_); }

  // The source "电源1".
  void add_source();
  // A part of the type, named by its type's counter; returns its name.
  std::string add(std::string_view type);
  void wire(const std::string& a, const std::string& b);
  // A switch wired to `terminal`; returns its other terminal.
  std::string switch_next_to(const std::string& terminal);
  // A two-terminal part of one of `types`, entered at either end.
  Ends part(std::span<const std::string_view> types);
  // A rheostat's or double-throw switch's first end, middle and second end; the
  // rheostat's slider bar has two terminals, either of which may be used.
  std::array<std::string, 3> three_terminals(bool rheostat);
  // A terminal that some wire already ends at.
  std::string used_terminal();
  // Joins five blocks as a bridge: arms P–A, A–Q, P–B, B–Q and the branch A–B.
  Ends bridge(const Ends& a1, const Ends& a2, const Ends& a3, const Ends& a4, const Ends& branch);
  // Something hung on the node of `at`: a part shorted on it, parts that lead
  // nowhere, or a dangling chain. `leaf` makes each part; `room` says whether
  // another may be added.
  void hang_on(const std::string& at, const std::function<Ends()>& leaf, const std::function<bool()>& room);

 private:
  // Now and then renames the meter as a hand-made file may name it, ideal
  // (no internal resistance, the name with "理想" before it) or real.
  void maybe_name_oddly(model::ComponentRecord& meter);

  std::mt19937 engine_;
  Dice dice_;
  std::mt19937 names_engine_;  // the odd names only
  int odd_names_ = 0;
  PartStyle style_;
  CircuitKinds kinds_;
  model::Experiment e_;
};

struct RandomCircuit {
  model::Experiment experiment;
  CircuitKinds kinds;
};
using RandomCircuitKinds = CircuitKinds;

RandomCircuit make_random_circuit(std::uint32_t seed);

// About `size` components, the source and the multimeter included; never more.
model::Experiment make_lab_circuit(std::uint32_t seed, int size);

// Rheostats and double-throw switches in the arrangements of their own rules.
model::Experiment make_three_terminal_circuit(std::uint32_t seed);

// An experiment holding only the 6 V source "电源1".
model::Experiment experiment_with_source();

// A source across two opposite rim nodes of a wheel of four resistors around a
// hub: no series, parallel or bridge rule reduces it.
model::Experiment wheel_of_four();

// Node lists of pattern pieces. Ids as the diagram's node texts hold them: a three-terminal element's
// terminals end in ○ ◎ ●, the source's poles are "拟电源1∧" and "拟电源1∨".

// Counters that keep names apart when pieces nest.
struct NodeNames {
  int resistors = 0;
  int rheostats = 0;
  int double_throws = 0;
  std::string resistor() { return "电阻" + std::to_string(++resistors); }
  std::string element(bool rheostat) {
    return rheostat ? "变阻器" + std::to_string(++rheostats) : "双掷开关" + std::to_string(++double_throws);
  }
};

// An element (a rheostat in the one-element tests) with resistors around it:
// each terminal gets a lone resistor or
// none, resistors join random points (the element's nodes, the lone resistors'
// far nodes, a spare node), some points merge, the poles land anywhere, and
// every order is shuffled. The one-element cases all come up.
analysis::NodeList random_one_element_nodes(std::mt19937& random, std::string_view element, NodeNames& names);
inline analysis::NodeList random_rheostat_circuit(std::mt19937& random) {
  NodeNames names;
  return random_one_element_nodes(random, "变阻器1", names);
}

// How busy a random pair circuit is.
struct PairCircuitShape {
  double lone_chance;  // that a terminal gets a lone resistor
  int most_joins;      // resistors between random points, at most
  bool shuffled;       // every order shuffled at the end
};

// Two elements: each terminal may get a lone resistor, points merge pairwise,
// resistors join random points, the poles land anywhere.
analysis::NodeList random_pair_nodes(std::mt19937& random, std::string_view first, std::string_view second,
                                     const PairCircuitShape& shape, NodeNames& names);
inline analysis::NodeList random_pair_circuit(std::mt19937& random, std::string_view first, std::string_view second,
                                              const PairCircuitShape& shape) {
  NodeNames names;
  return random_pair_nodes(random, first, second, shape, names);
}

// Puts the two-terminal piece `inner` (its poles its two ends) in the place of
// the resistor `resistor` of `outer`.
void nest_in_place_of(analysis::NodeList& outer, const std::string& resistor, analysis::NodeList inner);

// Puts two elements tied terminal to terminal in the place of the element
// `element` of `nodes`: the first takes the element's terminals, the second's
// terminals join them one to one (mostly as the three-terminal fold takes
// them: an end of the second on the first's middle), and every junction gets a
// third part. Returns the two names.
std::pair<std::string, std::string> tie_pair_in_place_of(analysis::NodeList& nodes, const std::string& element,
                                                         Dice& dice, NodeNames& names);

// A source of two-terminal pieces of two elements (poles at their ends).
using PairPieces = std::function<analysis::NodeList(Dice&, NodeNames&)>;

// One- and two-element pieces nested in each other, up to `depth` levels: a
// piece whose resistors give way to pieces of their own, some elements tied
// pairs. Pieces of two elements come from `pairs` at times (random pairs
// otherwise, and always when it is empty).
analysis::NodeList random_nested_nodes(Dice& dice, NodeNames& names, int depth, const PairPieces& pairs = {});

// The experiment of a node list of rheostats, double-throw switches and
// resistors around the source: the source, the elements, the resistors, and a
// wire from each node's first terminal to each of its others.
model::Experiment experiment_of(const analysis::NodeList& nodes);
// Appends the named rheostats and double-throw switches, then the resistors,
// each raising its type's counter.
void add_parts(model::Experiment& e, const std::set<std::string>& elements, const std::set<std::string>& resistors);
bool is_three_terminal_id(std::string_view id);
// The editor's terminal of a node list's id.
std::string model_id(const std::string& id);

model::Experiment make_nested_pattern_circuit(std::uint32_t seed, const PairPieces& pairs = {});

// The circuit of one seed of the hand-run letter soak: bench circuits of 2 to
// 40 parts, three-terminal arrangements, and nested pattern circuits in turn.
model::Experiment make_soak_circuit(std::uint32_t seed, const PairPieces& pairs = {});

// The circuit in the notation of a bug report: the components with their
// states in parentheses (the source's cells, 0 the adjustable supply; a
// switch's or double-throw switch's state), a name that does not begin with
// its type's word followed by the type key in brackets ("甲101[单压表]"), then
// "wires:" and each wire as a~b.
std::string circuit_notation(const model::Experiment& experiment);

// The wires, one a line, for a failure message.
std::string lab_wiring(const model::Experiment& experiment);

}  // namespace brelvane::testing
