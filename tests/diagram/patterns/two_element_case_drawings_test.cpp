// Every two-element case, one case file at a time, fired on a node list built
// from its own test, and the composite it makes drawn alone in both variants (a
// three-ended one in its four turns): what the drawing joins must be what the
// circuit's nodes joined. Every letter is some case's letter.
#include <gtest/gtest.h>

#include <set>

#include "analysis/node_texts.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_drawing.h"
#include "diagram/patterns/two_element_rules.h"
#include "letter_drawing.h"
#include "pair_fixtures.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::draw_leaf;

struct Turn {
  std::string entry;  // the composite's id it is entered at
  int slider_below = 0;
  std::string side_word;
};

// Draws the composite alone and checks the drawn nets against the nodes the
// circuit had before the reduction.
test::ConnectionResult check_drawing(const NodeList& before, const NodeList& after, const CompositeList& composites,
                                     const analysis::VirtualComponent& made, const Turn& turn) {
  test::RecordingCanvas canvas(4000, 4000);
  const ElementBox box{40, 40, made.layout_width * 96.0f, made.layout_height * 48.0f, 0, turn.slider_below};
  draw_pattern_letter(canvas, composites, made, turn.entry, box, turn.side_word,
                      [&](const OperandCall& call) { draw_leaf(canvas, call); });
  const std::set<std::string> drawn = test::drawn_terminals(canvas.recording());
  const int cy = static_cast<int>(box.y + box.h / 2.0);
  const int right = static_cast<int>(box.x + box.w);
  test::ConnectionExpectation expected;
  std::vector<std::pair<std::string, test::TerminalPoint>> points;
  if (turn.side_word.empty()) {
    const std::string exit = analysis::partner_terminal_name(turn.entry);
    points = {{turn.entry, {"entry", static_cast<int>(box.x), cy}}, {exit, {"exit", right, cy}}};
  } else {
    const bool left = turn.side_word == "左";
    const int middle_y = turn.slider_below ? static_cast<int>(box.y + box.h) : box.y;
    points = {{made.name + "○", {"first", left ? static_cast<int>(box.x) : right, cy}},
              {made.name + "●", {"second", left ? right : static_cast<int>(box.x), cy}},
              {made.name + "◎", {"middle", static_cast<int>(box.x + box.w / 2.0), middle_y}}};
  }
  for (const auto& [id, point] : points) expected.terminal_points.push_back(point);
  for (std::size_t i = 0; i < before.size(); ++i) {
    test::Net net;
    for (const std::string& id : before[i])
      if (drawn.contains(id)) net.insert(id);
    for (const auto& [id, point] : points)
      if (analysis::node_holds(after[i], id)) net.insert(point.name);
    if (!net.empty()) expected.nets.push_back(net);
  }
  return test::check_connections(canvas.recording(), expected);
}

class TwoElementCaseDrawings : public ::testing::TestWithParam<std::string> {};

TEST_P(TwoElementCaseDrawings, EveryCaseDrawsWhatItsCircuitJoins) {
  const std::vector<const CaseRow*> rows = testing::case_rows(GetParam());
  ASSERT_FALSE(rows.empty()) << GetParam() << " holds no case";
  for (const CaseRow* row : rows) {
    for (int alternative = 0; alternative < testing::alternatives_of(row->test); ++alternative) {
      SCOPED_TRACE(testing::case_label(*row) + " alternative " + std::to_string(alternative));
      // The first padding of the arrangement on which this case fires.
      const testing::FiredCase fired = testing::fire_case(*row, alternative);
      ASSERT_TRUE(fired.fired) << "never fires, so its drawing goes unchecked; taken by case " << fired.taken_by
                               << " " << fired.contradiction;
      const CompositeList& composites = fired.composites;
      const analysis::VirtualComponent& made = composites.back();
      std::vector<Turn> turns;
      if (code_letter(row->code) == "〓") {
        for (int slider : {0, 1})
          for (const char* side : {"左", "右"}) turns.push_back({made.name + "○", slider, side});
      } else {
        turns = {{made.name + "∧", 0, ""}, {made.name + "∨", 0, ""}};
      }
      for (const Turn& turn : turns) {
        const test::ConnectionResult result = check_drawing(fired.before, fired.after, composites, made, turn);
        std::string texts;
        for (const std::string& t : fired.texts) texts += t + " ";
        EXPECT_TRUE(result.ok()) << made.structure << " " << made.kind << " at " << turn.entry << " "
                                 << turn.slider_below << turn.side_word << "\n" << texts << "\n" << result.summary();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, TwoElementCaseDrawings,
                         ::testing::ValuesIn(testing::table_files("two_element_", "_cases")), testing::file_test_name);

// The files above draw each case's letter: every two-element letter must be one.
TEST(TwoElementCaseLetters, EveryLetterIsSomeCasesLetter) {
  std::set<std::string> of_cases;
  for (const CaseRow& row : two_element_cases().phases.at(0).cases) of_cases.insert(std::string(code_letter(row.code)));
  std::string without;
  int letters = 0;
  for (const std::string& file : testing::table_files("two_element_", "_letters")) {
    for (const Letter* letter : testing::letters_of(file)) {
      ++letters;
      if (!of_cases.contains(letter->letter)) without += " " + testing::letter_label(*letter);
    }
  }
  EXPECT_EQ(without, "") << "letters no case makes";
  EXPECT_EQ(letters, 140);
}

}  // namespace
}  // namespace brelvane::diagram::patterns
