#pragma once
// Seeded node lists of two three-terminal elements with resistors around and
// between them, and the experiment that the editor would build for a node list.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/node_texts.h"
#include "diagram/diagram_types.h"
#include "model/component_types.h"
#include "model/experiment.h"

namespace brelvane::diagram::patterns::testing {

// How busy a random pair circuit is.
struct PairCircuitShape {
  double lone_chance;  // that a terminal gets a lone resistor
  int most_joins;      // resistors between random points, at most
  bool shuffled;       // every order shuffled at the end
};

// Two elements: each terminal may get a lone resistor, points merge pairwise,
// resistors join random points, the source's poles land anywhere.
inline NodeList random_pair_circuit(std::mt19937& random, std::string_view first, std::string_view second,
                                    const PairCircuitShape& shape) {
  int parts = 0;
  const auto resistor = [&parts] { return "电阻" + std::to_string(++parts); };
  NodeList nodes;
  for (std::string_view element : {first, second}) {
    for (const char* mark : {"○", "◎", "●"}) {
      nodes.push_back({std::string(element) + mark});
      if (std::bernoulli_distribution(shape.lone_chance)(random)) {
        const std::string r = resistor();
        nodes.back().push_back(r + "∧");
        nodes.push_back({r + "∨"});
      }
    }
  }
  std::vector<std::size_t> points;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].size() == 1) points.push_back(i);
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  const int merges = std::uniform_int_distribution<int>(1, 4)(random);
  for (int m = 0; m < merges; ++m) {
    const std::size_t a = points[pick(random)];
    const std::size_t b = points[pick(random)];
    if (a == b) continue;
    nodes[a].insert(nodes[a].end(), nodes[b].begin(), nodes[b].end());
    nodes[b].clear();
  }
  const int joins = std::uniform_int_distribution<int>(0, shape.most_joins)(random);
  for (int j = 0; j < joins; ++j) {
    const std::size_t a = points[pick(random)];
    const std::size_t b = points[pick(random)];
    if (a == b || nodes[a].empty() || nodes[b].empty()) continue;
    const std::string r = resistor();
    nodes[a].push_back(r + "∧");
    nodes[b].push_back(r + "∨");
  }
  for (const char* pole : {"拟电源1∧", "拟电源1∨"}) {
    std::size_t at = points[pick(random)];
    while (nodes[at].empty()) at = points[pick(random)];
    nodes[at].push_back(pole);
  }
  std::erase_if(nodes, [](const Node& n) { return n.empty(); });
  if (shape.shuffled) {
    for (Node& n : nodes) std::shuffle(n.begin(), n.end(), random);
    std::shuffle(nodes.begin(), nodes.end(), random);
  }
  return nodes;
}

inline bool is_three_terminal_id(std::string_view id) { return id.starts_with("变阻器") || id.starts_with("双掷"); }

// The editor's terminal of a node list's id.
inline std::string model_id(const std::string& id) {
  static const std::pair<std::string_view, std::string_view> marks[] = {
      {"○", "左∧"}, {"◎", "左∨"}, {"●", "右∨"}};
  if (id == "拟电源1∧") return "电源1∧";
  if (id == "拟电源1∨") return "电源1∨";
  if (is_three_terminal_id(id))
    for (const auto& [mark, model] : marks)
      if (id.ends_with(mark)) return id.substr(0, id.size() - mark.size()) + std::string(model);
  return id;
}

// Appends the named rheostats and double-throw switches, then the resistors,
// each raising its type's counter.
inline void add_parts(model::Experiment& e, const std::set<std::string>& elements,
                      const std::set<std::string>& resistors) {
  for (const std::string& name : elements) {
    const bool rheostat = name.starts_with("变阻器");
    model::ComponentRecord three =
        model::make_component(rheostat ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW, 0, 0);
    three.name = name;
    e.component_list.push_back(three);
    ++e.type_counter(rheostat ? model::COUNTER_RHEOSTAT : model::COUNTER_DOUBLE_THROW);
  }
  for (const std::string& name : resistors) {
    model::ComponentRecord r = model::make_component(model::TYPE_RESISTOR, 0, 0);
    r.name = name;
    e.component_list.push_back(r);
    ++e.type_counter(model::COUNTER_RESISTOR);
  }
}

// The experiment of a node list of rheostats, double-throw switches and
// resistors around the source: the source, the elements, the resistors, and a
// wire from each node's first terminal to each of its others.
inline model::Experiment experiment_of(const NodeList& nodes) {
  model::Experiment e;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
  source.name = "电源1";
  source.voltage = 6.0;
  e.component_list.push_back(source);
  e.source_emf = 6.0;
  e.type_counter(model::COUNTER_SOURCE) = 1;
  std::set<std::string> elements;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (is_three_terminal_id(id)) elements.insert(analysis::part_name_of(id));
  std::set<std::string> resistors;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (id.starts_with("电阻")) resistors.insert(analysis::part_name_of(id));
  add_parts(e, elements, resistors);
  for (const Node& node : nodes)
    for (std::size_t i = 1; i < node.size(); ++i)
      e.wire_list.push_back(model::WireRecord{model_id(node[0]), model_id(node[i]), {{0, 0}, {5, 5}}, 0});
  return e;
}

}  // namespace brelvane::diagram::patterns::testing
