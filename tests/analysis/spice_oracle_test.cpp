// Random resistive circuits solved by the analysis and by ngspice (DC operating
// point); every component's potentials and current must agree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "analysis/analyse.h"
#include "analysis/circuit_builder.h"
#include "core/real.h"
#include "support/recording_services.h"

namespace brelvane::analysis {
namespace {

using model::Experiment;

// One resistive element of the reference netlist: a component or a rheostat half,
// between the nodes of its "∧" and "∨" terminals. 0 Ω is a joint (a 0 V source).
struct Element {
  enum Role { Part, Joint, IdealAmmeter, IdealVoltmeter };
  std::string name;
  int node_start = 0;
  int node_end = 0;
  double ohms = 0.0;
  Role role = Part;
};

struct Circuit {
  Experiment experiment;
  std::vector<Element> elements;
  bool expect_beyond = false;
  bool ohmmeter = false;     // the multimeter on an ohm range across the network, no source
  double meter_emf = 0.0;    // its battery and range resistance
  double meter_internal = 0.0;
  std::string kind;
};

// What the generator may place besides resistors, lamps, motors, rheostats and joints.
struct Options {
  bool meters = false;  // non-ideal meters, ideal ammeters and ideal voltmeters
  int lamp_damage_mode = 0;
  double lamp_rating = 1e6;  // low ratings over-drive lamps (mode 1 keeps them conducting)
};

// Builds a random circuit: the source between node 1 (its "∧") and node 0, parts
// placed between nodes, then every node's terminals joined by a random tree of
// wires in random order.
class CircuitGenerator {
 public:
  explicit CircuitGenerator(std::mt19937& random) : random_(random) {}

  Circuit series_parallel(Options options = {}) {
    options_ = options;
    start("series-parallel");
    network(1, 0, 3, false);
    return finish();
  }

  // No source: the multimeter's own circuit through a network between its leads,
  // the black lead ("∨", the meter's positive side) at node 1, the red at node 0.
  Circuit ohmmeter(Options options = {}) {
    options_ = options;
    start("ohmmeter");
    terminals_.assign(2, {});
    const testing::OhmRange range = testing::make_ohmmeter_alone(circuit_.experiment, 2 + static_cast<int>(random_() % 5));
    circuit_.ohmmeter = true;
    circuit_.meter_emf = range.emf;
    circuit_.meter_internal = range.internal;
    network(1, 0, 2, false);
    leads_.push_back({std::string(model::BLACK_LEAD), 1});
    leads_.push_back({std::string(model::RED_LEAD), 0});
    return finish();
  }

  // One bridge whose outer nodes join the rest through one part each (or the
  // source), so that the bridge rule can take it.
  Circuit with_bridge() {
    start("bridge");
    if (coin(3)) {
      const int p = node(), q = node();
      network(1, p, 1, false);
      bridge(p, q);
      network(q, 0, 1, false);  // a joint here would give Q the side branch's id too
      network(1, 0, 1, false);  // a branch beside the bridge's series chain
    } else if (coin(2)) {
      bridge(1, 0);
    } else {
      const int q = node();
      bridge(1, q);
      network(q, 0, 2, true);
    }
    return finish();
  }

  // A bridge with a branch across its outer nodes: the method cannot reduce it.
  Circuit bridge_with_fourth_id() {
    start("bridge in parallel");
    bridge(1, 0);
    network(1, 0, 1, false);
    Circuit c = finish();
    c.expect_beyond = true;
    return c;
  }

 private:
  std::mt19937& random_;
  Options options_;
  Circuit circuit_;
  std::vector<std::pair<std::string, int>> leads_;  // test leads: the last wire of their node
  std::vector<std::vector<std::string>> terminals_;  // per node
  std::map<std::string, int> counters_;

  bool coin(unsigned n) { return random_() % n == 0; }
  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  double ohms() { return std::exp(uniform(0.0, std::log(10000.0))); }
  int node() {
    terminals_.emplace_back();
    return static_cast<int>(terminals_.size()) - 1;
  }
  std::string name(const std::string& word) { return word + std::to_string(++counters_[word]); }
  void attach(const std::string& terminal, int at) { terminals_[static_cast<std::size_t>(at)].push_back(terminal); }

  void start(std::string kind) {
    circuit_ = Circuit{};
    circuit_.kind = std::move(kind);
    circuit_.experiment.lamp_damage_mode = options_.lamp_damage_mode;
    terminals_.assign(2, {});
    counters_.clear();
    leads_.clear();
    const double emf = uniform(1.0, 12.0);
    testing::add_source(circuit_.experiment, emf, coin(2) ? 0.0 : uniform(0.1, 5.0));
    attach("电源1∧", 1);
    attach("电源1∨", 0);
  }

  // A two-terminal part from a to b; joints (0 Ω) only where `may_join` says a
  // resistive part lies in series with it.
  void leaf(int a, int b, bool may_join) {
    if (coin(2)) std::swap(a, b);
    Experiment& e = circuit_.experiment;
    auto simple = [&](const std::string& word, std::string_view type, double r,
                      Element::Role role = Element::Part) {
      const std::string n = name(word);
      model::ComponentRecord& c = testing::add_part(e, n, type, r, type == model::TYPE_SWITCH ? 1 : 0);
      c.rated_voltage = type == model::TYPE_LAMP ? options_.lamp_rating : 1e6;
      attach(n + "∧", a);
      attach(n + "∨", b);
      circuit_.elements.push_back({n, a, b, r, r > 0 ? role : Element::Joint});
    };
    if (options_.meters && random_() % 3 == 0) {
      const unsigned meter = random_() % 4;
      if (may_join && meter == 0) return simple("理想电流表", model::TYPE_AMMETER, 0.0, Element::IdealAmmeter);
      if (meter == 1) return simple("电流表", model::TYPE_AMMETER, uniform(0.05, 2.0));
      if (meter == 2) return simple("电流计", model::TYPE_GALVANOMETER, uniform(10, 100));
      return simple("电压表", model::TYPE_VOLTMETER, uniform(1e3, 1e5));
    }
    const unsigned kind = random_() % 12;
    if (may_join && kind == 0) return simple("开关", model::TYPE_SWITCH, 0.0);
    if (may_join && kind == 1) return simple("电阻箱", model::TYPE_RESISTANCE_BOX, 0.0);
    if (kind == 2) return simple("电灯", model::TYPE_LAMP, uniform(5, 50));
    if (kind == 3) return simple("电动机", model::TYPE_MOTOR, uniform(5, 50));
    if (kind == 4) return simple("电阻箱", model::TYPE_RESISTANCE_BOX, std::round(ohms() * 10) / 10 + 0.1);
    if (kind == 5 || kind == 6) return rheostat(a, b, may_join);
    simple("电阻", model::TYPE_RESISTOR, ohms());
  }

  // A rheostat used end to end, or from one end to its slider (the other end free).
  void rheostat(int a, int b, bool may_join) {
    const std::string n = name("变阻器");
    const int slider = may_join && coin(4) ? (coin(2) ? 0 : 100) : 1 + static_cast<int>(random_() % 99);
    const double r = uniform(10, 200);
    testing::add_part(circuit_.experiment, n, model::TYPE_RHEOSTAT, r, slider);
    const std::string slider_id = coin(2) ? n + "左∨" : n + "右∧";
    const unsigned use = random_() % 3;
    int left = a, middle, right;
    if (use == 0) {  // end to end
      middle = node();
      right = b;
      attach(n + "左∧", a);
      attach(n + "右∨", b);
    } else if (use == 1) {  // left end to slider
      middle = b;
      right = node();
      attach(n + "左∧", a);
      attach(slider_id, b);
    } else {  // slider to right end
      left = node();
      middle = a;
      right = b;
      attach(slider_id, a);
      attach(n + "右∨", b);
    }
    const double left_ohms = r * slider / 100.0, right_ohms = r * (1.0 - slider / 100.0);
    circuit_.elements.push_back({n + "左", left, middle, left_ohms, left_ohms > 0 ? Element::Part : Element::Joint});
    circuit_.elements.push_back({n + "右", middle, right, right_ohms, right_ohms > 0 ? Element::Part : Element::Joint});
  }

  void network(int a, int b, int depth, bool may_join) {
    const unsigned choice = depth <= 0 ? 0 : random_() % 3;
    if (choice == 0) return leaf(a, b, may_join);
    const int members = 2 + static_cast<int>(random_() % 2);
    if (choice == 1) {
      int from = a;
      for (int i = 0; i < members; ++i) {
        const int to = i + 1 == members ? b : node();
        network(from, to, depth - 1, i > 0);  // the first member is never a joint
        from = to;
      }
    } else {
      for (int i = 0; i < members; ++i) network(a, b, depth - 1, false);
    }
  }

  void bridge(int p, int q) {
    const int a = node(), b = node();
    network(p, a, 1, false);
    network(a, q, 1, false);
    network(p, b, 1, false);
    network(b, q, 1, false);
    network(a, b, 1, false);
  }

  Circuit finish() {
    Experiment& e = circuit_.experiment;
    if (options_.meters) {
      // Ideal voltmeters between nodes that hold terminals.
      std::vector<int> wired;
      for (std::size_t n = 0; n < terminals_.size(); ++n)
        if (!terminals_[n].empty()) wired.push_back(static_cast<int>(n));
      const int count = static_cast<int>(random_() % 3);
      for (int k = 0; k < count; ++k) {
        const std::string n = name("理想电压表");
        testing::add_part(e, n, model::TYPE_VOLTMETER);
        const int a = wired[random_() % wired.size()], b = wired[random_() % wired.size()];
        attach(n + "∧", a);
        attach(n + "∨", b);
        circuit_.elements.push_back({n, a, b, 0.0, Element::IdealVoltmeter});
      }
    }
    for (std::size_t n = 0; n < terminals_.size(); ++n) {
      std::vector<std::string>& at = terminals_[n];
      std::shuffle(at.begin(), at.end(), random_);
      // A test lead touches one terminal: it comes last, so it ends one wire only.
      for (const auto& [lead, node] : leads_)
        if (static_cast<std::size_t>(node) == n) at.push_back(lead);
      for (std::size_t i = 1; i < at.size(); ++i) {
        const std::string& other = at[random_() % i];
        if (coin(2))
          testing::add_wire(e, at[i], other);
        else
          testing::add_wire(e, other, at[i]);
      }
    }
    std::shuffle(e.wire_list.begin(), e.wire_list.end(), random_);
    std::shuffle(e.component_list.begin(), e.component_list.end(), random_);
    e.multimeter_index = e.find_component(model::MULTIMETER_NAME);
    return std::move(circuit_);
  }
};

std::string netlist(const Circuit& c) {
  std::ostringstream out;
  out.precision(17);
  const Experiment& e = c.experiment;
  out << "* " << c.kind << "\n";
  auto n = [](int node) { return node == 0 ? std::string("0") : "n" + std::to_string(node); };
  if (c.ohmmeter) {
    // The meter's battery drives its black lead (node 1) against the red one (node 0).
    out << "vsrc nint 0 dc " << c.meter_emf << "\n";
    out << "rint nint n1 " << c.meter_internal << "\n";
  } else if (e.source_internal_resistance > 0) {
    out << "vsrc nint 0 dc " << e.source_emf << "\n";
    out << "rint nint n1 " << e.source_internal_resistance << "\n";
  } else {
    out << "vsrc n1 0 dc " << e.source_emf << "\n";
  }
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    const Element& el = c.elements[i];
    if (el.role == Element::IdealVoltmeter) continue;  // open
    if (el.ohms > 0)
      out << "r" << i << " " << n(el.node_start) << " " << n(el.node_end) << " " << el.ohms << "\n";
    else
      out << "vj" << i << " " << n(el.node_start) << " " << n(el.node_end) << " dc 0\n";
  }
  out << ".end\n";
  return out.str();
}

// Solves every circuit in one ngspice run; per circuit the values by lower-case
// name. Each circuit's values go to a file of their own.
std::vector<std::map<std::string, double>> solve_with_ngspice(const std::vector<const Circuit*>& circuits) {
  char pattern[] = "/tmp/brelvane-spice-XXXXXX";
  const char* dir = mkdtemp(pattern);
  EXPECT_NE(dir, nullptr);
  if (!dir) return {};
  const std::filesystem::path folder(dir);
  auto output = [&](std::size_t i) { return folder / ("o" + std::to_string(i) + ".txt"); };
  std::ofstream control(folder / "batch.cir");
  control << "* batch\n.control\nset numdgt=15\n";
  for (std::size_t i = 0; i < circuits.size(); ++i) {
    const std::filesystem::path file = folder / ("c" + std::to_string(i) + ".cir");
    std::ofstream(file) << netlist(*circuits[i]);
    control << "source " << file.string() << "\nop\nprint all > " << output(i).string()
            << "\ndestroy all\nremove all\n";
  }
  control << ".endc\n.end\n";
  control.close();
  const std::string command = "ngspice -b " + (folder / "batch.cir").string() + " > " +
                              (folder / "log.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  (void)status;  // ngspice reports 1 for a batch without analysis lines; the outputs tell
  std::vector<std::map<std::string, double>> values(circuits.size());
  for (std::size_t i = 0; i < circuits.size(); ++i) {
    std::ifstream in(output(i));
    EXPECT_TRUE(in.good()) << "no ngspice output for circuit " << i << " (is ngspice installed?)";
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t eq = line.find(" = ");
      if (eq == std::string::npos) continue;
      char* end = nullptr;
      const std::string number = line.substr(eq + 3);
      const double value = std::strtod(number.c_str(), &end);
      if (end != number.c_str()) values[i][line.substr(0, eq)] = value;
    }
  }
  std::filesystem::remove_all(folder);
  return values;
}

bool agree(double program, double reference) {
  return std::abs(program - reference) <= 1e-6 * std::max(std::abs(program), std::abs(reference)) + 1e-9;
}

// Compares one solved circuit with ngspice's values.
void compare(const Circuit& c, const AnalysisReport& report, const std::map<std::string, double>& spice,
             const std::string& label) {
  auto voltage = [&](int node) {
    if (node == 0) return 0.0;
    const auto found = spice.find("n" + std::to_string(node));
    return found == spice.end() ? std::nan("") : found->second;
  };
  ASSERT_FALSE(report.part_results.empty()) << label;
  const Experiment& e = c.experiment;
  const PartResult& source = report.part_results[0];
  if (c.ohmmeter) {
    const double current = (c.meter_emf - voltage(1)) / c.meter_internal;
    EXPECT_EQ(source.name, "多用表1") << label;
    EXPECT_EQ(source.potential_start, 0.0) << label;
    EXPECT_TRUE(agree(source.potential_end, voltage(1))) << label << " black lead " << source.potential_end;
    EXPECT_TRUE(agree(source.current, current)) << label << " test current " << source.current;
    EXPECT_TRUE(agree(e.component(e.multimeter_index)->resistance_reading, voltage(1) / current)) << label << " reading";
  } else {
    EXPECT_EQ(source.name, "电源1") << label;
    EXPECT_TRUE(agree(source.potential_start, voltage(1))) << label << " source " << source.potential_start;
    EXPECT_TRUE(agree(source.current, spice.at("vsrc#branch"))) << label << " source current";
  }

  std::map<std::string, int> seen;
  for (const PartResult& r : report.part_results) ++seen[r.name];
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    const Element& el = c.elements[i];
    const model::ComponentRecord* component =
        e.find_component(el.name) ? &e.component_list[static_cast<std::size_t>(e.find_component(el.name) - 1)] : nullptr;
    if (el.role == Element::IdealAmmeter) {
      const double current = spice.at("vj" + std::to_string(i) + "#branch");
      EXPECT_TRUE(agree(component->current_reading, current))
          << label << " " << el.name << " reads " << component->current_reading << " vs " << current;
      continue;
    }
    if (el.role == Element::IdealVoltmeter) {
      const double across = voltage(el.node_start) - voltage(el.node_end);
      EXPECT_EQ(component->in_circuit, 1) << label << " " << el.name;
      EXPECT_TRUE(agree(component->voltage_reading, across))
          << label << " " << el.name << " reads " << component->voltage_reading << " vs " << across;
      continue;
    }
    // Joints carry current without a result of their own.
    if (el.role == Element::Joint) continue;
    const double va = voltage(el.node_start), vb = voltage(el.node_end);
    const double current = (va - vb) / el.ohms;
    const auto found = std::find_if(report.part_results.begin(), report.part_results.end(),
                                    [&](const PartResult& r) { return r.name == el.name; });
    if (found == report.part_results.end()) {
      // No result: the part carries no current (a free end or a shorted part).
      EXPECT_TRUE(agree(current, 0.0)) << label << " " << el.name << " has no result but carries " << current;
      continue;
    }
    EXPECT_EQ(seen[el.name], 1) << label << " " << el.name;
    EXPECT_TRUE(agree(found->potential_start, va)) << label << " " << el.name << " ∧ " << found->potential_start << " vs " << va;
    EXPECT_TRUE(agree(found->potential_end, vb)) << label << " " << el.name << " ∨ " << found->potential_end << " vs " << vb;
    EXPECT_TRUE(agree(found->current, current)) << label << " " << el.name << " I " << found->current << " vs " << current;
    // Non-ideal meters show their own result.
    if (component && (component->type_key == model::TYPE_AMMETER || component->type_key == model::TYPE_GALVANOMETER)) {
      EXPECT_TRUE(agree(component->current_reading, current)) << label << " " << el.name << " reading";
    }
    if (component && component->type_key == model::TYPE_VOLTMETER) {
      EXPECT_TRUE(agree(component->voltage_reading, va - vb)) << label << " " << el.name << " reading";
    }
  }
}

TEST(SpiceOracle, RandomResistiveCircuitsAgreeWithNgspice) {
  std::mt19937 random(7);
  CircuitGenerator generator(random);
  std::vector<Circuit> circuits;
  for (int i = 0; i < 300; ++i) circuits.push_back(generator.series_parallel());
  for (int i = 0; i < 150; ++i) circuits.push_back(generator.with_bridge());
  for (int i = 0; i < 20; ++i) circuits.push_back(generator.bridge_with_fourth_id());
  // Meters of every kind, lamps kept conducting while over-driven, and the ohmmeter.
  // Left out on purpose: loops made only of zero-resistance meters (two ideal
  // ammeters in parallel share their current equally, which no solver confirms),
  // and short circuits of a source without internal resistance (an infinite current).
  for (int i = 0; i < 150; ++i) circuits.push_back(generator.series_parallel({true, 0, 1e6}));
  for (int i = 0; i < 50; ++i) circuits.push_back(generator.series_parallel({true, 1, 1.5}));
  for (int i = 0; i < 80; ++i) circuits.push_back(generator.ohmmeter({i % 2 == 0, 1, 1.5}));

  std::vector<const Circuit*> solvable;
  std::vector<AnalysisReport> reports;
  std::vector<std::string> beyond;
  for (std::size_t i = 0; i < circuits.size(); ++i) {
    testing::RecordingServices services;
    Circuit& c = circuits[i];
    AnalysisReport report = analyse_circuit_with_report(c.experiment, services);
    const std::string label = "circuit " + std::to_string(i) + " (" + c.kind + ")";
    if (report.outcome == AnalysisOutcome::Beyond) {
      beyond.push_back(label);
      EXPECT_TRUE(c.expect_beyond) << label << " was called beyond the program's means\n" << netlist(c);
      continue;
    }
    EXPECT_FALSE(c.expect_beyond) << label << " was reduced, though no rule should take it";
    EXPECT_EQ(report.outcome, c.ohmmeter ? AnalysisOutcome::NoSource : AnalysisOutcome::Solved) << label;
    solvable.push_back(&c);
    reports.push_back(std::move(report));
  }
  EXPECT_EQ(beyond.size(), 20u);
  std::string listed;
  for (const std::string& label : beyond) listed += "\n  " + label;
  std::cout << "Circuits beyond the reduction (" << beyond.size() << "):" << listed << "\n";

  const auto values = solve_with_ngspice(solvable);
  ASSERT_EQ(values.size(), solvable.size());
  for (std::size_t i = 0; i < solvable.size(); ++i) {
    const std::string label = solvable[i]->kind + " #" + std::to_string(i) + "\n" + netlist(*solvable[i]);
    compare(*solvable[i], reports[i], values[i], label);
  }
}

}  // namespace
}  // namespace brelvane::analysis
