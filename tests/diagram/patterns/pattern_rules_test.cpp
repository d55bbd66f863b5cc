// The matcher over the case tables: the worked arrangements of each phase, and
// the scan's order and bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/node_texts.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_rules.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/rules.h"
#include "diagram/terminal_resolution.h"
#include "reduction_runs.h"
#include "table_problems.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::composites_up_to;
using testing::expect_untouched;
using testing::expect_worked;
using testing::Worked;

const Worked WORKED[] = {
    {1, {"变阻器1○|电阻1∧|", "变阻器1●|电阻1∨|拟电源1∨|", "变阻器1◎|拟电源1∧|"}, 1, "变阻器1◎α电阻1∧", 2.75f, 1.25f, "右",
     {"", "拟组件2∨|拟电源1∨|", "拟组件2∧|拟电源1∧|"}},
    {1, {"变阻器1◎|电阻1∧|电灯1∧|", "变阻器1○|电阻1∨|拟电源1∧|", "变阻器1●|电灯1∨|拟电源1∨|"}, 10,
     "变阻器1○☆电阻1∨☆电灯1∧", 3.5f, 2.0f, "左", {"", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"变阻器1◎|电灯1∧|电阻1∧|", "变阻器1○|电阻1∨|拟电源1∧|", "变阻器1●|电灯1∨|拟电源1∨|"}, 11,
     "变阻器1○☆电阻1∨☆电灯1∧", 3.5f, 2.0f, "左", {"", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"变阻器1◎|电阻1∧|电灯1∧|", "变阻器1○|电阻2∧|", "电阻2∨|电阻1∨|拟电源1∧|", "变阻器1●|电灯1∨|拟电源1∨|"}, 12,
     "变阻器1○△电阻2∨△电阻1∨△电灯1∧", 3.5f, 2.0f, "左", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"电灯1∨|电阻1∧|电阻2∧|", "变阻器1◎|电灯1∧|", "变阻器1○|电阻1∨|拟电源1∧|", "变阻器1●|电阻2∨|拟电源1∨|"}, 18,
     "变阻器1○★电灯1∨★电阻1∨★电阻2∧", 4.5f, 3.0f, "左", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"电灯1∨|电阻2∧|电阻1∧|", "变阻器1◎|电灯1∧|", "变阻器1○|电阻1∨|拟电源1∧|", "变阻器1●|电阻2∨|拟电源1∨|"}, 19,
     "变阻器1○★电灯1∨★电阻1∨★电阻2∧", 4.5f, 3.0f, "左", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1,
     {"电灯1∨|电阻1∧|电阻2∧|", "变阻器1◎|电灯1∧|", "变阻器1○|电阻3∧|", "变阻器1●|电阻4∧|", "电阻3∨|电阻1∨|拟电源1∧|",
      "电阻4∨|电阻2∨|拟电源1∨|"},
     24, "变阻器1○◆电灯1∨◆电阻3∨◆电阻4∧◆电阻1∨◆电阻2∧", 4.5f, 3.0f, "左",
     {"", "", "", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"电灯1∨|电阻1∧|电阻2∧|", "变阻器1◎|电灯1∧|", "变阻器1●|电阻4∧|", "电阻4∨|电阻1∨|拟电源1∨|", "变阻器1○|电阻2∨|拟电源1∧|"},
     22, "变阻器1●▲电灯1∨▲电阻4∨▲电阻1∨▲电阻2∧", 4.5f, 3.0f, "右",
     {"", "", "", "拟组件2∧|拟电源1∨|", "拟组件2∨|拟电源1∧|"}},
    {1, {"变阻器1○|电阻1∧|电灯1∧|", "变阻器1◎|电阻1∨|拟电源1∧|", "变阻器1●|电灯1∨|拟电源1∨|"}, 26, "变阻器1●≮电灯1∨≮电阻1∧",
     2.5f, 2.125f, "右", {"", "拟组件2∨|拟电源1∧|", "拟组件2∧|拟电源1∨|"}},
    {1, {"变阻器1○|电灯1∧|电阻1∧|", "变阻器1◎|电阻1∨|拟电源1∧|", "变阻器1●|电灯1∨|拟电源1∨|"}, 27, "变阻器1●≮电灯1∨≮电阻1∧",
     2.5f, 2.125f, "右", {"", "拟组件2∨|拟电源1∧|", "拟组件2∧|拟电源1∨|"}},
    {4, {"变阻器1○|电阻1∧|", "电阻1∨|电阻2∧|电阻3∧|", "变阻器1◎|电阻2∨|拟电源1∧|", "变阻器1●|电阻3∨|拟电源1∨|"}, 34,
     "变阻器1●≯电阻1∨≯电阻3∨≯电阻2∧", 3.5f, 3.125f, "右", {"", "", "拟组件5∨|拟电源1∧|", "拟组件5∧|拟电源1∨|"}},
    {2, {"变阻器1●|电阻1∧|电灯1∧|", "变阻器1◎|电阻1∨|拟电源1∨|", "变阻器1○|电灯1∨|拟电源1∧|"}, 42, "变阻器1○≮电灯1∨≮电阻1∧",
     2.5f, 2.125f, "左", {"", "拟组件3∨|拟电源1∨|", "拟组件3∧|拟电源1∧|"}},
    {2, {"变阻器1●|电灯1∧|电阻1∧|", "变阻器1◎|电阻1∨|拟电源1∨|", "变阻器1○|电灯1∨|拟电源1∧|"}, 43, "变阻器1○≮电灯1∨≮电阻1∧",
     2.5f, 2.125f, "左", {"", "拟组件3∨|拟电源1∨|", "拟组件3∧|拟电源1∧|"}},
    {2, {"变阻器1●|电阻1∧|电灯1∧|", "变阻器1◎|电阻2∧|", "电阻2∨|电阻1∨|拟电源1∨|", "变阻器1○|电灯1∨|拟电源1∧|"}, 44,
     "变阻器1○∝电阻2∧∝电灯1∨∝电阻1∧", 2.5f, 3.0f, "左", {"", "", "拟组件3∨|拟电源1∨|", "拟组件3∧|拟电源1∧|"}},
    {4, {"变阻器1●|电阻1∧|", "电阻1∨|电阻2∧|电阻3∧|", "变阻器1◎|电阻2∨|拟电源1∧|", "变阻器1○|电阻3∨|拟电源1∨|"}, 50,
     "变阻器1○≯电阻1∨≯电阻3∨≯电阻2∧", 3.5f, 3.125f, "左", {"", "", "拟组件5∨|拟电源1∧|", "拟组件5∧|拟电源1∨|"}},
};

TEST(PatternRules, WorkedArrangementsOfEveryPhase) {
  for (const Worked& example : WORKED)
    expect_worked(example, [](NodeList& nodes, CompositeList& composites, int& counter, std::vector<int>* fired) {
      return reduce_one_element_patterns(nodes, composites, counter, fired);
    });
}

TEST(PatternRules, NothingToDoLeavesEverythingAsItWas) {
  const std::vector<std::vector<std::string>> untouched = {
      {"电阻1∧|拟电源1∧|", "电阻1∨|拟电源1∨|"},  // no marked element
      // two branches both back at X○: no case
      {"变阻器1◎|电阻1∧|电灯1∧|", "变阻器1○|电阻1∨|电灯1∨|拟电源1∧|", "变阻器1●|拟电源1∨|"},
      // the source's terminal beside the key is no branch
      {"变阻器1◎|拟电源1∧|电灯1∧|", "变阻器1○|电灯1∨|拟电源1∨|", "变阻器1●|电阻1∨|"},
      // 开关1's far end is open: the node of 双掷开关1∨ does not hold it (case 8
      // and, through a flag, case 10 would otherwise join it there)
      {"拟电源1∧|双掷开关1∨|", "双掷开关1∧|变阻器1◎|", "变阻器1●|拟电源1∨|", "变阻器1○|开关1∧|"},
      {"变阻器1◎|开关1∧|电灯1∧|", "变阻器1○|双掷开关1∨|拟电源1∧|", "变阻器1●|电灯1∨|双掷开关1∧|拟电源1∨|"},
  };
  for (const auto& texts : untouched)
    expect_untouched(texts, [](NodeList& nodes, CompositeList& composites, int& counter) {
      return reduce_one_three_terminal_patterns(nodes, composites, counter);
    });
}

TEST(PatternRules, ComposedSizesAndBothElementsInOneCall) {
  // Two rheostats, each with a resistor across its ends; the second's resistor is
  // itself a composite, whose size grows its parent. One call reduces both, in
  // the order of the elements' first appearance, and numbers them in turn.
  NodeList nodes = analysis::parse_node_texts({"变阻器1○|电阻1∧|", "变阻器1●|电阻1∨|拟电源1∨|", "变阻器1◎|变阻器2◎|",
                                               "变阻器2○|拟组件2∧|", "变阻器2●|拟组件2∨|拟电源1∧|"});
  CompositeList composites = composites_up_to(2);
  composites[1].layout_width = 2.0f;
  composites[1].layout_height = 1.5f;
  int counter = 2;
  std::vector<int> fired;
  EXPECT_EQ(reduce_one_element_patterns(nodes, composites, counter, &fired), 1);
  EXPECT_EQ(fired, (std::vector<int>{1, 1}));
  ASSERT_EQ(composites.size(), 4u);
  EXPECT_EQ(composites[2].structure, "变阻器1◎α电阻1∧");
  EXPECT_EQ(composites[3].structure, "变阻器2◎α拟组件2∧");
  EXPECT_EQ(composites[3].layout_width, 3.75f);
  EXPECT_EQ(composites[3].layout_height, 1.75f);
  EXPECT_EQ(analysis::node_texts(nodes),
            (std::vector<std::string>{"", "拟组件3∨|拟电源1∨|", "拟组件3∧|拟组件4∧|", "", "拟组件4∨|拟电源1∧|"}));
}

TEST(PatternRules, AThreeEndedCompositeIsAnElementWithItsOwnSize) {
  // X is a composite that kept its end marks; its record gives w(X) and h(X).
  // With the counter at 9 the new composite is the tenth record.
  NodeList nodes = analysis::parse_node_texts({"拟组件2○|电阻1∧|", "拟组件2●|电阻1∨|拟电源1∨|", "拟组件2◎|拟电源1∧|"});
  CompositeList composites = composites_up_to(9);
  composites[1].layout_width = 2.0f;
  composites[1].layout_height = 1.5f;
  int counter = 9;
  EXPECT_EQ(reduce_one_three_terminal_patterns(nodes, composites, counter), 1);
  ASSERT_EQ(composites.size(), 10u);
  EXPECT_EQ(composites[9].name, "拟组件10");
  EXPECT_EQ(composites[9].structure, "拟组件2◎α电阻1∧");
  EXPECT_EQ(composites[9].layout_width, 3.75f);
  EXPECT_EQ(composites[9].layout_height, 1.75f);
  EXPECT_EQ(analysis::node_texts(nodes), (std::vector<std::string>{"", "拟组件10∨|拟电源1∨|", "拟组件10∧|拟电源1∧|"}));
}

TEST(PatternRules, EarlierNodeWinsOverLowerCase) {
  // D across both ends: case 2 holds at X○'s node, which comes first, though
  // case 1 (at X●'s node) has the lower number.
  NodeList nodes = analysis::parse_node_texts({"变阻器1◎|拟电源1∧|", "变阻器1○|电阻1∨|", "变阻器1●|电阻1∧|"});
  CompositeList composites = composites_up_to(1);
  int counter = 1;
  std::vector<int> fired;
  reduce_one_element_patterns(nodes, composites, counter, &fired);
  EXPECT_EQ(fired, std::vector<int>{2});
  EXPECT_EQ(composites.back().kind, "左");
  EXPECT_EQ(analysis::node_texts(nodes), (std::vector<std::string>{"拟组件2∧|拟电源1∧|", "拟组件2∨|", ""}));
}

TEST(PatternRules, RowsMayNameTextsAndChooseTheirKind) {
  // A row's own texts (let) and a kind chosen by a test, as wider tables need.
  std::vector<std::string> errors;
  const CaseTable table = read_case_table(
      "phase 1\ncase 1 ◎α\ntest first_lone != \"\" and holds(far(first_lone)) and holds(X●)\n"
      "let k = comp(first_lone)\nstructure X + \"◎α\" + k + \"∧\"\nwidth w(k) + w(X) + 0.75\n"
      "height max(h(k), h(X)) + 0.25\nkind if(k = \"电阻1\", \"右\", \"左\")\n"
      "rename X◎ -> C∧, X● -> C∨, X○ -> \"\"\nrename k + \"∧\" -> \"\", k + \"∨\" -> \"\"\n",
      errors);
  ASSERT_TRUE(errors.empty());
  EXPECT_TRUE(check_case_table(table, pattern_tables().letters).empty());
  NodeList nodes = analysis::parse_node_texts(WORKED[0].nodes);
  CompositeList composites = composites_up_to(1);
  int counter = 1;
  EXPECT_EQ(run_one_element_table(table, nodes, composites, counter, nullptr), 1);
  EXPECT_EQ(composites.back().structure, WORKED[0].structure);
  EXPECT_EQ(composites.back().kind, "右");
  EXPECT_EQ(analysis::node_texts(nodes), WORKED[0].after);
}

// Case 7 puts the composite's ∨ end where far(first_lone), its second operand,
// stood; first_lone itself is deleted with X○'s node. So the ∨ end must resolve
// to operand 2 as it stands, not to its partner (as ζ's ∨ end does).
TEST(PatternRules, BetaEndsResolveToTheNodesTheyReplaced) {
  NodeList nodes = analysis::parse_node_texts({"变阻器1○|电阻1∧|", "变阻器1●|电阻2∧|", "电阻1∨|电阻2∨|电灯1∧|",
                                               "变阻器1◎|拟电源1∧|", "电灯1∨|拟电源1∨|"});
  CompositeList composites = composites_up_to(1);
  int counter = 1;
  std::vector<int> fired;
  reduce_one_element_patterns(nodes, composites, counter, &fired);
  ASSERT_EQ(fired, std::vector<int>{7});
  EXPECT_EQ(composites.back().structure, "变阻器1◎β电阻1∨β电阻2∧");
  EXPECT_EQ(analysis::node_texts(nodes)[2], "拟组件2∨|电灯1∧|");
  EXPECT_EQ(resolve_real_terminal("拟组件2∧", composites), "变阻器1◎");
  EXPECT_EQ(resolve_real_terminal("拟组件2∨", composites), "电阻1∨");
}

// A formula that fails when a matcher runs it (its table unchecked) is a fault:
// a debug build stops there, naming the row; any other build lets the row not
// match, changes nothing and says so once however often the row is tried.
TEST(PatternRulesDeathTest, ARowThatFailsToEvaluateIsAFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using Run = int (*)(const CaseTable&, NodeList&, CompositeList&, int&);
  const Run one = [](const CaseTable& t, NodeList& n, CompositeList& c, int& counter) {
    return run_one_element_table(t, n, c, counter, nullptr);
  };
  const Run pair = [](const CaseTable& t, NodeList& n, CompositeList& c, int& counter) {
    return reduce_two_element_patterns(t, n, c, counter, nullptr);
  };
  const std::vector<std::string> two_rheostats = {"变阻器1○|变阻器2○|", "变阻器1●|变阻器2●|", "变阻器1◎|拟电源1∧|",
                                                  "变阻器2◎|拟电源1∨|"};
  struct Broken {
    const char* table;
    Run run;
    std::vector<std::string> nodes;
    const char* message;
  };
  const Broken broken[] = {
      // the test reads a name that nothing binds
      {"phase 1\ncase 1 ◎α\ntest first_lone != \"\" and lone_end\n", one, WORKED[0].nodes,
       "one-element case 1 \\(line 2\\): unknown name lone_end"},
      // the test holds, the rewrite fails
      {"phase 1\ncase 1 ◎α\ntest first_lone != \"\"\nstructure X + \"◎α\" + first_lone\nwidth w(X)\nheight h(X)\n"
       "kind \"右\"\nrename X◎ -> C∧, X● -> nowhere\n",
       one, WORKED[0].nodes, "one-element case 1 \\(line 2\\): unknown name nowhere"},
      {"phase 1\n\ncase 1 ◎η\ntest X○○ and Q7\n", pair, two_rheostats,
       "two-element case 1 \\(line 3\\): unknown name Q7"},
  };
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.table);
    std::vector<std::string> errors;
    const CaseTable table = read_case_table(b.table, errors);
    ASSERT_EQ(testing::joined(errors), "");
    NodeList nodes = analysis::parse_node_texts(b.nodes);
    CompositeList composites = composites_up_to(1);
    int counter = 1;
#ifndef NDEBUG
    EXPECT_DEATH(b.run(table, nodes, composites, counter), std::string("diagram table fault: ") + b.message);
#else
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(b.run(table, nodes, composites, counter), 0);
    EXPECT_EQ(b.run(table, nodes, composites, counter), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(analysis::node_texts(nodes), b.nodes);
    EXPECT_EQ(composites.size(), 1u);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("diagram table fault: "), std::string::npos) << said;
#endif
  }
}

}  // namespace
}  // namespace brelvane::diagram::patterns
