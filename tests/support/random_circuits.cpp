/*
 * Builds seeded random test circuits in the form the editor stores them. One Builder per seed
 * draws every choice from its own mt19937. It appends components to the experiment, named from
 * their type's counter, and joins terminal ids with wires. For each kind of structure it adds, it
 * sets a flag in RandomCircuitKinds. build() must run first, since it points the builder at the
 * circuit it returns; block() recurses into series, parallel and bridge blocks and hands back each
 * block's ends as terminal ids. wheel_of_four builds one fixed experiment with no randomness.
 */
#include "support/random_circuits.h"

#include <random>
#include <utility>
#include <vector>

#include "model/component_types.h"

namespace brelvane::testing {

namespace {

using Ends = std::pair<std::string, std::string>;  // the terminal a block is entered at, and left at

// Holds the generator and pointers into the circuit being built; every other member writes through
// pointers that build() sets.
class Builder {
 public:
  explicit Builder(std::uint32_t seed) : rng_(seed) {}

  RandomCircuit build() {
    RandomCircuit circuit;
    model::Experiment& e = circuit.experiment;
    // The pointers must be set before add_source, which writes through them.
    experiment_ = &e;
    kinds_ = &circuit.kinds;
    add_source();

    // Out of 100: 0–3 gives the lone source, 4–7 a switch straight across it, and 8–99 a source
    // feeding one random block with up to two extra structures hung on wired nodes.
    const int shape = pick(100);
    if (shape < 4) return circuit;  // the source alone
    if (shape < 8) {                // a switch across the source
      const std::string s = add_part(model::TYPE_SWITCH);
      wire("电源1∧", s + "∧");
      wire(s + "∨", "电源1∨");
      kinds_->source_switch = true;
      return circuit;
    }
    // plus and minus track where the load attaches; a switch next to a source terminal moves that
    // end to the switch's far terminal.
    std::string plus = "电源1∧", minus = "电源1∨";
    if (chance(0.3)) plus = switch_next_to(plus);
    if (chance(0.2)) minus = switch_next_to(minus);
    const Ends load = block(0);
    wire(plus, load.first);
    wire(load.second, minus);

    // pick(3) gives 0 to 2 extras; used_terminal always finds a wire here because the load has
    // just been wired to the source.
    for (int extra = pick(3); extra > 0; --extra) {
      const std::string at = used_terminal();
      switch (pick(3)) {
        case 0: {  // a part with both ends on one node
          const Ends part = leaf();
          wire(part.first, at);
          wire(part.second, at);
          kinds_->shorted = true;
          break;
        }
        case 1: {  // parts that lead nowhere, hung on one node
          // 2 or 3 leaves, each wired at one terminal only, so their other ends stay free.
          for (int k = 2 + pick(2); k > 0; --k) wire(leaf().first, at);
          kinds_->bundle = true;
          break;
        }
        default: {  // a dangling chain
          const Ends first = leaf();
          wire(first.first, at);
          // Half the time a second leaf hangs off the first one's free end, making the chain two
          // parts long.
          if (chance(0.5)) wire(first.second, leaf().first);
          kinds_->dangling = true;
          break;
        }
      }
    }
    return circuit;
  }

 private:
  // Both bounds of the distribution are inclusive, so pick(n) gives 0..n-1 and n must be at least
  // 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

  void add_source() {
    model::ComponentRecord c = model::make_component(model::TYPE_SOURCE, 0, 0);
    c.name = "电源1";
    c.state = pick(5);  // the supply or one to four cells
    // Each cell adds 1.5, so state 3 gives 4.5; state 0 gives 6.0.
    c.voltage = c.state == 0 ? 6.0 : 1.5 * c.state;
    // The counter is set to 1 by hand because the source's name is fixed here instead of being
    // numbered by add_part.
    experiment_->type_counter(model::COUNTER_SOURCE) = 1;
    experiment_->source_emf = c.voltage;
    experiment_->source_internal_resistance = c.resistance;
    experiment_->component_list.push_back(c);
  }

  std::string add_part(std::string_view type) {
    const model::ComponentType* t = model::find_component_type(type);
    model::ComponentRecord c = model::make_component(type, 0, 0);
    // Counters are per type, so the second lamp drawn gets its type word plus 2 whatever other
    // types were drawn in between.
    const int number = ++experiment_->type_counter(t->counter);
    c.name = std::string(t->name_word) + std::to_string(number);
    // Some meters are real ones, whose names lose the word "理想".
    if (model::is_ideal_name(c.name) && chance(0.5)) c.name = model::display_name(c.name);
    if (type == model::TYPE_SWITCH) {
      // Half the switches get state 0, which the kinds record as an open switch.
      c.state = pick(2);
      if (c.state == 0) kinds_->open_switch = true;
    }
    if (type == model::TYPE_MOTOR) experiment_->motor_list.push_back(model::MotorRecord{c.name});
    // A dual-range meter wired on its large range.
    if (type == model::TYPE_DUAL_AMMETER || type == model::TYPE_DUAL_VOLTMETER) c.state = 2;
    experiment_->component_list.push_back(c);
    return c.name;
  }

  // The two ids are stored in the order given, with a fixed three-point path.
  void wire(const std::string& a, const std::string& b) {
    // A few points, as a drawn path would have them.
    experiment_->wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  }

  std::string switch_next_to(const std::string& source_terminal) {
    const std::string s = add_part(model::TYPE_SWITCH);
    // forward picks which switch terminal faces the source; the other one is returned for the next
    // wire.
    const bool forward = chance(0.5);
    wire(source_terminal, s + (forward ? "∧" : "∨"));
    kinds_->source_switch = true;
    return s + (forward ? "∨" : "∧");
  }

  Ends leaf() {
    // Lamp and resistor appear twice, so each is drawn with chance 2/12 and every other type with
    // 1/12.
    static constexpr std::string_view TYPES[] = {
        model::TYPE_LAMP,     model::TYPE_RESISTOR,    model::TYPE_RESISTANCE_BOX, model::TYPE_MOTOR,
        model::TYPE_SWITCH,   model::TYPE_AMMETER,     model::TYPE_VOLTMETER,      model::TYPE_GALVANOMETER,
        model::TYPE_DUAL_AMMETER, model::TYPE_DUAL_VOLTMETER, model::TYPE_LAMP,    model::TYPE_RESISTOR};
    const std::string_view type = TYPES[pick(static_cast<int>(std::size(TYPES)))];
    // Any type outside these five non-meter types counts as a meter.
    if (type != model::TYPE_LAMP && type != model::TYPE_RESISTOR && type != model::TYPE_RESISTANCE_BOX &&
        type != model::TYPE_MOTOR && type != model::TYPE_SWITCH)
      kinds_->meter = true;
    const std::string name = add_part(type);
    // The orientation is random, so a block may be entered at either terminal of a part.
    return chance(0.5) ? Ends{name + "∧", name + "∨"} : Ends{name + "∨", name + "∧"};
  }

  Ends block(int depth) {
    // From depth 3 on only leaves are drawn, which bounds the nesting; otherwise, out of 10: 0–2 a
    // leaf, 3–5 series, 6–8 parallel, 9 a bridge.
    const int roll = depth >= 3 ? 0 : pick(10);
    if (roll < 3) return leaf();
    if (roll < 6) {
      kinds_->series = true;
      Ends chain = block(depth + 1);
      // 1 or 2 more blocks join on, each entered at the chain's current exit, so a chain holds 2
      // or 3 blocks.
      for (int k = 1 + pick(2); k > 0; --k) {
        const Ends next = block(depth + 1);
        wire(chain.second, next.first);
        chain.second = next.second;
      }
      return chain;
    }
    if (roll < 9) {
      kinds_->parallel = true;
      const Ends first = block(depth + 1);
      for (int k = 1 + pick(2); k > 0; --k) {
        const Ends branch = block(depth + 1);
        // Every branch is tied to the first block's two ends, so all branches share the entry and
        // exit ids that are returned.
        wire(first.first, branch.first);
        wire(first.second, branch.second);
      }
      return first;
    }
    // A bridge: arms P–A, A–Q, P–B, B–Q and the branch A–B, each node of three ids.
    kinds_->bridge = true;
    // The parts sit two levels deeper, so a bridge at depth 1 or more is built from leaves only.
    const Ends a1 = block(depth + 2), a2 = block(depth + 2), a3 = block(depth + 2), a4 = block(depth + 2);
    const Ends branch = block(depth + 2);
    // Traced: P joins a1.first and a3.first; A joins a1.second, a2.first and branch.first; B joins
    // a3.second, a4.first and branch.second; Q joins a2.second and a4.second; the bridge is
    // entered at P and left at Q.
    wire(a1.first, a3.first);
    wire(a1.second, a2.first);
    wire(a2.first, branch.first);
    wire(a3.second, a4.first);
    wire(a4.first, branch.second);
    wire(a2.second, a4.second);
    return {a1.first, a2.second};
  }

  // A terminal that some wire already ends at.
  std::string used_terminal() {
    const auto& wires = experiment_->wire_list;
    // Picks a wire uniformly, then one of its two ends; the wire list must not be empty.
    const model::WireRecord& w = wires[static_cast<std::size_t>(pick(static_cast<int>(wires.size())))];
    return chance(0.5) ? w.start_terminal : w.end_terminal;
  }

  std::mt19937 rng_;
  model::Experiment* experiment_ = nullptr;
  RandomCircuitKinds* kinds_ = nullptr;
};

}  // namespace

// Each call gets a fresh Builder, so the same seed gives the same circuit.
RandomCircuit make_random_circuit(std::uint32_t seed) { return Builder(seed).build(); }

model::Experiment wheel_of_four() {
  model::Experiment e;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
  source.name = "电源1";
  source.voltage = 6.0;
  e.component_list.push_back(source);
  e.source_emf = 6.0;
  for (int i = 1; i <= 8; ++i) {
    model::ComponentRecord r = model::make_component(model::TYPE_RESISTOR, 0, 0);
    r.name = "电阻" + std::to_string(i);
    e.component_list.push_back(r);
  }
  e.type_counter(model::COUNTER_SOURCE) = 1;
  e.type_counter(model::COUNTER_RESISTOR) = 8;
  auto wire = [&e](std::string a, std::string b) {
    e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
  };
  // Rim nodes A, B, C, D; spokes 电阻1..4 from the hub; rim 电阻5..8.
  const std::string rim[4][2] = {{"电阻1∨", "电阻5∧"}, {"电阻2∨", "电阻6∧"}, {"电阻3∨", "电阻7∧"}, {"电阻4∨", "电阻8∧"}};
  for (int i = 0; i < 4; ++i) {
    wire(rim[i][0], rim[i][1]);
    // For node i this wires the ∨ of rim part 5+(i+3)%4, so node A (i=0) joins 电阻1∨, 电阻5∧ and
    // 电阻8∨.
    wire(rim[i][1], "电阻" + std::to_string(5 + (i + 3) % 4) + "∨");  // the rim part arriving from the previous node
  }
  // These three wires tie the ∧ terminal of every spoke into the hub.
  wire("电阻1∧", "电阻2∧");
  wire("电阻2∧", "电阻3∧");
  wire("电阻3∧", "电阻4∧");
  wire("电源1∧", "电阻5∧");  // node A
  wire("电源1∨", "电阻7∧");  // node C
  return e;
}

}  // namespace brelvane::testing
