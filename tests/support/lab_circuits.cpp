#include "support/lab_circuits.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"

namespace brelvane::testing {

namespace {

using Ends = std::pair<std::string, std::string>;  // where a block is entered, and left

class LabBuilder {
 public:
  LabBuilder(std::uint32_t seed, int size) : rng_(seed), left_(std::max(size, 1)) {}

  model::Experiment build() {
    add(model::TYPE_SOURCE);
    const int shape = pick(100);
    if (shape < 2 || left_ == 0) return std::move(e_);  // the source alone
    if (shape < 4) {                                    // a switch across the source
      const std::string s = add(model::TYPE_SWITCH);
      wire("电源1∧", s + "∧");
      wire(s + "∨", "电源1∨");
      return std::move(e_);
    }
    std::string plus = "电源1∧", minus = "电源1∨";
    if (left_ > 1 && chance(0.25)) plus = switch_next_to(plus);
    if (left_ > 1 && chance(0.15)) minus = switch_next_to(minus);
    const bool multimeter = left_ > 2 && chance(0.4);
    if (multimeter) --left_;
    // Most of what is left goes into the load, the rest into extras.
    const int load_size = std::max(1, left_ - pick(std::max(1, left_ / 4) + 1));
    const Ends load = block(load_size, 0);
    wire(plus, load.first);
    wire(load.second, minus);
    while (left_ > 0 && chance(0.7)) extra();
    if (multimeter) add_multimeter();
    return std::move(e_);
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

  std::string add(std::string_view type) {
    const std::optional<std::string> name = model::next_component_name(e_, type);
    model::ComponentRecord c = model::make_component(type, 0, 0, 1 + pick(5));
    c.name = *name;
    if (model::is_ideal_name(c.name) && chance(0.5)) c.name = model::display_name(c.name);
    if (type == model::TYPE_SOURCE) {
      c.state = pick(model::SOURCE_MOST_CELLS + 1);  // the supply or one to four cells
      c.voltage = c.state == model::SOURCE_ADJUSTABLE_SUPPLY ? 1.0 + pick(12) : 1.5 * c.state;
    } else {
      --left_;
    }
    if (type == model::TYPE_SWITCH) c.state = chance(0.7) ? model::SWITCH_CLOSED : model::SWITCH_OPEN;
    if (type == model::TYPE_DOUBLE_THROW) c.state = pick(4);
    if (type == model::TYPE_RHEOSTAT) c.state = pick(model::RHEOSTAT_SLIDER_RIGHT_END + 1);
    if (type == model::TYPE_DUAL_AMMETER || type == model::TYPE_DUAL_VOLTMETER)
      model::set_meter_range(c, chance(0.5) ? model::METER_RANGE_SMALL : model::METER_RANGE_LARGE);
    model::add_component(e_, c);
    return c.name;
  }

  void wire(const std::string& a, const std::string& b) {
    // A few points, as a drawn path has them.
    e_.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  }

  std::string switch_next_to(const std::string& source_terminal) {
    const std::string s = add(model::TYPE_SWITCH);
    const bool forward = chance(0.5);
    wire(source_terminal, s + (forward ? "∧" : "∨"));
    return s + (forward ? "∨" : "∧");
  }

  // A rheostat's or double-throw switch's first end, middle and second end; the
  // rheostat's slider bar has two terminals, either of which may be used.
  std::array<std::string, 3> three_terminals(bool rheostat) {
    const std::string name = add(rheostat ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW);
    return {name + "左∧", name + (rheostat && chance(0.5) ? "右∧" : "左∨"), name + "右∨"};
  }

  // One part used by two of its terminals.
  Ends leaf() {
    static constexpr std::string_view TYPES[] = {
        model::TYPE_LAMP,         model::TYPE_RESISTOR,         model::TYPE_RESISTANCE_BOX, model::TYPE_MOTOR,
        model::TYPE_SWITCH,       model::TYPE_AMMETER,          model::TYPE_VOLTMETER,      model::TYPE_GALVANOMETER,
        model::TYPE_DUAL_AMMETER, model::TYPE_DUAL_VOLTMETER,   model::TYPE_LAMP,           model::TYPE_RESISTOR,
        model::TYPE_RHEOSTAT,     model::TYPE_DOUBLE_THROW};
    const std::string_view type = TYPES[pick(static_cast<int>(std::size(TYPES)))];
    Ends ends;
    if (type == model::TYPE_RHEOSTAT || type == model::TYPE_DOUBLE_THROW) {
      // A variable resistor (an end and the slider, or both ends), or one way of
      // a double-throw switch.
      const std::array<std::string, 3> t = three_terminals(type == model::TYPE_RHEOSTAT);
      const int pair = pick(3);
      ends = pair == 0 ? Ends{t[0], t[1]} : pair == 1 ? Ends{t[1], t[2]} : Ends{t[0], t[2]};
    } else {
      const std::string name = add(type);
      ends = {name + "∧", name + "∨"};
    }
    if (chance(0.5)) std::swap(ends.first, ends.second);
    return ends;
  }

  // Sizes of `parts` pieces that add up to n, each at least 1.
  std::vector<int> split(int n, int parts) {
    std::vector<int> sizes(static_cast<std::size_t>(parts), 1);
    for (int rest = n - parts; rest > 0; --rest) ++sizes[static_cast<std::size_t>(pick(parts))];
    return sizes;
  }

  Ends block(int n, int depth) {
    if (n <= 1 || left_ <= 1 || depth >= 6) return leaf();
    const int roll = pick(100);
    if (roll < 30) {  // in series
      const std::vector<int> sizes = split(n, std::min(n, 2 + pick(2)));
      Ends chain = block(sizes[0], depth + 1);
      for (std::size_t k = 1; k < sizes.size(); ++k) {
        const Ends next = block(sizes[k], depth + 1);
        wire(chain.second, next.first);
        chain.second = next.second;
      }
      return chain;
    }
    if (roll < 60) {  // in parallel
      const std::vector<int> sizes = split(n, std::min(n, 2 + pick(2)));
      const Ends first = block(sizes[0], depth + 1);
      for (std::size_t k = 1; k < sizes.size(); ++k) {
        const Ends branch = block(sizes[k], depth + 1);
        wire(first.first, branch.first);
        wire(first.second, branch.second);
      }
      return first;
    }
    if (roll < 72 && n >= 5) {  // a bridge: arms P–A, A–Q, P–B, B–Q and the branch A–B
      const std::vector<int> sizes = split(n, 5);
      const Ends a1 = block(sizes[0], depth + 2), a2 = block(sizes[1], depth + 2), a3 = block(sizes[2], depth + 2);
      const Ends a4 = block(sizes[3], depth + 2), branch = block(sizes[4], depth + 2);
      wire(a1.first, a3.first);
      wire(a1.second, a2.first);
      wire(a2.first, branch.first);
      wire(a3.second, a4.first);
      wire(a4.first, branch.second);
      wire(a2.second, a4.second);
      return {a1.first, a2.second};
    }
    if (roll < 84) {  // a potentiometer: entered and left at its ends, a load from the slider to one end
      const std::array<std::string, 3> t = three_terminals(true);
      const Ends load = block(n - 1, depth + 1);
      wire(t[1], load.first);
      wire(load.second, chance(0.5) ? t[2] : t[0]);
      return chance(0.5) ? Ends{t[0], t[2]} : Ends{t[2], t[0]};
    }
    if (roll < 92) {  // a staircase: two double-throw switches, their ends joined in pairs
      const std::array<std::string, 3> a = three_terminals(false), b = three_terminals(false);
      const bool crossed = chance(0.3);
      wire(a[0], crossed ? b[2] : b[0]);
      wire(a[2], crossed ? b[0] : b[2]);
      if (n <= 2) return {a[1], b[1]};
      const Ends rest = block(n - 2, depth + 1);
      wire(b[1], rest.first);
      return {a[1], rest.second};
    }
    // A rheostat or double-throw switch passed through by two terminals with
    // something hanging from the third.
    const std::array<std::string, 3> t = three_terminals(chance(0.5));
    std::array<std::size_t, 3> order = {0, 1, 2};
    std::shuffle(order.begin(), order.end(), rng_);
    const Ends piece = block(n - 1, depth + 1);
    wire(t[order[2]], piece.first);
    return {t[order[0]], t[order[1]]};
  }

  // A terminal that some wire already ends at.
  std::string used_terminal() {
    const model::WireRecord& w = e_.wire_list[static_cast<std::size_t>(pick(static_cast<int>(e_.wire_list.size())))];
    return chance(0.5) ? w.start_terminal : w.end_terminal;
  }

  void extra() {
    const std::string at = used_terminal();
    switch (pick(3)) {
      case 0: {  // a part with both ends on one node
        const Ends part = leaf();
        wire(part.first, at);
        wire(part.second, at);
        break;
      }
      case 1:  // parts that lead nowhere, hung on one node
        for (int k = 2 + pick(2); k > 0 && left_ > 0; --k) wire(leaf().first, at);
        break;
      default: {  // a dangling chain
        const Ends first = leaf();
        wire(first.first, at);
        if (left_ > 0 && chance(0.5)) wire(first.second, leaf().first);
        break;
      }
    }
  }

  // The multimeter on a random range, each lead resting on a terminal of the
  // circuit or lying free.
  void add_multimeter() {
    ++left_;
    const std::string name = add(model::TYPE_MULTIMETER);
    e_.component(e_.multimeter_index)->state = 1 + pick(model::MULTIMETER_SWITCH_POSITIONS);
    for (const std::string_view lead : {model::RED_LEAD, model::BLACK_LEAD}) {
      if (!chance(0.8)) continue;
      const std::string at = used_terminal();
      if (at.starts_with(name)) continue;
      e_.wire_list.push_back(model::WireRecord{std::string(lead), at, {}, 0});
    }
  }

  std::mt19937 rng_;
  int left_;  // components that may still be added besides the source
  model::Experiment e_;
};

}  // namespace

model::Experiment make_lab_circuit(std::uint32_t seed, int size) { return LabBuilder(seed, size - 1).build(); }

std::string lab_wiring(const model::Experiment& experiment) {
  std::string out;
  for (const model::ComponentRecord& c : experiment.component_list)
    out += "  " + c.name + " state " + std::to_string(c.state) + "\n";
  for (const model::WireRecord& w : experiment.wire_list)
    out += "  " + w.start_terminal + " — " + w.end_terminal + (w.points.empty() ? " (lead)" : "") + "\n";
  return out;
}

}  // namespace brelvane::testing
