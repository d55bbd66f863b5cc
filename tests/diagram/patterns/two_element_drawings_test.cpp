// Every two-element case, one case file at a time: the composite its own
// fixture makes, drawn alone by the renderer from each end, connects what the
// fixture's nodes connected. A case whose letter has no drawing fails.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/node_texts.h"
#include "diagram/composite_drawing.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/renderer.h"
#include "model/experiment.h"
#include "pair_fixtures.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

// Draws the composite alone, entered at `mark`, and checks the drawn nets
// against the nodes the fixture had before the rewrite.
test::ConnectionResult check_drawing(const testing::FiredCase& fired, std::string_view mark) {
  const analysis::VirtualComponent& made = fired.composites.back();
  test::RecordingCanvas canvas(3000, 3000);
  const ElementBox box{40, 40, made.layout_width * 96.0f, made.layout_height * 48.0f, 0, 0};
  NodeList anchors;
  const ThreeTerminalUseList uses = {ThreeTerminalUse{"变阻器1", 0, 0, 0}, ThreeTerminalUse{"变阻器2", 0, 0, 0}};
  const model::Experiment experiment;
  const RenderContext context{canvas, anchors, fired.composites, uses, experiment};
  const std::string entry = made.name + std::string(mark);
  const std::string exit = analysis::partner_terminal_name(entry);
  render_diagram_element(context, entry, box.x, box.y, box.w, box.h, 0, 0, "");
  const std::set<std::string> drawn = test::drawn_terminals(canvas.recording());
  const int cy = static_cast<int>(box.y + box.h / 2.0);
  test::ConnectionExpectation expected;
  expected.terminal_points = {{"entry", static_cast<int>(box.x), cy}, {"exit", static_cast<int>(box.x + box.w), cy}};
  for (std::size_t i = 0; i < fired.before.size(); ++i) {
    test::Net net;
    for (const std::string& id : fired.before[i])
      if (drawn.contains(id)) net.insert(id);
    if (analysis::node_holds(fired.after[i], entry)) net.insert("entry");
    if (analysis::node_holds(fired.after[i], exit)) net.insert("exit");
    if (!net.empty()) expected.nets.push_back(net);
  }
  return test::check_connections(canvas.recording(), expected);
}

class TwoElementDrawings : public ::testing::TestWithParam<std::string> {};

TEST_P(TwoElementDrawings, EachCompositeDrawnAloneConnectsItsFixture) {
  std::set<std::string> letters;
  for (const Letter& l : pattern_tables().letters.letters) letters.insert(l.letter);
  const std::vector<const CaseRow*> rows = testing::case_rows(GetParam());
  ASSERT_FALSE(rows.empty()) << GetParam() << " holds no case";
  for (const CaseRow* row : rows) {
    const std::string letter(code_letter(row->code));
    // The fold keeps three ends; it is drawn inside the letters that hold it.
    if (letter == "〓") continue;
    const std::string label = testing::case_label(*row);
    if (!letters.contains(letter)) {
      ADD_FAILURE() << label << ": no drawing for its letter " << letter;
      continue;
    }
    for (int alternative = 0; alternative < testing::alternatives_of(row->test); ++alternative) {
      SCOPED_TRACE(label + " alternative " + std::to_string(alternative));
      const testing::FiredCase fired = testing::fire_case(*row, alternative);
      ASSERT_TRUE(fired.fired) << "taken by case " << fired.taken_by << " " << fired.contradiction;
      for (std::string_view mark : {"∧", "∨"}) {
        const test::ConnectionResult result = check_drawing(fired, mark);
        std::string nodes_text;
        for (const std::string& t : fired.texts) nodes_text += t + " ; ";
        EXPECT_TRUE(result.ok()) << fired.composites.back().structure << " " << fired.composites.back().kind
                                 << " entered at " << mark << "\n" << nodes_text << "\n" << result.summary();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, TwoElementDrawings, ::testing::ValuesIn(testing::table_files("two_element_", "_cases")),
                         testing::file_test_name);

}  // namespace
}  // namespace brelvane::diagram::patterns
