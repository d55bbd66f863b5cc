// The netlist of the powered circuit, the virtual source, the shorted-element
// and bundle rules and the shared utilities, on the worked node texts.
#include <gtest/gtest.h>

#include "analysis/circuit_builder.h"
#include "diagram/netlist.h"
#include "diagram/node_utilities.h"
#include "diagram/shorted_and_bundles.h"
#include "diagram/virtual_source.h"

namespace brelvane::diagram {
namespace {

using analysis::node_texts;
using analysis::parse_node_texts;
using Texts = std::vector<std::string>;

// Each call below is one worked case. other_of_pair falls back to the pair's first entry when the
// id is not in the pair. It gives an empty string when the pair has only one entry.
TEST(DiagramUtilities, WorkedExamples) {
  EXPECT_EQ(other_of_pair("t", {"t", "u"}), "u");
  EXPECT_EQ(other_of_pair("t", {"u", "t"}), "u");
  EXPECT_EQ(other_of_pair("t", {"u", "w"}), "u");
  EXPECT_EQ(other_of_pair("t", {"t"}), "");  // no second entry: nothing, not a read past the end
  EXPECT_EQ(third_of_list("a", "b", {"a", "c", "b", "d"}), "d");
  EXPECT_EQ(third_of_list("a", "b", {"a", "c"}), "");
  EXPECT_EQ(third_of_list("a", "b", {"a", "b", "", "b"}), "");
  // With every given value negative the result is 0.0, so these calls never give a value below
  // zero.
  EXPECT_EQ(max_of_five(2.0f, 3.5f, 3.5f), 3.5f);
  EXPECT_EQ(max_of_five(-1.0f, -2.0f), 0.0f);
  // Mirroring swaps each ○ with ● and back, and leaves ∧, ∨ and ◎ as they stand.
  EXPECT_EQ(mirror_three_terminal_text("X○≡Y●"), "X●≡Y○");
  EXPECT_EQ(mirror_three_terminal_text("A∧-B∨"), "A∧-B∨");
  EXPECT_EQ(mirror_three_terminal_text("变阻器1◎"), "变阻器1◎");

  std::vector<std::string> names;
  // Only parts with a ○, ◎ or ● item are listed, each once, in the order first met. 变阻器1 appears
  // twice but is named once, and the lamp and resistor with ∧ marks are skipped.
  list_three_terminal_elements(parse_node_texts({"变阻器1○|电灯1∧|", "双掷开关1◎|变阻器1●|", "电阻1∧|"}), names);
  EXPECT_EQ(names, (Texts{"变阻器1", "双掷开关1"}));
}

// node_holds_id compares whole items, so 开关1∧ is not found in the item 双掷开关1∧. text_holds accepts
// any run of characters inside the text.
TEST(DiagramUtilities, HoldsAWholeItemOrACharacterRun) {
  const Node node = analysis::parse_node_text("双掷开关1∧|电灯1∨|");
  EXPECT_FALSE(node_holds_id(node, "开关1∧"));
  EXPECT_TRUE(node_holds_id(node, "电灯1∨"));
  EXPECT_TRUE(text_holds("双掷开关1∧", "开关1∧"));
  EXPECT_FALSE(text_holds("电灯1∧", "∨"));
}

// The results are 1 when the partner terminal is alone in its node or in no node, and 2 when the
// partner shares its node, as P∨ does with Q∧. A terminal with a three-terminal mark gives 3,
// whether or not it stands in any node.
TEST(DiagramUtilities, FarEndOfATerminal) {
  const NodeList nodes = parse_node_texts({"P∧|L1∧|L2∨|", "L1∨|", "P∨|Q∧|", "Q∨|R∨|"});
  EXPECT_EQ(classify_terminal_far_end(nodes, "L1∧"), 1);  // partner alone in its node
  EXPECT_EQ(classify_terminal_far_end(nodes, "L2∨"), 1);  // partner in no node
  EXPECT_EQ(classify_terminal_far_end(nodes, "P∧"), 2);
  EXPECT_EQ(classify_terminal_far_end(nodes, "变阻器1○"), 3);
  EXPECT_EQ(classify_terminal_far_end(nodes, "X◎"), 3);
}

// The first wire joins two terminals of one rheostat and is dropped. The second is kept, and its
// rheostat end comes back as 变阻器1左∨ rather than the recorded 变阻器1右∧.
TEST(DiagramNetlist, WiresBetweenTheTwoSliderTerminalsAreLeftOut) {
  const std::vector<model::WireRecord> wires = {
      {"变阻器1右∧", "变阻器1左∨", {{0, 0}}, 0}, {"变阻器1右∧", "电灯1∧", {{0, 0}}, 0}};
  const auto mapped = wires_for_diagram_nodes(wires);
  ASSERT_EQ(mapped.size(), 1u);
  EXPECT_EQ(mapped[0].start_terminal, "变阻器1左∨");
  EXPECT_EQ(mapped[0].end_terminal, "电灯1∧");
}

// The first pass takes the two nodes holding 电源1 terminals, in list order (the third and the
// seventh). The second pass takes the nodes reached through A and E, then B∨|C∧, then C∨|D∧.
// Nothing reaches X∧|Y∧, so it is dropped.
TEST(DiagramNetlist, KeepsWhatTheSourceReachesInTheOrderReached) {
  NodeList nodes = parse_node_texts({"C∨|D∧|", "A∨|B∧|", "电源1∧|A∧|", "D∨|E∧|", "X∧|Y∧|", "B∨|C∧|", "E∨|电源1∨|"});
  extract_source_connected_nodes(nodes);
  // A pass takes every node that what was reached so far reaches, in list order.
  EXPECT_EQ(node_texts(nodes),
            (Texts{"电源1∧|A∧|", "E∨|电源1∨|", "A∨|B∧|", "D∨|E∧|", "B∨|C∧|", "C∨|D∧|"}));
}

// One classification case: the part's type, the node texts before the call, the expected mode and
// flags, and the node texts after it.
struct ClassifyCase {
  const char* what;
  std::string_view type;
  Texts nodes;
  int mode, flag_a, flag_b;
  Texts after;
};

TEST(DiagramNetlist, ClassifiesThreeTerminalUse) {
  // Outside mode 0 the marks become ∧ and ∨. With all three ends in one node, that node keeps a
  // single R∧. In modes 2, 5 and 6 the node holding the slider ◎ gets R∧. With the slider unused,
  // ○ becomes R∧ and ● becomes R∨.
  const ClassifyCase cases[] = {
      {"three ends apart", model::TYPE_RHEOSTAT, {"R○|a|", "R◎|b|", "R●|c|"}, 0, 0, 0, {"R○|a|", "R◎|b|", "R●|c|"}},
      {"all in one", model::TYPE_RHEOSTAT, {"R○|R◎|R●|a|", "b|"}, 1, 0, 0, {"R∧|a|", "b|"}},
      {"left end on slider", model::TYPE_RHEOSTAT, {"R○|R◎|a|", "R●|b|"}, 2, 1, 0, {"R∧|a|", "R∨|b|"}},
      {"right end on slider", model::TYPE_RHEOSTAT, {"a|R○|", "R◎|R●|b|"}, 2, 0, 0, {"a|R∨|", "R∧|b|"}},
      {"ends joined", model::TYPE_RHEOSTAT, {"R○|R●|a|", "R◎|b|"}, 3, 0, 0, {"R∧|a|", "R∨|b|"}},
      {"both ends, slider free", model::TYPE_RHEOSTAT, {"R○|a|", "R●|b|"}, 4, 1, 0, {"R∧|a|", "R∨|b|"}},
      {"left end and slider", model::TYPE_RHEOSTAT, {"R○|a|", "R◎|b|"}, 5, 0, 1, {"R∨|a|", "R∧|b|"}},
      {"slider and right end", model::TYPE_RHEOSTAT, {"R●|a|", "R◎|b|"}, 5, 0, 0, {"R∨|a|", "R∧|b|"}},
      {"slider only", model::TYPE_RHEOSTAT, {"R◎|a|"}, 6, 0, 0, {"R∧|a|"}},
      {"left end only", model::TYPE_DOUBLE_THROW, {"R○|a|"}, 4, 1, 0, {"R∧|a|"}},
      {"right contact only", model::TYPE_DOUBLE_THROW, {"a|R●|"}, 4, 0, 0, {"a|R∧|"}},
  };
  for (const ClassifyCase& c : cases) {
    model::Experiment e;
    testing::add_part(e, "R", c.type);
    NodeList nodes = parse_node_texts(c.nodes);
    ThreeTerminalUseList uses;
    // The call returns 1 only when all three ends stand in separate nodes (mode 0), and 0 for
    // every other use.
    EXPECT_EQ(classify_three_terminal_components(e.component_list, nodes, uses), c.mode == 0 ? 1 : 0) << c.what;
    ASSERT_EQ(uses.size(), 1u) << c.what;
    EXPECT_EQ(uses[0].component_name, "R");
    EXPECT_EQ(uses[0].mode, c.mode) << c.what;
    // The table gives flag_a only for modes 2 and 4 and flag_b only for mode 5, so only those are
    // compared. For example, flag_a is 1 when the left end shares the slider's node and 0 when the
    // right end does.
    if (c.mode == 2 || c.mode == 4) {
      EXPECT_EQ(uses[0].flag_a, c.flag_a) << c.what;
    }
    if (c.mode == 5) {
      EXPECT_EQ(uses[0].flag_b, c.flag_b) << c.what;
    }
    EXPECT_EQ(node_texts(nodes), c.after) << c.what;
  }
}

// The rheostat is in the component list but in no node, so no use record is made and the call
// returns 0.
TEST(DiagramNetlist, AnElementOutsideThePoweredCircuitGetsNoRecord) {
  model::Experiment e;
  testing::add_part(e, "变阻器1", model::TYPE_RHEOSTAT);
  testing::add_part(e, "电灯1", model::TYPE_LAMP);
  NodeList nodes = parse_node_texts({"电灯1∧|a|"});
  ThreeTerminalUseList uses;
  EXPECT_EQ(classify_three_terminal_components(e.component_list, nodes, uses), 0);
  EXPECT_TRUE(uses.empty());
}

// 左∧ becomes ○, 左∨ becomes ◎ and 右∨ becomes ●, for the rheostat and the double-throw switch alike.
// The lamp's ∧ is untouched.
TEST(DiagramNetlist, MarksTheThreeTerminals) {
  NodeList nodes = parse_node_texts({"变阻器1左∧|双掷开关1左∨|", "变阻器1右∨|电灯1∧|"});
  mark_three_terminal_ends(nodes);
  EXPECT_EQ(node_texts(nodes), (Texts{"变阻器1○|双掷开关1◎|", "变阻器1●|电灯1∧|"}));
}

struct SourceCase {
  const char* what;
  Texts nodes;
  std::string structure;
  float width;
  Texts after;
};

TEST(VirtualSource, FoldsTheSourceAndTheSwitchesNextToIt) {
  // A switch that alone shares a node with a source terminal is taken in. That node becomes an
  // empty string and the switch's other node gets the matching 拟电源1 terminal. The width counts the
  // source plus each switch taken in, giving 1, 2 or 3.
  const SourceCase cases[] = {
      {"no switch", {"电源1∧|电灯1∧|", "电灯1∨|电源1∨|"}, "*电源1∧*", 1.0f, {"拟电源1∧|电灯1∧|", "电灯1∨|拟电源1∨|"}},
      {"switch on the positive side",
       {"电源1∧|开关1∧|", "开关1∨|电灯1∧|", "电灯1∨|电源1∨|"},
       "开关1∨*电源1∧*",
       2.0f,
       {"", "拟电源1∧|电灯1∧|", "电灯1∨|拟电源1∨|"}},
      {"a switch on each side",
       {"开关1∨|电源1∧|", "开关1∧|电灯1∧|", "电灯1∨|开关2∨|", "开关2∧|电源1∨|"},
       "开关1∧*电源1∧*开关2∧",
       3.0f,
       {"", "拟电源1∧|电灯1∧|", "电灯1∨|拟电源1∨|", ""}},
      {"one switch across the source is taken in once",
       {"电源1∧|开关1∧|", "开关1∨|电源1∨|"},
       "开关1∨*电源1∧*",
       2.0f,
       {"", "拟电源1∧|拟电源1∨|"}},
      {"a switch sharing the source's node stays",
       {"电源1∧|开关1∧|电灯1∧|", "开关1∨|电灯1∨|电源1∨|"},
       "*电源1∧*",
       1.0f,
       {"拟电源1∧|开关1∧|电灯1∧|", "开关1∨|电灯1∨|拟电源1∨|"}},
      {"a double-throw switch is never taken in",
       {"电源1∧|双掷开关1○|", "双掷开关1●|电源1∨|"},
       "*电源1∧*",
       1.0f,
       {"拟电源1∧|双掷开关1○|", "双掷开关1●|拟电源1∨|"}},
      {"no wire", {}, "*电源1∧*", 1.0f, {}},
  };
  // Every case, even one with no nodes, ends with one composite named 拟电源1, the counter at 1, a
  // height of 1 and kind *.
  for (const SourceCase& c : cases) {
    NodeList nodes = parse_node_texts(c.nodes);
    CompositeList composites;
    int counter = 0;
    fold_source_and_series_switches(nodes, composites, counter);
    ASSERT_EQ(counter, 1) << c.what;
    ASSERT_EQ(composites.size(), 1u);
    EXPECT_EQ(composites[0].name, "拟电源1");
    EXPECT_EQ(composites[0].structure, c.structure) << c.what;
    EXPECT_EQ(composites[0].layout_width, c.width) << c.what;
    EXPECT_EQ(composites[0].layout_height, 1.0f);
    EXPECT_EQ(composites[0].kind, "*");
    EXPECT_EQ(node_texts(nodes), c.after) << c.what;
  }
}

// A run that already holds the virtual source, as the loop sees it.
CompositeList with_source() { return {analysis::VirtualComponent{"拟电源1", "*电源1∧*", 0.0, 1.0f, 1.0f, "*"}}; }

// Each node holding both ends of one element becomes a new composite. It is named from the counter
// after the counter is raised (拟组件2, then 拟组件3). It is written as the element's ∧ id followed by
// @, whatever order the ends stand in. A 1 by 1 element grows to 1.25 by 1.125.
TEST(ShortedElement, FoldsEveryShortedElementOnce) {
  NodeList nodes = parse_node_texts({"A|R1∧|R1∨|", "拟电源1∧|拟电源1∨|", "B|R2∨|R2∧|"});
  CompositeList composites = with_source();
  int counter = 1;
  EXPECT_EQ(reduce_shorted_element(nodes, composites, counter), 1);
  EXPECT_EQ(counter, 3);
  ASSERT_EQ(composites.size(), 3u);
  EXPECT_EQ(composites[1].name, "拟组件2");
  EXPECT_EQ(composites[1].structure, "R1∧@");
  EXPECT_EQ(composites[1].layout_width, 1.25f);
  EXPECT_EQ(composites[1].layout_height, 1.125f);
  EXPECT_EQ(composites[1].kind, "@");
  EXPECT_EQ(composites[2].structure, "R2∧@");
  // The shorted source stays as it is.
  EXPECT_EQ(node_texts(nodes), (Texts{"A|拟组件2∧|", "拟电源1∧|拟电源1∨|", "B|拟组件3∧|"}));
  // Nothing is left to fold, so a second pass returns 0.
  EXPECT_EQ(reduce_shorted_element(nodes, composites, counter), 0);
}

// A composite's own size grows by the same amounts: 2.0 + 0.25 = 2.25 across and 1.5 + 0.125 =
// 1.625 down.
TEST(ShortedElement, ACompositeTakesItsOwnSize) {
  NodeList nodes = parse_node_texts({"A|拟组件2∧|拟组件2∨|"});
  CompositeList composites = with_source();
  composites.push_back({"拟组件2", "X∧-Y∧", 0.0, 2.0f, 1.5f, "-"});
  int counter = 2;
  EXPECT_EQ(reduce_shorted_element(nodes, composites, counter), 1);
  EXPECT_EQ(composites[2].structure, "拟组件2∧@");
  EXPECT_EQ(composites[2].layout_width, 2.25f);
  EXPECT_EQ(composites[2].layout_height, 1.625f);
}

// In P∧|L1∧|L2∨, both L1 and L2 have their other end alone in a node, so both fold into one
// bundle, each member followed by &. The width is 1 + 0.25, the height is the sum 1 + 1, and the
// members' lone nodes become empty.
TEST(DanglingBundle, FoldsElementsThatLeadNowhere) {
  NodeList nodes = parse_node_texts({"P∧|L1∧|L2∨|", "L1∨|", "P∨|Q∧|", "L2∧|", "Q∨|x|"});
  CompositeList composites = with_source();
  int counter = 1;
  EXPECT_EQ(reduce_dangling_bundle(nodes, composites, counter), 1);
  ASSERT_EQ(composites.size(), 2u);
  EXPECT_EQ(composites[1].structure, "L1∧&L2∨&");
  EXPECT_EQ(composites[1].layout_width, 1.25f);
  EXPECT_EQ(composites[1].layout_height, 2.0f);
  EXPECT_EQ(composites[1].kind, "&");
  EXPECT_EQ(node_texts(nodes), (Texts{"P∧|拟组件2∧|", "", "P∨|Q∧|", "", "Q∨|x|"}));
}

TEST(DanglingBundle, NeedsTwoPlainMembersInANodeOfMoreThanTwo) {
  const Texts cases[] = {
      {"P∧|L1∧|", "L1∨|"},                  // two ids only
      {"P∧|L1∧|Q∨|", "L1∨|", "P∨|a|", "Q∧|b|"},  // one member
      {"P∧|R○|L1∧|", "L1∨|", "P∨|a|"},     // a three-terminal end never joins
      {"拟电源1∧|L1∧|拟电源1∨|", "L1∨|"},   // nor does the virtual source
  };
  for (const Texts& texts : cases) {
    NodeList nodes = parse_node_texts(texts);
    CompositeList composites = with_source();
    int counter = 1;
    EXPECT_EQ(reduce_dangling_bundle(nodes, composites, counter), 0) << texts[0];
    EXPECT_EQ(node_texts(nodes), texts);
  }
}

// 拟组件2 (1.25 by 1.125) and L1 (1 by 1) form the bundle: width 1.25 + 0.25 = 1.5 and height 1.125 +
// 1 = 2.125. Q∧ stays because Q∨ is not alone. The new composite takes the next counter, 拟组件3.
TEST(DanglingBundle, SizesAreTheWidestMemberAndTheSumOfHeights) {
  NodeList nodes = parse_node_texts({"P∧|拟组件2∧|L1∨|Q∧|", "L1∧|", "P∨|a|", "Q∨|b|"});
  CompositeList composites = with_source();
  composites.push_back({"拟组件2", "X∧@", 0.0, 1.25f, 1.125f, "@"});
  int counter = 2;
  EXPECT_EQ(reduce_dangling_bundle(nodes, composites, counter), 1);
  EXPECT_EQ(composites[2].structure, "拟组件2∧&L1∨&");
  EXPECT_EQ(composites[2].layout_width, 1.5f);
  EXPECT_EQ(composites[2].layout_height, 2.125f);
  EXPECT_EQ(node_texts(nodes), (Texts{"P∧|拟组件3∧|Q∧|", "", "P∨|a|", "Q∨|b|"}));
}

}  // namespace
}  // namespace brelvane::diagram
