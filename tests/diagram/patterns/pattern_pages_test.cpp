// Whole pages: circuits of a rheostat or a double-throw switch with resistors
// around it, built as the editor builds them, planned by the generator (whose
// loop runs the one-element cases among its rules), drawn through the renderer
// and checked for what the page connects against the circuit's own wires.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "diagram/page_check.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/rheostat_circuits.h"
#include "model/component_types.h"

namespace brelvane::diagram::patterns {
namespace {

// The three-terminal element the circuit is built around.
struct Element {
  std::string_view type;
  std::string_view name;
  model::Counter counter;
};
const Element ELEMENTS[] = {{model::TYPE_RHEOSTAT, "变阻器1", model::COUNTER_RHEOSTAT},
                            {model::TYPE_DOUBLE_THROW, "双掷1", model::COUNTER_DOUBLE_THROW}};

// The editor's terminal for a node list's id, with the element renamed.
std::string model_id(const std::string& id, const Element& element) {
  static const std::pair<std::string_view, std::string_view> ids[] = {
      {"拟电源1∧", "电源1∧"}, {"拟电源1∨", "电源1∨"}, {"变阻器1○", "左∧"}, {"变阻器1◎", "左∨"}, {"变阻器1●", "右∨"}};
  for (const auto& [from, to] : ids) {
    if (id != from) continue;
    return from.starts_with("变阻器") ? std::string(element.name) += to : std::string(to);
  }
  return id;
}

model::Experiment experiment_of(const NodeList& nodes, const Element& element) {
  model::Experiment e;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
  source.name = "电源1";
  source.voltage = 6.0;
  e.component_list.push_back(source);
  e.source_emf = 6.0;
  e.type_counter(model::COUNTER_SOURCE) = 1;
  model::ComponentRecord three = model::make_component(element.type, 0, 0);
  three.name = element.name;
  e.component_list.push_back(three);
  e.type_counter(element.counter) = 1;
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
      e.wire_list.push_back(model::WireRecord{model_id(node[0], element), model_id(node[i], element), {{0, 0}, {5, 5}}, 0});
  return e;
}

std::string wiring(const model::Experiment& e) {
  std::string out;
  for (const model::WireRecord& w : e.wire_list) out += "  " + w.start_terminal + " — " + w.end_terminal + "\n";
  return out;
}

TEST(PatternPages, PagesWithOneElementPatternsJoinExactlyTheirNets) {
  std::mt19937 random(404);
  std::map<std::string, int> letters_drawn;
  std::map<std::string_view, int> pages_by_element;
  int planned = 0;
  for (int round = 0; round < 2000; ++round) {
    const model::Experiment experiment = experiment_of(random_rheostat_circuit(random), ELEMENTS[round % 2]);
    const DiagramPage page = plan_circuit_diagram(experiment);
    if (page.result != 0) continue;
    ++planned;
    std::vector<std::string> letters;
    for (const analysis::VirtualComponent& v : page.composites)
      for (const Letter& l : pattern_tables().letters.letters)
        if (v.structure.find(l.letter) != std::string::npos) letters.push_back(l.letter);
    if (letters.empty()) continue;
    test::RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(experiment, page, canvas);
    std::string made;
    for (const analysis::VirtualComponent& v : page.composites) made += "  " + v.name + " " + v.structure + "\n";
    EXPECT_TRUE(result.ok()) << result.summary() << "wires:\n" << wiring(experiment) << "composites:\n" << made;
    if (!result.ok()) continue;
    for (const std::string& l : letters) ++letters_drawn[l];
    ++pages_by_element[ELEMENTS[round % 2].name];
  }
  std::string never;
  for (const Letter& l : pattern_tables().letters.letters)  // the one-element letters
    if (l.elements.size() == 1 && !letters_drawn.contains(l.letter)) never += " " + l.letter;
  EXPECT_EQ(never, "") << "letters never drawn on a page, of " << planned << " pages";
  for (const Element& element : ELEMENTS) EXPECT_GT(pages_by_element[element.name], 100) << element.name;
}

}  // namespace
}  // namespace brelvane::diagram::patterns
