/*
 * Tests four node-list reduction rules one call at a time, each taking the node list, the
 * composite list and the composite counter, and returning 1 when it rewrites something and 0 when
 * it leaves everything untouched. Each case builds its input from node texts and a composite list
 * from records_up_to, whose size matches the counter the rule is given. Folding cases go through
 * check, which compares the last record and the node texts afterwards. Refusing cases compare the
 * nodes, and sometimes the records or the counter, with their state before the call.
 */
#include <gtest/gtest.h>

#include "diagram/rules.h"
#include "diagram/three_terminal_fixtures.h"

namespace brelvane::diagram {
namespace {

using testing::nodes_of;
using testing::records_up_to;
using testing::texts_of;
using Texts = std::vector<std::string>;

// One call of a rule on a fresh copy of its input, and the record and node texts it must leave
// behind.
struct RuleCase {
  const char* what;
  // The rule gets the nodes, the composites and the counter by reference and may change all three;
  // its return is 1 when it folds.
  int (*rule)(NodeList&, CompositeList&, int&);
  NodeList nodes;
  // Also gives the size of the starting list, since records_up_to(records_before) makes exactly
  // that many records.
  int records_before;  // the counter before the call
  // The last record afterwards (the one made, or the one extended).
  std::string structure;
  std::string kind;
  float width;
  float height;
  Texts nodes_after;
  int records_after;
};

// Works on copies so that the table row stays unchanged. It checks that the counter and the list
// size both reach records_after. The newest record must be named from the counter: with
// records_before 1 and records_after 2 it is 拟组件2.
void check(const RuleCase& c) {
  SCOPED_TRACE(c.what);
  NodeList nodes = c.nodes;
  CompositeList composites = records_up_to(c.records_before);
  int counter = c.records_before;
  EXPECT_EQ(c.rule(nodes, composites, counter), 1);
  EXPECT_EQ(counter, c.records_after);
  // ASSERT returns on a wrong size, so back() below is only reached when the list has
  // records_after entries.
  ASSERT_EQ(composites.size(), static_cast<std::size_t>(c.records_after));
  const analysis::VirtualComponent& last = composites.back();
  EXPECT_EQ(last.name, "拟组件" + std::to_string(c.records_after));
  EXPECT_EQ(last.structure, c.structure);
  EXPECT_EQ(last.kind, c.kind);
  EXPECT_FLOAT_EQ(last.layout_width, c.width);
  EXPECT_FLOAT_EQ(last.layout_height, c.height);
  // None of these rules sets a resistance, so each new or extended record keeps 0.0.
  EXPECT_EQ(last.equivalent_resistance, 0.0);
  EXPECT_EQ(texts_of(nodes), c.nodes_after);
}

// Pairs are rheostats whose matching or crossed terminals share nodes. A node that held only the
// pair's terminals becomes empty, and which nodes go empty picks the letter and the kind. When all
// three nodes carry other items, the terminals map ○◎● to ○◎●. With lone ends, the remaining nodes
// get ∧ and ∨ instead. Each rheostat past the first adds 1.0 to both sizes: two give 2.5 by 2.25,
// three give 3.5 by 3.25.
TEST(ThreeTerminalPairs, WorkedExamplesAndSimplifications) {
  const auto pairs = reduce_three_terminal_pairs;
  const RuleCase cases[] = {
      {"straight pair",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|电阻3∧|", "变阻器1◎|变阻器2◎|电阻4∧|", "变阻器1●|变阻器2●|电阻5∧|"}),
       1,
       "变阻器1○≡变阻器2○",
       "≡",
       2.5f,
       2.25f,
       {"拟组件2○|电阻3∧|", "拟组件2◎|电阻4∧|", "拟组件2●|电阻5∧|"},
       2},
      {"crossed pair",
       pairs,
       nodes_of({"变阻器1○|变阻器2●|电阻3∧|", "变阻器1◎|变阻器2◎|电阻4∧|", "变阻器1●|变阻器2○|电阻5∧|"}),
       1,
       "变阻器1○≡变阻器2●",
       "≡",
       2.5f,
       2.25f,
       {"拟组件2○|电阻3∧|", "拟组件2◎|电阻4∧|", "拟组件2●|电阻5∧|"},
       2},
      {"three rheostats in one call",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|变阻器3○|电阻3∧|", "变阻器1◎|变阻器2◎|变阻器3◎|电阻4∧|",
                 "变阻器1●|变阻器2●|变阻器3●|电阻5∧|"}),
       1,
       "变阻器1○≡变阻器2○≡变阻器3○",
       "≡",
       3.5f,
       3.25f,
       {"拟组件3○|电阻3∧|", "拟组件3◎|电阻4∧|", "拟组件3●|电阻5∧|"},
       3},
      {"lone middle gives \\",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|电阻3∧|", "变阻器1◎|变阻器2◎|", "变阻器1●|变阻器2●|电阻5∧|"}),
       1,
       "变阻器1○\\变阻器2○",
       "左",
       2.5f,
       2.25f,
       {"拟组件2∧|电阻3∧|", "", "拟组件2∨|电阻5∧|"},
       2},
      {"lone first end gives / on the left",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|", "变阻器1◎|变阻器2◎|电阻4∧|", "变阻器1●|变阻器2●|电阻5∧|"}),
       1,
       "变阻器1○/变阻器2○",
       "左",
       2.75f,
       2.375f,
       {"", "拟组件2∧|电阻4∧|", "拟组件2∨|电阻5∧|"},
       2},
      {"lone second end gives / on the right",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|电阻3∧|", "变阻器1◎|变阻器2◎|电阻4∧|", "变阻器1●|变阻器2●|"}),
       1,
       "变阻器1○/变阻器2○",
       "右",
       2.75f,
       2.375f,
       {"拟组件2∨|电阻3∧|", "拟组件2∧|电阻4∧|", ""},
       2},
      {"lone middle and first end",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|", "变阻器1◎|变阻器2◎|", "变阻器1●|变阻器2●|电阻5∧|"}),
       1,
       "变阻器1○∴变阻器2○",
       "右",
       2.5f,
       2.25f,
       {"", "", "拟组件2∧|电阻5∧|"},
       2},
      {"lone middle and second end",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|电阻3∧|", "变阻器1◎|变阻器2◎|", "变阻器1●|变阻器2●|"}),
       1,
       "变阻器1○∴变阻器2○",
       "左",
       2.5f,
       2.25f,
       {"拟组件2∧|电阻3∧|", "", ""},
       2},
      {"both ends lone",
       pairs,
       nodes_of({"变阻器1○|变阻器2○|", "变阻器1◎|变阻器2◎|电阻4∧|", "变阻器1●|变阻器2●|"}),
       1,
       "变阻器1○∵变阻器2○",
       "左",
       2.75f,
       2.375f,
       {"", "拟组件2∧|电阻4∧|", ""},
       2},
  };
  // Each case starts from one record, so the counter is checked against 2 or 3 records after the
  // call.
  for (const RuleCase& c : cases) check(c);
}

// Three inputs the pair rule must refuse, each returning 0 with nodes and records unchanged. The
// middles are in separate nodes; the partner is a composite whose structure holds a bridge letter;
// or there is only one rheostat.
TEST(ThreeTerminalPairs, PairsOnlyRealElementsAndGroups) {
  const NodeList unjoined_middles =
      nodes_of({"变阻器1○|变阻器2○|电阻3∧|", "变阻器1◎|电阻4∧|", "变阻器2◎|电阻6∧|", "变阻器1●|变阻器2●|电阻5∧|"});
  // A bridged composite wired like a pair partner stays apart.
  CompositeList bridged = records_up_to(2);
  // ┿ is a bridged letter, so this composite counts as a folded bridge and not as a pair group,
  // even though its terminals line up with 变阻器2.
  bridged[1].structure = "变阻器9○┿电阻8∧";
  bridged[1].kind = "左";
  const NodeList with_bridged =
      nodes_of({"拟组件2○|变阻器2○|电阻3∧|", "拟组件2◎|变阻器2◎|电阻4∧|", "拟组件2●|变阻器2●|电阻5∧|"});
  struct {
    NodeList nodes;
    CompositeList composites;
  } cases[] = {{unjoined_middles, records_up_to(1)},
               {with_bridged, bridged},
               {nodes_of({"变阻器1○|电阻3∧|", "变阻器1◎|电阻4∧|", "变阻器1●|电阻5∧|"}), records_up_to(1)}};
  for (auto& c : cases) {
    NodeList nodes = c.nodes;
    CompositeList composites = c.composites;
    // The counter matches the list size, as every rule here expects.
    int counter = static_cast<int>(composites.size());
    EXPECT_EQ(reduce_three_terminal_pairs(nodes, composites, counter), 0);
    EXPECT_EQ(texts_of(nodes), texts_of(c.nodes));
    EXPECT_EQ(composites.size(), c.composites.size());
  }
}

// A pair group can itself be paired. Since 变阻器3 meets 拟组件2 with ○ and ● swapped, the inner members
// are written with ●, mirrored from their own ○. The new record has three members and gets the
// three-rheostat size, 3.5 by 3.25.
TEST(ThreeTerminalPairs, GroupOfAGroupMirrorsACrossedComposite) {
  // 拟组件2 = R1○≡R2○; 变阻器3 is wired crossed to it.
  CompositeList composites = records_up_to(2);
  composites[1] = {"拟组件2", "变阻器1○≡变阻器2○", 0.0, 2.5f, 2.25f, "≡"};
  NodeList nodes = nodes_of({"变阻器3○|拟组件2●|电阻3∧|", "变阻器3◎|拟组件2◎|电阻4∧|", "变阻器3●|拟组件2○|电阻5∧|"});
  int counter = 2;
  EXPECT_EQ(reduce_three_terminal_pairs(nodes, composites, counter), 1);
  EXPECT_EQ(composites.back().structure, "变阻器3○≡变阻器1●≡变阻器2●");
  EXPECT_FLOAT_EQ(composites.back().layout_width, 3.5f);
  EXPECT_FLOAT_EQ(composites.back().layout_height, 3.25f);
}

// A dangling piece is a two-terminal element with one end on a rheostat terminal and the other end
// alone in its node. Both of the piece's nodes become empty, while the source nodes keep the
// source and gain the new composite's ∧ and ∨. One piece gives ! or $, with kind 左 or 右 by which
// end holds it. Two pieces give ^ or ~, each sized 2.5 by 2.125 or 2.25 by 2.0.
TEST(DanglingPieces, EveryRowOfTheFold) {
  const auto rule = reduce_three_terminal_with_dangling;
  const RuleCase cases[] = {
      {"worked example, piece on the first end",
       rule,
       nodes_of({"变阻器1○|电阻2∧|", "电阻2∨|", "变阻器1◎|拟电源1∧|", "变阻器1●|拟电源1∨|"}),
       1,
       "变阻器1◎!电阻2∧",
       "左",
       2.0f,
       2.25f,
       {"", "", "拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"},
       2},
      {"piece on the second end",
       rule,
       nodes_of({"变阻器1○|拟电源1∧|", "变阻器1◎|拟电源1∨|", "变阻器1●|电阻2∧|", "电阻2∨|"}),
       1,
       "变阻器1◎!电阻2∧",
       "右",
       2.0f,
       2.25f,
       {"拟组件2∨|拟电源1∧|", "拟组件2∧|拟电源1∨|", "", ""},
       2},
      {"piece on the middle",
       rule,
       nodes_of({"变阻器1○|拟电源1∧|", "变阻器1◎|电阻2∧|", "电阻2∨|", "变阻器1●|拟电源1∨|"}),
       1,
       "变阻器1○$电阻2∧",
       "左",
       2.75f,
       2.0f,
       {"拟组件2∧|拟电源1∧|", "", "", "拟组件2∨|拟电源1∨|"},
       2},
      {"pieces on both ends",
       rule,
       nodes_of({"变阻器1○|电阻2∧|", "电阻2∨|", "变阻器1◎|拟电源1∧|", "变阻器1●|电灯3∧|", "电灯3∨|"}),
       1,
       "变阻器1◎^电阻2∧^电灯3∧",
       "左",
       2.5f,
       2.125f,
       {"", "", "拟组件2∧|拟电源1∧|", "", ""},
       2},
      {"pieces on the middle and the second end",
       rule,
       nodes_of({"变阻器1○|拟电源1∧|", "变阻器1◎|电阻2∧|", "电阻2∨|", "变阻器1●|电灯3∧|", "电灯3∨|"}),
       1,
       "变阻器1○~电阻2∧~电灯3∧",
       "左",
       2.25f,
       2.0f,
       {"拟组件2∧|拟电源1∧|", "", "", "", ""},
       2},
      {"pieces on the middle and the first end",
       rule,
       nodes_of({"变阻器1○|电灯3∧|", "电灯3∨|", "变阻器1◎|电阻2∧|", "电阻2∨|", "变阻器1●|拟电源1∧|"}),
       1,
       "变阻器1●~电阻2∧~电灯3∧",
       "右",
       2.25f,
       2.0f,
       {"", "", "", "", "拟组件2∧|拟电源1∧|"},
       2},
  };
  for (const RuleCase& c : cases) check(c);
}

// In order: a third item beside the piece, a far end joined to the source, an end of another
// rheostat, and pieces on all three terminals. Each must return 0, keep the node texts, and leave
// the counter at 1.
TEST(DanglingPieces, NoPieceOrPiecesEverywhereChangeNothing) {
  const NodeList cases[] = {
      // A third item in the node, a far end joined elsewhere, another element's end.
      nodes_of({"变阻器1○|电阻2∧|电阻5∧|", "电阻2∨|", "变阻器1◎|拟电源1∧|", "变阻器1●|拟电源1∨|"}),
      nodes_of({"变阻器1○|电阻2∧|", "电阻2∨|拟电源1∧|", "变阻器1◎|拟电源1∨|", "变阻器1●|拟电源1∨|"}),
      nodes_of({"变阻器1○|变阻器2○|", "变阻器1◎|拟电源1∧|", "变阻器1●|拟电源1∨|"}),
      nodes_of({"变阻器1○|电阻2∧|", "电阻2∨|", "变阻器1◎|电阻3∧|", "电阻3∨|", "变阻器1●|电阻4∧|", "电阻4∨|"}),
  };
  for (const NodeList& before : cases) {
    NodeList nodes = before;
    CompositeList composites = records_up_to(1);
    int counter = 1;
    EXPECT_EQ(reduce_three_terminal_with_dangling(nodes, composites, counter), 0);
    EXPECT_EQ(texts_of(nodes), texts_of(before));
    EXPECT_EQ(counter, 1);
  }
}

// A composite from a single-piece fold takes a second piece on one of its own ends. The record
// keeps its name and the counter is unchanged, but its structure, kind and sizes are rewritten.
// The order of the pieces and the new kind depend on which end and which old kind, as the rows
// show.
TEST(DanglingPieces, ExtensionRewritesTheRecordInPlace) {
  struct Case {
    const char* what;
    std::string structure, kind;
    NodeList nodes;
    std::string new_structure, new_kind;
    float w, h;
    Texts after;
  } cases[] = {
      {"worked example, new piece on ∨ of a left !",
       "变阻器1◎!电阻2∧",
       "左",
       nodes_of({"拟组件2∧|拟电源1∧|", "拟组件2∨|电灯3∧|", "电灯3∨|"}),
       "变阻器1◎^电阻2∧^电灯3∧",
       "左",
       2.5f,
       2.125f,
       {"拟组件2∧|拟电源1∧|", "", ""}},
      {"new piece on ∨ of a right !",
       "变阻器1◎!电阻2∧",
       "右",
       nodes_of({"拟组件2∧|拟电源1∧|", "拟组件2∨|电灯3∧|", "电灯3∨|"}),
       "变阻器1◎^电灯3∧^电阻2∧",
       "左",
       2.5f,
       2.125f,
       {"拟组件2∧|拟电源1∧|", "", ""}},
      {"new piece on ∨ of a $",
       "变阻器1○$电阻2∧",
       "左",
       nodes_of({"拟组件2∧|拟电源1∧|", "拟组件2∨|电灯3∧|", "电灯3∨|"}),
       "变阻器1○~电阻2∧~电灯3∧",
       "左",
       2.25f,
       2.0f,
       {"拟组件2∧|拟电源1∧|", "", ""}},
      {"new piece on ∧ of a left !",
       "变阻器1◎!电阻2∧",
       "左",
       nodes_of({"拟组件2∧|电灯3∧|", "电灯3∨|", "拟组件2∨|拟电源1∨|"}),
       "变阻器1●~电灯3∧~电阻2∧",
       "右",
       2.25f,
       2.0f,
       {"", "", "拟组件2∧|拟电源1∨|"}},
      {"new piece on ∧ of a right !",
       "变阻器1◎!电阻2∧",
       "右",
       nodes_of({"拟组件2∧|电灯3∧|", "电灯3∨|", "拟组件2∨|拟电源1∨|"}),
       "变阻器1○~电灯3∧~电阻2∧",
       "左",
       2.25f,
       2.0f,
       {"", "", "拟组件2∧|拟电源1∨|"}},
      {"new piece on ∧ of a $",
       "变阻器1○$电阻2∧",
       "左",
       nodes_of({"拟组件2∧|电灯3∧|", "电灯3∨|", "拟组件2∨|拟电源1∨|"}),
       "变阻器1●~电阻2∧~电灯3∧",
       "右",
       2.25f,
       2.0f,
       {"", "", "拟组件2∧|拟电源1∨|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NodeList nodes = c.nodes;
    CompositeList composites = records_up_to(2);
    composites[1].structure = c.structure;
    composites[1].kind = c.kind;
    // Every row starts from the same sizes. The expected sizes follow only the new letter, ^ or ~,
    // with the same values as the fold table above.
    composites[1].layout_width = 2.0f;
    composites[1].layout_height = 2.25f;
    int counter = 2;
    EXPECT_EQ(extend_dangling_composites(nodes, composites, counter), 1);
    EXPECT_EQ(counter, 2);
    ASSERT_EQ(composites.size(), 2u);
    EXPECT_EQ(composites[1].name, "拟组件2");
    EXPECT_EQ(composites[1].structure, c.new_structure);
    EXPECT_EQ(composites[1].kind, c.new_kind);
    EXPECT_FLOAT_EQ(composites[1].layout_width, c.w);
    EXPECT_FLOAT_EQ(composites[1].layout_height, c.h);
    EXPECT_EQ(texts_of(nodes), c.after);
  }
}

// Two new pieces at once, or none at all, must leave the record and the nodes as they were,
// returning 0.
TEST(DanglingPieces, ExtensionNeedsExactlyOneNewPiece) {
  const NodeList cases[] = {
      nodes_of({"拟组件2∧|电灯4∧|", "电灯4∨|", "拟组件2∨|电灯3∧|", "电灯3∨|"}),
      nodes_of({"拟组件2∧|拟电源1∧|", "拟组件2∨|拟电源1∨|"}),
  };
  for (const NodeList& before : cases) {
    NodeList nodes = before;
    CompositeList composites = records_up_to(2);
    composites[1].structure = "变阻器1◎!电阻2∧";
    composites[1].kind = "左";
    int counter = 2;
    EXPECT_EQ(extend_dangling_composites(nodes, composites, counter), 0);
    EXPECT_EQ(texts_of(nodes), texts_of(before));
    EXPECT_EQ(composites[1].structure, "变阻器1◎!电阻2∧");
  }
}

// Parts bridge pairs of rheostat terminals, with the source on two of them. The fold replaces the
// rheostat with one composite, and the node that held only bridge ends keeps just the composite's
// terminal. Starting from four records, the worked examples make 拟组件5; each other row starts from
// one and makes 拟组件2.
TEST(BridgedThreeTerminal, EveryRowOfTheFold) {
  const auto rule = reduce_bridged_three_terminal;
  const RuleCase cases[] = {
      {"worked example ╉",
       rule,
       nodes_of({"变阻器1○|电阻2∧|拟电源1∧|", "变阻器1●|电阻2∨|电灯3∧|", "变阻器1◎|电灯3∨|拟电源1∨|"}),
       4,
       "变阻器1○╉电阻2∧╉电灯3∨",
       "左",
       2.5f,
       3.375f,
       {"拟组件5○|拟电源1∧|", "拟组件5●|", "拟组件5◎|拟电源1∨|"},
       5},
      {"worked example ┿",
       rule,
       nodes_of({"变阻器1○|电阻2∧|拟电源1∧|", "变阻器1●|电阻2∨|", "变阻器1◎|拟电源1∨|"}),
       4,
       "变阻器1○┿电阻2∧",
       "左",
       1.5f,
       2.0f,
       {"拟组件5○|拟电源1∧|", "拟组件5●|", "拟组件5◎|拟电源1∨|"},
       5},
      {"┾, held by the end on the first end",
       rule,
       nodes_of({"变阻器1○|电阻2∨|拟电源1∧|", "变阻器1◎|电阻2∧|", "变阻器1●|拟电源1∨|"}),
       1,
       "变阻器1○┾电阻2∨",
       "左",
       2.5f,
       2.375f,
       {"拟组件2○|拟电源1∧|", "拟组件2◎|", "拟组件2●|拟电源1∨|"},
       2},
      {"╆, held by the end on the middle",
       rule,
       nodes_of({"变阻器1○|拟电源1∧|", "变阻器1◎|电阻2∨|", "变阻器1●|电阻2∧|拟电源1∨|"}),
       1,
       "变阻器1○╆电阻2∨",
       "左",
       2.5f,
       2.375f,
       {"拟组件2○|拟电源1∧|", "拟组件2◎|", "拟组件2●|拟电源1∨|"},
       2},
      {"╀",
       rule,
       nodes_of({"变阻器1○|电阻2∧|拟电源1∧|", "变阻器1◎|电阻2∨|电阻3∧|", "变阻器1●|电阻3∨|拟电源1∨|"}),
       1,
       "变阻器1○╀电阻2∧╀电阻3∧",
       "左",
       3.5f,
       2.375f,
       {"拟组件2○|拟电源1∧|", "拟组件2◎|", "拟组件2●|拟电源1∨|"},
       2},
      {"╁",
       rule,
       nodes_of({"变阻器1○|电阻2∧|电阻3∧|拟电源1∧|", "变阻器1◎|电阻3∨|", "变阻器1●|电阻2∨|拟电源1∨|"}),
       1,
       "变阻器1○╁电阻2∧╁电阻3∧",
       "左",
       2.5f,
       3.375f,
       {"拟组件2○|拟电源1∧|", "拟组件2◎|", "拟组件2●|拟电源1∨|"},
       2},
      {"╂",
       rule,
       nodes_of({"变阻器1○|电阻2∧|电阻3∧|拟电源1∧|", "变阻器1◎|电阻3∨|电阻4∧|", "变阻器1●|电阻2∨|电阻4∨|拟电源1∨|"}),
       1,
       "变阻器1○╂电阻2∧╂电阻3∧╂电阻4∧",
       "左",
       3.5f,
       3.375f,
       {"拟组件2○|拟电源1∧|", "拟组件2◎|", "拟组件2●|拟电源1∨|"},
       2},
  };
  for (const RuleCase& c : cases) check(c);
}

// Both resistors bridge the same pair of terminals. One call folds 电阻3 into 拟组件2 and then folds
// 电阻2 across 拟组件2 into 拟组件3, so the list grows from 1 to 3 while the call returns 1. One bridge of
// this kind gives 1.5 by 2.0; the outer fold gives 2.0 by 3.0.
TEST(BridgedThreeTerminal, TwoBridgesOfOneKindFoldOneAfterTheOther) {
  NodeList nodes = nodes_of({"变阻器1○|电阻2∧|电阻3∧|拟电源1∧|", "变阻器1●|电阻2∨|电阻3∨|", "变阻器1◎|拟电源1∨|"});
  CompositeList composites = records_up_to(1);
  int counter = 1;
  EXPECT_EQ(reduce_bridged_three_terminal(nodes, composites, counter), 1);
  ASSERT_EQ(composites.size(), 3u);
  EXPECT_EQ(composites[1].structure, "变阻器1○┿电阻3∧");
  EXPECT_EQ(composites[2].structure, "拟组件2○┿电阻2∧");
  EXPECT_FLOAT_EQ(composites[2].layout_width, 2.0f);
  EXPECT_FLOAT_EQ(composites[2].layout_height, 3.0f);
  EXPECT_EQ(texts_of(nodes), (Texts{"拟组件3○|拟电源1∧|", "拟组件3●|", "拟组件3◎|拟电源1∨|"}));
}

// The double-throw switch counts as a bridging part under its full name 双掷开关1. The refused inputs
// are a rheostat whose middle part has no second end on its terminals, and a resistor wired only
// across the source with no rheostat at all. Both return 0 with the nodes unchanged.
TEST(BridgedThreeTerminal, WholeIdsOnlyAndNoSourceBridge) {
  {
    // The double-throw switch bridges; 开关1, whose ids end its ids, is no part.
    NodeList nodes = nodes_of({"变阻器1○|双掷开关1∧|", "变阻器1●|双掷开关1∨|", "变阻器1◎|拟电源1∨|"});
    CompositeList composites = records_up_to(1);
    int counter = 1;
    EXPECT_EQ(reduce_bridged_three_terminal(nodes, composites, counter), 1);
    EXPECT_EQ(composites.back().structure, "变阻器1○┿双掷开关1∧");
  }
  const NodeList cases[] = {
      nodes_of({"变阻器1○|拟电源1∧|", "变阻器1●|拟电源1∨|", "变阻器1◎|电阻2∧|"}),
      nodes_of({"电阻2∧|拟电源1∧|", "电阻2∨|拟电源1∨|"}),
  };
  for (const NodeList& before : cases) {
    NodeList nodes = before;
    CompositeList composites = records_up_to(1);
    int counter = 1;
    EXPECT_EQ(reduce_bridged_three_terminal(nodes, composites, counter), 0);
    EXPECT_EQ(texts_of(nodes), texts_of(before));
  }
}

}  // namespace
}  // namespace brelvane::diagram
