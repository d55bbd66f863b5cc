// Whole pages of two rheostats or double-throw switches with resistors around and between them, planned
// by the generator (whose loop runs the two-element cases), drawn through the
// renderer and checked for what the page connects against the circuit's wires;
// a count of the two-element letters that the pages drew.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "diagram/page_check.h"
#include "diagram/patterns/pattern_data.h"
#include "model/component_types.h"

namespace brelvane::diagram::patterns {
namespace {

// Two rheostats or double-throw switches: each terminal may get a lone
// resistor, points merge, resistors join random points, the source's poles
// land anywhere.
NodeList random_pair_circuit(std::mt19937& random, const std::pair<const char*, const char*>& pair) {
  int parts = 0;
  const auto resistor = [&parts] { return "电阻" + std::to_string(++parts); };
  NodeList nodes;
  for (const char* element : {pair.first, pair.second}) {
    for (const char* mark : {"○", "◎", "●"}) {
      nodes.push_back({std::string(element) + mark});
      if (std::bernoulli_distribution(0.7)(random)) {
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
  const int joins = std::uniform_int_distribution<int>(0, 4)(random);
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
  return nodes;
}

// The editor's terminal of a node list's id.
std::string model_id(const std::string& id) {
  static const std::pair<std::string_view, std::string_view> marks[] = {
      {"○", "左∧"}, {"◎", "左∨"}, {"●", "右∨"}};
  if (id == "拟电源1∧") return "电源1∧";
  if (id == "拟电源1∨") return "电源1∨";
  if (id.starts_with("变阻器") || id.starts_with("双掷"))
    for (const auto& [mark, model] : marks)
      if (id.ends_with(mark)) return id.substr(0, id.size() - mark.size()) + std::string(model);
  return id;
}

model::Experiment experiment_of(const NodeList& nodes) {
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
      if (id.starts_with("变阻器") || id.starts_with("双掷")) elements.insert(analysis::part_name_of(id));
  for (const std::string& name : elements) {
    const bool rheostat = name.starts_with("变阻器");
    model::ComponentRecord three =
        model::make_component(rheostat ? model::TYPE_RHEOSTAT : model::TYPE_DOUBLE_THROW, 0, 0);
    three.name = name;
    e.component_list.push_back(three);
    ++e.type_counter(rheostat ? model::COUNTER_RHEOSTAT : model::COUNTER_DOUBLE_THROW);
  }
  std::set<std::string> resistors;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (id.starts_with("电阻")) resistors.insert(analysis::part_name_of(id));
  for (const std::string& name : resistors) {
    model::ComponentRecord r = model::make_component(model::TYPE_RESISTOR, 0, 0);
    r.name = name;
    e.component_list.push_back(r);
  }
  e.type_counter(model::COUNTER_RESISTOR) = static_cast<int>(resistors.size());
  for (const Node& node : nodes)
    for (std::size_t i = 1; i < node.size(); ++i)
      e.wire_list.push_back(model::WireRecord{model_id(node[0]), model_id(node[i]), {{0, 0}, {5, 5}}, 0});
  return e;
}

// The id a model terminal has on the page.
std::string page_id(std::string_view id) {
  if (!id.starts_with("变阻器") && !id.starts_with("双掷")) return std::string(id);
  static const std::pair<std::string_view, std::string_view> marks[] = {
      {"左∧", "○"}, {"左∨", "◎"}, {"右∧", "◎"}, {"右∨", "●"}};
  for (const auto& [model, page] : marks)
    if (id.ends_with(model)) return std::string(id.substr(0, id.size() - model.size())) += page;
  return std::string(id);
}

test::ConnectionResult check_page(const model::Experiment& experiment, const DiagramPage& page,
                                  test::RecordingCanvas& canvas) {
  draw_circuit_diagram(page, experiment, canvas);
  const test::Recording& recording = canvas.recording();
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording), page_id);
  expected.free_subcircuits = testing::free_entries(page);
  int top = page.layout == PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const double hp = static_cast<double>(page.free_circuits[i].layout_height) * DIAGRAM_UNIT_HEIGHT;
    const std::string name = "游离" + std::to_string(i + 1);
    expected.terminal_points.push_back({name, 40, static_cast<int>(top + hp / 2)});
    top = static_cast<int>(top + hp + 20);
    bool placed = false;
    for (test::Net& net : expected.nets)
      if (net.count(expected.free_subcircuits[i].terminal)) placed = net.insert(name).second;
    if (!placed) expected.nets.push_back({name});
  }
  return test::check_connections(recording, expected);
}

TEST(TwoElementPages, PagesOfTwoElementsJoinExactlyTheirNets) {
  const std::pair<const char*, const char*> pairs[] = {
      {"变阻器1", "变阻器2"}, {"变阻器1", "双掷1"}, {"双掷1", "双掷2"}};
  std::set<std::string> two_element;
  for (const TableText& file : embedded_tables()) {
    if (!file.name.starts_with("two_element_") || !file.name.ends_with("_letters")) continue;
    std::vector<std::string> errors;
    for (const Letter& l : read_letter_table(file.text, errors).letters) two_element.insert(l.letter);
  }
  std::map<std::string, int> drawn;
  std::map<std::string, int> failed;
  int planned = 0;
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    const model::Experiment experiment = experiment_of(random_pair_circuit(random, pairs[seed % 3]));
    const DiagramPage page = plan_circuit_diagram(experiment);
    if (page.result != 0) continue;
    std::set<std::string> letters;
    for (const analysis::VirtualComponent& v : page.composites)
      for (const std::string& l : two_element)
        if (v.structure.find(l) != std::string::npos) letters.insert(l);
    if (letters.empty()) continue;
    ++planned;
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = check_page(experiment, page, canvas);
    std::string made;
    for (const analysis::VirtualComponent& v : page.composites) made += "  " + v.name + " " + v.structure + "\n";
    EXPECT_TRUE(result.ok()) << "seed " << seed << "\n" << result.summary() << "composites:\n" << made;
    for (const std::string& l : letters) ++(result.ok() ? drawn : failed)[l];
  }
  std::string count;
  for (const auto& [l, n] : drawn) count += " " + l + std::to_string(n);
  std::string bad;
  for (const auto& [l, n] : failed) bad += " " + l + std::to_string(n);
  std::printf("pages %d; letters drawn:%s\nletters on failed pages:%s\n", planned, count.c_str(), bad.c_str());
  EXPECT_GT(planned, 60);  // pages that drew a two-element letter
}

}  // namespace
}  // namespace brelvane::diagram::patterns
