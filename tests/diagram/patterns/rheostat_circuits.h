#pragma once
// Seeded node lists of one rheostat with resistors and the source's poles around
// it, shaped so that the one-element cases all come up.
#include <algorithm>
#include <random>
#include <string>

#include "analysis/node_texts.h"

namespace brelvane::diagram::patterns {

// A rheostat with resistors around it: each terminal of the rheostat gets a
// lone resistor or none, resistors join random points of the arrangement (the
// rheostat's nodes, the lone resistors' far nodes, a spare node), some points
// merge, the source's poles land anywhere, and every order is shuffled.
inline analysis::NodeList random_rheostat_circuit(std::mt19937& random) {
  std::bernoulli_distribution coin(0.5);
  int parts = 0;
  const auto resistor = [&parts] { return "电阻" + std::to_string(++parts); };
  analysis::NodeList nodes;
  for (const char* mark : {"○", "◎", "●"}) {
    nodes.push_back({std::string("变阻器1") + mark});
    if (std::bernoulli_distribution(0.6)(random)) {
      const std::string r = resistor();
      nodes.back().push_back(r + "∧");
      nodes.push_back({r + "∨"});
    }
  }
  // Points that further parts may join: not the two-id nodes of lone resistors.
  std::vector<std::size_t> points;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].size() == 1) points.push_back(i);
  if (coin(random)) {
    nodes.emplace_back();
    points.push_back(nodes.size() - 1);
  }
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  const int joins = std::uniform_int_distribution<int>(1, 4)(random);
  for (int j = 0; j < joins; ++j) {
    const std::size_t a = points[pick(random)];
    const std::size_t b = points[pick(random)];
    if (a == b) continue;
    const std::string r = resistor();
    nodes[a].push_back(r + "∧");
    nodes[b].push_back(r + "∨");
  }
  for (const char* pole : {"拟电源1∧", "拟电源1∨"}) nodes[points[pick(random)]].push_back(pole);
  if (std::bernoulli_distribution(0.3)(random)) {
    const std::size_t a = pick(random);
    const std::size_t b = pick(random);
    if (a != b) {
      analysis::Node& into = nodes[points[a]];
      analysis::Node& from = nodes[points[b]];
      into.insert(into.end(), from.begin(), from.end());
      from.clear();
    }
  }
  std::erase_if(nodes, [](const analysis::Node& n) { return n.empty(); });
  for (analysis::Node& n : nodes) std::shuffle(n.begin(), n.end(), random);
  std::shuffle(nodes.begin(), nodes.end(), random);
  return nodes;
}

}  // namespace brelvane::diagram::patterns
