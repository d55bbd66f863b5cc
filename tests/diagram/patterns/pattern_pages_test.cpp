// Whole pages: circuits of a rheostat or a double-throw switch with resistors
// around it, built as the editor builds them, planned by the generator (whose
// loop runs the one-element cases among its rules), drawn through the renderer
// and checked for what the page connects against the circuit's own wires.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "diagram/page_check.h"
#include "diagram/patterns/pair_circuits.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/rheostat_circuits.h"
#include "model/component_types.h"

namespace brelvane::diagram::patterns {
namespace {

// The three-terminal element the circuit is built around.
const std::string_view ELEMENTS[] = {"变阻器1", "双掷1"};

// The circuit with the rheostat of the node list replaced by the element.
model::Experiment experiment_of(NodeList nodes, std::string_view element) {
  for (Node& node : nodes)
    for (std::string& id : node)
      if (id.starts_with("变阻器1")) id.replace(0, std::string_view("变阻器1").size(), element);
  return testing::experiment_of(nodes);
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
    const test::ConnectionResult result = brelvane::testing::check_page(experiment, page, canvas);
    std::string made;
    for (const analysis::VirtualComponent& v : page.composites) made += "  " + v.name + " " + v.structure + "\n";
    EXPECT_TRUE(result.ok()) << result.summary() << "wires:\n" << wiring(experiment) << "composites:\n" << made;
    if (!result.ok()) continue;
    for (const std::string& l : letters) ++letters_drawn[l];
    ++pages_by_element[ELEMENTS[round % 2]];
  }
  std::string never;
  for (const Letter& l : pattern_tables().letters.letters)  // the one-element letters
    if (l.elements.size() == 1 && !letters_drawn.contains(l.letter)) never += " " + l.letter;
  EXPECT_EQ(never, "") << "letters never drawn on a page, of " << planned << " pages";
  for (std::string_view element : ELEMENTS) EXPECT_GT(pages_by_element[element], 100) << element;
}

}  // namespace
}  // namespace brelvane::diagram::patterns
