// Readings against an exact solution. Random series-parallel circuits, and
// circuits around one bridge, with every value drawn over the whole range the
// program takes, are built through the model and solved again here in long
// double along their own tree: sums of positive terms, products and quotients
// only. Every reading must keep its digits, wherever the potentials stand, and
// every lamp and motor show what its exact voltage makes of its rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "core/numbers.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::Experiment;
using Real = long double;

// One block of the circuit's tree, from its start node to its end node.
struct Block {
  enum Kind { Part, Series, Parallel, Bridge } kind = Part;
  int start = 0, end = 0;
  std::vector<int> members;  // series in order; a bridge's arm 1, arm 2, branch, arm 3, arm 4
  // A part: its component, and whether its "∧" stands at the block's start.
  std::string name;
  std::string_view type;
  bool forward = true;
  Real ohms = 0;  // 0 for an ideal ammeter
  // The exact solution, from start to end.
  Real resistance = 0, voltage = 0, current = 0;
  int bridge = -1;  // the bridge it lies in, if any
};

// An ideal voltmeter across a block, either way round.
struct Across {
  std::string name;
  int block;
  bool forward;
};

struct Circuit {
  Experiment experiment;
  std::vector<Block> blocks;
  std::vector<Across> voltmeters;
  int root = -1;
  bool ohmmeter = false;  // the multimeter on an ohm range drives the network instead of the supply
  Real emf = 0, internal = 0;
};

class Generator {
 public:
  explicit Generator(std::mt19937& random) : random_(random) {}

  Circuit series_parallel() {
    begin();
    c_.root = network(1, 0, 3);
    return finish();
  }

  // A bridge fed by the supply directly or through one part on either side.
  Circuit around_bridge() {
    begin();
    int p = 1, q = 0;
    std::vector<int> chain;
    if (coin(2)) chain.push_back(leaf(1, p = node()));
    const int feed_end = coin(2) ? node() : 0;
    const int b = bridge(p, feed_end);
    chain.push_back(b);
    q = feed_end;
    if (q != 0) chain.push_back(leaf(q, 0));
    c_.root = chain.size() == 1 ? chain[0] : group(Block::Series, 1, 0, chain);
    return finish();
  }

  // The same kind of network measured by the multimeter on an ohm range: its
  // black lead ("∨", where the test current leaves it) on node 1, the red on 0.
  Circuit measured() {
    begin();
    c_.ohmmeter = true;
    terminals_.assign(2, {});
    const testing::OhmRange range = testing::make_ohmmeter_alone(c_.experiment, 2 + static_cast<int>(random_() % 5));
    c_.emf = range.emf;
    c_.internal = range.internal;
    c_.root = network(1, 0, 3);
    leads_ = true;
    return finish();
  }

  // Parts of up to a micro-ohm, whose groups come below EPSILON.
  Circuit near_shorts() {
    top_ = 1e-6;
    Circuit c = series_parallel();
    top_ = core::VALUE_LIMIT;
    return c;
  }

 private:
  std::mt19937& random_;
  Circuit c_;
  std::vector<std::vector<std::string>> terminals_;  // per node
  int counter_ = 0;
  bool leads_ = false;
  double top_ = core::VALUE_LIMIT;  // the largest value drawn

  bool coin(unsigned n) { return random_() % n == 0; }
  // Log-uniform from just above EPSILON to the top, as a file keeps it.
  double value() { return value(1.000000000001e-7, top_); }
  double value(double low, double high) {
    const double v = std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(random_));
    return core::as_saved(v);
  }
  int node() {
    terminals_.emplace_back();
    return static_cast<int>(terminals_.size()) - 1;
  }

  void begin() {
    c_ = Circuit{};
    c_.experiment.lamp_damage_mode = model::LAMP_DAMAGE_KEEPS_CONDUCTING;
    terminals_.assign(2, {});
    counter_ = 0;
    leads_ = false;
    c_.emf = value();
    c_.internal = coin(2) ? 0.0 : value();
    testing::add_source(c_.experiment, static_cast<double>(c_.emf), static_cast<double>(c_.internal));
    c_.experiment.component_list.back().state = model::SOURCE_ADJUSTABLE_SUPPLY;
    terminals_[1].push_back("电源1∧");
    terminals_[0].push_back("电源1∨");
  }

  int add(Block b) {
    c_.blocks.push_back(std::move(b));
    return static_cast<int>(c_.blocks.size()) - 1;
  }

  int part(int a, int b, std::string word, std::string_view type, double ohms) {
    Block p;
    p.kind = Block::Part;
    p.start = a;
    p.end = b;
    p.name = word + std::to_string(++counter_);
    p.type = type;
    p.forward = coin(2);
    p.ohms = ohms;
    model::ComponentRecord& record = testing::add_part(c_.experiment, p.name, type, ohms);
    if (type == model::TYPE_LAMP || type == model::TYPE_MOTOR) record.rated_voltage = value();
    if (type == model::TYPE_AMMETER || type == model::TYPE_GALVANOMETER) record.rated_current = 1e15;
    if (type == model::TYPE_VOLTMETER) record.rated_voltage = 1e15;
    terminals_[static_cast<std::size_t>(p.forward ? a : b)].push_back(p.name + "∧");
    terminals_[static_cast<std::size_t>(p.forward ? b : a)].push_back(p.name + "∨");
    return add(std::move(p));
  }

  int leaf(int a, int b) {
    switch (random_() % 9) {
      case 0: return part(a, b, "电灯", model::TYPE_LAMP, value());
      case 1: return part(a, b, "电动机", model::TYPE_MOTOR, value());
      case 2: return part(a, b, "电流表", model::TYPE_AMMETER, value());
      case 3: return part(a, b, "电流计", model::TYPE_GALVANOMETER, value());
      case 4: return part(a, b, "电压表", model::TYPE_VOLTMETER, value());
      default: return part(a, b, "电阻", model::TYPE_RESISTOR, value());
    }
  }

  int group(Block::Kind kind, int a, int b, std::vector<int> members) {
    Block g;
    g.kind = kind;
    g.start = a;
    g.end = b;
    g.members = std::move(members);
    return add(std::move(g));
  }

  // A network from a to b; series groups take an ideal ammeter at times, and
  // any network a real voltmeter across it.
  int network(int a, int b, int depth) {
    const unsigned choice = depth <= 0 ? 0 : random_() % 3;
    int made;
    if (choice == 0) {
      made = leaf(a, b);
    } else {
      const int count = 2 + static_cast<int>(random_() % 2);
      std::vector<int> members;
      if (choice == 1) {
        const int ammeter_at = coin(3) ? static_cast<int>(random_() % static_cast<unsigned>(count + 1)) : -1;
        const int items = count + (ammeter_at >= 0 ? 1 : 0);
        int from = a;
        for (int i = 0; i < items; ++i) {
          const int to = i + 1 == items ? b : node();
          if (i == ammeter_at)
            members.push_back(part(from, to, "理想电流表", model::TYPE_AMMETER, 0.0));
          else
            members.push_back(network(from, to, depth - 1));
          from = to;
        }
        made = group(Block::Series, a, b, std::move(members));
      } else {
        for (int i = 0; i < count; ++i) members.push_back(network(a, b, depth - 1));
        made = group(Block::Parallel, a, b, std::move(members));
      }
    }
    if (coin(8)) made = group(Block::Parallel, a, b, {made, part(a, b, "电压表", model::TYPE_VOLTMETER, value())});
    return made;
  }

  int bridge(int p, int q) {
    const int a = node(), b = node();
    const int arm1 = network(p, a, 1), arm2 = network(a, q, 1), branch = network(a, b, 1);
    const int arm3 = network(p, b, 1), arm4 = network(b, q, 1);
    return group(Block::Bridge, p, q, {arm1, arm2, branch, arm3, arm4});
  }

  Circuit finish() {
    Experiment& e = c_.experiment;
    if (leads_) {
      terminals_[1].push_back(std::string(model::BLACK_LEAD));
      terminals_[0].push_back(std::string(model::RED_LEAD));
    }
    // Ideal voltmeters across blocks: parts and groups alike.
    for (int k = static_cast<int>(random_() % 4); k-- > 0;) {
      const int block = static_cast<int>(random_() % c_.blocks.size());
      const std::string name = "理想电压表" + std::to_string(++counter_);
      testing::add_part(e, name, model::TYPE_VOLTMETER);
      const bool forward = coin(2);
      const Block& across = c_.blocks[static_cast<std::size_t>(block)];
      terminals_[static_cast<std::size_t>(forward ? across.start : across.end)].push_back(name + "∧");
      terminals_[static_cast<std::size_t>(forward ? across.end : across.start)].push_back(name + "∨");
      c_.voltmeters.push_back({name, block, forward});
    }
    for (std::vector<std::string>& at : terminals_) {
      std::shuffle(at.begin(), at.end(), random_);
      // A lead touches one terminal, so it comes last and ends one wire.
      const auto lead = std::find_if(at.begin(), at.end(), [](const std::string& id) { return id.starts_with("多用表"); });
      if (lead != at.end()) std::rotate(lead, lead + 1, at.end());
      for (std::size_t i = 1; i < at.size(); ++i) {
        if (at[i].starts_with("多用表"))
          e.wire_list.push_back(model::WireRecord{at[i], at[random_() % i], {}, 0});
        else
          testing::add_wire(e, at[random_() % i], at[i]);
      }
    }
    std::shuffle(e.wire_list.begin(), e.wire_list.end(), random_);
    return std::move(c_);
  }
};

// The bridge's closed form, as in any textbook: a zero Δ would be a short.
struct BridgeForm {
  Real share[5];  // of the current entering at P, per member in structure order
  Real resistance;
};
BridgeForm bridge_form(Real a, Real b, Real c, Real d, Real e) {
  const Real s = (a + d) * (b + e) + c * (a + b + d + e);
  const Real delta = c * (a + b) * (d + e) + a * b * (d + e) + d * e * (a + b);
  return {{(b * d + c * d + c * e + d * e) / s, (a * e + c * d + c * e + d * e) / s, (b * d - a * e) / s,
           (a * e + a * c + b * c + a * b) / s, (b * d + a * c + b * c + a * b) / s},
          delta / s};
}

Real resistance_of(Circuit& c, int index) {
  Block& b = c.blocks[static_cast<std::size_t>(index)];
  Real r = 0;
  switch (b.kind) {
    case Block::Part: r = b.ohms; break;
    case Block::Series:
      for (const int m : b.members) r += resistance_of(c, m);
      break;
    case Block::Parallel: {
      Real g = 0;
      for (const int m : b.members) g += 1 / resistance_of(c, m);
      r = 1 / g;
      break;
    }
    case Block::Bridge: {
      Real arms[5];
      for (int k = 0; k < 5; ++k) arms[k] = resistance_of(c, b.members[static_cast<std::size_t>(k)]);
      r = bridge_form(arms[0], arms[1], arms[2], arms[3], arms[4]).resistance;
      break;
    }
  }
  return b.resistance = r;
}

// Hands the block's voltage and current down: a series group's current, a
// parallel group's voltage, a bridge's shares of its current.
void hand_down(Circuit& c, int index, Real voltage, Real current, int bridge) {
  Block& b = c.blocks[static_cast<std::size_t>(index)];
  b.voltage = voltage;
  b.current = current;
  b.bridge = bridge;
  if (b.kind == Block::Bridge) bridge = index;
  for (std::size_t k = 0; k < b.members.size(); ++k) {
    const int m = b.members[k];
    const Real r = c.blocks[static_cast<std::size_t>(m)].resistance;
    if (b.kind == Block::Series) {
      hand_down(c, m, current * r, current, bridge);
    } else if (b.kind == Block::Parallel) {
      hand_down(c, m, voltage, voltage / r, bridge);
    } else {
      const BridgeForm form = bridge_form(c.blocks[static_cast<std::size_t>(b.members[0])].resistance,
                                          c.blocks[static_cast<std::size_t>(b.members[1])].resistance,
                                          c.blocks[static_cast<std::size_t>(b.members[2])].resistance,
                                          c.blocks[static_cast<std::size_t>(b.members[3])].resistance,
                                          c.blocks[static_cast<std::size_t>(b.members[4])].resistance);
      hand_down(c, m, r * current * form.share[k], current * form.share[k], bridge);
    }
  }
}

// Solves the circuit exactly. Groups may come below EPSILON, and carry their
// currents by Ohm's law all the same.
void solve_exactly(Circuit& c) {
  for (int i = 0; i < static_cast<int>(c.blocks.size()); ++i) resistance_of(c, i);
  const Real r = c.blocks[static_cast<std::size_t>(c.root)].resistance;
  const Real current = c.emf / (c.internal + r);
  hand_down(c, c.root, current * r, current, -1);
}

// The largest current and voltage of a bridge's members: what is inside a bridge
// is held to these, its branch being a difference near balance.
struct Scale {
  double current = 0, voltage = 0;
};
Scale bridge_scale(const Circuit& c, int bridge) {
  Scale s;
  if (bridge < 0) return s;
  for (const int m : c.blocks[static_cast<std::size_t>(bridge)].members) {
    s.current = std::max(s.current, static_cast<double>(std::abs(c.blocks[static_cast<std::size_t>(m)].current)));
    s.voltage = std::max(s.voltage, static_cast<double>(std::abs(c.blocks[static_cast<std::size_t>(m)].voltage)));
  }
  return s;
}

// Within 1e-9 of the exact value, or of the bridge's scale inside a bridge.
::testing::AssertionResult agrees(double program, Real exact, double scale) {
  const double tolerance = 1e-9 * std::max(static_cast<double>(std::abs(exact)), scale);
  if (std::abs(static_cast<Real>(program) - exact) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << program << " against " << static_cast<double>(exact) << " (off by "
                                       << static_cast<double>((program - exact) / exact) << ")";
}

// How many of the fractions of the rating the exact voltage lies above, either
// way round; none where it lies within 1e-6 of one (relative), or within the
// error `allowed` of the voltage.
std::optional<int> fractions_passed(Real voltage, Real rating, std::initializer_list<Real> fractions, Real allowed) {
  int passed = 0;
  for (const Real f : fractions) {
    const Real at = f * rating;
    if (std::abs(std::abs(voltage) - at) <= 1e-6L * at + allowed) return std::nullopt;
    passed += std::abs(voltage) > at;
  }
  return passed;
}

// A lamp's level at the exact voltage: past a quarter, a half, three quarters,
// 1.1 and 1.2 of its rating it shows 1 to 4 and then burnt out (5).
std::optional<int> exact_lamp_level(Real voltage, Real rating, Real allowed) {
  return fractions_passed(voltage, rating, {0.25L, 0.5L, 0.75L, 1.1L, 1.2L}, allowed);
}

// A motor's period and direction at the exact voltage: it stands within EPSILON
// times its rating of nothing, else turns every 6, 3 or 1 ticks up to a third,
// two thirds and beyond; forwards when "∧" stands above "∨".
std::optional<std::pair<int, int>> exact_motor_turning(Real voltage, Real rating, Real allowed) {
  const std::optional<int> passed =
      fractions_passed(voltage, rating, {static_cast<Real>(core::EPSILON), 1.0L / 3, 2.0L / 3}, allowed);
  if (!passed) return std::nullopt;
  constexpr int PERIODS[] = {0, 6, 3, 1};
  return std::pair{PERIODS[*passed], *passed > 0 && voltage > 0 ? 1 : 0};
}

// How many lamps were judged at each level and motors at each period, and how
// many lay too near a threshold to judge.
struct Judged {
  int levels[6] = {};
  int periods[7] = {};  // 0, 1, 3 and 6
  int near_threshold = 0;
  int count() const {
    return std::accumulate(std::begin(levels), std::end(levels), 0) +
           std::accumulate(std::begin(periods), std::end(periods), 0);
  }
};

// Checks every reading and result of a solved circuit; returns how many it checked.
int check(Circuit& c, const AnalysisReport& report, const std::string& label, Judged& judged) {
  Experiment& e = c.experiment;
  int checked = 0;
  for (const Block& b : c.blocks) {
    if (b.kind != Block::Part) continue;
    const Real sign = b.forward ? 1 : -1;
    const Scale scale = bridge_scale(c, b.bridge);
    model::ComponentRecord& part = e.component_list[static_cast<std::size_t>(e.find_component(b.name) - 1)];
    const std::string what = label + " " + b.name;
    if (b.ohms == 0) {  // an ideal ammeter
      EXPECT_EQ(part.in_circuit, 1) << what;
      EXPECT_TRUE(agrees(part.current_reading, sign * b.current, scale.current)) << what;
      ++checked;
      continue;
    }
    const auto record = std::find_if(report.part_results.begin(), report.part_results.end(),
                                     [&](const PartResult& r) { return r.name == b.name; });
    if (record == report.part_results.end()) {
      ADD_FAILURE() << what << " has no result";
      continue;
    }
    EXPECT_TRUE(agrees(record->current, sign * b.current, scale.current)) << what << " current";
    EXPECT_TRUE(agrees(record->voltage, sign * b.voltage, scale.voltage)) << what << " voltage";
    if (b.type == model::TYPE_AMMETER || b.type == model::TYPE_GALVANOMETER) {
      EXPECT_TRUE(agrees(part.current_reading, sign * b.current, scale.current)) << what << " reading";
    }
    if (b.type == model::TYPE_VOLTMETER) {
      EXPECT_TRUE(agrees(part.voltage_reading, sign * b.voltage, scale.voltage)) << what << " reading";
    }
    // Judged from the exact voltage; inside a bridge, not nearer a threshold
    // than the error its voltage is allowed.
    const Real allowed = 1e-9L * scale.voltage;
    if (b.type == model::TYPE_LAMP) {
      if (const std::optional<int> level = exact_lamp_level(sign * b.voltage, part.rated_voltage, allowed)) {
        EXPECT_EQ(part.state, *level) << what << " level at " << static_cast<double>(sign * b.voltage) << " rated "
                                      << part.rated_voltage;
        ++judged.levels[*level];
      } else {
        ++judged.near_threshold;
      }
    }
    if (b.type == model::TYPE_MOTOR) {
      const auto shown = std::find_if(e.motor_list.begin(), e.motor_list.end(),
                                      [&](const model::MotorRecord& m) { return m.component_name == b.name; });
      if (shown == e.motor_list.end()) {
        ADD_FAILURE() << what << " has no motor record";
      } else if (const auto turning = exact_motor_turning(sign * b.voltage, part.rated_voltage, allowed)) {
        const std::pair<int, int> turns{shown->period, shown->direction};
        EXPECT_EQ(turns, *turning)
            << what << " motor at " << static_cast<double>(sign * b.voltage) << " rated " << part.rated_voltage;
        ++judged.periods[turning->first];
      } else {
        ++judged.near_threshold;
      }
    }
    checked += 2;
  }
  for (const Across& v : c.voltmeters) {
    const Block& b = c.blocks[static_cast<std::size_t>(v.block)];
    const model::ComponentRecord& meter = e.component_list[static_cast<std::size_t>(e.find_component(v.name) - 1)];
    EXPECT_EQ(meter.in_circuit, 1) << label << " " << v.name;
    EXPECT_TRUE(agrees(meter.voltage_reading, (v.forward ? 1 : -1) * b.voltage, bridge_scale(c, b.bridge).voltage))
        << label << " " << v.name << " across block " << v.block;
    ++checked;
  }
  return checked;
}

// A part whose name the indexed reduction leaves to the rules one by one
// (a name that a virtual component could take), hanging free on the root's
// start node: it carries nothing and changes no reading.
void reduce_rule_by_rule(Circuit& c) {
  Experiment& e = c.experiment;
  const model::WireRecord& first = e.wire_list.front();
  const std::string at = first.start_terminal.starts_with("多用表") ? first.end_terminal : first.start_terminal;
  testing::add_part(e, "拟组件99999", model::TYPE_RESISTOR, 1.0);
  testing::add_wire(e, at, "拟组件99999∧");
}

void run(std::vector<Circuit>& circuits, int& solved, int& checked, Judged& judged) {
  for (std::size_t i = 0; i < circuits.size(); ++i) {
    Circuit& c = circuits[i];
    testing::RecordingServices services;
    const AnalysisReport report = analyse_circuit_with_report(c.experiment, services);
    const std::string label = "circuit " + std::to_string(i);
    ASSERT_EQ(report.outcome, c.ohmmeter ? AnalysisOutcome::NoSource : AnalysisOutcome::Solved) << label;
    checked += check(c, report, label, judged);
    ++solved;
  }
}

std::vector<Circuit> make(int count, Circuit (Generator::*recipe)(), unsigned seed) {
  std::mt19937 random(seed);
  Generator generator(random);
  std::vector<Circuit> circuits;
  for (int i = 0; i < count; ++i) {
    circuits.push_back((generator.*recipe)());
    solve_exactly(circuits.back());
  }
  return circuits;
}

// Whether some group of the circuit comes below EPSILON.
bool has_group_below_tolerance(const Circuit& c) {
  return std::any_of(c.blocks.begin(), c.blocks.end(),
                     [](const Block& b) { return b.kind != Block::Part && b.resistance <= core::EPSILON; });
}

struct RecipeSummary {
  int below_tolerance = 0;  // circuits with a group below EPSILON
  Judged judged;            // the lamps and motors of one of the two runs
};

// Each recipe's circuits are solved twice: through the indexed reduction, and
// through the rules one by one.
RecipeSummary check_recipe(Circuit (Generator::*recipe)(), int count, unsigned seed, int at_least) {
  RecipeSummary summary;
  for (const bool rules : {false, true}) {
    std::vector<Circuit> circuits = make(count, recipe, seed);
    summary.below_tolerance =
        static_cast<int>(std::count_if(circuits.begin(), circuits.end(), has_group_below_tolerance));
    if (rules)
      for (Circuit& c : circuits) reduce_rule_by_rule(c);
    int solved = 0, checked = 0;
    summary.judged = Judged{};
    run(circuits, solved, checked, summary.judged);
    EXPECT_EQ(solved, count);
    EXPECT_GT(checked, at_least) << (rules ? "rule by rule" : "indexed");
    // Few lamps and motors lie too near a threshold to be judged.
    EXPECT_GT(summary.judged.count(), 10 * summary.judged.near_threshold) << (rules ? "rule by rule" : "indexed");
  }
  return summary;
}

TEST(ExactReadings, SeriesParallelCircuitsOverTheWholeRangeKeepEveryDigit) {
  const Judged judged = check_recipe(&Generator::series_parallel, 300, 39, 3000).judged;
  // Ratings over the whole range: motors stand at a small part of a large one.
  EXPECT_GT(judged.periods[0], 10);
  EXPECT_GT(judged.periods[6], 10);
}

TEST(ExactReadings, PartsOfMicroOhmsConductThroughGroupsBelowTheTolerance) {
  const RecipeSummary summary = check_recipe(&Generator::near_shorts, 200, 42, 2000);
  EXPECT_GT(summary.below_tolerance, 100);
  // Ratings as small as the values: lamps show every level and motors every speed.
  for (const int level : {0, 1, 2, 3, 4, 5}) EXPECT_GT(summary.judged.levels[level], 0) << "level " << level;
  for (const int period : {6, 3, 1}) EXPECT_GT(summary.judged.periods[period], 0) << "period " << period;
}

TEST(ExactReadings, TheOhmmetersCircuitKeepsEveryDigitToo) { check_recipe(&Generator::measured, 150, 40, 1000); }

TEST(ExactReadings, ABridgesMembersAgreeWithinItsLargestCurrent) {
  check_recipe(&Generator::around_bridge, 200, 41, 2000);
}

}  // namespace
}  // namespace brelvane::analysis
