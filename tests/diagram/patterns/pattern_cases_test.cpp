// Every case of the one-element table, fired by a small circuit that the seeded
// generator finds, then drawn by the renderer in both variants and checked for
// what the drawing connects against the circuit's own nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "analysis/node_texts.h"
#include "diagram/composite_drawing.h"
#include "diagram/patterns/pattern_rules.h"
#include "diagram/renderer.h"
#include "model/experiment.h"
#include "support/circuit_generator.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"
#include "reduction_runs.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

using brelvane::testing::random_rheostat_circuit;

using test::RecordingCanvas;

// Draws the composite alone, entered at `entry`, and checks the drawn nets
// against the nodes the circuit had before the reduction.
test::ConnectionResult check_drawing(const NodeList& before, const NodeList& after, const CompositeList& composites,
                                     const analysis::VirtualComponent& made, std::string_view mark) {
  RecordingCanvas canvas(3000, 3000);
  const ElementBox box{40, 40, made.layout_width * 96.0f, made.layout_height * 48.0f, 0, 0};
  // Drawn by the renderer itself, as on a page: the rheostat with its slider lead.
  NodeList anchors;
  const ThreeTerminalUseList uses = {ThreeTerminalUse{"变阻器1", 0, 0, 0}};
  const model::Experiment experiment;
  const RenderContext context{canvas, anchors, composites, uses, experiment};
  render_diagram_element(context, made.name + std::string(mark), box.x, box.y, box.w, box.h, 0, 0, "");
  const std::set<std::string> drawn = test::drawn_terminals(canvas.recording());
  const int cy = static_cast<int>(box.y + box.h / 2.0);
  const std::string entry = made.name + std::string(mark);
  const std::string exit = analysis::partner_terminal_name(entry);
  // Where both ends of the composite stand in one node, the page joins them
  // outside its box; so does this wire.
  for (const Node& node : after) {
    if (analysis::node_holds(node, entry) && analysis::node_holds(node, exit)) {
      const int right = static_cast<int>(box.x + box.w);
      const int below = static_cast<int>(box.y + box.h) + 20;
      canvas.line(box.x, cy, box.x, below);
      canvas.line(box.x, below, right, below);
      canvas.line(right, below, right, cy);
    }
  }
  test::ConnectionExpectation expected;
  expected.terminal_points = {{"entry", static_cast<int>(box.x), cy}, {"exit", static_cast<int>(box.x + box.w), cy}};
  for (std::size_t i = 0; i < before.size(); ++i) {
    test::Net net;
    for (const std::string& id : before[i])
      if (drawn.contains(id)) net.insert(id);
    if (analysis::node_holds(after[i], entry)) net.insert("entry");
    if (analysis::node_holds(after[i], exit)) net.insert("exit");
    if (!net.empty()) expected.nets.push_back(net);
  }
  return test::check_connections(canvas.recording(), expected);
}

// "case 12 ◎β (one_element_cases.txt:140)", for messages.
std::string label_of(int number) {
  for (const CaseRow* row : testing::case_rows("one_element_cases"))
    if (row->number == number) return testing::case_label(*row);
  return "case " + std::to_string(number) + " in no file";
}

TEST(PatternCases, EveryCaseFiresAndItsDrawingConnectsTheCircuit) {
  const int case_count = 57;
  std::map<int, int> fired_count;
  std::mt19937 random(2026);
  for (int round = 0; round < 20000 && static_cast<int>(fired_count.size()) < case_count; ++round) {
    const NodeList before = random_rheostat_circuit(random);
    NodeList nodes = before;
    CompositeList composites = testing::composites_up_to(1);
    int counter = 1;
    std::vector<int> fired;
    reduce_one_element_patterns(nodes, composites, counter, &fired);
    if (fired.empty()) continue;
    ASSERT_EQ(fired.size(), 1u);
    const int number = fired[0];
    // Drawing and checking each case a few times is enough.
    if (fired_count[number]++ >= 3) continue;
    SCOPED_TRACE(label_of(number) + " from " + analysis::node_texts(before).front() + " …");
    const analysis::VirtualComponent& made = composites.back();
    for (std::string_view mark : {"∧", "∨"}) {
      const test::ConnectionResult result = check_drawing(before, nodes, composites, made, mark);
      std::string nodes_text;
      for (const std::string& t : analysis::node_texts(before)) nodes_text += t + " ; ";
      EXPECT_TRUE(result.ok()) << made.structure << " entered at " << mark << "\n" << nodes_text << "\n"
                               << result.summary();
    }
  }
  std::string never;
  for (int n = 1; n <= case_count; ++n)
    if (!fired_count.contains(n)) never += "\n  " + label_of(n);
  EXPECT_EQ(never, "") << "cases never fired";
}

}  // namespace
}  // namespace brelvane::diagram::patterns
