// The two-element table loads whole and every row keeps the table's rules.
#include <gtest/gtest.h>

#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "table_problems.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::joined;

TEST(TwoElementTable, LoadsEveryCaseInOrder) {
  EXPECT_EQ(joined(two_element_table_errors()), "");
  const CaseTable& table = two_element_cases();
  ASSERT_EQ(table.phases.size(), 1u);
  const std::vector<CaseRow>& cases = table.phases[0].cases;
  ASSERT_EQ(cases.size(), 561u);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].number, static_cast<int>(i) + 1);
  EXPECT_EQ(cases[0].code, "◎η");
  EXPECT_EQ(cases[97].code, "○а");
  EXPECT_EQ(cases[560].code, "●〓");
}

TEST(TwoElementTable, EveryRowPassesTheChecks) {
  EXPECT_EQ(joined(check_two_element_table(two_element_cases(), pattern_tables().letters)), "");
}

TEST(TwoElementTable, ChecksCatchBrokenRows) {
  std::vector<std::string> errors;
  // Unknown name, a kind against the marks, an absorbed part left half in place,
  // a pair id renamed twice, g∨ nowhere, and a test that holds for a pair
  // joined nowhere (the matcher passes such pairs by) and reads a layout size
  // (the matcher keeps the tests' outcome for equal facts).
  const CaseTable table = read_case_table(
      "phase 1\ncase 1 ○μ\ntest X◎◎ and n1● != \"\" and n1● = far(n2●) and Q1\nlet k = comp(n1●)\n"
      "structure N1 + \"○μ\" + n1● + \"μ\" + N2 + \"○\"\nwidth w(N1) + w(N2) + w(k)\nheight h(k)\nkind \"左+左\"\n"
      "rename N1○ -> g∧, N1● -> \"\", N1◎ -> \"\"\nrename N2○ -> \"\", N2● -> \"\", N2◎ -> \"\"\n"
      "rename k + \"∧\" -> \"\", N1○ -> \"\"\n"
      "case 3 ○〓\ntest not B○○ and w(N1) >= 0\nstructure N1 + \"○〓\" + N2 + \"●\"\nwidth w(N1)\nheight h(N1)\nkind \"左+左\"\n"
      "rename N1○ -> g○, N1● -> g●, N1◎ -> g∧\nrename N2○ -> \"\", N2● -> \"\", N2◎ -> \"\"\n",
      errors);
  ASSERT_EQ(joined(errors), "");
  // A drawing of μ that is wider than the row's sizes, and one of 〓 with a third operand.
  const LetterTable letters =
      read_letter_table("letter μ\noperands 3\nwidth W1 + W2 + W3 + 1\nheight H2\nletter 〓\noperands 3\nwidth W1\nheight H1\n", errors);
  ASSERT_EQ(joined(errors), "");
  const std::string problems = joined(check_two_element_table(table, letters));
  for (const char* expected :
       {"case 1 test: unknown name Q1", "case 1: kind 左+左 where the marks give 左+右", "is not renamed exactly once",
        "case 1: g∨ must take one place", "case 3: expected case 2", "case 3: g◎ must take one place",
        "case 3: g∧ must take no place", "the table ends at case 3", "case 1: its sizes are not those its letter fills",
        "case 3: structure gives 2 operands, its letter draws 3",
        "case 3: the test holds for a pair joined nowhere",
        "case 3: the test calls w, which reads more than the pair's facts"})
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
}

}  // namespace
}  // namespace brelvane::diagram::patterns
