#include "support/circuit_generator.h"

#include <optional>

#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"

namespace brelvane::testing {

void CircuitGenerator::add_source() {
  if (style_ == PartStyle::Bench) {
    add(model::TYPE_SOURCE);
    return;
  }
  model::ComponentRecord c = model::make_component(model::TYPE_SOURCE, 0, 0);
  c.name = "电源1";
  c.state = pick(5);  // the supply or one to four cells
  c.voltage = c.state == 0 ? 6.0 : 1.5 * c.state;
  e_.type_counter(model::COUNTER_SOURCE) = 1;
  e_.source_emf = c.voltage;
  e_.source_internal_resistance = c.resistance;
  e_.component_list.push_back(c);
}

std::string CircuitGenerator::add(std::string_view type) {
  if (style_ == PartStyle::Bench) {
    const std::optional<std::string> name = model::next_component_name(e_, type);
    model::ComponentRecord c = model::make_component(type, 0, 0, 1 + pick(5));
    c.name = *name;
    if (model::is_ideal_meter(c) && chance(0.5)) c.name = model::display_name(c.name);
    if (type == model::TYPE_SOURCE) {
      c.state = pick(model::SOURCE_MOST_CELLS + 1);  // the supply or one to four cells
      c.voltage = c.state == model::SOURCE_ADJUSTABLE_SUPPLY ? 1.0 + pick(12) : 1.5 * c.state;
    } else {
      --left;
    }
    if (type == model::TYPE_SWITCH) c.state = chance(0.7) ? model::SWITCH_CLOSED : model::SWITCH_OPEN;
    if (type == model::TYPE_DOUBLE_THROW) c.state = pick(4);
    if (type == model::TYPE_RHEOSTAT) c.state = pick(model::RHEOSTAT_SLIDER_RIGHT_END + 1);
    if (type == model::TYPE_DUAL_AMMETER || type == model::TYPE_DUAL_VOLTMETER)
      model::set_meter_range(c, chance(0.5) ? model::METER_RANGE_SMALL : model::METER_RANGE_LARGE);
    maybe_name_oddly(c);
    model::add_component(e_, c);
    return c.name;
  }
  const model::ComponentType* t = model::find_component_type(type);
  model::ComponentRecord c = model::make_component(type, 0, 0);
  c.name = std::string(t->name_word) + std::to_string(++e_.type_counter(t->counter));
  // Some meters are real ones, whose names lose the word "理想".
  if (model::is_ideal_meter(c) && chance(0.5)) c.name = model::display_name(c.name);
  if (type == model::TYPE_SWITCH) {
    c.state = pick(2);
    if (c.state == 0) kinds_.open_switch = true;
  }
  if (type == model::TYPE_DOUBLE_THROW) c.state = pick(4);
  if (type == model::TYPE_MOTOR) e_.motor_list.push_back(model::MotorRecord{c.name});
  // A dual-range meter wired on its large range.
  if (type == model::TYPE_DUAL_AMMETER || type == model::TYPE_DUAL_VOLTMETER) c.state = 2;
  if (model::is_meter_type(type)) kinds_.meter = true;
  maybe_name_oddly(c);
  e_.component_list.push_back(c);
  return c.name;
}

void CircuitGenerator::maybe_name_oddly(model::ComponentRecord& meter) {
  if (!model::is_meter_type(meter.type_key)) return;
  Dice names(names_engine_);
  if (!names.chance(0.2)) return;
  static constexpr std::string_view WORDS[] = {"甲", "乙", "丙", "电流计", "电流表", "电压表"};
  const std::string own_word = model::display_name(model::find_component_type(meter.type_key)->name_word);
  std::string_view word;
  do {
    word = WORDS[names.pick(static_cast<int>(std::size(WORDS)))];
  } while (word == own_word);
  const bool ideal = names.chance(0.5);
  meter.resistance = ideal ? 0.0 : model::is_voltmeter_type(meter.type_key) ? 1e4 : 0.5;
  // Past every counter a recipe reaches, so the number is no other part's.
  meter.name = (ideal ? std::string(model::IDEAL_PREFIX) : "") + std::string(word) + std::to_string(100 + ++odd_names_);
}

void CircuitGenerator::wire(const std::string& a, const std::string& b) {
  // A few points, as a drawn path has them.
  e_.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
}

std::string CircuitGenerator::switch_next_to(const std::string& terminal) {
  const std::string s = add(model::TYPE_SWITCH);
  const bool forward = chance(0.5);
  wire(terminal, s + (forward ? "∧" : "∨"));
  kinds_.source_switch = true;
  return s + (forward ? "∨" : "∧");
}

Ends CircuitGenerator::part(std::span<const std::string_view> types) {
  const std::string name = add(types[static_cast<std::size_t>(pick(static_cast<int>(types.size())))]);
  return chance(0.5) ? Ends{name + "∧", name + "∨"} : Ends{name + "∨", name + "∧"};
}

std::array<std::string, 3> CircuitGenerator::three_terminals(bool rheostat) {
  const std::string name = add(rheostat ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW);
  return {name + "左∧", name + (rheostat && chance(0.5) ? "右∧" : "左∨"), name + "右∨"};
}

std::string CircuitGenerator::used_terminal() {
  const model::WireRecord& w = e_.wire_list[static_cast<std::size_t>(pick(static_cast<int>(e_.wire_list.size())))];
  return chance(0.5) ? w.start_terminal : w.end_terminal;
}

Ends CircuitGenerator::bridge(const Ends& a1, const Ends& a2, const Ends& a3, const Ends& a4, const Ends& branch) {
  kinds_.bridge = true;
  wire(a1.first, a3.first);
  wire(a1.second, a2.first);
  wire(a2.first, branch.first);
  wire(a3.second, a4.first);
  wire(a4.first, branch.second);
  wire(a2.second, a4.second);
  return {a1.first, a2.second};
}

void CircuitGenerator::hang_on(const std::string& at, const std::function<Ends()>& leaf,
                               const std::function<bool()>& room) {
  switch (pick(3)) {
    case 0: {  // a part with both ends on one node
      const Ends p = leaf();
      wire(p.first, at);
      wire(p.second, at);
      kinds_.shorted = true;
      break;
    }
    case 1:  // parts that lead nowhere, hung on one node
      for (int k = 2 + pick(2); k > 0 && room(); --k) wire(leaf().first, at);
      kinds_.bundle = true;
      break;
    default: {  // a dangling chain
      const Ends first = leaf();
      wire(first.first, at);
      if (room() && chance(0.5)) wire(first.second, leaf().first);
      kinds_.dangling = true;
      break;
    }
  }
}

namespace {

// Sizes of `parts` pieces that add up to n, each at least 1.
std::vector<int> split(Dice& dice, int n, int parts) {
  std::vector<int> sizes(static_cast<std::size_t>(parts), 1);
  for (int rest = n - parts; rest > 0; --rest) ++sizes[static_cast<std::size_t>(dice.pick(parts))];
  return sizes;
}

// Series, parallel and bridge nests of two-terminal parts, by depth.
class RandomRecipe {
 public:
  explicit RandomRecipe(std::uint32_t seed) : g_(seed, PartStyle::Plain) {}

  RandomCircuit build() {
    g_.add_source();
    const int shape = g_.pick(100);
    if (shape < 4) return done();  // the source alone
    if (shape < 8) {               // a switch across the source
      const std::string s = g_.add(model::TYPE_SWITCH);
      g_.wire("电源1∧", s + "∧");
      g_.wire(s + "∨", "电源1∨");
      g_.kinds().source_switch = true;
      return done();
    }
    std::string plus = "电源1∧", minus = "电源1∨";
    if (g_.chance(0.3)) plus = g_.switch_next_to(plus);
    if (g_.chance(0.2)) minus = g_.switch_next_to(minus);
    const Ends load = block(0);
    g_.wire(plus, load.first);
    g_.wire(load.second, minus);
    for (int extra = g_.pick(3); extra > 0; --extra)
      g_.hang_on(g_.used_terminal(), [this] { return leaf(); }, [] { return true; });
    return done();
  }

 private:
  RandomCircuit done() { return {g_.take(), g_.kinds()}; }

  Ends leaf() {
    static constexpr std::string_view TYPES[] = {
        model::TYPE_LAMP,         model::TYPE_RESISTOR,       model::TYPE_RESISTANCE_BOX, model::TYPE_MOTOR,
        model::TYPE_SWITCH,       model::TYPE_AMMETER,        model::TYPE_VOLTMETER,      model::TYPE_GALVANOMETER,
        model::TYPE_DUAL_AMMETER, model::TYPE_DUAL_VOLTMETER, model::TYPE_LAMP,           model::TYPE_RESISTOR};
    return g_.part(TYPES);
  }

  Ends block(int depth) {
    const int roll = depth >= 3 ? 0 : g_.pick(10);
    if (roll < 3) return leaf();
    if (roll < 6) {
      g_.kinds().series = true;
      Ends chain = block(depth + 1);
      for (int k = 1 + g_.pick(2); k > 0; --k) {
        const Ends next = block(depth + 1);
        g_.wire(chain.second, next.first);
        chain.second = next.second;
      }
      return chain;
    }
    if (roll < 9) {
      g_.kinds().parallel = true;
      const Ends first = block(depth + 1);
      for (int k = 1 + g_.pick(2); k > 0; --k) {
        const Ends branch = block(depth + 1);
        g_.wire(first.first, branch.first);
        g_.wire(first.second, branch.second);
      }
      return first;
    }
    const Ends a1 = block(depth + 2), a2 = block(depth + 2), a3 = block(depth + 2), a4 = block(depth + 2);
    const Ends branch = block(depth + 2);
    return g_.bridge(a1, a2, a3, a4, branch);
  }

  CircuitGenerator g_;
};

// Circuits of every component type, of a chosen size, as left on the bench.
class LabRecipe {
 public:
  LabRecipe(std::uint32_t seed, int size) : g_(seed, PartStyle::Bench) { g_.left = std::max(size, 1); }

  model::Experiment build() {
    g_.add_source();
    const int shape = g_.pick(100);
    if (shape < 2 || g_.left == 0) return g_.take();  // the source alone
    if (shape < 4) {                                  // a switch across the source
      const std::string s = g_.add(model::TYPE_SWITCH);
      g_.wire("电源1∧", s + "∧");
      g_.wire(s + "∨", "电源1∨");
      return g_.take();
    }
    std::string plus = "电源1∧", minus = "电源1∨";
    if (g_.left > 1 && g_.chance(0.25)) plus = g_.switch_next_to(plus);
    if (g_.left > 1 && g_.chance(0.15)) minus = g_.switch_next_to(minus);
    const bool multimeter = g_.left > 2 && g_.chance(0.4);
    if (multimeter) --g_.left;
    // Most of what is left goes into the load, the rest into extras.
    const int load_size = std::max(1, g_.left - g_.pick(std::max(1, g_.left / 4) + 1));
    const Ends load = block(load_size, 0);
    g_.wire(plus, load.first);
    g_.wire(load.second, minus);
    while (g_.left > 0 && g_.chance(0.7))
      g_.hang_on(g_.used_terminal(), [this] { return leaf(); }, [this] { return g_.left > 0; });
    if (multimeter) add_multimeter();
    return g_.take();
  }

 private:
  // One part used by two of its terminals.
  Ends leaf() {
    static constexpr std::string_view TYPES[] = {
        model::TYPE_LAMP,         model::TYPE_RESISTOR,       model::TYPE_RESISTANCE_BOX, model::TYPE_MOTOR,
        model::TYPE_SWITCH,       model::TYPE_AMMETER,        model::TYPE_VOLTMETER,      model::TYPE_GALVANOMETER,
        model::TYPE_DUAL_AMMETER, model::TYPE_DUAL_VOLTMETER, model::TYPE_LAMP,           model::TYPE_RESISTOR,
        model::TYPE_RHEOSTAT,     model::TYPE_DOUBLE_THROW};
    const std::string_view type = TYPES[g_.pick(static_cast<int>(std::size(TYPES)))];
    Ends ends;
    if (type == model::TYPE_RHEOSTAT || type == model::TYPE_DOUBLE_THROW) {
      // A variable resistor (an end and the slider, or both ends), or one way of
      // a double-throw switch.
      const std::array<std::string, 3> t = g_.three_terminals(type == model::TYPE_RHEOSTAT);
      const int pair = g_.pick(3);
      ends = pair == 0 ? Ends{t[0], t[1]} : pair == 1 ? Ends{t[1], t[2]} : Ends{t[0], t[2]};
    } else {
      const std::string name = g_.add(type);
      ends = {name + "∧", name + "∨"};
    }
    if (g_.chance(0.5)) std::swap(ends.first, ends.second);
    return ends;
  }

  Ends block(int n, int depth) {
    if (n <= 1 || g_.left <= 1 || depth >= 6) return leaf();
    const int roll = g_.pick(100);
    if (roll < 30) {  // in series
      const std::vector<int> sizes = split(g_.dice(), n, std::min(n, 2 + g_.pick(2)));
      Ends chain = block(sizes[0], depth + 1);
      for (std::size_t k = 1; k < sizes.size(); ++k) {
        const Ends next = block(sizes[k], depth + 1);
        g_.wire(chain.second, next.first);
        chain.second = next.second;
      }
      return chain;
    }
    if (roll < 60) {  // in parallel
      const std::vector<int> sizes = split(g_.dice(), n, std::min(n, 2 + g_.pick(2)));
      const Ends first = block(sizes[0], depth + 1);
      for (std::size_t k = 1; k < sizes.size(); ++k) {
        const Ends branch = block(sizes[k], depth + 1);
        g_.wire(first.first, branch.first);
        g_.wire(first.second, branch.second);
      }
      return first;
    }
    if (roll < 72 && n >= 5) {
      const std::vector<int> sizes = split(g_.dice(), n, 5);
      const Ends a1 = block(sizes[0], depth + 2), a2 = block(sizes[1], depth + 2), a3 = block(sizes[2], depth + 2);
      const Ends a4 = block(sizes[3], depth + 2), branch = block(sizes[4], depth + 2);
      return g_.bridge(a1, a2, a3, a4, branch);
    }
    if (roll < 84) {  // a potentiometer: entered and left at its ends, a load from the slider to one end
      const std::array<std::string, 3> t = g_.three_terminals(true);
      const Ends load = block(n - 1, depth + 1);
      g_.wire(t[1], load.first);
      g_.wire(load.second, g_.chance(0.5) ? t[2] : t[0]);
      return g_.chance(0.5) ? Ends{t[0], t[2]} : Ends{t[2], t[0]};
    }
    if (roll < 92) {  // a staircase: two double-throw switches, their ends joined in pairs
      const std::array<std::string, 3> a = g_.three_terminals(false), b = g_.three_terminals(false);
      const bool crossed = g_.chance(0.3);
      g_.wire(a[0], crossed ? b[2] : b[0]);
      g_.wire(a[2], crossed ? b[0] : b[2]);
      if (n <= 2) return {a[1], b[1]};
      const Ends rest = block(n - 2, depth + 1);
      g_.wire(b[1], rest.first);
      return {a[1], rest.second};
    }
    // A rheostat or double-throw switch passed through by two terminals with
    // something hanging from the third.
    const std::array<std::string, 3> t = g_.three_terminals(g_.chance(0.5));
    std::array<std::size_t, 3> order = {0, 1, 2};
    g_.dice().shuffle(order);
    const Ends piece = block(n - 1, depth + 1);
    g_.wire(t[order[2]], piece.first);
    return {t[order[0]], t[order[1]]};
  }

  // The multimeter on a random range, each lead resting on a terminal of the
  // circuit or lying free.
  void add_multimeter() {
    ++g_.left;
    const std::string name = g_.add(model::TYPE_MULTIMETER);
    model::Experiment& e = g_.experiment();
    e.component(e.multimeter_index)->state = 1 + g_.pick(model::MULTIMETER_SWITCH_POSITIONS);
    for (const std::string_view lead : {model::RED_LEAD, model::BLACK_LEAD}) {
      if (!g_.chance(0.8)) continue;
      const std::string at = g_.used_terminal();
      if (at.starts_with(name)) continue;
      e.wire_list.push_back(model::WireRecord{std::string(lead), at, {}, 0});
    }
  }

  CircuitGenerator g_;
};

// What one of an arrangement's three terminals is wired to.
enum class Role { In, Out, Piece, LatePiece, Free };

// Rheostats and double-throw switches in the arrangements their rules reduce:
// groups joined terminal for terminal, pieces hanging from their terminals
// (some only after a first fold), parts bridging their terminals, terminals
// left free, slider used and unused.
class ThreeTerminalRecipe {
 public:
  explicit ThreeTerminalRecipe(std::uint32_t seed) : g_(seed, PartStyle::Plain) {}

  model::Experiment build() {
    g_.add_source();
    std::string at = "电源1∧";
    if (g_.chance(0.2)) at = series_part(at);
    const int two_ended = g_.pick(3);
    for (int i = 0; i < two_ended; ++i) {
      static const std::vector<std::array<Role, 3>> sets = {{Role::In, Role::Out, Role::Piece},
                                                            {Role::In, Role::Out, Role::Free}};
      const std::array<std::string, 3> ends = arrangement(sets[static_cast<std::size_t>(g_.pick(2))]);
      g_.wire(at, ends[0]);
      at = ends[1];
      if (g_.chance(0.2)) at = series_part(at);
    }
    if (two_ended > 0 || g_.chance(0.5)) {
      if (two_ended == 0) at = series_part(at);
      g_.wire(at, "电源1∨");
    }
    if (two_ended == 0 || g_.chance(0.4)) {
      static const std::vector<std::array<Role, 3>> sets = {{Role::In, Role::Piece, Role::Piece},
                                                            {Role::In, Role::Piece, Role::LatePiece},
                                                            {Role::In, Role::Free, Role::Free},
                                                            {Role::In, Role::Piece, Role::Free}};
      const std::array<std::string, 3> ends = arrangement(sets[static_cast<std::size_t>(g_.pick(4))]);
      g_.wire(g_.chance(0.5) ? "电源1∧" : at, ends[0]);
    }
    return g_.take();
  }

 private:
  // A two-terminal part: the end it is entered at and the other.
  Ends part() {
    static constexpr std::string_view TYPES[] = {model::TYPE_LAMP, model::TYPE_RESISTOR, model::TYPE_MOTOR,
                                                 model::TYPE_SWITCH};
    return g_.part(TYPES);
  }

  std::string series_part(const std::string& at) {
    const Ends p = part();
    g_.wire(at, p.first);
    return p.second;
  }

  // Parts hanging from a terminal and leading nowhere: one, or a short chain.
  void hang_piece(const std::string& at) {
    const Ends p = part();
    g_.wire(at, p.first);
    if (g_.chance(0.3)) g_.wire(p.second, part().first);
  }

  // A rheostat or double-throw switch with two of its terminals wired only to
  // each other hung by its third: a two-terminal element whose far end stands
  // alone in its node, so the pruning never cuts it off.
  void hang_stub(const std::string& at) {
    std::array<std::string, 3> ends = g_.three_terminals(g_.chance(0.5));
    g_.dice().shuffle(ends);
    g_.wire(ends[0], ends[1]);
    g_.wire(at, ends[2]);
  }

  // Two parts in parallel and one more beyond them: the marked terminal keeps the
  // parallel rule off, so this becomes a piece only once the element is folded.
  void hang_late_piece(const std::string& at) {
    const Ends a = part(), b = part();
    g_.wire(at, a.first);
    g_.wire(at, b.first);
    g_.wire(a.second, b.second);
    g_.wire(a.second, part().first);
  }

  // One to three rheostats or double-throw switches joined terminal for terminal,
  // their terminals given the roles in a random order; returns the In and Out
  // terminals (Out empty when there is none). Some arrangements with a way
  // through and a piece are bridged: one element with a part across one, two or
  // all three pairs of its terminals; a piece beside a bridge's end is a stub,
  // which stays there until the bridged rule has taken the bridges away.
  std::array<std::string, 3> arrangement(std::array<Role, 3> roles) {
    const bool bridged = roles == std::array<Role, 3>{Role::In, Role::Out, Role::Piece} && g_.chance(0.4);
    const int bridges = bridged ? 1 + g_.pick(7) : 0;  // a bit for each pair, in the order below
    // The pairs first end–second end, first end–middle, middle–second end.
    static constexpr std::array<std::pair<std::size_t, std::size_t>, 3> PAIRS = {{{0, 2}, {0, 1}, {1, 2}}};
    const auto bridged_at = [&](std::size_t end) {
      for (std::size_t k = 0; k < 3; ++k)
        if ((bridges & (1 << k)) != 0 && (PAIRS[k].first == end || PAIRS[k].second == end)) return true;
      return false;
    };
    const int members = bridged || g_.chance(0.5) ? 1 : 2 + g_.pick(2);
    std::array<std::string, 3> first;  // first end, middle, second end of the first member
    for (int m = 0; m < members; ++m) {
      const std::array<std::string, 3> ends = g_.three_terminals(g_.chance(0.5));
      if (m == 0) {
        first = ends;
        continue;
      }
      const bool crossed = g_.chance(0.5);
      g_.wire(first[1], ends[1]);
      g_.wire(crossed ? first[2] : first[0], ends[0]);
      g_.wire(crossed ? first[0] : first[2], ends[2]);
    }
    g_.dice().shuffle(roles);
    std::array<std::string, 3> out;
    for (std::size_t i = 0; i < 3; ++i) {
      switch (roles[i]) {
        case Role::In: out[0] = first[i]; break;
        case Role::Out: out[1] = first[i]; break;
        case Role::Piece:
          if (bridged_at(i))
            hang_stub(first[i]);
          else
            hang_piece(first[i]);
          break;
        case Role::LatePiece: hang_late_piece(first[i]); break;
        case Role::Free: break;
      }
    }
    for (std::size_t k = 0; k < 3; ++k) {
      if ((bridges & (1 << k)) == 0) continue;
      const Ends p = part();
      g_.wire(first[PAIRS[k].first], p.first);
      g_.wire(first[PAIRS[k].second], p.second);
    }
    return out;
  }

  CircuitGenerator g_;
};

}  // namespace

RandomCircuit make_random_circuit(std::uint32_t seed) { return RandomRecipe(seed).build(); }

model::Experiment make_lab_circuit(std::uint32_t seed, int size) { return LabRecipe(seed, size - 1).build(); }

model::Experiment make_three_terminal_circuit(std::uint32_t seed) { return ThreeTerminalRecipe(seed).build(); }

model::Experiment experiment_with_source() {
  model::Experiment e;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
  source.name = "电源1";
  source.voltage = 6.0;
  e.component_list.push_back(source);
  e.source_emf = 6.0;
  e.type_counter(model::COUNTER_SOURCE) = 1;
  return e;
}

model::Experiment wheel_of_four() {
  model::Experiment e = experiment_with_source();
  for (int i = 1; i <= 8; ++i) {
    model::ComponentRecord r = model::make_component(model::TYPE_RESISTOR, 0, 0);
    r.name = "电阻" + std::to_string(i);
    e.component_list.push_back(r);
  }
  e.type_counter(model::COUNTER_RESISTOR) = 8;
  auto wire = [&e](std::string a, std::string b) {
    e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
  };
  // Rim nodes A, B, C, D; spokes 电阻1..4 from the hub; rim 电阻5..8.
  const std::string rim[4][2] = {{"电阻1∨", "电阻5∧"}, {"电阻2∨", "电阻6∧"}, {"电阻3∨", "电阻7∧"}, {"电阻4∨", "电阻8∧"}};
  for (int i = 0; i < 4; ++i) {
    wire(rim[i][0], rim[i][1]);
    wire(rim[i][1], "电阻" + std::to_string(5 + (i + 3) % 4) + "∨");  // the rim part arriving from the previous node
  }
  wire("电阻1∧", "电阻2∧");
  wire("电阻2∧", "电阻3∧");
  wire("电阻3∧", "电阻4∧");
  wire("电源1∧", "电阻5∧");  // node A
  wire("电源1∨", "电阻7∧");  // node C
  return e;
}

std::string lab_wiring(const model::Experiment& experiment) {
  std::string out;
  for (const model::ComponentRecord& c : experiment.component_list)
    out += "  " + c.name + " state " + std::to_string(c.state) + "\n";
  for (const model::WireRecord& w : experiment.wire_list)
    out += "  " + w.start_terminal + " — " + w.end_terminal + (w.points.empty() ? " (lead)" : "") + "\n";
  return out;
}

}  // namespace brelvane::testing
