// The node-list recipes of the circuit generator: pattern pieces of one or two
// three-terminal elements, their nesting, and the experiment of a node list.
#include <algorithm>
#include <iterator>
#include <numeric>
#include <set>

#include "model/component_types.h"
#include "support/circuit_generator.h"

namespace brelvane::testing {

using analysis::Node;
using analysis::NodeList;

namespace {

// The node lists name the source's poles by these ids; model_id turns each into the source's
// terminal in the experiment, and nest_in_place_of removes an inner piece's copies of them once it
// is nested.
constexpr std::string_view PLUS = "拟电源1∧";
constexpr std::string_view MINUS = "拟电源1∨";
// An element's three terminals, in order its first end, middle and second end, as model_id maps
// them; tie_pair_in_place_of takes index 1 as the middle.
constexpr std::array<std::string_view, 3> MARKS = {"○", "◎", "●"};

// Index of the first node that holds the id, or nodes.size() when no node does, which callers test
// for.
std::size_t node_of(const NodeList& nodes, std::string_view id) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (std::find(nodes[i].begin(), nodes[i].end(), id) != nodes[i].end()) return i;
  return nodes.size();
}

// An element's three terminals as nodes of their own, each with a lone
// resistor hung on it at the given chance (its far end a node of its own).
void add_element_nodes(Dice& dice, NodeList& nodes, std::string_view element, double lone_chance, NodeNames& names) {
  for (std::string_view mark : MARKS) {
    nodes.push_back({std::string(element) + std::string(mark)});
    if (dice.chance(lone_chance)) {
      const std::string r = names.resistor();
      nodes.back().push_back(r + "∧");
      nodes.push_back({r + "∨"});
    }
  }
}

// Points that further parts may join: the nodes of one id, not the two-id
// nodes of lone resistors.
std::vector<std::size_t> single_id_nodes(const NodeList& nodes) {
  // Each terminal gives exactly one such node: the terminal itself, or, when a lone resistor hangs
  // on it, that resistor's far end. A pair therefore has six points and one element three.
  std::vector<std::size_t> points;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].size() == 1) points.push_back(i);
  return points;
}

}  // namespace

// Builds a piece around one element: terminals with lone resistors, one to four resistors between
// random points, and the two poles on points that may coincide.
NodeList random_one_element_nodes(std::mt19937& random, std::string_view element, NodeNames& names) {
  Dice dice(random);
  NodeList nodes;
  add_element_nodes(dice, nodes, element, 0.6, names);
  std::vector<std::size_t> points = single_id_nodes(nodes);
  // An extra empty node gives a junction of added resistors alone; if nothing lands on it, the
  // erase below drops it.
  if (dice.chance(0.5)) {
    nodes.emplace_back();
    points.push_back(nodes.size() - 1);
  }
  const auto point = [&] { return points[static_cast<std::size_t>(dice.pick(static_cast<int>(points.size())))]; };
  const int joins = 1 + dice.pick(4);
  for (int j = 0; j < joins; ++j) {
    const std::size_t a = point();
    const std::size_t b = point();
    // A resistor with both ends on one node is never added, so a join may add nothing.
    if (a == b) continue;
    const std::string r = names.resistor();
    nodes[a].push_back(r + "∧");
    nodes[b].push_back(r + "∨");
  }
  for (std::string_view pole : {PLUS, MINUS}) nodes[point()].push_back(std::string(pole));
  // Merging two points at times shorts terminals together; the merged-away node is left empty and
  // erased below.
  if (dice.chance(0.3)) {
    const std::size_t a = static_cast<std::size_t>(dice.pick(static_cast<int>(points.size())));
    const std::size_t b = static_cast<std::size_t>(dice.pick(static_cast<int>(points.size())));
    if (a != b) {
      Node& into = nodes[points[a]];
      Node& from = nodes[points[b]];
      into.insert(into.end(), from.begin(), from.end());
      from.clear();
    }
  }
  std::erase_if(nodes, [](const Node& n) { return n.empty(); });
  for (Node& n : nodes) dice.shuffle(n);
  dice.shuffle(nodes);
  return nodes;
}

// Builds a piece around two elements: their terminals are first merged, then joined by 0 to
// shape.most_joins resistors, then given the poles.
NodeList random_pair_nodes(std::mt19937& random, std::string_view first, std::string_view second,
                           const PairCircuitShape& shape, NodeNames& names) {
  Dice dice(random);
  NodeList nodes;
  for (std::string_view element : {first, second}) add_element_nodes(dice, nodes, element, shape.lone_chance, names);
  const std::vector<std::size_t> points = single_id_nodes(nodes);
  const auto point = [&] { return points[static_cast<std::size_t>(dice.pick(static_cast<int>(points.size())))]; };
  const int merges = 1 + dice.pick(4);
  for (int m = 0; m < merges; ++m) {
    const std::size_t a = point();
    const std::size_t b = point();
    if (a == b) continue;
    // Moving a node's ids and clearing it keeps every id in some point, so at least one point
    // stays non-empty; the pole loop below depends on that to end.
    nodes[a].insert(nodes[a].end(), nodes[b].begin(), nodes[b].end());
    nodes[b].clear();
  }
  const int joins = dice.pick(shape.most_joins + 1);
  for (int j = 0; j < joins; ++j) {
    const std::size_t a = point();
    const std::size_t b = point();
    // A point emptied by a merge takes no resistor end, as its ids now sit in another node.
    if (a == b || nodes[a].empty() || nodes[b].empty()) continue;
    const std::string r = names.resistor();
    nodes[a].push_back(r + "∧");
    nodes[b].push_back(r + "∨");
  }
  for (std::string_view pole : {PLUS, MINUS}) {
    std::size_t at = point();
    while (nodes[at].empty()) at = point();
    nodes[at].push_back(std::string(pole));
  }
  std::erase_if(nodes, [](const Node& n) { return n.empty(); });
  // Unshuffled, the nodes keep the order in which they were built.
  if (shape.shuffled) {
    for (Node& n : nodes) dice.shuffle(n);
    dice.shuffle(nodes);
  }
  return nodes;
}

// Replaces the resistor by the inner piece: the inner plus pole takes the resistor's ∧ end, the
// inner minus pole its ∨ end. For example, outer {A, R∧},{R∨, B} with inner {PLUS, X∧},{X∨, MINUS}
// becomes {A, X∧},{B, X∨}.
void nest_in_place_of(NodeList& outer, const std::string& resistor, NodeList inner) {
  const std::size_t base = outer.size();
  outer.insert(outer.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
  // Nodes that become one: each end of the resistor's with the inner pole that takes its place.
  std::vector<std::size_t> root(outer.size());
  std::iota(root.begin(), root.end(), std::size_t{0});
  const auto find = [&root](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  const auto node_after = [&](std::string_view id, std::size_t from) {
    for (std::size_t i = from; i < outer.size(); ++i)
      if (std::find(outer[i].begin(), outer[i].end(), id) != outer[i].end()) return i;
    return outer.size();
  };
  // The search for the end starts at 0 and the one for the pole at base, so an outer node is
  // always joined to an inner node; when either is absent, that end is not joined.
  const std::pair<std::string, std::string_view> ends[] = {{resistor + "∧", PLUS}, {resistor + "∨", MINUS}};
  for (const auto& [end, pole] : ends) {
    const std::size_t a = node_after(end, 0), b = node_after(pole, base);
    if (a < outer.size() && b < outer.size()) root[find(b)] = find(a);
  }
  NodeList joined(outer.size());
  for (std::size_t i = 0; i < outer.size(); ++i) {
    Node& into = joined[find(i)];
    for (std::string& id : outer[i]) {
      // The outer list's own poles stay; only the inner ones and the resistor's two ends are
      // dropped.
      const bool gone = id == ends[0].first || id == ends[1].first || (i >= base && (id == PLUS || id == MINUS));
      if (!gone) into.push_back(std::move(id));
    }
  }
  std::erase_if(joined, [](const Node& n) { return n.empty(); });
  outer = std::move(joined);
}

// Replaces the element by two new elements N1 and N2: each node that held one of its terminals
// gets one terminal of N1 and one of N2 instead. Returns the two new names.
std::pair<std::string, std::string> tie_pair_in_place_of(NodeList& nodes, const std::string& element, Dice& dice,
                                                         NodeNames& names) {
  const std::string n1 = names.element(dice.chance(0.5));
  const std::string n2 = names.element(dice.chance(0.5));
  // Which of N1's terminals takes each of the element's, and which of N2's
  // joins each of N1's (indexes into MARKS).
  std::array<std::size_t, 3> first = {0, 1, 2};
  // first[t] is the N1 terminal put on the element's terminal t; second[m] is the N2 terminal that
  // shares a node with N1's terminal m.
  dice.shuffle(first);
  std::array<std::size_t, 3> second = {0, 1, 2};
  // The three assignments below always form a permutation: for example on_middle 0 and end 2 give
  // second = {1, 0, 2}, putting N2's middle on N1's first end and N2's first end on N1's middle.
  if (dice.chance(0.8)) {
    // An end of N2 on N1's middle, N2's middle on an end of N1.
    const std::size_t on_middle = dice.chance(0.5) ? 0 : 2;
    const std::size_t end = dice.chance(0.5) ? 0 : 2;
    second[1] = on_middle;
    second[end] = 2 - on_middle;
    second[2 - end] = 1;
  } else {
    dice.shuffle(second);
  }
  for (std::size_t t = 0; t < 3; ++t) {
    const std::size_t at = node_of(nodes, element + std::string(MARKS[t]));
    // A terminal found in no node gets no terminals of N1 or N2.
    if (at == nodes.size()) continue;
    Node& node = nodes[at];
    std::erase(node, element + std::string(MARKS[t]));
    // A junction needs a third part for the fold to see it.
    if (node.empty() && nodes.size() > 1) {
      // Picks among the other nodes only: a pick at or past at moves one on, so with four nodes
      // and at 1, a pick of 1 gives 2.
      std::size_t other = static_cast<std::size_t>(dice.pick(static_cast<int>(nodes.size() - 1)));
      if (other >= at) ++other;
      const std::string r = names.resistor();
      node.push_back(r + "∧");
      nodes[other].push_back(r + "∨");
    }
    const std::size_t m1 = first[t];
    node.push_back(n1 + std::string(MARKS[m1]));
    node.push_back(n2 + std::string(MARKS[second[m1]]));
    dice.shuffle(node);
  }
  return {n1, n2};
}

// Builds a piece of one or two elements, ties some of its elements into pairs, and, while depth is
// above 1, replaces one or two of its resistors with pieces of their own.
NodeList random_nested_nodes(Dice& dice, NodeNames& names, int depth, const PairPieces& pairs) {
  static constexpr PairCircuitShape PAIR{0.7, 3, false};  // most terminals with a lone part (an operand)
  const auto pair_piece = [&] {
    // A caller's pair recipe, when given, makes most pair pieces; the rest come from
    // random_pair_nodes.
    if (pairs && dice.chance(0.7)) return pairs(dice, names);
    const std::string a = names.element(dice.chance(0.5)), b = names.element(dice.chance(0.5));
    return random_pair_nodes(dice.engine(), a, b, PAIR, names);
  };
  const auto one_element_piece = [&] { return random_one_element_nodes(dice.engine(), names.element(dice.chance(0.5)), names); };
  // The elements a piece holds: the parts of its marked ids.
  const auto elements_of = [](const NodeList& nodes) {
    std::set<std::string> found;
    for (const Node& node : nodes)
      for (const std::string& id : node)
        if (is_three_terminal_id(id)) found.insert(analysis::part_name_of(id));
    return found;
  };
  const bool pair = dice.chance(0.45);
  NodeList nodes = pair ? pair_piece() : one_element_piece();
  // The set is taken before any tie, so the elements a tie adds are not tied again in this loop.
  for (const std::string& element : elements_of(nodes))
    if (dice.chance(pair ? 0.2 : 0.45)) tie_pair_in_place_of(nodes, element, dice, names);
  if (depth <= 1) return nodes;
  // Some of this level's resistors give way to pieces of their own.
  std::vector<std::string> resistors;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (id.starts_with("电阻") && id.ends_with("∧")) resistors.push_back(analysis::part_name_of(id));
  dice.shuffle(resistors);
  // One time in ten nothing is nested; otherwise one or two resistors, never more than there are.
  const int nests = std::min(static_cast<int>(resistors.size()), dice.chance(0.1) ? 0 : 1 + dice.pick(2));
  for (int k = 0; k < nests; ++k) {
    NodeList inner;
    const int kind = dice.pick(10);
    // Recursing only when depth is above 2 keeps nesting finite; from
    // make_nested_pattern_circuit's depth 3 it recurses at most once.
    if (kind < 2 && depth > 2) {
      inner = random_nested_nodes(dice, names, depth - 1, pairs);
    } else if (kind < 7) {  // two elements: a two-element composite, or a fold
      inner = pair_piece();
      const std::set<std::string> elements = elements_of(inner);
      if (!elements.empty() && dice.chance(0.15)) {
        auto at = elements.begin();
        std::advance(at, dice.pick(static_cast<int>(elements.size())));
        tie_pair_in_place_of(inner, *at, dice, names);
      }
    } else {  // one element, often a fold of two
      inner = one_element_piece();
      const std::set<std::string> elements = elements_of(inner);
      // A one-element piece always holds its element's three terminals, so the set is never empty
      // here.
      if (dice.chance(0.6)) tie_pair_in_place_of(inner, *elements.begin(), dice, names);
    }
    nest_in_place_of(nodes, resistors[static_cast<std::size_t>(k)], std::move(inner));
  }
  return nodes;
}

// The type of an id is read from its name's prefix alone.
bool is_three_terminal_id(std::string_view id) { return id.starts_with("变阻器") || id.starts_with("双掷"); }

// Ids other than the poles and marked three-terminal ids pass through unchanged.
std::string model_id(const std::string& id) {
  static const std::pair<std::string_view, std::string_view> marks[] = {{"○", "左∧"}, {"◎", "左∨"}, {"●", "右∨"}};
  if (id == PLUS) return "电源1∧";
  if (id == MINUS) return "电源1∨";
  if (is_three_terminal_id(id))
    for (const auto& [mark, model] : marks)
      if (id.ends_with(mark)) return id.substr(0, id.size() - mark.size()) + std::string(model);
  return id;
}

// Components are pushed onto the list directly, so each type's counter is raised here by hand.
void add_parts(model::Experiment& e, const std::set<std::string>& elements, const std::set<std::string>& resistors) {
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

// Every element and resistor named in the nodes becomes a component, each once since the sets drop
// the second end's name.
model::Experiment experiment_of(const NodeList& nodes) {
  model::Experiment e = experiment_with_source();
  std::set<std::string> elements, resistors;
  for (const Node& node : nodes)
    for (const std::string& id : node) {
      if (is_three_terminal_id(id)) elements.insert(analysis::part_name_of(id));
      if (id.starts_with("电阻")) resistors.insert(analysis::part_name_of(id));
    }
  add_parts(e, elements, resistors);
  // Each node is wired as a star from its first id: {a, b, c} gives a~b and a~c, and a node of one
  // id gives no wire.
  for (const Node& node : nodes)
    for (std::size_t i = 1; i < node.size(); ++i)
      e.wire_list.push_back(model::WireRecord{model_id(node[0]), model_id(node[i]), {{0, 0}, {5, 5}}, 0});
  return e;
}

model::Experiment make_nested_pattern_circuit(std::uint32_t seed, const PairPieces& pairs) {
  std::mt19937 engine(seed);
  Dice dice(engine);
  NodeNames names;
  return experiment_of(random_nested_nodes(dice, names, 3, pairs));
}

model::Experiment make_soak_circuit(std::uint32_t seed, const PairPieces& pairs) {
  // Seeds split as 0 and 1 for a lab circuit, 2 for a three-terminal circuit, and 3 to 7 for a
  // nested pattern circuit; seed 41 gives a lab circuit of 2 + 41 % 39 = 4 components.
  switch (seed % 8) {
    case 0:
    case 1:
      return make_lab_circuit(seed, 2 + static_cast<int>(seed % 39));
    case 2:
      return make_three_terminal_circuit(seed);
    default:
      return make_nested_pattern_circuit(seed, pairs);
  }
}

// One line of components, then the wires as start~end pairs, in list order.
std::string circuit_notation(const model::Experiment& experiment) {
  std::string out;
  for (const model::ComponentRecord& c : experiment.component_list) {
    if (!out.empty()) out += " ";
    out += c.name;
    // A name that does not begin with its type's word (a hand-made file's meter) gives no type: write it.
    const model::ComponentType* type = model::find_component_type(c.type_key);
    if (type && !model::display_name(c.name).starts_with(model::display_name(type->name_word)))
      out += "[" + c.type_key + "]";
    // Only these types show their state, in parentheses.
    if (c.type_key == model::TYPE_SOURCE || c.type_key == model::TYPE_SWITCH || c.type_key == model::TYPE_DOUBLE_THROW)
      out += "(" + std::to_string(c.state) + ")";
  }
  out += "; wires:";
  for (const model::WireRecord& w : experiment.wire_list) out += " " + w.start_terminal + "~" + w.end_terminal;
  return out;
}

}  // namespace brelvane::testing
