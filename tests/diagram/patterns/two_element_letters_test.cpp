// The drawings of the two-element composites: every row loads and passes the
// table checks, the worked drawings hold, and every letter in both variants
// places its operands inside its box without overlaps for random sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "core/canvas.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_drawing.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"
#include "letter_drawing.h"
#include "table_files.h"
#include "table_problems.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::draw;
using testing::draw_leaf;
using testing::Drawn;
using testing::expect_operands_fill_box;
using testing::fmt;
using testing::joined;
using testing::random_operands;
using testing::record_of;

// The letters of the two-element tables alone, read again from their texts.
const LetterTable& two_element_letters() {
  // The table is built once, on the first call, from every embedded table whose name starts with
  // "two_element_" and ends with "_letters". Letters are moved in file order, so the table holds
  // exactly what those files load. Read errors land in a local vector; LoadAndPassTheChecks looks
  // at the shared tables' errors instead.
  static const LetterTable table = [] {
    LetterTable all;
    std::vector<std::string> errors;
    for (const TableText& file : embedded_tables()) {
      if (!file.name.starts_with("two_element_") || !file.name.ends_with("_letters")) continue;
      for (Letter& l : read_letter_table(file.text, errors).letters) all.letters.push_back(std::move(l));
    }
    return all;
  }();
  return table;
}

// A linear search for an exact match of the letter string. It returns the first match, or nullptr
// when the letter is not among the two-element letters; every caller asserts the result is not
// null before using it.
const Letter* find_letter(std::string_view l) {
  for (const Letter& letter : two_element_letters().letters)
    if (letter.letter == l) return &letter;
  return nullptr;
}

// The shared tables must load without errors, and the two-element letters alone must pass
// check_letter_table. The letter count here is the same 140 that the fixture-pages test asserts on
// its own reading of these files.
TEST(TwoElementLetters, LoadAndPassTheChecks) {
  const PatternTables& tables = pattern_tables();
  EXPECT_TRUE(tables.errors.empty()) << joined(tables.errors);
  EXPECT_EQ(joined(check_letter_table(two_element_letters())), "");
  EXPECT_EQ(two_element_letters().letters.size(), 140u);  // and the three-ended composite
  for (const Letter& l : two_element_letters().letters) {
    // The elements list runs from operand 1 to the last operand. That needs at least two entries,
    // because every letter joins two elements.
    ASSERT_GE(l.elements.size(), 2u) << l.letter;
    EXPECT_EQ(l.elements.front(), 1) << l.letter;
    EXPECT_EQ(l.elements.back(), l.operands) << l.letter;
  }
}

// One worked example. Each operand is drawn as a part with a given layout size, the composite is
// entered at `mark`, and the drawing must contain every expected event.
struct WorkedDrawing {
  const char* letter;
  std::vector<std::tuple<std::string, float, float>> operands;  // id, layout width and height
  const char* mark;
  // The box size is in pixels. The test checks it against the letter's own width and height
  // formulas times 96 and 48, so a change to a formula shows here first.
  float w, h;                         // the box at (30, 30)
  std::vector<std::string> expected;  // events drawn, each matched by its beginning
};

// Places and wires given with the letters, for real parts (sizes 1) and parts
// of stated sizes, at 96 px a width unit and 48 px a height unit.
TEST(TwoElementLetters, WorkedPlacesOfTheLetters) {
  // In the ρ row, operand 拟组件3 has width 5, and the box is 576 × 102 px. The letter's formulas
  // must therefore give 6 width units (576 / 96) and 2.125 height units (102 / 48) for these
  // sizes.
  const WorkedDrawing table[] = {
      {"ρ", {{"变阻器1◎", 1, 1}, {"电阻1∧", 1, 1}, {"拟组件3∧", 5, 1}, {"变阻器2◎", 1, 1}}, "∨", 576, 102,
       {"line 78 60 270 60", "draw 拟组件3∨ 78 84 480 48 0", "draw 变阻器2◎ 270 36 96 48 0 ",
        "draw 变阻器1◎ 462 36 96 48 0 "}},
      {"а", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 240, 96,
       {"pen 0", "line 30 78 54 78", "line 246 78 270 78", "line 54 54 54 102", "line 246 54 246 102",
        "draw 电阻1∧ 54 30 96 48 0", "draw 变阻器1○ 150 30 96 48 1 左", "draw 变阻器2● 150 78 96 48 0 左"}},
      {"а", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 240, 96,
       {"draw 电阻1∨ 150 30 96 48 0", "draw 变阻器1○ 54 30 96 48 1 右", "draw 变阻器2● 54 78 96 48 0 右",
        "line 150 102 246 102"}},
      {"м", {{"变阻器1○", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 240, 102,
       {"line 30 81 54 81", "line 246 81 270 81", "line 54 36 54 108", "line 246 60 246 108",
        "draw 变阻器1○ 54 84 96 48 0 左", "line 150 108 246 108", "line 102 60 102 84", "line 102 60 150 60",
        "draw 变阻器2● 150 36 96 48 0 左"}},
      {"м", {{"变阻器1○", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 240, 102,
       {"draw 变阻器2● 54 36 96 48 0 右", "draw 变阻器1○ 150 84 96 48 0 右", "line 102 36 246 36",
        "line 54 60 54 108", "line 246 36 246 108"}},
      {"ω", {{"变阻器1◎", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 264, 108,
       {"line 30 84 54 84", "line 270 84 294 84", "line 54 36 54 132", "line 270 60 270 108",
        "draw 变阻器1◎ 78 36 96 48 0 左", "draw 电阻1∧ 78 84 96 48 0", "draw 变阻器2● 174 84 96 48 1 左",
        "line 54 36 126 36", "line 174 60 270 60", "line 78 60 78 108", "line 54 132 222 132", "dot 54 84",
        "dot 270 84"}},
      {"ω", {{"变阻器1◎", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 264, 108,
       {"draw 变阻器1◎ 150 36 96 48 0 右", "draw 电阻1∨ 150 84 96 48 0", "draw 变阻器2● 54 84 96 48 1 右",
        "line 54 60 54 108", "line 270 36 270 132", "dot 54 84", "dot 270 84"}},
      {"└", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"电阻2∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 336, 150,
       {"line 342 102 342 150", "dot 342 105"}},
      {"└", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"拟组件3∧", 1, 2}, {"变阻器2●", 1, 1}}, "∧", 336, 198,
       {"line 342 129 342 198", "dot 342 150"}},
      {"┍", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"电阻2∧", 1, 1}, {"电阻3∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 336,
       192, {"line 342 102 342 150", "dot 342 126"}},
      {"┍", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"电阻2∧", 1, 1}, {"拟组件3∧", 1, 3}, {"变阻器2●", 1, 1}}, "∧",
       336, 288, {"line 342 102 342 174", "dot 342 150"}},
      {"┍", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"拟组件3∧", 1, 3}, {"电阻3∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧",
       336, 288, {"line 342 174 342 246", "dot 342 198"}},
      {"┐", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 192, 156,
       {"line 30 108 54 108", "line 198 108 222 108", "line 54 36 54 108", "line 198 108 198 180",
        "line 54 36 126 36", "line 126 180 198 180", "draw 变阻器1○ 78 36 96 48 0 左", "line 78 60 78 156",
        "line 174 60 174 156", "draw 电阻1∧ 78 84 96 48", "draw 变阻器2● 78 132 96 48 1 左", "dot 78 108",
        "dot 174 108"}},
      {"┐", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 192, 156,
       {"line 54 108 54 180", "line 198 36 198 108", "line 126 36 198 36", "line 54 180 126 180",
        "draw 变阻器1○ 78 36 96 48 0 左", "draw 变阻器2● 78 132 96 48 1 左", "dot 78 108", "dot 174 108"}},
      {"├", {{"变阻器1○", 1, 1}, {"拟组件3∧", 3, 1}, {"电阻2∧", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 456, 150,
       {"draw 变阻器2● 54 132 96 48", "draw 变阻器1○ 150 36 96 48", "draw 电阻2∨ 246 36 96 48",
        "line 342 60 438 60", "line 438 60 438 156"}},
      {"├", {{"变阻器1○", 1, 1}, {"拟组件3∧", 3, 1}, {"电阻2∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 456, 150,
       {"draw 电阻2∧ 78 36 96 48", "draw 变阻器1○ 174 36 96 48", "line 270 60 414 60"}},
      {"┱", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"电阻2∧", 1, 1}, {"变阻器2●", 1, 1}}, "∧", 336, 144,
       {"line 30 102 54 102", "line 342 102 366 102", "line 54 54 54 102", "line 342 102 342 150",
        "draw 变阻器1○ 54 30 96 48 1 左", "line 102 78 102 150", "draw 电阻2∧ 150 30 96 48", "line 246 54 294 54",
        "draw 电阻1∧ 150 78 96 48"}},
      {"┱", {{"变阻器1○", 1, 1}, {"电阻1∧", 1, 1}, {"电阻2∧", 1, 1}, {"变阻器2●", 1, 1}}, "∨", 336, 144,
       {"line 54 102 54 150", "line 342 54 342 102", "draw 变阻器2● 54 126 96 48 0 右", "line 102 54 102 126",
        "line 150 150 294 150", "draw 电阻1∨ 150 78 96 48", "line 102 102 150 102", "line 246 102 294 102",
        "draw 电阻2∨ 150 30 96 48", "draw 变阻器1○ 246 30 96 48 1 右", "line 294 78 294 150",
        "line 102 54 150 54", "dot 102 102", "dot 294 102"}},
  };
  // Each example builds its composite list, structure text and size scope from its operands, then
  // draws and looks for each expected event.
  for (const WorkedDrawing& example : table) {
    const Letter* letter = find_letter(example.letter);
    ASSERT_NE(letter, nullptr) << example.letter;
    // Index 0 holds 拟电源1, so a composite numbered n sits at index n − 1, where the drawing looks
    // it up.
    CompositeList composites(1);
    composites[0].name = "拟电源1";
    std::string structure;
    BoundScope sizes;
    for (std::size_t i = 0; i < example.operands.size(); ++i) {
      const auto& [id, width, height] = example.operands[i];
      // The operand ids are joined with the letter between them, for example "变阻器1○а电阻1∧а变阻器2●"
      // for the first а row.
      structure += (i == 0 ? std::string() : std::string(example.letter)) + id;
      // Sizes are bound by operand position (W1, H1, W2, …). These are the names the letter's
      // width and height formulas read.
      sizes.set("W" + std::to_string(i + 1), width);
      sizes.set("H" + std::to_string(i + 1), height);
      if (id.starts_with("拟组件")) {
        // Composites are found by their number: fill the list up to it.
        const std::size_t number = std::stoul(analysis::part_name_of(id).substr(std::string("拟组件").size()));
        composites.resize(std::max(composites.size(), number));
        composites[number - 1].name = analysis::part_name_of(id);
        composites[number - 1].layout_width = width;
        composites[number - 1].layout_height = height;
      }
    }
    std::string error;
    // The formulas are evaluated into layout units. The error text is not asserted in this test;
    // the pixel comparisons below catch a bad evaluation.
    const float w_units = static_cast<float>(evaluate_number(letter->width, sizes, error));
    const float h_units = static_cast<float>(evaluate_number(letter->height, sizes, error));
    SCOPED_TRACE(structure + " entered at " + example.mark);
    EXPECT_EQ(w_units * 96.0f, example.w);
    EXPECT_EQ(h_units * 48.0f, example.h);
    // The letter's record gets kind "左+左" and is drawn under the name 拟组件9. The mark appended to
    // that name picks which end the drawing enters from.
    const auto record = record_of(structure, w_units, h_units, "左+左");
    const Drawn d = draw(composites, record, std::string("拟组件9") + example.mark,
                         ElementBox{30, 30, example.w, example.h, 0, 0});
    // Each expected string is a prefix matched against any event, so order does not matter and
    // trailing fields may be left out. For example, "draw 电阻2∧ 78 36 96 48" matches whatever side
    // word follows.
    for (const std::string& e : example.expected) {
      const bool found = std::any_of(d.events.begin(), d.events.end(),
                                     [&](const std::string& event) { return event.starts_with(e); });
      EXPECT_TRUE(found) << e;
    }
  }
}

// Two rheostats side by side, their middle terminals joined along the top.
TEST(TwoElementLetters, ThetaWorkedDrawing) {
  // Here the record is 2 × 1.125 units, a 192 × 54 px box. Both event lists are exact and ordered.
  // Entering at ∨ swaps which rheostat sits on the left, and the top line from 78 to 174 joins
  // their middle terminals in both.
  ASSERT_NE(find_letter("θ"), nullptr);
  const auto record = record_of("变阻器1○θ变阻器2●", 2.0f, 1.125f, "左+右");
  const ElementBox box{30, 30, 192.0f, 54.0f, 0, 0};
  EXPECT_EQ(draw({}, record, "拟组件9∧", box).events,
            (std::vector<std::string>{"draw 变阻器1○ 30 33 96 48 0 左", "draw 变阻器2● 126 33 96 48 0 右",
                                      "line 78 33 174 33"}));
  EXPECT_EQ(draw({}, record, "拟组件9∨", box).events,
            (std::vector<std::string>{"draw 变阻器2● 30 33 96 48 0 左", "draw 变阻器1○ 126 33 96 48 0 右",
                                      "line 78 33 174 33"}));
}

// The two-element letter files, one CTest entry each.
class EveryTwoElementLetter : public ::testing::TestWithParam<std::string> {
 protected:
  // The file's letters, all of them loaded.
  std::vector<const Letter*> letters() const {
    // A letter line of the file that failed to load makes the two counts differ, so a dropped
    // letter is reported here rather than passing silently.
    std::vector<const Letter*> found = testing::letters_of(GetParam());
    EXPECT_FALSE(found.empty()) << GetParam() << " holds no letter";
    EXPECT_EQ(found.size(), testing::letter_lines(GetParam()).size()) << "letters of " << GetParam() << " not loaded";
    return found;
  }
};

// Each letter, both variants, random operand sizes: every operand box lies in
// the composite's box, no two overlap, and every wire stays inside the box.
TEST_P(EveryTwoElementLetter, FillsItsBoxWithoutOverlaps) {
  for (const Letter* letter : letters()) {
    // 〓 is drawn from its ○ end with a side word, so the ∧/∨ entries used below do not apply to
    // it.
    if (letter->letter == "〓") continue;  // not entered at its ∧ or ∨ end; tested below
    const std::string label = testing::letter_label(*letter);
    // The generator is seeded from the letter itself, so each letter's 20 rounds repeat the same
    // way however the files are ordered.
    std::mt19937 random = testing::random_for(letter->letter, 22);
    for (int round = 0; round < 20; ++round) {
      BoundScope sizes;
      const CompositeList composites = random_operands(*letter, random, sizes);
      // The structure puts ○ after the first operand, ∧ after each middle one and ● after the
      // last, with the letter between operands. Three operands A, B, C give "A○xB∧xC●".
      std::string structure;
      for (int i = 1; i <= letter->operands; ++i) {
        // Operands are read from index 1 up to `operands`, which matches how random_operands bound
        // W1…Wn in `sizes`.
        const std::string& name = composites[static_cast<std::size_t>(i)].name;
        if (i == 1)
          structure = name + "○" + letter->letter;
        else if (i == letter->operands)
          structure += name + "●";
        else
          structure += name + "∧" + letter->letter;
      }
      std::string error;
      const float w_units = static_cast<float>(evaluate_number(letter->width, sizes, error));
      const float h_units = static_cast<float>(evaluate_number(letter->height, sizes, error));
      // An unbound size name or a bad formula leaves text in `error`. That would make the box
      // below meaningless, so the round stops.
      ASSERT_EQ(error, "") << label;
      analysis::VirtualComponent record;
      record.name = "拟组件99";
      record.structure = structure;
      record.layout_width = w_units;
      record.layout_height = h_units;
      record.kind = "左+右";
      const ElementBox box{40, 40, w_units * 96.0f, h_units * 48.0f, 0, 0};
      for (std::string_view entry : {"拟组件99∧", "拟组件99∨"}) {
        SCOPED_TRACE(label + " entered at " + std::string(entry) + " round " + std::to_string(round));
        const Drawn d = draw(composites, record, entry, box);
        // Each operand must be drawn exactly once: one call per operand, in both variants.
        ASSERT_EQ(d.calls.size(), static_cast<std::size_t>(letter->operands));
        expect_operands_fill_box(d, box);
      }
    }
  }
}

struct Sample {
  CompositeList composites;
  analysis::VirtualComponent record;
};

// A composite of the letter whose operands are composites of random sizes;
// `ends` picks the end marks of N1 and N2 and the kind that goes with them.
Sample sample_of(const Letter& letter, const std::vector<std::pair<float, float>>& units, int ends) {
  Sample s;
  s.composites.resize(1);
  s.composites[0].name = "拟电源1";
  BoundScope sizes;
  const bool first_left = (ends & 1) == 0;
  const bool second_left = (ends & 2) == 0;
  std::string structure;
  for (int i = 1; i <= letter.operands; ++i) {
    analysis::VirtualComponent part;
    // Operand i is 拟组件(i+1) at index i, directly after 拟电源1 at index 0. That lets the drawing find
    // it by number.
    part.name = "拟组件" + std::to_string(i + 1);
    part.layout_width = units[static_cast<std::size_t>(i - 1)].first;
    part.layout_height = units[static_cast<std::size_t>(i - 1)].second;
    sizes.set("W" + std::to_string(i), part.layout_width);
    sizes.set("H" + std::to_string(i), part.layout_height);
    s.composites.push_back(part);
    if (i == 1)
      structure = part.name + (first_left ? "○" : "●") + letter.letter;
    else if (i == letter.operands)
      structure += part.name + (second_left ? "●" : "○");
    else
      structure += part.name + "∧" + letter.letter;
  }
  std::string error;
  s.record.name = "拟组件99";
  s.record.structure = structure;
  // The record's size comes from the letter's formulas over the operand sizes just bound, exactly
  // as a real composite would get it.
  s.record.layout_width = static_cast<float>(evaluate_number(letter.width, sizes, error));
  s.record.layout_height = static_cast<float>(evaluate_number(letter.height, sizes, error));
  s.record.kind = std::string(first_left ? "左" : "右") + "+" + (second_left ? "左" : "右");
  EXPECT_EQ(error, "");
  return s;
}

// Draws the sample with stand-in leaves and checks it against `nets` (none:
// only what it draws is collected).
test::ConnectionResult connect(const Sample& s, std::string_view mark, const test::NetList& nets) {
  // Each operand is drawn by draw_leaf through the callback, so the check sees only this letter's
  // own wiring plus one leaf per operand.
  test::RecordingCanvas canvas(4000, 4000);
  const ElementBox box{40, 40, s.record.layout_width * 96.0f, s.record.layout_height * 48.0f, 0, 0};
  draw_pattern_letter(canvas, s.composites, s.record, s.record.name + std::string(mark), box, "",
                      [&](const OperandCall& call) { draw_leaf(canvas, call); });
  // The ends sit at the box's vertical centre, truncated to whole pixels. For a 96 px high box at
  // y 40, that is 88.
  const int cy = static_cast<int>(box.y + box.h / 2.0);
  test::ConnectionExpectation expected;
  // The left end is the entry's end: the ∧ end in A, the ∨ end in B.
  expected.terminal_points = {{mark == "∧" ? "∧" : "∨", static_cast<int>(box.x), cy},
                              {mark == "∧" ? "∨" : "∧", static_cast<int>(box.x + box.w), cy}};
  expected.nets = nets;
  return test::check_connections(canvas.recording(), expected);
}

// Each letter in both variants, for every pair of end marks and random sizes:
// both variants join the same nets, every terminal is joined to something, no
// element is shorted, and the check finds no loose wire end or stray dot.
TEST_P(EveryTwoElementLetter, BothVariantsConnectTheSameNetsSoundly) {
  // Quarters from 2 to 12 give operand sizes from 0.5 to 3.0 units in steps of 0.25.
  std::uniform_int_distribution<int> quarters(2, 12);
  for (const Letter* letter : letters()) {
    if (letter->letter == "〓") continue;
    const std::string label = testing::letter_label(*letter);
    std::mt19937 random = testing::random_for(letter->letter, 2222);
    for (int round = 0; round < 24; ++round) {
      std::vector<std::pair<float, float>> units;
      for (int i = 0; i < letter->operands; ++i)
        units.emplace_back(static_cast<float>(quarters(random)) / 4.0f, static_cast<float>(quarters(random)) / 4.0f);
      // round % 4 walks through all four pairs of end marks, so each pair is tried six times over
      // the 24 rounds.
      const Sample s = sample_of(*letter, units, round % 4);
      SCOPED_TRACE(label + ": " + s.record.structure + " " + s.record.kind + " " + fmt(s.record.layout_width) + "x" +
                   fmt(s.record.layout_height));
      // The nets drawn from the ∧ entry become the expectation for both entries. The ∨ variant
      // must therefore join exactly the same terminals, and ∧ must be consistent with itself.
      const test::NetList nets = connect(s, "∧", {}).drawn_nets;
      for (const test::Net& net : nets) {
        std::string joined_ids;
        for (const std::string& id : net) joined_ids += id + " ";
        // A net with one member is a terminal wired to nothing else.
        EXPECT_GE(net.size(), 2u) << "alone: " << joined_ids;
        std::set<std::string> parts;
        for (const std::string& id : net) {
          // Two terminals of one part in one net would short that part. The rail ends ∧ and ∨
          // count as parts of their own, so a rail touching an operand is not taken for a short.
          const std::string part = id == "∧" || id == "∨" ? id : analysis::part_name_of(id);
          EXPECT_TRUE(parts.insert(part).second) << "shorted: " << joined_ids;
        }
      }
      for (std::string_view mark : {"∧", "∨"}) {
        const test::ConnectionResult result = connect(s, mark, nets);
        EXPECT_TRUE(result.ok()) << letter->letter << " entered at " << mark << "\n" << result.summary();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TwoElementLetters, EveryTwoElementLetter,
                         ::testing::ValuesIn(testing::table_files("two_element_", "_letters")),
                         testing::file_test_name);

// The nets that the crossed-pair letters are meant to join, besides op1 alone
// at the ∧ end and the last operand alone at the ∨ end: "m1" and "f1" are N1's
// middle terminal and far end, "m2" and "n2" N2's middle terminal and near end,
// "3" is op3 and "P3" its partner.
TEST(TwoElementLetters, CrossedPairLettersJoinTheirNets) {
  // In each group the words form one net, and groups are separated by "; ". A number is an operand
  // position counted from 1, so in ┺'s "f1 P2 m2" N1's far end, op2's partner and N2's middle
  // terminal share one net.
  const std::pair<const char*, const char*> table[] = {
      {"┱", "m1 2 n2; f1 3; P2 P3 m2"},
      {"┺", "m1 3; f1 P2 m2; 2 P3 n2"},
      {"┲", "m1 4; f1 3; 2 P4 n2; P2 P3 m2"},
      {"┻", "m1 2 4; f1 3; P2 P3 m2; P4 n2"},
      {"┳", "m1 2 n2; f1 3; P2 P3 4; P4 m2"},
      {"╄", "m1 3; f1 P2 4; 2 P3 n2; P4 m2"},
      {"┼", "m1 4; f1 3; 2 P4 5; P2 P3 m2; P5 n2"},
      {"╅", "m1 4; f1 3; 2 P4 n2; P2 P3 5; P5 m2"},
      {"┽", "m1 4; f1 3; 2 P4 5; P2 P3 6; P5 n2; P6 m2"},
  };
  std::mt19937 random(135);
  std::uniform_int_distribution<int> quarters(2, 12);
  for (const auto& [name, text] : table) {
    const Letter* letter = find_letter(name);
    ASSERT_NE(letter, nullptr) << name;
    for (int round = 0; round < 8; ++round) {
      std::vector<std::pair<float, float>> units;
      for (int i = 0; i < letter->operands; ++i)
        units.emplace_back(static_cast<float>(quarters(random)) / 4.0f, static_cast<float>(quarters(random)) / 4.0f);
      const Sample s = sample_of(*letter, units, round % 4);
      // Splitting the structure at the letter gives the operand ids with their end marks, in
      // order. The first is N1 and the last is N2.
      const std::vector<std::string> ops = split_at(s.record.structure, letter->letter);
      // This gives the other end of an outer element: ○ becomes ●, and any other mark becomes ○.
      // It is only applied to the first and last operands, which always end in ○ or ●.
      const auto other = [](const std::string& id) {
        return analysis::part_name_of(id) + (id.ends_with("○") ? "●" : "○");
      };
      // The ∧ rail joins only N1's entered end, and the ∨ rail only N2's. The table's groups add
      // the remaining nets.
      test::NetList nets = {{"∧", ops.front()}, {"∨", ops.back()}};
      for (const std::string& group : split_at(text, "; ")) {
        test::Net net;
        for (const std::string& w : split_at(group, " ")) {
          if (w == "m1") net.insert(analysis::part_name_of(ops.front()) + "◎");
          else if (w == "f1") net.insert(other(ops.front()));
          else if (w == "m2") net.insert(analysis::part_name_of(ops.back()) + "◎");
          else if (w == "n2") net.insert(other(ops.back()));
          else if (w.starts_with("P")) net.insert(analysis::partner_terminal_name(ops[std::stoul(w.substr(1)) - 1]));
          else net.insert(ops[std::stoul(w) - 1]);
        }
        nets.push_back(net);
      }
      SCOPED_TRACE(s.record.structure + " " + s.record.kind);
      for (std::string_view mark : {"∧", "∨"}) {
        const test::ConnectionResult result = connect(s, mark, nets);
        EXPECT_TRUE(result.ok()) << name << " entered at " << mark << "\n" << result.summary();
      }
    }
  }
}

// и with its bottom-left operand far wider than the two above it: the bottom
// row is laid from both rails and the top row reaches the right rail, so the
// drawing stays whole (as given, N2 stopped short of the rail in A and the top
// row short of it in B).
TEST(TwoElementLetters, WideBottomOperandOfIStaysConnected) {
  const Letter* letter = find_letter("и");
  ASSERT_NE(letter, nullptr);
  // The five sizes put a 3-unit-wide operand 4 under narrower ones. ends = 0 fixes the marks, so
  // the exact net list below can name every terminal.
  const Sample s = sample_of(*letter, {{0.5f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {3.0f, 1.0f}, {1.0f, 1.0f}}, 0);
  const test::NetList nets = connect(s, "∧", {}).drawn_nets;
  // This compares exact equality with the drawn nets of the ∧ entry, and both entries are then
  // checked against it.
  EXPECT_EQ(nets, (test::NetList{{"∧", "拟组件4∧", "拟组件5∧"},
                                 {"∨", "拟组件2●", "拟组件6●"},
                                 {"拟组件2○", "拟组件4∨"},
                                 {"拟组件2◎", "拟组件3∧"},
                                 {"拟组件3∨", "拟组件6◎"},
                                 {"拟组件5∨", "拟组件6○"}}));
  for (std::string_view mark : {"∧", "∨"}) {
    const test::ConnectionResult result = connect(s, mark, nets);
    EXPECT_TRUE(result.ok()) << mark << "\n" << result.summary();
  }
}

// The three-ended composite of two rheostats, turned as its caller asks.
TEST(TwoElementLetters, ThreeEndedCompositeWorkedDrawing) {
  // A size of 1.75 × 2.375 units gives the 168 × 114 px box. Entered at ○ with side word "左", the
  // whole event list is fixed, including the three junction dots.
  const auto record = record_of("变阻器1○〓变阻器2●", 1.75f, 2.375f, "左+左");
  const Drawn upright = draw({}, record, "拟组件9○", ElementBox{30, 30, 168.0f, 114.0f, 0, 0}, "左");
  EXPECT_EQ(upright.events,
            (std::vector<std::string>{"pen 0", "line 30 87 54 87", "line 174 87 198 87", "line 54 66 54 114",
                                      "line 174 66 174 138", "line 114 30 114 42", "line 102 42 150 42",
                                      "line 144 66 174 66", "draw 变阻器1○ 54 42 96 48 0 左",
                                      "draw 变阻器2● 54 90 96 48 1 左", "line 102 138 174 138",
                                      "line 150 42 150 114", "pen 5", "dot 54 87", "dot 174 87", "dot 114 42",
                                      "pen 0"}));
  // With the box's last field set to 1, the operands swap rows and the middle lead runs from y 132
  // to the box's bottom at 144, with its dot at 132.
  const Drawn flipped = draw({}, record, "拟组件9○", ElementBox{30, 30, 168.0f, 114.0f, 0, 1}, "左");
  ASSERT_EQ(flipped.calls.size(), 2u);
  EXPECT_EQ(flipped.events[8], "draw 变阻器2● 54 36 96 48 0 左");
  EXPECT_EQ(flipped.events[9], "draw 变阻器1○ 54 84 96 48 1 左");
  EXPECT_NE(std::find(flipped.events.begin(), flipped.events.end(), "line 114 132 114 144"), flipped.events.end());
  EXPECT_NE(std::find(flipped.events.begin(), flipped.events.end(), "dot 114 132"), flipped.events.end());
  // Kind "右+左", entered at ● with side "右": the operand calls get side words 左 then 右.
  const Drawn mirrored = draw({}, record_of("变阻器1○〓变阻器2●", 1.75f, 2.375f, "右+左"), "拟组件9●",
                              ElementBox{30, 30, 168.0f, 114.0f, 0, 0}, "右");
  ASSERT_EQ(mirrored.calls.size(), 2u);
  EXPECT_EQ(mirrored.calls[0].side_word, "左");
  EXPECT_EQ(mirrored.calls[1].side_word, "右");
  // Any other turn draws the two leads alone.
  EXPECT_EQ(draw({}, record, "拟组件9○", ElementBox{30, 30, 168.0f, 114.0f, 0, 0}, "").events,
            (std::vector<std::string>{"pen 0", "line 30 87 54 87", "line 174 87 198 87"}));
}

// In every turn and for random sizes the three-ended composite joins its first
// end to op1 and N2's other end, its second end to N1's other end and N2's
// middle terminal, and its middle to N1's middle terminal and op2; the drop
// wire crosses N1's right-hand wire without joining it.
TEST(TwoElementLetters, ThreeEndedCompositeConnectsItsThreeNets) {
  std::mt19937 random(137);
  std::uniform_int_distribution<int> quarters(2, 12);
  const auto other_end = [](const std::string& id) {
    const std::string name = analysis::part_name_of(id);
    return name + (id.ends_with("○") ? "●" : "○");
  };
  // Bit 0 of the round picks op1's mark, bit 1 the middle end's side (top or bottom), and bit 2
  // the side word. op2's mark follows round % 3, so over 32 rounds the combinations drift rather
  // than repeat in step.
  for (int round = 0; round < 32; ++round) {
    const bool first_left = round % 2 == 0;
    const int slider = (round / 2) % 2;
    const std::string side = (round / 4) % 2 == 0 ? "左" : "右";
    const std::string op1 = std::string("拟组件2") + (first_left ? "○" : "●");
    const std::string op2 = std::string("拟组件3") + (round % 3 == 0 ? "○" : "●");
    Sample s;
    s.composites.resize(3);
    s.composites[0].name = "拟电源1";
    for (int i = 1; i <= 2; ++i) {
      s.composites[static_cast<std::size_t>(i)].name = "拟组件" + std::to_string(i + 1);
      s.composites[static_cast<std::size_t>(i)].layout_width = static_cast<float>(quarters(random)) / 4.0f;
      s.composites[static_cast<std::size_t>(i)].layout_height = static_cast<float>(quarters(random)) / 4.0f;
    }
    s.record.name = "拟组件99";
    s.record.structure = op1 + "〓" + op2;
    s.record.kind = std::string(first_left ? "左" : "右") + "+" + (op2.ends_with("●") ? "左" : "右");
    // This sizing matches the worked drawing: two 1 × 1 operands give 1.75 × 2.375 units.
    s.record.layout_width = std::max(s.composites[1].layout_width, s.composites[2].layout_width) + 0.75f;
    s.record.layout_height = s.composites[1].layout_height + s.composites[2].layout_height + 0.375f;
    SCOPED_TRACE(s.record.structure + " " + s.record.kind + " slider " + std::to_string(slider) + " " + side);

    test::RecordingCanvas canvas(4000, 4000);
    const ElementBox box{40, 40, s.record.layout_width * 96.0f, s.record.layout_height * 48.0f, 0, slider};
    draw_pattern_letter(canvas, s.composites, s.record, "拟组件99○", box, side,
                        [&](const OperandCall& call) { draw_leaf(canvas, call); });
    const int cy = static_cast<int>(box.y + box.h / 2.0);
    const int right = static_cast<int>(box.x + box.w);
    const int middle_x = static_cast<int>(box.x + box.w / 2.0);
    // The middle end is at the box's top when the last field is 0 and at its bottom when it is 1,
    // as in the flipped worked drawing.
    const int middle_y = slider == 0 ? box.y : static_cast<int>(box.y + box.h);
    test::ConnectionExpectation expected;
    // Side "左" puts the first end at the box's left edge, and "右" mirrors it to the right edge.
    // The middle end stays at the horizontal centre.
    expected.terminal_points = {{side == "左" ? "first" : "second", static_cast<int>(box.x), cy},
                                {side == "左" ? "second" : "first", right, cy},
                                {"middle", middle_x, middle_y}};
    // These nets hold in every turn. The check would also flag the drop wire if it joined N1's
    // right-hand wire, since that adds a terminal to one of these nets.
    expected.nets = {{"first", op1, other_end(op2)},
                     {"second", other_end(op1), "拟组件3◎"},
                     {"middle", "拟组件2◎", op2}};
    const test::ConnectionResult result = test::check_connections(canvas.recording(), expected);
    EXPECT_TRUE(result.ok()) << result.summary();
  }
}

}  // namespace
}  // namespace brelvane::diagram::patterns
