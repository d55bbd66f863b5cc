#include <gtest/gtest.h>

#include <random>

#include "analysis/loop_solution.h"
#include "analysis/reduction.h"
#include "model/component_types.h"

namespace brelvane::analysis {
namespace {

using Texts = std::vector<std::string>;

// One reduction run over a node list.
struct Reducer {
  ReductionType type;
  MeterParts meter_parts;  // for the current meters' network
  ComponentList components;
  std::optional<ComponentIndex> index;
  VirtualComponentList virtuals;
  int counter = 0;
  NodeList nodes;

  Reducer(ReductionType t, Texts texts) : type(t), nodes(parse_node_texts(texts)) {}
  ReductionContext context() {
    index.emplace(components);
    ReductionContext c = make_reduction_context(type, &*index, virtuals, counter);
    c.meter_parts = &meter_parts;
    return c;
  }
  Texts texts() const { return node_texts(nodes); }
  std::string structure(int n) const { return virtuals.at(static_cast<std::size_t>(n - 1)).structure; }
  void resistor(const std::string& name, double ohms) {
    model::ComponentRecord c;
    c.name = name;
    c.type_key = std::string(model::TYPE_RESISTOR);
    c.resistance = ohms;
    components.push_back(c);
  }
};

TEST(Reduction, SeriesChainsGrowWithinOnePass) {
  Reducer r(ReductionType::MainCircuit,
            {"电源1∧|电阻1∧|", "电阻3∨|电阻4∧|", "电阻1∨|电阻2∧|", "电阻2∨|电阻3∧|", "电阻4∨|电源1∨|"});
  for (int i = 1; i <= 4; ++i) r.resistor("电阻" + std::to_string(i), 10.0 * i);
  EXPECT_EQ(reduce_series_chains(r.nodes, r.context()), 1);
  EXPECT_EQ(r.structure(1), "电阻2∧-电阻3∧-电阻4∧");
  EXPECT_EQ(r.structure(2), "电阻1∧-拟组件1∧");
  EXPECT_EQ(r.virtuals[0].kind, "-");
  EXPECT_DOUBLE_EQ(r.virtuals[0].equivalent_resistance, 90.0);
  EXPECT_DOUBLE_EQ(r.virtuals[1].equivalent_resistance, 100.0);
  EXPECT_EQ(r.counter, 2);
  EXPECT_EQ(r.texts(), (Texts{"电源1∧|拟组件2∧|", "拟组件2∨|电源1∨|"}));
  // A single part between the source's nodes is left alone.
  EXPECT_EQ(reduce_series_chains(r.nodes, r.context()), 0);
}

TEST(Reduction, IsolatedRingsCloseOnThemselves) {
  Reducer three(ReductionType::MainCircuit, {"电阻1∨|电阻2∧|", "电阻2∨|电阻3∧|", "电阻3∨|电阻1∧|"});
  reduce_series_chains(three.nodes, three.context());
  EXPECT_EQ(three.structure(1), "电阻3∧-电阻1∧-电阻2∧-电阻3∧");
  EXPECT_TRUE(three.nodes.empty());

  Reducer four(ReductionType::MainCircuit,
               {"电阻1∨|电阻2∧|", "电阻3∨|电阻4∧|", "电阻2∨|电阻3∧|", "电阻4∨|电阻1∧|"});
  reduce_series_chains(four.nodes, four.context());
  EXPECT_EQ(four.structure(1), "电阻4∧-电阻1∧-电阻2∧-电阻3∧");
  EXPECT_EQ(four.texts(), (Texts{"拟组件1∨|拟组件1∧|"}));
  int changed = 0;
  EXPECT_EQ(remove_shorted_parts(four.nodes, four.context(), changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(four.texts(), (Texts{""}));
}

TEST(Reduction, ParallelGroupsListTheLastMemberFirst) {
  Reducer r(ReductionType::MainCircuit, {"电源1∧|电阻1∧|电阻2∧|", "电阻1∨|电阻2∨|电源1∨|"});
  r.resistor("电阻1", 100.0);
  r.resistor("电阻2", 100.0);
  EXPECT_EQ(reduce_parallel_groups(r.nodes, r.context()), 1);
  EXPECT_EQ(r.structure(1), "电阻2∧|电阻1∧|");
  EXPECT_DOUBLE_EQ(r.virtuals[0].equivalent_resistance, 50.0);
  EXPECT_EQ(r.texts(), (Texts{"电源1∧|拟组件1∧|", "拟组件1∨|电源1∨|"}));
  EXPECT_EQ(reduce_parallel_groups(r.nodes, r.context()), 0);
}

TEST(Reduction, BridgeFoundWithItsArmsAndJunctions) {
  Reducer r(ReductionType::MainCircuit, {"电源1∧|电阻1∧|电阻3∧|", "电阻1∨|电阻2∧|电阻5∧|", "电阻5∨|电阻3∨|电阻4∧|",
                                         "电阻2∨|电阻4∨|电源1∨|"});
  // Arms 电阻1..电阻4 and the branch 电阻5 at the positions of a, b, d, e and c.
  const double ohms[] = {10, 20, 40, 50, 30};
  for (int i = 1; i <= 5; ++i) r.resistor("电阻" + std::to_string(i), ohms[i - 1]);
  EXPECT_EQ(reduce_series_chains(r.nodes, r.context()), 0);
  EXPECT_EQ(reduce_parallel_groups(r.nodes, r.context()), 0);
  EXPECT_EQ(reduce_bridge_network(r.nodes, r.context()), 1);
  EXPECT_EQ(r.structure(1), "电阻1∧#电阻2∧#电阻5∧#电阻3∧#电阻4∧");
  EXPECT_NEAR(r.virtuals[0].equivalent_resistance, 1590.0 / 71.0, 1e-12);
  EXPECT_EQ(r.texts(), (Texts{"电源1∧|拟组件1∧|", "", "", "拟组件1∨|电源1∨|"}));
  std::vector<FreeSubcircuit> unused;
  EXPECT_EQ(prune_dangling_parts(r.nodes, r.context(), unused), 1);
  EXPECT_EQ(r.texts(), (Texts{"电源1∧|拟组件1∧|", "拟组件1∨|电源1∨|"}));
}

TEST(Reduction, BridgeNeedsThreeIdOuterNodesAndFourNodes) {
  Reducer fourth(ReductionType::MainCircuit, {"电源1∧|电阻1∧|电阻3∧|电阻6∧|", "电阻1∨|电阻2∧|电阻5∧|",
                                              "电阻5∨|电阻3∨|电阻4∧|", "电阻2∨|电阻4∨|电源1∨|"});
  EXPECT_EQ(reduce_bridge_network(fourth.nodes, fourth.context()), 0);
  Reducer three(ReductionType::MainCircuit, {"a∧|b∧|c∧|", "a∨|b∨|c∨|", "x∧|y∧|z∧|"});
  EXPECT_EQ(reduce_bridge_network(three.nodes, three.context()), 0);
}

TEST(Reduction, ShortedPartsByType) {
  struct Case {
    ReductionType type;
    bool current_range;
    const char* node;
    int result;
    const char* after;
  };
  const Case cases[] = {
      {ReductionType::MainCircuit, false, "电源1∧|电源1∨|电灯1∧|", 1, "电源1∧|电源1∨|电灯1∧|"},
      {ReductionType::MainCircuit, false, "电阻1∧|电阻1∨|", 0, ""},
      // Not partners: the same mark twice, or another part whose name begins alike.
      {ReductionType::MainCircuit, false, "电阻1∧|电阻1∧|电阻2∨|电阻12∨|", 0, "电阻1∧|电阻1∧|电阻2∨|电阻12∨|"},
      // A rail that many parts share, with one part shorted on it.
      {ReductionType::MainCircuit, false,
       "电阻1∧|电阻2∧|电阻3∧|电阻4∧|电阻5∧|电阻6∧|电阻7∧|电阻8∧|电阻9∧|电阻10∧|电阻11∧|电阻12∧|电阻13∧|电阻14∧|"
       "电阻15∧|电阻16∧|电阻1∨|电阻17∨|",
       0,
       "电阻2∧|电阻3∧|电阻4∧|电阻5∧|电阻6∧|电阻7∧|电阻8∧|电阻9∧|电阻10∧|电阻11∧|电阻12∧|电阻13∧|电阻14∧|电阻15∧|"
       "电阻16∧|电阻17∨|"},
      {ReductionType::Ohmmeter, false, "多用表1∨|多用表1∧|", 1, "多用表1∨|多用表1∧|"},
      {ReductionType::Ohmmeter, false, "电源1∧|x∧|电源1∨|", 0, "x∧|"},
      {ReductionType::CurrentMeters, false, "电阻1∧|电阻1∨|", 0, "电阻1∧|电阻1∨|"},
      {ReductionType::CurrentMeters, false, "理想电流表1∧|理想电流表1∨|", 0, ""},
      {ReductionType::CurrentMeters, false, "多用表1∧|多用表1∨|", 0, "多用表1∧|多用表1∨|"},
      {ReductionType::CurrentMeters, true, "多用表1∧|多用表1∨|", 0, ""},
  };
  for (const Case& c : cases) {
    Reducer r(c.type, {c.node});
    // The multimeter is on a meter path only on a current range.
    r.meter_parts = MeterParts(c.current_range ? Texts{"理想电流表1", "多用表1"} : Texts{"理想电流表1"});
    int changed = 0;
    EXPECT_EQ(remove_shorted_parts(r.nodes, r.context(), changed), c.result) << c.node;
    EXPECT_EQ(node_text(r.nodes[0]), c.after) << c.node;
    EXPECT_EQ(changed, std::string(c.after) != c.node ? 1 : 0) << c.node;
  }
}

TEST(Reduction, DanglingPartsLeave) {
  Reducer r(ReductionType::MainCircuit, {"电源1∧|电灯1∧|电阻1∧|", "电灯1∨|", "电源1∨|电阻1∨|"});
  std::vector<FreeSubcircuit> free_list;
  EXPECT_EQ(prune_dangling_parts(r.nodes, r.context(), free_list), 1);
  EXPECT_EQ(r.texts(), (Texts{"电源1∧|电阻1∧|", "电源1∨|电阻1∨|"}));

  Reducer pole(ReductionType::MainCircuit, {"电源1∧|"});
  EXPECT_EQ(prune_dangling_parts(pole.nodes, pole.context(), free_list), 0);
  EXPECT_EQ(pole.texts(), (Texts{"电源1∧|"}));
  EXPECT_TRUE(free_list.empty());

  Reducer diagram(ReductionType::Diagram, {"拟电源1∧|电阻1∨|电阻2∧|", "电阻2∨|拟电源1∨|"});
  EXPECT_EQ(prune_dangling_parts(diagram.nodes, diagram.context(), free_list), 1);
  ASSERT_EQ(free_list.size(), 1u);
  EXPECT_EQ(free_list[0].name, "电阻1∨");
  EXPECT_EQ(free_list[0].layout_width, 1.0f);
  EXPECT_EQ(diagram.texts(), (Texts{"拟电源1∧|电阻2∧|", "电阻2∨|拟电源1∨|"}));
}

// The diagram's reduction: the virtual source stays, ids with end marks stay out,
// and every virtual component has its layout size.
TEST(Reduction, DiagramTypeComputesLayoutSizes) {
  auto diagram = [](Texts texts) {
    Reducer r(ReductionType::Diagram, std::move(texts));
    r.virtuals.push_back({"拟电源1", "", 0.0, 1.0f, 1.0f, ""});
    r.counter = 1;
    return r;
  };
  Reducer series = diagram({"拟电源1∧|a∧|", "a∨|b∧|", "b∨|拟电源1∨|"});
  EXPECT_EQ(reduce_series_chains(series.nodes, series.context()), 1);
  EXPECT_EQ(series.virtuals[1].name, "拟组件2");
  EXPECT_EQ(series.virtuals[1].equivalent_resistance, 0.0);
  EXPECT_EQ(series.virtuals[1].layout_width, 2.0f);
  EXPECT_EQ(series.virtuals[1].layout_height, 1.0f);

  Reducer two = diagram({"拟电源1∧|a∧|b∧|", "a∨|b∨|拟电源1∨|"});
  reduce_parallel_groups(two.nodes, two.context());
  EXPECT_EQ(two.virtuals[1].layout_width, 2.0f);
  EXPECT_EQ(two.virtuals[1].layout_height, 2.0f);

  Reducer three = diagram({"拟电源1∧|a∧|b∧|c∧|", "a∨|b∨|c∨|拟电源1∨|"});
  reduce_parallel_groups(three.nodes, three.context());
  EXPECT_EQ(three.virtuals[1].layout_width, 2.5f);
  EXPECT_EQ(three.virtuals[1].layout_height, 3.0f);

  Reducer bridge = diagram({"拟电源1∧|a∧|c∧|", "a∨|b∧|x∧|", "x∨|c∨|d∧|", "b∨|d∨|拟电源1∨|"});
  EXPECT_EQ(reduce_bridge_network(bridge.nodes, bridge.context()), 1);
  EXPECT_EQ(bridge.virtuals[1].layout_width, 4.0f);
  EXPECT_EQ(bridge.virtuals[1].layout_height, 3.0f);

  // A node with an end mark is never merged; a marked id is never a member.
  Reducer marked = diagram({"拟电源1∧|变阻器1○|", "变阻器1◎|a∧|", "a∨|b∧|b∨|拟电源1∨|"});
  EXPECT_EQ(reduce_series_chains(marked.nodes, marked.context()), 0);
  Reducer marked_parallel = diagram({"拟电源1∧|a∧|b∧|变阻器1●|", "a∨|变阻器1○|拟电源1∨|"});
  EXPECT_EQ(reduce_parallel_groups(marked_parallel.nodes, marked_parallel.context()), 0);
  Reducer source_pair = diagram({"拟电源1∧|a∧|", "a∨|拟电源1∨|"});
  EXPECT_EQ(reduce_series_chains(source_pair.nodes, source_pair.context()), 0);
}

// The bridge search as first written: every ordered choice of five parts in the
// parts list's order against every three-id node. The fast search must pick the
// same bridge.
std::optional<BridgeMatch> literal_bridge_search(const NodeList& nodes, const Texts& parts, ReductionType type) {
  const std::string guarded = type == ReductionType::MainCircuit ? "电源1"
                              : type == ReductionType::Ohmmeter  ? "多用表1"
                                                                 : "拟电源1";
  auto id_of = [&](const std::string& id, const std::string& member) {
    return !id.empty() && part_name_of(id) == member && !(type == ReductionType::Diagram && has_end_mark(id));
  };
  // The first three-id node holding `must` and ids of p and q; the ids found.
  auto find = [&](const std::string& must, const std::string& p, const std::string& q, std::string* ip,
                  std::string* iq) {
    for (const Node& node : nodes) {
      if (node.size() != 3) continue;
      if (!must.empty() && !node_holds(node, must)) continue;
      const std::string* fp = nullptr;
      const std::string* fq = nullptr;
      for (const std::string& id : node) {
        if (!fp && id_of(id, p)) fp = &id;
        if (!fq && id_of(id, q)) fq = &id;
      }
      if (fp && fq) {
        if (ip) *ip = *fp, *iq = *fq;
        return true;
      }
    }
    return false;
  };
  for (const std::string& x : parts) {
    if (x == guarded) continue;
    for (const std::string& a1 : parts) {
      if (a1 == guarded || a1 == x) continue;
      for (const std::string& a2 : parts) {
        if (a2 == guarded || a2 == x || a2 == a1) continue;
        BridgeMatch m;
        // Skipping here keeps the first match in order: no later choice can use this A.
        if (!find(x + "∧", a1, a2, &m.j, &m.k)) continue;
        for (const std::string& a3 : parts) {
          if (a3 == guarded || a3 == x || a3 == a1 || a3 == a2) continue;
          for (const std::string& a4 : parts) {
            if (a4 == guarded || a4 == x || a4 == a1 || a4 == a2 || a4 == a3) continue;
            if (!find(x + "∨", a3, a4, &m.l, &m.m) || !find("", a1, a3, nullptr, nullptr) ||
                !find("", a2, a4, nullptr, nullptr))
              continue;
            m.branch = x;
            m.arms[0] = a1, m.arms[1] = a2, m.arms[2] = a3, m.arms[3] = a4;
            return m;
          }
        }
      }
    }
  }
  return std::nullopt;
}

TEST(Reduction, FastBridgeSearchAgreesWithTheExhaustiveOne) {
  std::mt19937 random(20261213);
  const ReductionType types[] = {ReductionType::MainCircuit, ReductionType::Ohmmeter, ReductionType::Diagram};
  int found = 0;
  for (int round = 0; round < 1500; ++round) {
    const ReductionType type = types[round % 3];
    const int node_count = 4 + static_cast<int>(random() % 4);
    const int part_count = 5 + static_cast<int>(random() % 4);
    std::vector<Node> nodes(static_cast<std::size_t>(node_count));
    const std::string names[] = {"电源1", "多用表1", "拟电源1", "a", "b", "c", "d", "e", "f", "g", "h"};
    auto join = [&](const std::string& name, unsigned u, unsigned v) {
      nodes[u].push_back(random() % 2 ? name + "∧" : name + "∨");
      const std::string& first = nodes[u].back();
      nodes[v].push_back(random() % 12 == 0 ? name + "◎" : partner_terminal_name(first));
    };
    // Most rounds hold a bridge on nodes 0..3 (P, A, B, Q); the rest of the parts
    // land anywhere, so that outer nodes and junctions often get extra ids.
    const bool planted = random() % 4 != 0;
    const unsigned shape[5][2] = {{0, 1}, {1, 3}, {1, 2}, {0, 2}, {2, 3}};
    for (int p = 0; p < part_count; ++p) {
      const std::string name = p == 0 ? names[round % 3] : names[2 + p];
      if (planted && p <= 5) {
        if (p == 0)
          join(name, 0, 3);  // the source across P and Q
        else
          join(name, shape[p - 1][0], shape[p - 1][1]);
        continue;
      }
      // Half the planted rounds keep the extras off the bridge's nodes.
      const unsigned low = planted && round % 2 == 0 && node_count >= 6 ? 4 : 0;
      const unsigned span = static_cast<unsigned>(node_count) - low;
      const auto u = low + static_cast<unsigned>(random() % span);
      auto v = low + static_cast<unsigned>(random() % span);
      if (v == u) v = low + (v - low + 1) % span;
      join(name, u, v);
    }
    for (Node& node : nodes) std::shuffle(node.begin(), node.end(), random);
    std::shuffle(nodes.begin(), nodes.end(), random);
    Texts parts;
    list_parts_in_nodes(nodes, parts);
    VirtualComponentList virtuals;
    int counter = 0;
    const ReductionContext context = make_reduction_context(type, nullptr, virtuals, counter);
    const auto expected = literal_bridge_search(nodes, parts, type);
    EXPECT_EQ(find_bridge_network(nodes, parts, context), expected) << node_texts(nodes).front();
    found += expected.has_value();
  }
  EXPECT_GT(found, 250);  // the random networks do hold bridges
}

// The parallel rule as first written: every pair of nodes in order, every pair of
// ids. The indexed rule must make the same groups in the same order.
int literal_parallel_groups(NodeList& nodes, VirtualComponentList& virtuals, int& counter, ReductionType type) {
  const std::string guarded = type == ReductionType::MainCircuit ? "电源1" : "多用表1";
  int result = 0;
  while (true) {
    std::vector<std::pair<std::string, std::string>> members;
    std::size_t gi = 0, gj = 0;
    for (std::size_t i = 0; i < nodes.size() && members.size() < 2; ++i)
      for (std::size_t j = i + 1; j < nodes.size() && members.size() < 2; ++j) {
        if (nodes[i].size() <= 2 || nodes[j].size() <= 2) continue;
        members.clear();
        for (const std::string& r : nodes[i])
          for (const std::string& s : nodes[j])
            if (!r.empty() && !s.empty() && part_name_of(r) != guarded && partner_terminal_name(r) == s)
              members.emplace_back(r, s);
        gi = i, gj = j;
      }
    if (members.size() < 2) return result;
    const std::string name = "拟组件" + std::to_string(++counter);
    std::string structure;
    for (std::size_t k = 0; k < members.size(); ++k) {
      structure = members[k].first + "|" + structure;
      for (std::size_t n : {gi, gj})
        nodes[n] = k == 0 ? replace_terminals_in_node(nodes[n], members[k].first, name + "∧", members[k].second, name + "∨")
                          : replace_terminals_in_node(nodes[n], members[k].first, "", members[k].second, "");
    }
    virtuals.push_back({name, structure, 0.0, 0, 0, "|"});
    result = 1;
  }
}

TEST(Reduction, IndexedParallelRuleAgreesWithThePairwiseOne) {
  std::mt19937 random(11);
  int groups = 0;
  for (int round = 0; round < 600; ++round) {
    const ReductionType type = round % 2 ? ReductionType::MainCircuit : ReductionType::Ohmmeter;
    const int node_count = 2 + static_cast<int>(random() % 6);
    NodeList nodes(static_cast<std::size_t>(node_count));
    const int part_count = 3 + static_cast<int>(random() % 12);
    for (int p = 0; p < part_count; ++p) {
      const std::string name = p == 0 ? (round % 2 ? "电源1" : "多用表1") : "r" + std::to_string(p);
      const auto u = random() % static_cast<unsigned>(node_count);
      auto v = random() % static_cast<unsigned>(node_count);
      if (v == u && random() % 4) v = (v + 1) % static_cast<unsigned>(node_count);
      nodes[u].push_back(name + "∧");
      nodes[v].push_back(name + "∨");
    }
    for (Node& node : nodes) std::shuffle(node.begin(), node.end(), random);
    NodeList expected_nodes = nodes;
    VirtualComponentList expected, actual;
    int expected_counter = 0, actual_counter = 0;
    literal_parallel_groups(expected_nodes, expected, expected_counter, type);
    const ReductionContext context = make_reduction_context(type, nullptr, actual, actual_counter);
    reduce_parallel_groups(nodes, context);
    EXPECT_EQ(node_texts(nodes), node_texts(expected_nodes)) << round;
    ASSERT_EQ(actual.size(), expected.size()) << round;
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_EQ(actual[k].structure, expected[k].structure) << round;
    groups += static_cast<int>(actual.size());
  }
  EXPECT_GT(groups, 300);
}

// The reduction loop rule by rule, every rule over the whole list each time, as
// first written; `literal` takes the pairwise parallel search.
LoopReduction stepwise_loop(NodeList& nodes, const ReductionContext& c, const std::string& positive,
                            const std::string& negative, bool literal) {
  LoopReduction result;
  while (true) {
    int changed = 0;
    if (remove_shorted_parts(nodes, c, changed) == 1) {
      result.shorted = true;
      return result;
    }
    if (reduce_series_chains(nodes, c)) changed = 1;
    if (literal ? literal_parallel_groups(nodes, *c.virtual_components, *c.virtual_component_counter, c.type)
                : reduce_parallel_groups(nodes, c))
      changed = 1;
    if (!changed && reduce_bridge_network(nodes, c)) changed = 1;
    if (!changed) {
      std::vector<FreeSubcircuit> discarded;
      if (prune_dangling_parts(nodes, c, discarded)) changed = 1;
    }
    for (const Node& node : nodes)
      if (node.size() == 1 && (node[0] == positive || node[0] == negative)) result.open = true;
    if (result.open || !changed) return result;
  }
}

// Random networks for the loop: parts between numbered nodes, then both the
// nodes and the ids in each node shuffled.
struct RandomNetwork {
  std::mt19937& random;
  std::vector<Node> nodes;
  int parts = 0;
  bool meters = false;  // every other part an ideal ammeter (the current meters' network)

  std::size_t node() {
    nodes.emplace_back();
    return nodes.size() - 1;
  }
  void part(const std::string& name, std::size_t u, std::size_t v) {
    const bool flip = random() % 2;
    nodes[u].push_back(name + (flip ? "∨" : "∧"));
    nodes[v].push_back(name + (flip ? "∧" : "∨"));
  }
  std::string next_name() {
    ++parts;
    return std::string(meters && parts % 2 ? "理想电流表" : "r").append(std::to_string(parts));
  }
  // A ladder between u and v: series parts along the top, rungs to v.
  void ladder(std::size_t u, std::size_t v, int size) {
    std::size_t top = u;
    for (int k = 0; k < size; ++k) {
      if (random() % 2) {
        part(next_name(), top, v);
      } else {
        const std::size_t next = node();
        part(next_name(), top, next);
        top = next;
      }
    }
    part(next_name(), top, v);
  }
  // Parts side by side between u and v, some of them short series chains.
  void wide_group(std::size_t u, std::size_t v, int size) {
    for (int k = 0; k < size; ++k) {
      if (random() % 4) {
        part(next_name(), u, v);
      } else {
        const std::size_t mid = node();
        part(next_name(), u, mid);
        part(next_name(), mid, v);
      }
    }
  }
  // A few parts anywhere: shorts, dangling ends, bridges and loops.
  void scatter(int count) {
    for (int k = 0; k < count; ++k) {
      const auto u = random() % nodes.size();
      const auto v = random() % 5 == 0 ? node() : random() % nodes.size();
      part(next_name(), u, v);
    }
  }
  NodeList shuffled() {
    for (Node& n : nodes) std::shuffle(n.begin(), n.end(), random);
    NodeList list(nodes.begin(), nodes.end());
    std::shuffle(list.begin(), list.end(), random);
    return list;
  }
};

struct LoopOutcome {
  LoopReduction flags;
  Texts texts;
  VirtualComponentList virtuals;
  int counter = 0;
  VirtualMembers members;
};

// `listed`: the records' members go into the outcome's member table.
LoopOutcome run_loop(NodeList nodes, ReductionType type, const Reducer& parts, bool stepwise, bool literal,
                     const std::string& positive, const std::string& negative, bool listed = false) {
  LoopOutcome out;
  const ComponentIndex index(parts.components);
  ReductionContext c = make_reduction_context(type, &index, out.virtuals, out.counter);
  c.meter_parts = &parts.meter_parts;
  if (listed) c.members = &out.members;
  out.flags = stepwise ? stepwise_loop(nodes, c, positive, negative, literal)
                       : reduce_driven_circuit(nodes, c, positive, negative);
  out.texts = node_texts(nodes);
  return out;
}

void expect_same(const LoopOutcome& fast, const LoopOutcome& reference, bool resistances, const std::string& what) {
  EXPECT_EQ(fast.flags.shorted, reference.flags.shorted) << what;
  EXPECT_EQ(fast.flags.open, reference.flags.open) << what;
  EXPECT_EQ(fast.texts, reference.texts) << what;
  EXPECT_EQ(fast.counter, reference.counter) << what;
  ASSERT_EQ(fast.virtuals.size(), reference.virtuals.size()) << what;
  for (std::size_t k = 0; k < fast.virtuals.size(); ++k) {
    EXPECT_EQ(fast.virtuals[k].name, reference.virtuals[k].name) << what;
    EXPECT_EQ(fast.virtuals[k].structure, reference.virtuals[k].structure) << what;
    EXPECT_EQ(fast.virtuals[k].kind, reference.virtuals[k].kind) << what;
    if (resistances) {
      EXPECT_EQ(fast.virtuals[k].equivalent_resistance, reference.virtuals[k].equivalent_resistance) << what;
    }
  }
}

// The loop with its records' members listed against the one that writes their
// structure texts: the same steps, and the same potentials handed down from
// every part left through the listed records as through the texts.
void expect_same_hand_down(const NodeList& nodes, ReductionType type, const Reducer& parts,
                           const LoopOutcome& texts, const std::string& source, const std::string& what) {
  const LoopOutcome listed = run_loop(nodes, type, parts, false, false, source + "∧", source + "∨", true);
  EXPECT_EQ(listed.flags.shorted, texts.flags.shorted) << what;
  EXPECT_EQ(listed.flags.open, texts.flags.open) << what;
  EXPECT_EQ(listed.texts, texts.texts) << what;
  ASSERT_EQ(listed.virtuals.size(), texts.virtuals.size()) << what;
  for (std::size_t k = 0; k < listed.virtuals.size(); ++k) {
    EXPECT_EQ(listed.virtuals[k].name, texts.virtuals[k].name) << what;
    EXPECT_EQ(listed.virtuals[k].kind, texts.virtuals[k].kind) << what;
    EXPECT_EQ(listed.virtuals[k].equivalent_resistance, texts.virtuals[k].equivalent_resistance) << what;
  }
  const ComponentIndex index(parts.components);
  std::vector<std::string> left;
  list_parts_in_nodes(parse_node_texts(texts.texts), left);
  for (const std::string& part : left) {
    std::vector<PartResult> from_texts, from_members;
    distribute_potentials(index, texts.virtuals, part, 6.0, 0.5, 0, from_texts);
    distribute_potentials(index, listed.virtuals, part, 6.0, 0.5, 0, from_members, &listed.members);
    EXPECT_EQ(from_members, from_texts) << what << " " << part;
  }
}

// The loop through its indexes against the rules one by one: the same steps in
// the same order, whatever the network (small random ones, where the pairwise
// parallel search is the reference too, and a few ladders and wide parallel
// groups of hundreds of parts).
TEST(Reduction, IndexedLoopAgreesWithTheStepwiseRules) {
  std::mt19937 random(24);
  int virtuals = 0, shorted = 0, open = 0;
  for (int round = 0; round < 400; ++round) {
    const bool large = round >= 392 && round % 4 != 3;  // six large rounds
    const ReductionType type = round % 7 == 6   ? ReductionType::CurrentMeters
                               : round % 3 == 2 ? ReductionType::Ohmmeter
                                                : ReductionType::MainCircuit;
    const std::string source = type == ReductionType::Ohmmeter ? "多用表1" : "电源1";
    RandomNetwork net{random, {}, 0, type == ReductionType::CurrentMeters};
    const std::size_t p = net.node(), q = net.node();
    // Now and then the source shorted by a wire, or its other pole left open.
    net.part(source, p, round % 19 == 3 ? p : q);
    const std::size_t far = round % 10 == 4 ? net.node() : q;
    // 100 to 400 parts in a large round; the ladder checked pairwise too, up to 150.
    const int size = !large ? 1 + static_cast<int>(random() % 8)
                            : 100 + static_cast<int>(random() % (round == 392 ? 51 : 301));
    switch (round % 4) {
      case 0: net.ladder(p, far, size); break;
      case 1: net.wide_group(p, far, size); break;
      case 2: {  // a ladder whose rungs are wide groups
        const std::size_t mid = net.node();
        net.ladder(p, mid, size / 2 + 1);
        net.wide_group(mid, far, size / 2 + 1);
        break;
      }
      default: net.scatter(3 + size); break;
    }
    if (!large) net.scatter(static_cast<int>(random() % 3));
    // Now and then what the indexes leave to the rules: an empty item, an id
    // without a mark. (An id twice can make the parallel rule find its group
    // again and again, with the rules one by one as well; the analysis never
    // builds one.)
    if (round % 37 == 5) net.nodes[random() % net.nodes.size()].push_back("x");
    if (round % 41 == 7) net.nodes[random() % net.nodes.size()].push_back("");
    const NodeList nodes = net.shuffled();
    Reducer parts(type, {});
    Texts meters;
    for (int k = 1; k <= net.parts; ++k) {
      parts.resistor("r" + std::to_string(k), k % 9 == 0 ? 0.0 : 1.0 + k % 7);
      if (net.meters && k % 2) meters.push_back("理想电流表" + std::to_string(k));
    }
    parts.meter_parts = MeterParts(std::move(meters));
    const std::string what = "round " + std::to_string(round);
    const LoopOutcome fast = run_loop(nodes, type, parts, false, false, source + "∧", source + "∨");
    expect_same(fast, run_loop(nodes, type, parts, true, false, source + "∧", source + "∨"), true, what);
    // The pairwise search is slow on hundreds of parts: three large rounds only.
    // It knows no current meters' network.
    if ((!large || round < 396) && type != ReductionType::CurrentMeters)
      expect_same(fast, run_loop(nodes, type, parts, true, true, source + "∧", source + "∨"), false, what + " literal");
    if (type != ReductionType::CurrentMeters) expect_same_hand_down(nodes, type, parts, fast, source, what);
    virtuals += static_cast<int>(fast.virtuals.size());
    shorted += fast.flags.shorted;
    open += fast.flags.open;
  }
  EXPECT_GT(virtuals, 1000);
  EXPECT_GT(shorted, 10);
  EXPECT_GT(open, 30);
}

}  // namespace
}  // namespace brelvane::analysis
