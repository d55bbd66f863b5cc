// The run flow and the page: refusals, layouts A and B, the free area, on
// circuits built through the model.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/circuit_builder.h"
#include "diagram/circuit_diagram.h"
#include "diagram/described_circuit.h"
#include "diagram/page_check.h"
#include "support/circuit_generator.h"

namespace brelvane::diagram {
namespace {

using testing::add_part;
using testing::add_source;
using testing::add_wire;
using Texts = std::vector<std::string>;

using test::RecordingCanvas;
using test::RecordedLine;

bool has_wire(const test::Recording& r, int x1, int y1, int x2, int y2) {
  for (const RecordedLine& l : r.lines)
    if (l.role == test::Role::Wire && !l.is_lead() && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)
      return true;
  return false;
}

const test::RecordedText* find_text(const test::Recording& r, std::string_view text) {
  for (const test::RecordedText& t : r.texts)
    if (t.text == text) return &t;
  return nullptr;
}

model::Experiment source_and_lamp() {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  add_wire(e, "电源1∧", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  return e;
}

TEST(DiagramPage, NoSourceIsRefusedWithTheFirstMessage) {
  model::Experiment e;
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  const DiagramPage page = plan_circuit_diagram(e);
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, "没有元件与电源相连，与电源相连的电路，程序才画出电路图。");
  EXPECT_EQ(page.refusal_title, "提示：");
  RecordingCanvas canvas(10, 10);
  draw_circuit_diagram(page, e, canvas);
  EXPECT_TRUE(canvas.recording().log.empty());
}

TEST(DiagramPage, SourceAndLampGiveLayoutA) {
  const model::Experiment e = source_and_lamp();
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::LoadAndSource);
  EXPECT_EQ(page.width, 348);
  EXPECT_EQ(page.height, 200);
  EXPECT_EQ(page.load_terminal, "电灯1∧");
  EXPECT_EQ(page.load_height, 48);
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  const test::Recording& r = canvas.recording();
  EXPECT_EQ(r.log.front(), "clear");
  EXPECT_TRUE(has_wire(r, 30, 54, 30, 122));
  EXPECT_TRUE(has_wire(r, 318, 54, 318, 122));
  // The load row at y 30 and the source row at y 98, both 48 high.
  ASSERT_NE(r.lead("电灯1∧"), nullptr);
  EXPECT_EQ(r.lead("电灯1∧")->outer_x, 30);
  EXPECT_EQ(r.lead("电灯1∧")->outer_y, 54);
  ASSERT_NE(r.lead("电源1∧"), nullptr);
  EXPECT_EQ(r.lead("电源1∧")->outer_y, 122);
  EXPECT_EQ(find_text(r, "相关编号游离电路："), nullptr);
}

TEST(DiagramPage, AnUnwiredSourceGivesLayoutBOpen) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::SourceAlone);
  EXPECT_FALSE(page.source_shorted);
  EXPECT_EQ(page.width, 348);
  EXPECT_EQ(page.height, 200);
  EXPECT_TRUE(page.remaining_nodes.empty());
  EXPECT_TRUE(page.free_circuits.empty());
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  // The open source alone: its leads end in the page's open circles, no wire.
  ASSERT_NE(canvas.recording().lead("电源1∧"), nullptr);
  EXPECT_EQ(canvas.recording().lead("电源1∧")->outer_y, 54);
}

TEST(DiagramPage, ASwitchAcrossTheSourceGivesTheShortedRow) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "开关1", model::TYPE_SWITCH, 0.0, 1);
  add_wire(e, "电源1∧", "开关1∧");
  add_wire(e, "开关1∨", "电源1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::SourceAlone);
  EXPECT_TRUE(page.source_shorted);
  EXPECT_EQ(page.composites[0].structure, "开关1∨*电源1∧*");
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  const test::Recording& r = canvas.recording();
  EXPECT_TRUE(has_wire(r, 30, 54, 30, 74));
  EXPECT_TRUE(has_wire(r, 318, 54, 318, 74));
  EXPECT_TRUE(has_wire(r, 30, 74, 318, 74));
}

TEST(DiagramPage, SwitchesNextToTheSourceJoinTheSourceRow) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "开关1", model::TYPE_SWITCH, 0.0, 0);  // open or closed alike
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  add_wire(e, "电源1∧", "开关1∧");
  add_wire(e, "开关1∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::LoadAndSource);
  EXPECT_EQ(page.composites[0].structure, "开关1∨*电源1∧*");
  EXPECT_EQ(page.composites[0].layout_width, 2.0f);
  EXPECT_EQ(page.load_terminal, "电灯1∧");
  EXPECT_EQ(page.width, 348);
}

TEST(DiagramPage, SeriesAndParallelLoadsSizeThePage) {
  // Two chains of six lamps in parallel: 6 units each, and the parallel group
  // adds half a unit per branch.
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  for (int chain = 0; chain < 2; ++chain) {
    std::string at = "电源1∧";
    for (int i = 1; i <= 6; ++i) {
      const std::string name = "电灯" + std::to_string(chain * 6 + i);
      add_part(e, name, model::TYPE_LAMP, 10.0);
      add_wire(e, at, name + "∧");
      at = name + "∨";
    }
    add_wire(e, at, "电源1∨");
  }
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::LoadAndSource);
  EXPECT_EQ(page.width, 7 * 96 + 60);
  EXPECT_EQ(page.height, (2 + 1) * 48 + 80);
  EXPECT_EQ(page.load_height, 96);
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  EXPECT_TRUE(has_wire(canvas.recording(), 30, 78, 30, 170));
  EXPECT_TRUE(has_wire(canvas.recording(), page.width - 30, 78, page.width - 30, 170));
}

TEST(DiagramPage, AShortedElementBecomesANumberedFreeSubcircuit) {
  model::Experiment e = source_and_lamp();
  add_part(e, "电阻1", model::TYPE_RESISTOR, 5.0);
  add_wire(e, "电阻1∧", "电灯1∧");
  add_wire(e, "电阻1∨", "电灯1∧");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::LoadAndSource);
  ASSERT_EQ(page.free_circuits.size(), 1u);
  EXPECT_EQ(page.free_circuits[0].name, "拟组件2∧");
  EXPECT_EQ(page.free_circuits[0].layout_width, 1.25f);
  EXPECT_EQ(page.free_circuits[0].layout_height, 1.125f);
  EXPECT_EQ(page.composites[1].structure, "电阻1∧@");
  EXPECT_EQ(page.width, 348);
  EXPECT_EQ(page.height, 250);  // (1 + 1.125 + 1) × 48 + 20 + 80
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  // The heading above the free area at H + 115, the number and dot centred on
  // the sub-circuit's row.
  const test::Recording& r = canvas.recording();
  const test::RecordedText* heading = find_text(r, "相关编号游离电路：");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->x, 30);
  EXPECT_EQ(heading->y, 138);
  EXPECT_NE(std::find(r.log.begin(), r.log.end(), "text 30 184 1"), r.log.end());
  EXPECT_NE(std::find(r.log.begin(), r.log.end(), "ellipse 36 188 41 193"), r.log.end());
}

TEST(DiagramPage, ADanglingBundleIsOneFreeSubcircuit) {
  model::Experiment e = source_and_lamp();
  add_part(e, "电阻1", model::TYPE_RESISTOR, 5.0);
  add_part(e, "电阻2", model::TYPE_RESISTOR, 5.0);
  add_wire(e, "电阻1∧", "电灯1∧");
  add_wire(e, "电阻2∨", "电灯1∧");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  ASSERT_EQ(page.free_circuits.size(), 1u);
  EXPECT_EQ(page.composites[1].structure, "电阻1∧&电阻2∨&");
  EXPECT_EQ(page.free_circuits[0].layout_width, 1.25f);
  EXPECT_EQ(page.free_circuits[0].layout_height, 2.0f);
  EXPECT_EQ(page.height, 292);  // (1 + 2 + 1) × 48 + 20 + 80
}

TEST(DiagramPage, FreeSubcircuitsAreNumberedLastFoundFirst) {
  model::Experiment e = source_and_lamp();
  add_part(e, "电阻1", model::TYPE_RESISTOR, 5.0);
  add_part(e, "电阻2", model::TYPE_RESISTOR, 5.0);
  add_wire(e, "电阻1∧", "电灯1∧");  // one hanging part on each side of the lamp
  add_wire(e, "电阻2∧", "电灯1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  ASSERT_EQ(page.free_circuits.size(), 2u);
  EXPECT_EQ(page.free_circuits[0].name, "电阻2∧");
  EXPECT_EQ(page.free_circuits[1].name, "电阻1∧");
  EXPECT_EQ(page.height, 312);  // (1 + 2 + 1) × 48 + 40 + 80
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
  const test::Recording& r = canvas.recording();
  EXPECT_NE(std::find(r.log.begin(), r.log.end(), "ellipse 36 185 41 190"), r.log.end());
  EXPECT_NE(std::find(r.log.begin(), r.log.end(), "ellipse 36 253 41 258"), r.log.end());
}

TEST(DiagramPage, ThreeOrMoreNodesLeftAreRefusedWithTheSecondMessage) {
  const DiagramPage page = plan_circuit_diagram(testing::wheel_of_four());
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
  EXPECT_EQ(page.refusal_title, "提示");
}

// `count` resistors across the source, side by side or in one loop.
model::Experiment resistors(int count, bool in_series) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  std::string at = "电源1∧";
  for (int i = 1; i <= count; ++i) {
    const std::string name = "电阻" + std::to_string(i);
    add_part(e, name, model::TYPE_RESISTOR, 10.0);
    add_wire(e, in_series ? at : "电源1∧", name + "∧");
    if (in_series) at = name + "∨";
    else add_wire(e, name + "∨", "电源1∨");
  }
  if (in_series) add_wire(e, at, "电源1∨");
  return e;
}

// `chained` rheostats whose coils run in series from the source's positive
// pole, each slider to the negative pole, then `resistors` in series back to it.
model::Experiment rheostat_chain(int chained, int resistors) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  std::string at = "电源1∧";
  for (int i = 1; i <= chained; ++i) {
    const std::string name = "变阻器" + std::to_string(i);
    add_part(e, name, model::TYPE_RHEOSTAT, 20.0);
    add_wire(e, at, name + "左∧");
    add_wire(e, name + "左∨", "电源1∨");
    at = name + "右∨";
  }
  for (int i = 1; i <= resistors; ++i) {
    const std::string name = "电阻" + std::to_string(i);
    add_part(e, name, model::TYPE_RESISTOR, 10.0);
    add_wire(e, at, name + "∧");
    at = name + "∨";
  }
  add_wire(e, at, "电源1∨");
  return e;
}

// The bounds decide before any picture is made, and those of the planner
// before any reduction. n resistors side by side make a page of
// (48n + 156) × (48n + 128) pixels, so 114 fit the page bound and 115 do not.
// A loop of MAX_DIAGRAM_PARTS parts, the source among them, is taken on, and
// one part more is refused though its page would fit. The square of the parts
// times the rheostats in three-terminal use: a chain of 100 and the source
// (every circuit of 100 parts) and 3 in 583 parts are taken on; one part more
// is refused.
TEST(DiagramPage, PagesAndCircuitsBeyondTheBoundsAreRefused) {
  struct Row {
    const char* what;
    model::Experiment circuit;
    int parts;     // on the powered circuit
    bool beyond;   // the planner's bounds
    bool planned;  // plan it (a refusal past the planner's bounds costs nothing)
  };
  const Row rows[] = {
      {"114 side by side", resistors(114, false), 115, false, true},
      {"115 side by side", resistors(115, false), 116, false, true},
      {"a loop at the part bound", resistors(MAX_DIAGRAM_PARTS - 1, true), MAX_DIAGRAM_PARTS, false, true},
      {"a loop past the part bound", resistors(MAX_DIAGRAM_PARTS, true), MAX_DIAGRAM_PARTS + 1, true, true},
      {"100 rheostats", rheostat_chain(100, 0), 101, false, false},
      {"100 rheostats and a resistor", rheostat_chain(100, 1), 102, true, true},
      {"3 rheostats in 583 parts", rheostat_chain(3, 579), 583, false, false},
      {"3 rheostats in 584 parts", rheostat_chain(3, 580), 584, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ThreeTerminalUseList uses;
    const NodeList base = base_diagram_nodes(row.circuit, uses);
    EXPECT_EQ(powered_part_count(base), row.parts);
    EXPECT_EQ(beyond_planning(base), row.beyond);
    if (!row.planned) continue;
    const DiagramPage page = plan_circuit_diagram(row.circuit);
    const bool page_fits = std::string_view(row.what) != "115 side by side";
    if (row.beyond || !page_fits) {
      EXPECT_EQ(page.result, 1);
      EXPECT_EQ(page.refusal_message, BEYOND_DRAWING_MESSAGE);
      EXPECT_EQ(page.refusal_title, BEYOND_DRAWING_TITLE);
      EXPECT_TRUE(page.composites.empty());
      continue;
    }
    ASSERT_EQ(page.result, 0);
    EXPECT_LE(std::int64_t{page.width} * page.height, MAX_PAGE_PIXELS);
    RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult check = testing::check_page(row.circuit, page, canvas);
    EXPECT_TRUE(check.ok()) << check.summary();
  }
  // The page bound lies between the two circuits side by side.
  const DiagramPage inside = plan_circuit_diagram(rows[0].circuit);
  EXPECT_EQ(std::int64_t{inside.width} * inside.height, std::int64_t{48 * 114 + 156} * (48 * 114 + 128));
  EXPECT_GT(std::int64_t{48 * 115 + 156} * (48 * 115 + 128), MAX_PAGE_PIXELS);
  // The loop past the part bound would make a page well inside the page bound.
  EXPECT_LT(std::int64_t{MAX_DIAGRAM_PARTS * 96 + 60} * MIN_PAGE_HEIGHT, MAX_PAGE_PIXELS);
}

TEST(DiagramPage, ARheostatUsedByItsTwoEndsIsAnOrdinaryLoad) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "变阻器1", model::TYPE_RHEOSTAT, 20.0, 50);
  add_wire(e, "电源1∧", "变阻器1左∧");
  add_wire(e, "变阻器1右∨", "电源1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.load_terminal, "变阻器1∧");
  ASSERT_EQ(page.three_terminal_uses.size(), 1u);
  EXPECT_EQ(page.three_terminal_uses[0].mode, 4);
  EXPECT_EQ(page.three_terminal_uses[0].flag_a, 1);
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
}

TEST(DiagramPage, APotentialDividerJoinsItsNets) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "变阻器1", model::TYPE_RHEOSTAT, 20.0, 50);
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  add_wire(e, "电源1∧", "变阻器1左∧");
  add_wire(e, "变阻器1右∨", "电源1∨");
  add_wire(e, "变阻器1右∧", "电灯1∧");  // the slider bar's right end is the slider
  add_wire(e, "电灯1∨", "电源1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  ASSERT_EQ(page.result, 0);
  ASSERT_EQ(page.three_terminal_uses.size(), 1u);
  EXPECT_EQ(page.three_terminal_uses[0].mode, 0);
  RecordingCanvas canvas(page.width, page.height);
  const test::ConnectionResult check = testing::check_page(e, page, canvas);
  EXPECT_TRUE(check.ok()) << check.summary();
}

TEST(DiagramPage, LayoutAWhoseNodesDoNotHoldTwoIdsIsRefused) {
  // Drawing nothing and reporting success would open the window on an empty page.
  const NodeList left = analysis::parse_node_texts({"拟电源1∧|A∧|B∨|", "拟电源1∨|A∨|"});
  CompositeList composites = {analysis::VirtualComponent{"拟电源1", "*电源1∧*", 0.0, 1.0f, 1.0f, "*"}};
  const DiagramPage page = lay_out_diagram_page(left, left, composites, {}, {});
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
}

// A lead from (10, 100) to its outer end at (50, 100), and one wire stroke:
// the page check reports the lead when its pixels do not meet or neighbour the
// wire's, however close the connection check's tolerance lets the two join.
TEST(DiagramPage, LeadsShortOfTheirWireAreFound) {
  const struct Case {
    const char* what;
    int x1, y1, x2, y2;  // the wire
    bool reported;
  } cases[] = {
      {"continued 2 clear px on, a pixel lower", 53, 101, 90, 101, true},
      {"continued 1 clear px on", 52, 100, 90, 100, true},
      {"a T 1 clear px beyond the end", 52, 80, 52, 120, true},
      {"continued from the next pixel, a pixel lower", 51, 101, 90, 101, false},
      {"continued from the end itself", 50, 100, 90, 100, false},
      {"turning down 2 px before the end", 48, 100, 48, 140, false},
      {"nowhere near: a loose end, not a short one", 60, 100, 90, 100, false},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(300, 300);
    canvas.line(10, 100, 50, 100);
    canvas.note_lead_end(50, 100, "电阻1∨");
    canvas.line(c.x1, c.y1, c.x2, c.y2);
    // The wire's own end, where it stops short of the lead, is reported too.
    std::vector<std::string> leads;
    for (const std::string& fault : testing::ends_short_of_their_wires(canvas.recording()))
      if (fault.starts_with("lead of ")) leads.push_back(fault);
    if (c.reported) {
      EXPECT_EQ(leads, std::vector<std::string>{"lead of 电阻1∨ ends at (50, 100), " +
                                                std::string(c.x1 == 53 ? "2" : "1") + " clear px short of its wire"})
          << c.what;
    } else {
      EXPECT_TRUE(leads.empty()) << c.what;
    }
  }
  // Two wire strokes on one line with a pixel between them.
  RecordingCanvas canvas(300, 300);
  canvas.line(10, 100, 50, 100);
  canvas.line(52, 100, 90, 100);
  EXPECT_EQ(testing::ends_short_of_their_wires(canvas.recording()),
            (std::vector<std::string>{"wire end at (50, 100) stops 1 clear px short of the wire it meets",
                                      "wire end at (52, 100) stops 1 clear px short of the wire it meets"}));
}

TEST(DiagramPage, WiresSideBySideAreFoundAsOne) {
  // Two wire strokes, the second given relative to the first: how far across
  // and how far along it lies, and whether the page check must report them.
  struct Case {
    bool vertical;
    int apart, shift;
    bool reported;
  } const cases[] = {
      {false, 2, 0, true},    // 2 px under it for the whole length
      {false, 3, 50, true},   // 3 px under it for half the length
      {true, 1, 0, true},     // upright, 1 px beside it
      {false, 4, 0, false},   // far enough to read as two wires
      {false, 0, 50, false},  // on one line: one wire
      {false, 2, 97, false},  // a wire continuing the other, drifted by truncation
      {true, -3, 20, true},   // beside it on the other side
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas(300, 300);
    const auto line = [&](int along, int across, int length) {
      if (c.vertical) canvas.line(100 + across, 50 + along, 100 + across, 50 + along + length);
      else canvas.line(50 + along, 100 + across, 50 + along + length, 100 + across);
    };
    line(0, 0, 100);
    line(c.shift, c.apart, 100);
    canvas.line(20, 250, 280, 250);  // far from both
    const std::vector<std::string> found = testing::side_by_side_wires(canvas.recording());
    EXPECT_EQ(found.size(), c.reported ? 1u : 0u)
        << (c.vertical ? "upright, " : "") << c.apart << " px across, " << c.shift << " px along";
  }
}

// Meters named as a hand-made file may name them: each shows the letter of its
// type on the page, and a report of the circuit reads back with those types.
TEST(DiagramPage, MetersShowTheirTypesWhateverTheirNames) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  add_part(e, "电灯1", model::TYPE_LAMP, 10.0);
  add_part(e, "理想电压表9", model::TYPE_AMMETER);
  add_part(e, "乙2", model::TYPE_GALVANOMETER, 100.0);
  add_part(e, "电流表9", model::TYPE_VOLTMETER, 1e4);
  add_wire(e, "电源1∧", "理想电压表9∧");
  add_wire(e, "理想电压表9∨", "乙2∧");
  add_wire(e, "乙2∨", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  add_wire(e, "电灯1∧", "电流表9∧");
  add_wire(e, "电灯1∨", "电流表9∨");
  const std::string report = testing::circuit_notation(e);
  const std::size_t split = report.find("; wires:");
  model::Experiment read =
      testing::described_circuit(report.substr(0, split), report.substr(split + std::string_view("; wires:").size()));
  ASSERT_EQ(read.component_list.size(), e.component_list.size()) << report;
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    EXPECT_EQ(read.component_list[i].name, e.component_list[i].name) << report;
    EXPECT_EQ(read.component_list[i].type_key, e.component_list[i].type_key) << report;
  }
  for (const model::Experiment* circuit : {&e, &read}) {
    const DiagramPage page = plan_circuit_diagram(*circuit);
    ASSERT_EQ(page.result, 0) << page.refusal_message;
    RecordingCanvas canvas(page.width, page.height);
    const test::ConnectionResult result = testing::check_page(*circuit, page, canvas);
    EXPECT_TRUE(result.ok()) << result.summary();
    std::vector<std::string> letters;
    for (const testing::SymbolStrokes& symbol : testing::symbol_strokes(canvas.recording()))
      if (model::is_meter_type(circuit->component(circuit->find_component(symbol.name))->type_key))
        letters.push_back(symbol.name + " " + testing::meter_letter(symbol));
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (Texts{"乙2 G", "理想电压表9 A", "电流表9 V"}));
    EXPECT_NE(find_text(canvas.recording(), "电压表9"), nullptr);  // the label less 理想
  }
}

TEST(DiagramPage, BareSourceTerminal) {
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"a|b|", "拟电源1∨|"})), 1);
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"拟电源1∧|"})), 1);
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"拟电源1∧|a|", "拟电源1∨|b|"})), 0);
  EXPECT_EQ(has_bare_source_terminal({}), 0);
}

}  // namespace
}  // namespace brelvane::diagram
