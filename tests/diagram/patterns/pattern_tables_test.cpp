// The tables load, and every row is sound: formulas parse and name only what
// their rows bind, operands exist, renames are complete, both variants of a
// letter draw the same operands.
#include <gtest/gtest.h>

#include <algorithm>

#include "diagram/patterns/pattern_data.h"
#include "table_problems.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::joined;

// Loading must report no errors, and the one-element table must hold 7 phases with 57 cases in
// all. The letters are joined in the order the table holds them, so a lost, added or reordered
// letter makes the string comparison fail.
TEST(PatternTables, LoadWithoutErrorsAndHoldEveryCaseAndLetter) {
  const PatternTables& tables = pattern_tables();
  EXPECT_TRUE(tables.errors.empty()) << joined(tables.errors);
  int cases = 0;
  const CaseTable& one = tables.cases("one_element_cases");
  // Cases are counted across every phase, so moving a case between phases keeps the total.
  for (const Phase& phase : one.phases) cases += static_cast<int>(phase.cases.size());
  EXPECT_EQ(one.phases.size(), 7u);
  EXPECT_EQ(cases, 57);
  std::string letters;
  for (const Letter& l : tables.letters.letters) letters += l.letter;
  EXPECT_EQ(letters,
            "αεγζβ☆△◇★▲◆≮∪∝≌≯∩∞∽"
            "θμνσιξτηλρκπουабвгдеёжзийклмнопрстуфхцчшщъыьэюяㄅㄉˇˋㄓˊ˙ㄚㄞㄢㄦㄆㄊㄍㄐㄔㄗㄧㄛㄣㄇㄋㄑㄕㄘㄨㄜㄠㄤㄈㄌㄏㄒㄖㄙㄩㄝㄡㄥφψω"
            "└┌┕┍┖┎┗┏┘┐┙┑┛┓┤├┥┝┦┞┧┟┨┠┩┡┪┢┫┣┴┬┵┭┶┮┷┯┸┰┹┱┺┲┻┳╄┼╅┽〓");
}

TEST(PatternTables, EveryRowPassesTheChecks) {
  const PatternTables& tables = pattern_tables();
  ASSERT_FALSE(tables.case_tables.empty());
  // Joining an empty problem list gives "", so a failure prints every problem, one per line.
  EXPECT_EQ(joined(check_pattern_tables(tables)), "");
}

TEST(PatternTables, ChecksCatchBrokenRows) {
  std::vector<std::string> errors;
  // This letter declares 2 operands but its width names W3, its step 2 draws op3, and variant B
  // draws only op1 while A draws op1 and op3. Each of these faults must show up in the check's
  // report.
  const LetterTable letters = read_letter_table(
      "letter α\noperands 2\nelements 1\nwidth W1 + W3\nheight H1\nA\n1 draw op1 slider 0 side own: x, y, w1, h\n"
      "2 draw op3 slider 0 side empty: x, y, w2, h\nB\n1 draw op1 slider 0 side flip: x, y, w1, h\n",
      errors);
  // The reader accepts these rows. Only check_letter_table finds the seeded faults.
  EXPECT_TRUE(errors.empty()) << joined(errors);
  const std::string letter_problems = joined(check_letter_table(letters));
  EXPECT_NE(letter_problems.find("unknown name W3"), std::string::npos) << letter_problems;
  EXPECT_NE(letter_problems.find("no operand 3"), std::string::npos) << letter_problems;
  EXPECT_NE(letter_problems.find("variant B draws other operands"), std::string::npos) << letter_problems;

  // Only first_lone is bound by this row's test, so the structure's use of lone must be reported.
  // The rename sends both X◎ and X● to C∧ and leaves X○ out.
  const CaseTable cases = read_case_table(
      "phase 1\ncase 1 ◎α\ntest first_lone != \"\"\nstructure X + \"◎α\" + first_lone + \"α\" + lone\n"
      "width w(X)\nheight h(X)\nkind \"左\"\nrename X◎ -> C∧, X● -> C∧\n",
      errors);
  EXPECT_TRUE(errors.empty()) << joined(errors);
  const std::string case_problems = joined(check_case_table(cases, letters));
  EXPECT_NE(case_problems.find("unknown name lone"), std::string::npos) << case_problems;
  EXPECT_NE(case_problems.find("rename X○"), std::string::npos) << case_problems;
  EXPECT_NE(case_problems.find("C∧ and C∨"), std::string::npos) << case_problems;
  EXPECT_NE(case_problems.find("operands"), std::string::npos) << case_problems;

  // A size that leaves out an operand no longer fits the letter's drawing.
  const CaseTable narrow = read_case_table(
      "phase 1\ncase 1 ◎α\ntest first_lone != \"\"\nstructure X + \"◎α\" + first_lone\n"
      "width w(X) + 0.75\nheight max(h(comp(first_lone)), h(X)) + 0.25\nkind \"右\"\n"
      "rename X◎ -> C∧, X● -> C∨, X○ -> \"\"\nrename first_lone -> \"\", far(first_lone) -> \"\"\n",
      errors);
  EXPECT_TRUE(errors.empty()) << joined(errors);
  EXPECT_EQ(joined(check_case_table(narrow, pattern_tables().letters)),
            "line 2: case 1: its sizes are not those its letter fills\n");
}

TEST(PatternTables, ReaderReportsTheLineOfABadRow) {
  std::vector<std::string> errors;
  read_case_table("phase 1\ncase 1 ◎α\n# a comment\nwidth w(X) +\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("line 4:")) << errors[0];
  errors.clear();
  // A segment with three coordinates and an unknown step word each give one error. Only the first
  // error's line is checked.
  read_letter_table("letter α\nA\n1 segment x, y, x\n2 twirl x\n", errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(errors[0].starts_with("line 3:")) << errors[0];
}

// Formulas, rename lines and coordinate lists written again are read once and
// shared: a bad one is still reported at every line that writes it, and each
// row still holds what its own line says.
TEST(PatternTables, RepeatedTextsReadAsOftenAsTheyAreWritten) {
  // Cases 1 and 2 repeat the same bad width and rename, and cases 3 and 4 repeat the same good
  // ones. Each bad line must be reported on its own.
  std::vector<std::string> errors;
  const CaseTable cases = read_case_table(
      "phase 1\ncase 1 ◎α\nwidth w(X) +\nrename a -> b, c\ncase 2 ◎α\nwidth w(X) +\nrename a -> b, c\n"
      "case 3 ◎α\nwidth 2 · (1 + 2)\nrename x -> \"\"\ncase 4 ◎α\nwidth 2 · (1 + 2)\nrename x -> \"\"\n",
      errors);
  EXPECT_EQ(joined(errors),
            "line 3: expression ends early in 'w(X) +'\nline 4: expected 'old -> new' in a rename\n"
            "line 6: expression ends early in 'w(X) +'\nline 7: expected 'old -> new' in a rename\n");
  ASSERT_EQ(cases.phases.at(0).cases.size(), 4u);
  // x is bound as text for the rename's source. The width evaluates as 2 · (1 + 2) = 6.
  BoundScope scope;
  scope.set_text("x", "零件1∧");
  for (const CaseRow& row : {cases.phases[0].cases[2], cases.phases[0].cases[3]}) {
    std::string error;
    EXPECT_EQ(evaluate_number(row.width, scope, error), 6.0);
    ASSERT_EQ(row.passes.size(), 1u);
    ASSERT_EQ(row.passes[0].size(), 1u);
    EXPECT_EQ(evaluate_text(row.passes[0][0].from, scope, error), "零件1∧");
    EXPECT_EQ(error, "");
  }

  errors.clear();
  const LetterTable letters = read_letter_table(
      "letter α\nA\n1 segment x, y, q(1)\n2 segment x, y, q(1)\n3 dot x, 1 + 2\n4 dot x, 1 + 2\n", errors);
  EXPECT_EQ(joined(errors),
            "line 3: unknown function q\nline 3: expected 4 coordinates\n"
            "line 4: unknown function q\nline 4: expected 4 coordinates\n");
  ASSERT_EQ(letters.letters.at(0).variant_a.size(), 4u);
  // With x = 7, the dot's coordinates x and 1 + 2 sum to 7 + 3 = 10 for both shared rows.
  scope.set("x", 7.0);
  for (const Step& dot : {letters.letters[0].variant_a[2], letters.letters[0].variant_a[3]}) {
    std::string error;
    ASSERT_EQ(dot.coords.size(), 2u);
    EXPECT_EQ(evaluate_number(dot.coords[0], scope, error) + evaluate_number(dot.coords[1], scope, error), 10.0);
    EXPECT_EQ(error, "");
  }
}

// The scope gives 拟组件3 a layout width of 2.5 and every other name 1.0.
class Fixed : public BoundScope {
 public:
  double layout_width(std::string_view name) const override { return name == "拟组件3" ? 2.5 : 1.0; }
};

// Parses and evaluates source, recording failures as non-fatal expectations, and returns the
// number the value holds.
double eval(std::string_view source, const Scope& scope) {
  std::string error;
  const std::optional<Expr> e = parse_expression(source, error);
  EXPECT_TRUE(e.has_value()) << error;
  const Value v = evaluate(*e, scope, error);
  EXPECT_EQ(error, "");
  return v.number;
}

TEST(PatternExpressions, EvaluateAsTheTablesMeanThem) {
  Fixed scope;
  scope.set_text("t", "拟组件3∨");
  scope.set("ux", 96.0f);
  // With t = "拟组件3∨", 3.25 − 0.75 leaves 2.5. Only 拟组件3 has that width in Fixed, so comp(t) must
  // name it.
  EXPECT_EQ(eval("w(comp(t)) + 0.75", scope), 3.25);
  // A true comparison evaluates to 1.0. far(t) must give the ∧ end of the same part.
  EXPECT_EQ(eval("far(t) = \"拟组件3∧\" and not (t ≠ \"拟组件3∨\")", scope), 1.0);
  // · binds tighter than −, so the sum is 2 − 12 = −10.
  EXPECT_EQ(eval("2 − 3·4", scope), -10.0);
  EXPECT_EQ(eval("T(-2.7) + T(2.7)", scope), 0.0);
  // max of three gives 3 and max5 of four gives 9, so the sum is 12.
  EXPECT_EQ(eval("max(1, 3, 2) + max5(1, 2, 9, 4)", scope), 12.0);
  EXPECT_EQ(eval("if(1 > 2, 5, 6)", scope), 6.0);
  EXPECT_EQ(eval("1e-7 > 0 or missing", scope), 1.0);  // stops at the first true term
  // A maximum compares 32-bit values: these two round to one float, and the
  // first wins.
  EXPECT_EQ(eval("max(0.1, 0.1 + 1e-12)", scope), static_cast<double>(0.1f));

  std::string error;
  // An unknown name still parses. It is reported only when evaluated, with the name in the
  // message.
  const std::optional<Expr> e = parse_expression("missing + 1", error);
  ASSERT_TRUE(e.has_value());
  evaluate(*e, scope, error);
  EXPECT_EQ(error, "unknown name missing");
  // A call left open fails to parse and yields no expression.
  EXPECT_FALSE(parse_expression("max(1, ", error).has_value());
  // sqrt parses as a call, but check_calls rejects it as an unknown function.
  EXPECT_EQ(check_calls(*parse_expression("sqrt(2)", error)), "unknown function sqrt");
}

}  // namespace
}  // namespace brelvane::diagram::patterns
