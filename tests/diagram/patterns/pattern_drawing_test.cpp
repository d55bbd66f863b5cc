// The drawer over the letter tables: the worked drawings, the entry-end rule,
// and every letter's operand boxes for random operand sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/canvas.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_drawing.h"
#include "letter_drawing.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::draw;
using testing::Drawn;
using testing::expect_operands_fill_box;
using testing::LineRecorder;
using testing::random_operands;
using testing::record_of;

// Builds a two-record composite list: index 0 is the source 拟电源1 and index 1 is the operand 拟组件2
// with the given layout size in units; every other field keeps its default.
CompositeList composites_with(float w2, float h2) {
  CompositeList list(2);
  list[0].name = "拟电源1";
  list[1].name = "拟组件2";
  list[1].layout_width = w2;
  list[1].layout_height = h2;
  return list;
}

// Matches whole event strings only, so a coordinate that differs by one pixel counts as absent.
bool has(const Drawn& d, const std::string& event) {
  return std::find(d.events.begin(), d.events.end(), event) != d.events.end();
}

// The box is the record's size in pixels at 96 per width unit and 48 per height unit: 2.75 × 96 =
// 264 and 1.25 × 48 = 60. Entering at ∨ mirrors the drawing, so 电阻1 comes first, the rheostat's
// kind turns from 右 to 左, and the dot moves from the exit end (270 60) to the entry side (54 60).
TEST(PatternDrawing, AlphaInBothVariants) {
  const CompositeList composites = composites_with(1, 1);
  const auto record = record_of("变阻器1◎α电阻1∧", 2.75f, 1.25f, "右");
  const ElementBox box{30, 30, 264.0f, 60.0f, 0, 0};
  EXPECT_EQ(draw(composites, record, "拟组件9∧", box).events,
            (std::vector<std::string>{"pen 0", "line 30 60 54 60", "line 54 33 54 60", "draw 变阻器1◎ 78 36 96 48 0 右",
                                      "line 54 33 126 33", "line 126 33 126 36", "draw 电阻1∧ 174 36 96 48 0 ",
                                      "line 270 60 294 60", "line 78 60 78 87", "line 270 60 270 87",
                                      "line 78 87 270 87", "pen 5", "dot 270 60", "pen 0"}));
  EXPECT_EQ(draw(composites, record, "拟组件9∨", box).events,
            (std::vector<std::string>{"pen 5", "dot 54 60", "pen 0", "line 30 60 54 60", "draw 电阻1∨ 54 36 96 48 0 ",
                                      "draw 变阻器1◎ 150 36 96 48 0 左", "line 198 33 198 36", "line 198 33 270 33",
                                      "line 270 33 270 60", "line 270 60 294 60", "line 54 60 54 87",
                                      "line 246 60 246 87", "line 54 87 246 87"}));
}

// Worked places of the other letters: operand boxes, wires and dots that a
// drawing must (or must not) make. 拟组件2 is an operand of the given size.
struct Example {
  // Names the example in the trace.
  const char* what;
  std::string structure;
  // Width and height in units; the box below is expected to be these times 96 and 48.
  float units_w, units_h;  // the composite's layout size
  float part_w, part_h;    // 拟组件2's
  ElementBox box;
  const char* entry;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// Each box follows from the units, e.g. 4.5 × 96 = 432 and 2.0 × 48 = 96. The two ∝ rows with
// operand height 1 and 2 show that the dot follows 拟组件2's centre line, and the mirrored row shows
// the same choice at the far x.
const Example EXAMPLES[] = {
    {"△ with a wide operand", "变阻器1○△拟组件2∨△电阻1∨△电灯1∧", 4.5f, 2.0f, 2, 1, {30, 30, 432.0f, 96.0f, 0, 0}, "拟组件9∧",
     {"draw 电阻1∨ 54 30 192 48 0 ", "draw 拟组件2∨ 54 78 192 48 0 ", "draw 变阻器1○ 246 78 96 48 0 左",
      "draw 电灯1∧ 342 30 96 48 0 ", "line 246 54 342 54", "dot 294 54"},
     {}},
    {"∝, entry line on N's centre line", "变阻器1●∝拟组件2∨∝电阻1∨∝电灯1∧", 2.5f, 3.0f, 1, 1, {30, 30, 240.0f, 144.0f, 0, 0},
     "拟组件9∧", {"line 54 102 54 150", "dot 54 102"}, {}},
    {"∝, N's centre line below the entry", "变阻器1●∝拟组件2∨∝电阻1∨∝电灯1∧", 2.5f, 4.0f, 1, 2,
     {30, 30, 240.0f, 192.0f, 0, 0}, "拟组件9∧", {"line 54 126 54 198", "dot 54 150"}, {"dot 54 126"}},
    {"∝ mirrored keeps the choice", "变阻器1●∝拟组件2∨∝电阻1∨∝电灯1∧", 2.5f, 4.0f, 1, 2, {30, 30, 240.0f, 192.0f, 0, 0},
     "拟组件9∨", {"line 246 126 246 198", "dot 246 150"}, {"dot 246 126"}},
    {"∪", "变阻器1●∪电阻3∨∪电阻1∨∪电灯1∧", 3.5f, 2.125f, 1, 1, {30, 30, 336.0f, 102.0f, 0, 0}, "拟组件9∧",
     {"line 150 108 246 108", "dot 246 108"}, {}},
    {"∪ mirrored", "变阻器1●∪电阻3∨∪电阻1∨∪电灯1∧", 3.5f, 2.125f, 1, 1, {30, 30, 336.0f, 102.0f, 0, 0}, "拟组件9∨",
     {"line 150 108 246 108", "dot 150 108"}, {}},
    {"★ mirrored draws op2 itself", "变阻器1○★电阻2∨★电阻3∨★电灯1∧", 4.5f, 3.0f, 1, 1, {0, 0, 432.0f, 144.0f, 0, 0},
     "拟组件9∨", {"draw 电阻2∨ 120 48 96 48 0 ", "draw 电灯1∨ 24 0 96 48 0 ", "draw 电阻3∧ 312 0 96 48 0 "}, {}},
};

TEST(PatternDrawing, WorkedPlacesOfTheLetters) {
  for (const Example& e : EXAMPLES) {
    SCOPED_TRACE(e.what);
    // The record's kind is 右 when the structure uses the ● end and 左 otherwise, matching the
    // worked arrangements of the rule tests.
    const Drawn d = draw(composites_with(e.part_w, e.part_h),
                         record_of(e.structure, e.units_w, e.units_h, e.structure.find("●") != std::string::npos ? "右" : "左"),
                         e.entry, e.box);
    // Only the listed events are checked, so a drawing may add other events without failing.
    for (const std::string& event : e.present) EXPECT_TRUE(has(d, event)) << event;
    for (const std::string& event : e.absent) EXPECT_FALSE(has(d, event)) << event;
  }
}

TEST(PatternDrawing, OtherEntryEndsDrawOnlyTheStepsBeforeTheTest) {
  // Entered at ○, ε draws only the two end leads: 0 to 24 on the left and 216 to 240 on the right,
  // each along the centre line at 96 / 2 = 48.
  const auto record = record_of("变阻器1○ε电阻1∧", 2.5f, 2.0f, "左");
  const Drawn d = draw(composites_with(1, 1), record, "拟组件9○", ElementBox{0, 0, 240.0f, 96.0f, 0, 0});
  EXPECT_EQ(d.events, (std::vector<std::string>{"pen 0", "line 0 48 24 48", "line 216 48 240 48"}));
  const auto alpha = record_of("变阻器1◎α电阻1∧", 2.75f, 1.25f, "右");
  // Entered at ●, α draws nothing at all.
  EXPECT_TRUE(draw(composites_with(1, 1), alpha, "拟组件9●", ElementBox{0, 0, 264.0f, 60.0f, 0, 0}).events.empty());

  LineRecorder canvas;
  // A structure joined by "-" is expected to make draw_pattern_letter return false; the operand
  // callback does nothing, since no operand is expected to be drawn.
  EXPECT_FALSE(draw_pattern_letter(canvas, {}, record_of("电阻1∧-电阻2∧", 2, 1, "-"), "拟组件9∧",
                                   ElementBox{0, 0, 10, 10, 0, 0}, "", [](const OperandCall&) {}));
}

// Each letter, both variants, random operand sizes: every operand box lies in
// the composite's box, no two overlap, and every wire stays inside the box. One
// letter file at a time.
class EveryLetter : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLetter, FillsItsBoxWithoutOverlaps) {
  const std::vector<const Letter*> letters = testing::letters_of(GetParam());
  ASSERT_FALSE(letters.empty()) << GetParam() << " holds no letter";
  // The count must equal the file's letter lines, so a line that fails to load shows up here
  // rather than being skipped.
  ASSERT_EQ(letters.size(), testing::letter_lines(GetParam()).size()) << "letters of " << GetParam() << " not loaded";
  for (const Letter* letter : letters) {
    if (letter->letter == "〓") continue;  // a three-ended composite, not entered at ∧ or ∨
    const std::string label = testing::letter_label(*letter);
    // Seeded from the letter, so each letter's 20 rounds repeat from run to run and do not depend
    // on the letters before it.
    std::mt19937 random = testing::random_for(letter->letter, 20);
    for (int round = 0; round < 20; ++round) {
      BoundScope sizes;
      const CompositeList composites = random_operands(*letter, random, sizes);
      // Operand 1 is always 拟组件2 at its ○ end. Operands 2 through `operands` come from
      // composites[i], so random_operands must return at least operands + 1 records.
      std::string structure = "拟组件2○";
      for (int i = 2; i <= letter->operands; ++i)
        structure += letter->letter + composites[static_cast<std::size_t>(i)].name + "∧";
      std::string error;
      // Both formulas share one error string, so the single check after them catches a failure in
      // either.
      const float w_units = static_cast<float>(evaluate_number(letter->width, sizes, error));
      const float h_units = static_cast<float>(evaluate_number(letter->height, sizes, error));
      ASSERT_EQ(error, "") << label;
      const auto record = record_of(structure, w_units, h_units, "左");
      const ElementBox box{40, 40, w_units * 96.0f, h_units * 48.0f, 0, 0};
      for (std::string_view entry : {"拟组件9∧", "拟组件9∨"}) {
        SCOPED_TRACE(label + " entered at " + std::string(entry) + " round " + std::to_string(round));
        const Drawn d = draw(composites, record, entry, box);
        // The drawer must call back exactly once per operand in both variants.
        ASSERT_EQ(d.calls.size(), static_cast<std::size_t>(letter->operands));
        expect_operands_fill_box(d, box);
      }
    }
  }
}

// Runs one instance for each table file whose name ends in "_letters", named by file_test_name.
INSTANTIATE_TEST_SUITE_P(PatternDrawing, EveryLetter, ::testing::ValuesIn(testing::table_files("", "_letters")),
                         testing::file_test_name);

}  // namespace
}  // namespace brelvane::diagram::patterns
