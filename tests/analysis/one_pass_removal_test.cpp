// The steps that now take one pass (taking out open and dangling parts, burning
// out lamps, joining the nodes of parts without a record and reading ideal
// voltmeters) against the forms they replaced, which searched every node or
// every record once per part, on random networks from a few ids to hundreds.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <map>
#include <random>

#include "analysis/indexed_reduction.h"
#include "analysis/meters.h"
#include "analysis/open_parts.h"
#include "analysis/reduction.h"
#include "analysis/results.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {
namespace {

using model::ComponentRecord;

// The former removal of open parts: a search of every node per part.
void take_out_open_parts_one_by_one(const std::vector<ComponentRecord>& components, int lamp_damage_mode,
                                    NodeList& nodes) {
  for (const ComponentRecord& c : components) {
    const std::string& x = c.name;
    const bool open = (c.type_key == model::TYPE_SWITCH && c.state == model::SWITCH_OPEN) ||
                      (c.type_key == model::TYPE_LAMP && lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT &&
                       c.state == model::LAMP_BURNT_OUT) ||
                      is_ideal_voltmeter(c);
    if (open) remove_ids_from_nodes(nodes, {x + "∧", x + "∨"});
    if (c.type_key != model::TYPE_DOUBLE_THROW) continue;
    const std::string lp = x + "左∧", ln = x + "左∨", rp = x + "右∧", rn = x + "右∨";
    if (c.state == model::DOUBLE_THROW_LEFT_OPEN || c.state == model::DOUBLE_THROW_RIGHT_OPEN)
      remove_ids_from_nodes(nodes, {lp, ln, rp, rn});
    else if (c.state == model::DOUBLE_THROW_LEFT_CLOSED)
      remove_ids_from_nodes(nodes, {rp, rn});
    else if (c.state == model::DOUBLE_THROW_RIGHT_CLOSED)
      remove_ids_from_nodes(nodes, {lp, ln});
  }
}

// The former pruning: every lone id in turn taken out with its partner by a
// search of every node, then each part with one end left, one at a time.
int prune_one_by_one(NodeList& nodes, const ReductionContext& c, std::vector<std::string>& free_ids) {
  int result = RULE_UNCHANGED;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].size() != 1 || nodes[i][0].empty()) continue;
    const std::string t = nodes[i][0];
    bool eligible = false;
    switch (c.type) {
      case ReductionType::MainCircuit: eligible = !t.starts_with(model::SOURCE_NAME); break;
      case ReductionType::Ohmmeter: eligible = !t.starts_with(model::TYPE_MULTIMETER); break;
      default: eligible = is_meter_path_id(t, c); break;
    }
    if (!eligible) continue;
    remove_ids_from_nodes(nodes, {t, partner_terminal_name(t)});
    result = RULE_CHANGED;
  }
  std::vector<std::string> parts;
  list_parts_in_nodes(nodes, parts);
  std::map<std::string, int> present;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (!id.empty()) ++present[id];
  for (const std::string& part : parts) {
    if (!detail::part_eligible(part, c)) continue;
    const std::string pos = part + "∧", neg = part + "∨";
    const bool has_pos = present.contains(pos), has_neg = present.contains(neg);
    if (has_pos == has_neg) continue;
    free_ids.push_back(has_pos ? pos : neg);
    remove_ids_from_nodes(nodes, {pos, neg});
    present.erase(pos);
    present.erase(neg);
    result = RULE_CHANGED;
  }
  const std::size_t before = nodes.size();
  std::erase_if(nodes, [](const Node& node) { return node.empty(); });
  if (nodes.size() != before) result = RULE_CHANGED;
  return result;
}

// The former burn-out check: every lamp scans every result.
bool burn_out_one_by_one(model::Experiment& e, const std::vector<PartResult>& results) {
  bool burnt = false;
  if (e.lamp_damage_mode != model::LAMP_DAMAGE_BURNS_OUT) return false;
  for (ComponentRecord& lamp : e.component_list) {
    if (lamp.type_key != model::TYPE_LAMP) continue;
    for (const PartResult& r : results) {
      if (lamp.state == model::LAMP_BURNT_OUT) break;
      if (r.name == lamp.name && std::abs(r.voltage) - 1.2 * lamp.rated_voltage > core::EPSILON) {
        lamp.state = model::LAMP_BURNT_OUT;
        burnt = true;
      }
    }
  }
  return burnt;
}

// The former joining of the nodes of parts without a record: each id searched
// for in every node.
std::size_t node_holding(const NodeList& nodes, const std::string& id) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (node_holds(nodes[i], id)) return i;
  return nodes.size();
}

NodeList join_one_by_one(const std::vector<std::string>& conducting, const std::vector<PartResult>& results,
                         NodeList nodes) {
  for (const std::string& x : conducting) {
    if (std::any_of(results.begin(), results.end(), [&](const PartResult& r) { return r.name == x; })) continue;
    const std::size_t a = node_holding(nodes, x + "∧"), b = node_holding(nodes, x + "∨");
    if (a == nodes.size() && b == nodes.size()) {
      nodes.push_back({x + "∧", x + "∨"});
    } else if (b == nodes.size()) {
      nodes[a].push_back(x + "∨");
    } else if (a == nodes.size()) {
      nodes[b].push_back(x + "∧");
    } else if (a != b) {
      const std::size_t low = std::min(a, b), high = std::max(a, b);
      nodes[low].insert(nodes[low].end(), nodes[high].begin(), nodes[high].end());
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(high));
    }
  }
  return nodes;
}

// The former search for a voltmeter terminal's potential: every record in turn
// looked for in the terminal's node.
bool potential_one_by_one(const NodeList& joined, const std::vector<PartResult>& results, const std::string& id,
                          double& v, int& circuit) {
  const std::size_t n = node_holding(joined, id);
  if (n == joined.size()) return false;
  for (const PartResult& r : results) {
    if (node_holds(joined[n], r.name + "∧")) {
      v = r.potential_start;
    } else if (node_holds(joined[n], r.name + "∨")) {
      v = r.potential_end;
    } else {
      continue;
    }
    circuit = r.circuit_id;
    return true;
  }
  return false;
}

// Ids of parts scattered over nodes: some parts with one end only, some ids
// twice, empty items, and hanging chains whose links come loose one after the
// other, in either order of the nodes.
struct Scatter {
  std::mt19937& random;
  NodeList nodes;

  std::size_t pick() { return random() % nodes.size(); }
  void place(const std::string& id) { nodes[pick()].push_back(id); }
  void part(const std::string& name) {
    const int shape = static_cast<int>(random() % 10);
    if (shape != 0) place(name + "∧");
    if (shape != 1) place(name + "∨");
    if (shape == 2) place(name + "∧");
    if (shape == 3) place("");
  }
  // name1 hangs alone at its far end, each further link from the one before.
  void chain(const std::string& name, int links) {
    nodes.push_back({name + "1∨"});
    for (int k = 1; k < links; ++k)
      nodes.push_back({name + std::to_string(k) + "∧", name + std::to_string(k + 1) + "∨"});
    place(name + std::to_string(links) + "∧");
  }
  NodeList shuffled() {
    for (Node& n : nodes) std::shuffle(n.begin(), n.end(), random);
    std::shuffle(nodes.begin(), nodes.end(), random);
    return nodes;
  }
};

TEST(OnePassRemoval, OpenPartsLeaveTheNodesAsOneAtATime) {
  std::mt19937 random(2412);
  for (int round = 0; round < 160; ++round) {
    const bool large = round % 8 == 0;
    const int count = large ? 100 + static_cast<int>(random() % 500) : 1 + static_cast<int>(random() % 10);
    std::vector<ComponentRecord> components;
    Scatter s{random, NodeList(static_cast<std::size_t>(1 + count / 2))};
    for (int k = 0; k < count; ++k) {
      ComponentRecord c;
      switch (random() % 6) {
        case 0: c.type_key = std::string(model::TYPE_SWITCH), c.name = "开关", c.state = static_cast<int>(random() % 2); break;
        case 1: c.type_key = std::string(model::TYPE_LAMP), c.name = "电灯", c.state = random() % 2 ? model::LAMP_BURNT_OUT : 2; break;
        case 2: c.type_key = std::string(model::TYPE_VOLTMETER), c.name = random() % 2 ? "理想电压表" : "电压表"; break;
        case 3: c.type_key = std::string(model::TYPE_DOUBLE_THROW), c.name = "双掷", c.state = static_cast<int>(random() % 5); break;
        default: c.type_key = std::string(model::TYPE_RESISTOR), c.name = "电阻"; break;
      }
      // A few names repeat, so that one part's ids go with two records.
      c.name += std::to_string(random() % 8 == 0 ? 0 : k);
      if (c.type_key == model::TYPE_DOUBLE_THROW) {
        s.part(c.name + "左");
        s.part(c.name + "右");
      } else {
        s.part(c.name);
      }
      components.push_back(c);
    }
    const NodeList nodes = s.shuffled();
    for (const int mode : {model::LAMP_DAMAGE_BURNS_OUT, model::LAMP_DAMAGE_KEEPS_CONDUCTING}) {
      NodeList expected = nodes, actual = nodes;
      take_out_open_parts_one_by_one(components, mode, expected);
      take_out_open_parts(components, mode, actual);
      ASSERT_EQ(node_texts(actual), node_texts(expected)) << "round " << round << " mode " << mode;
    }
  }
}

TEST(OnePassRemoval, DanglingPartsLeaveAsOneAtATime) {
  std::mt19937 random(1600);
  int pruned = 0;
  for (int round = 0; round < 240; ++round) {
    const bool large = round % 6 == 0;
    const int count = large ? 100 + static_cast<int>(random() % 400) : 1 + static_cast<int>(random() % 8);
    Scatter s{random, NodeList(static_cast<std::size_t>(1 + count / 3))};
    for (int k = 0; k < count; ++k) {
      static const char* const names[] = {"r", "理想电流表", "拟组件", "多用表", "电源"};
      s.part(names[random() % 5] + std::to_string(k));
      if (random() % 6 == 0) s.chain(std::string(names[random() % 5]) + "c" + std::to_string(k) + "_", 1 + static_cast<int>(random() % 4));
    }
    const NodeList nodes = s.shuffled();
    std::vector<std::string> parts;
    list_parts_in_nodes(nodes, parts);
    for (const ReductionType type : {ReductionType::MainCircuit, ReductionType::Ohmmeter, ReductionType::CurrentMeters}) {
      // The ideal ammeters, and the multimeter when it is on a current range.
      const bool current_range = random() % 2;
      std::vector<std::string> meters;
      for (const std::string& part : parts)
        if (part.starts_with("理想电流表") || (current_range && part.starts_with("多用表"))) meters.push_back(part);
      const MeterParts meter_parts(std::move(meters));
      VirtualComponentList virtuals;
      int counter = 0;
      ReductionContext c = make_reduction_context(type, nullptr, virtuals, counter);
      c.meter_parts = &meter_parts;
      NodeList expected = nodes, actual = nodes;
      std::vector<std::string> expected_free;
      std::vector<FreeSubcircuit> actual_free;
      const int expected_result = prune_one_by_one(expected, c, expected_free);
      ASSERT_EQ(prune_dangling_parts(actual, c, actual_free), expected_result) << "round " << round;
      ASSERT_EQ(node_texts(actual), node_texts(expected)) << "round " << round;
      ASSERT_TRUE(actual_free.empty());  // listed for the diagram only
      pruned += expected != nodes;
    }
  }
  EXPECT_GT(pruned, 400);  // the networks do dangle
}

TEST(OnePassRemoval, LampsBurnOutAsWhenEachScannedTheResults) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    const int count = round % 10 == 0 ? 200 + static_cast<int>(random() % 400) : 1 + static_cast<int>(random() % 12);
    model::Experiment e;
    e.lamp_damage_mode = random() % 5 ? model::LAMP_DAMAGE_BURNS_OUT : model::LAMP_DAMAGE_KEEPS_CONDUCTING;
    std::vector<PartResult> results;
    for (int k = 0; k < count; ++k) {
      ComponentRecord c;
      c.type_key = std::string(random() % 3 ? model::TYPE_LAMP : model::TYPE_RESISTOR);
      // Repeated names, and names without a result or without a record.
      c.name = "电灯" + std::to_string(random() % 6 == 0 ? k / 2 : k);
      c.state = random() % 5 == 0 ? model::LAMP_BURNT_OUT : static_cast<int>(random() % 5);
      c.rated_voltage = static_cast<double>(random() % 5);
      e.component_list.push_back(c);
      for (unsigned n = random() % 3; n-- > 0;) {
        const double drop = random() % 20 == 0 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(random() % 12) / 2;
        const std::string name = random() % 8 == 0 ? "电灯" + std::to_string(random() % (count + 3)) : c.name;
        results.push_back({name, drop, 0.0, 0.0, 0, drop});
      }
    }
    std::shuffle(results.begin(), results.end(), random);
    model::Experiment expected = e;
    const bool expected_burnt = burn_out_one_by_one(expected, results);
    const ComponentIndex index(e.component_list);
    ASSERT_EQ(burn_out_overdriven_lamps(e, index, results), expected_burnt) << "round " << round;
    for (std::size_t i = 0; i < e.component_list.size(); ++i)
      ASSERT_EQ(e.component_list[i].state, expected.component_list[i].state) << "round " << round << " component " << i;
  }
}

// Resistors (some without a record, so that their nodes join), ideal
// voltmeters and records of one circuit, on nodes as scattered as above.
TEST(OnePassRemoval, VoltmetersReadAsWhenEachSearchedEveryNode) {
  std::mt19937 random(7);
  int read = 0;
  for (int round = 0; round < 200; ++round) {
    const int count = round % 10 == 0 ? 200 + static_cast<int>(random() % 400) : 1 + static_cast<int>(random() % 12);
    Scatter s{random, NodeList(static_cast<std::size_t>(1 + count / 2))};
    model::Experiment e;
    std::vector<std::string> conducting;
    std::vector<PartResult> results;
    for (int k = 0; k < count; ++k) {
      ComponentRecord c;
      const bool meter = random() % 8 == 0;
      c.type_key = std::string(meter ? model::TYPE_VOLTMETER : model::TYPE_RESISTOR);
      c.name = (meter ? "理想电压表" : "电阻") + std::to_string(random() % 10 == 0 ? k / 2 : k);
      if (random() % 4) s.part(c.name);
      if (!meter) {
        conducting.push_back(c.name);
        for (unsigned n = random() % 3; n-- > 0;)
          results.push_back({c.name, static_cast<double>(random() % 9), static_cast<double>(random() % 9), 0.0, 0});
      }
      e.component_list.push_back(c);
    }
    std::shuffle(results.begin(), results.end(), random);
    const NodeList nodes = s.shuffled();
    const NodeList joined = join_nodes_without_results(e, results, nodes);
    ASSERT_EQ(node_texts(joined), node_texts(join_one_by_one(conducting, results, nodes))) << "round " << round;
    // Whole volts at the nodes, one value for all the nodes that share an id,
    // and each record's potentials those of its ids' nodes: a voltmeter's sum
    // along any path of records then equals the difference of its nodes'
    // potentials exactly.
    std::vector<std::size_t> group(joined.size());
    for (std::size_t n = 0; n < group.size(); ++n) group[n] = n;
    auto root = [&](std::size_t n) {
      while (group[n] != n) n = group[n];
      return n;
    };
    std::map<std::string, std::size_t> first_node;
    for (std::size_t n = 0; n < joined.size(); ++n)
      for (const std::string& id : joined[n])
        if (!id.empty()) group[root(n)] = root(first_node.try_emplace(id, n).first->second);
    std::vector<double> group_volts(joined.size());
    for (double& v : group_volts) v = static_cast<double>(random() % 9);
    for (PartResult& r : results) {
      const std::size_t a = node_holding(joined, r.name + "∧"), b = node_holding(joined, r.name + "∨");
      if (a < joined.size()) r.potential_start = group_volts[root(a)];
      if (b < joined.size()) r.potential_end = group_volts[root(b)];
      r.voltage = r.potential_start - r.potential_end;
    }
    model::Experiment expected = e;
    set_voltmeter_readings(e, joined, results);
    for (ComponentRecord& c : expected.component_list) {
      if (!is_ideal_voltmeter(c)) continue;
      double va = 0.0, vb = 0.0;
      int ca = 0, cb = 0;
      if (!potential_one_by_one(joined, results, c.name + "∧", va, ca) ||
          !potential_one_by_one(joined, results, c.name + "∨", vb, cb))
        continue;
      c.in_circuit = 1;
      c.voltage_reading = va - vb;
      ++read;
    }
    for (std::size_t i = 0; i < e.component_list.size(); ++i) {
      ASSERT_EQ(e.component_list[i].in_circuit, expected.component_list[i].in_circuit) << "round " << round;
      ASSERT_EQ(e.component_list[i].voltage_reading, expected.component_list[i].voltage_reading) << "round " << round;
    }
  }
  EXPECT_GT(read, 100);  // the voltmeters do find records
}

}  // namespace
}  // namespace brelvane::analysis
