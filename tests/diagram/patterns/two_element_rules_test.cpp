// The pair loop over the two-element table: the worked arrangements, the
// arrangements where an earlier case takes what a later one also describes,
// and the scan's order and bookkeeping.
#include <gtest/gtest.h>

#include "analysis/node_texts.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/rules.h"
#include "reduction_runs.h"

namespace brelvane::diagram::patterns {
namespace {

using testing::composites_up_to;
using testing::expect_untouched;
using testing::expect_worked;
using testing::Worked;

const Worked WORKED[] = {
    {4,
     {"变阻器1○|电阻2∧|", "变阻器1◎|电阻1∧|", "电阻1∨|变阻器2○|", "拟电源1∧|电阻2∨|变阻器2◎|", "变阻器2●|电阻3∧|",
      "电阻3∨|变阻器1●|拟电源1∨|"},
     222, "变阻器1○ˋ电阻1∧ˋ电阻2∨ˋ电阻3∧ˋ变阻器2●", 5.5f, 2.125f, "左+左",
     {"", "", "", "拟电源1∧|拟组件5∧|", "", "拟组件5∨|拟电源1∨|"}},
    {4, {"变阻器1○|电阻1∧|", "变阻器1●|变阻器2○|", "拟电源1∧|电阻1∨|变阻器2◎|", "变阻器1◎|变阻器2●|拟电源1∨|"}, 258,
     "变阻器1○ㄍ电阻1∨ㄍ变阻器2●", 3.5f, 1.25f, "左+左", {"", "", "拟电源1∧|拟组件5∧|", "拟组件5∨|拟电源1∨|"}},
    {4,
     {"变阻器1○|电阻1∧|", "变阻器1●|变阻器2○|", "拟电源1∧|电阻1∨|变阻器2◎|", "变阻器1◎|电阻2∧|",
      "电阻2∨|变阻器2●|拟电源1∨|"},
     266, "变阻器1○ㄔ电阻1∨ㄔ电阻2∧ㄔ变阻器2●", 3.5f, 2.125f, "左+左",
     {"", "", "拟电源1∧|拟组件5∧|", "", "拟组件5∨|拟电源1∨|"}},
    {6, {"拟电源1∧|变阻器1○|", "变阻器1◎|变阻器2○|电阻1∧|", "变阻器1●|变阻器2◎|电阻1∨|", "变阻器2●|拟电源1∨|"}, 518,
     "变阻器1○┹电阻1∧┹变阻器2●", 3.5f, 3.0f, "左+左", {"拟电源1∧|拟组件7∧|", "", "", "拟组件7∨|拟电源1∨|"}},
    {6, {"拟电源1∧|变阻器1○|变阻器2○|", "变阻器1●|变阻器2◎|拟电源1∨|电阻1∨|", "变阻器1◎|变阻器2●|电阻1∧|"}, 558,
     "变阻器1○〓变阻器2●", 1.75f, 2.375f, "左+左",
     {"拟电源1∧|拟组件7○|", "拟组件7●|拟电源1∨|电阻1∨|", "拟组件7◎|电阻1∧|"}},
    // Two rheostats with first ends and second ends paired, sliders out: η between
    // the sliders; crossed ends change the kind.
    {1, {"变阻器1○|变阻器2○|", "变阻器1●|变阻器2●|", "变阻器1◎|拟电源1∧|", "变阻器2◎|拟电源1∨|"}, 1, "变阻器1◎η变阻器2◎",
     3.0f, 1.25f, "左+右", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"变阻器1○|变阻器2●|", "变阻器1●|变阻器2○|", "变阻器1◎|拟电源1∧|", "变阻器2◎|拟电源1∨|"}, 1, "变阻器1◎η变阻器2◎",
     3.0f, 1.25f, "左+左", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    // κ: the first element's ends at the last one's middle and one of its ends.
    // The side words follow the wiring, as in case 12 with the roles exchanged:
    // N1's first end at N2's middle turns N1 round ("右"), its second end there
    // does not ("左"); drawn otherwise, N1's ends land on the wrong nodes.
    {1, {"变阻器1○|变阻器2◎|", "变阻器1●|变阻器2●|", "变阻器1◎|拟电源1∧|", "变阻器2○|拟电源1∨|"}, 10, "变阻器1◎κ变阻器2○",
     2.75f, 2.125f, "右+右", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    {1, {"变阻器1●|变阻器2◎|", "变阻器1○|变阻器2●|", "变阻器1◎|拟电源1∧|", "变阻器2○|拟电源1∨|"}, 10, "变阻器1◎κ变阻器2○",
     2.75f, 2.125f, "左+右", {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    // Resistors between the sliders and between the first ends: σ, the slider
    // resistor named first, all four of their terminals gone.
    {1,
     {"变阻器1◎|电阻1∧|", "电阻1∨|变阻器2◎|", "变阻器1○|电阻2∧|", "电阻2∨|变阻器2○|", "变阻器1●|拟电源1∧|",
      "变阻器2●|拟电源1∨|"},
     50, "变阻器1●σ电阻1∧σ电阻2∧σ变阻器2●", 3.5f, 2.0f, "右+左",
     {"", "", "", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}},
    // Two plain rheostats in the м wiring: 2.5 by 2.125, the node of N1◎ and N2○
    // left empty.
    {1, {"变阻器1○|变阻器2◎|拟电源1∧|", "变阻器1◎|变阻器2○|", "变阻器1●|变阻器2●|拟电源1∨|"}, 68, "变阻器1○м变阻器2●", 2.5f,
     2.125f, "左+左", {"拟组件2∧|拟电源1∧|", "", "拟组件2∨|拟电源1∨|"}},
};

TEST(TwoElementRules, WorkedArrangements) {
  for (const Worked& example : WORKED)
    expect_worked(example, [](NodeList& nodes, CompositeList& composites, int& counter, std::vector<int>* fired) {
      return reduce_two_element_patterns(two_element_cases(), nodes, composites, counter, fired);
    });
}

// Arrangements that a later case also describes, taken by an earlier one: the
// tie through a single element between two ends is itself a lone-neighbour tie.
TEST(TwoElementRules, EarlierCasesTakeWhatLaterOnesAlsoDescribe) {
  struct Shadowed {
    std::vector<std::string> nodes;
    int fired;
    std::string structure;
  };
  const Shadowed examples[] = {
      // Series element N1●–N2○, N1○'s element to N2◎, N1◎'s element alone to
      // N2●: also 302 and 310, but both ends of N2 are tied to N1 (66).
      {{"变阻器1●|电阻1∧|", "电阻1∨|变阻器2○|", "变阻器1○|电阻2∧|", "电阻2∨|变阻器2◎|拟电源1∧|", "变阻器1◎|电阻3∧|",
        "电阻3∨|变阻器2●|"},
       66, "变阻器2◎υ电阻3∨υ电阻1∨υ变阻器1○"},
      // N1○'s element alone to N2◎ with the same series element and F26: also 302
      // and 314, taken by 61.
      {{"变阻器1●|电阻1∧|", "电阻1∨|变阻器2○|", "变阻器1○|电阻2∧|", "电阻2∨|变阻器2◎|", "变阻器1◎|电阻3∧|",
        "电阻3∨|变阻器2●|拟电源1∧|"},
       61, "变阻器1◎υ电阻2∧υ电阻1∧υ变阻器2●"},
      // N1●'s element alone to N2●, X○○ and F27: also 338 and 346, taken by 20.
      {{"变阻器1○|变阻器2○|", "变阻器1●|电阻1∧|", "电阻1∨|变阻器2●|", "变阻器1◎|电阻2∧|", "电阻2∨|变阻器2◎|拟电源1∧|"}, 20,
       "变阻器1◎λ电阻1∧λ变阻器2◎"},
      // Series element N1○–N2○, N1◎'s element to N2◎, a second element alone
      // between N1● and N2●: also 374 and 382, taken by 58.
      {{"变阻器1○|电阻1∧|", "电阻1∨|变阻器2○|", "变阻器1●|电阻2∧|", "电阻2∨|变阻器2●|", "变阻器1◎|电阻3∧|",
        "电阻3∨|变阻器2◎|拟电源1∧|"},
       58, "变阻器1◎ρ电阻2∧ρ电阻1∧ρ变阻器2◎"},
  };
  for (const Shadowed& example : examples) {
    SCOPED_TRACE("case " + std::to_string(example.fired));
    NodeList nodes = analysis::parse_node_texts(example.nodes);
    CompositeList composites = composites_up_to(1);
    int counter = 1;
    std::vector<int> fired;
    reduce_two_element_patterns(two_element_cases(), nodes, composites, counter, &fired);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), example.fired);
    EXPECT_EQ(composites[1].structure, example.structure);
  }
}

TEST(TwoElementRules, NothingToDoLeavesEverythingAsItWas) {
  const std::vector<std::vector<std::string>> untouched = {
      {"电阻1∧|拟电源1∧|", "电阻1∨|拟电源1∨|"},
      {"变阻器1○|电阻1∧|", "变阻器1●|电阻1∨|拟电源1∨|", "变阻器1◎|拟电源1∧|"},
      // Two rheostats in series slider to end: no case in either order.
      {"变阻器1○|拟电源1∧|", "变阻器1◎|变阻器2○|电阻1∧|", "变阻器1●|电阻2∧|", "变阻器2◎|电阻1∨|", "变阻器2●|拟电源1∨|"},
      // The η wiring with a third id in one end node: X needs exactly two ids.
      {"变阻器1○|变阻器2○|电阻1∧|", "变阻器1●|变阻器2●|", "变阻器1◎|拟电源1∧|", "变阻器2◎|拟电源1∨|电阻1∨|"},
  };
  for (const auto& texts : untouched)
    expect_untouched(texts, [](NodeList& nodes, CompositeList& composites, int& counter) {
      return reduce_two_three_terminal_patterns(nodes, composites, counter);
    });
}

TEST(TwoElementRules, IndependentPairsInOneCallAndTheEarlierOrderFirst) {
  // Two η blocks: 变阻器1/变阻器2 and 变阻器3/变阻器4, one scan each, numbered in
  // turn; the pair (变阻器1, 变阻器2) is tried before (变阻器2, 变阻器1).
  NodeList nodes = analysis::parse_node_texts(
      {"变阻器1○|变阻器2○|", "变阻器1●|变阻器2●|", "变阻器1◎|变阻器3◎|", "变阻器3○|变阻器4○|", "变阻器3●|变阻器4●|",
       "变阻器4◎|变阻器2◎|"});
  CompositeList composites = composites_up_to(3);
  int counter = 3;
  std::vector<int> fired;
  EXPECT_EQ(reduce_two_element_patterns(two_element_cases(), nodes, composites, counter, &fired), 1);
  EXPECT_EQ(fired, (std::vector<int>{1, 1}));
  ASSERT_EQ(composites.size(), 5u);
  EXPECT_EQ(composites[3].structure, "变阻器1◎η变阻器2◎");
  EXPECT_EQ(composites[4].structure, "变阻器3◎η变阻器4◎");
  EXPECT_EQ(analysis::node_texts(nodes),
            (std::vector<std::string>{"", "", "拟组件4∧|拟组件5∧|", "", "", "拟组件5∨|拟组件4∨|"}));
}

TEST(TwoElementRules, AFoldIsPairedAgainWithItsOwnSize) {
  // 变阻器1 and 变阻器2 wired terminal by terminal fold into 拟组件3, which keeps
  // three ends; the next scan pairs it with 变阻器3 (η), using its record's size.
  NodeList nodes = analysis::parse_node_texts(
      {"变阻器1○|变阻器2○|变阻器3○|", "变阻器1●|变阻器2◎|变阻器3●|", "变阻器1◎|变阻器2●|拟电源1∧|", "变阻器3◎|拟电源1∨|"});
  CompositeList composites = composites_up_to(2);
  int counter = 2;
  std::vector<int> fired;
  EXPECT_EQ(reduce_two_element_patterns(two_element_cases(), nodes, composites, counter, &fired), 1);
  EXPECT_EQ(fired, (std::vector<int>{558, 1}));
  ASSERT_EQ(composites.size(), 4u);
  EXPECT_EQ(composites[2].structure, "变阻器1○〓变阻器2●");
  EXPECT_EQ(composites[3].structure, "拟组件3◎η变阻器3◎");
  EXPECT_EQ(composites[3].layout_width, 3.75f);
  EXPECT_EQ(composites[3].layout_height, 2.625f);
  EXPECT_EQ(composites[3].kind, "左+右");
  EXPECT_EQ(analysis::node_texts(nodes), (std::vector<std::string>{"", "", "拟组件4∧|拟电源1∧|", "拟组件4∨|拟电源1∨|"}));
}

}  // namespace
}  // namespace brelvane::diagram::patterns
