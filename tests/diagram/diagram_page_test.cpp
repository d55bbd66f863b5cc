// The run flow and the page: refusals, layouts A and B, the free area, on
// circuits built through the model.
#include <gtest/gtest.h>

#include "analysis/circuit_builder.h"
#include "core/canvas.h"
#include "diagram/circuit_diagram.h"

namespace brelvane::diagram {
namespace {

using testing::add_part;
using testing::add_source;
using testing::add_wire;
using Texts = std::vector<std::string>;

// Records the page's own strokes: lines, texts and dots (the renderer's are
// checked with its own tests).
class StrokeLog final : public core::Canvas {
 public:
  StrokeLog(int w, int h) : w_(w), h_(h) {}
  struct Line {
    int x1, y1, x2, y2;
    friend bool operator==(const Line&, const Line&) = default;
  };
  std::vector<Line> lines;
  std::vector<Line> ellipses;
  std::vector<std::pair<Line, std::string>> texts;
  int clears = 0;

  int width() const override { return w_; }
  int height() const override { return h_; }
  void clear() override { ++clears; }
  void clear_rect(int, int, int, int) override {}
  void set_pen(core::Colour, int, core::PenStyle) override {}
  void set_text_colour(core::Colour) override {}
  void set_font(const core::Font&) override {}
  void line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
  void rectangle(int, int, int, int) override {}
  void ellipse(int x1, int y1, int x2, int y2) override { ellipses.push_back({x1, y1, x2, y2}); }
  void arc(int, int, int, int, int, int, int, int) override {}
  void fill_rect(int, int, int, int, core::Colour) override {}
  void text(int x, int y, std::string_view s) override { texts.push_back({{x, y, 0, 0}, std::string(s)}); }
  void picture(int, int, const core::Bitmap&, int, int, std::optional<core::Colour>, core::RasterOp) override {}
  void copy_from(const core::Canvas&, int, int, int, int, int, int, core::RasterOp) override {}
  core::Colour pixel(int, int) const override { return core::WHITE; }
  std::vector<std::uint8_t> bmp_bytes() const override { return {}; }

 private:
  int w_, h_;
};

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
  StrokeLog canvas(10, 10);
  draw_circuit_diagram(page, canvas);
  EXPECT_EQ(canvas.clears, 0);
}

TEST(DiagramPage, SourceAndLampGiveLayoutA) {
  const DiagramPage page = plan_circuit_diagram(source_and_lamp());
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, PageLayout::LoadAndSource);
  EXPECT_EQ(page.width, 348);
  EXPECT_EQ(page.height, 200);
  EXPECT_EQ(page.load_terminal, "电灯1∧");
  EXPECT_EQ(page.load_height, 48);
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  EXPECT_EQ(canvas.clears, 1);
  const std::vector<StrokeLog::Line> returns = {{30, 54, 30, 122}, {318, 54, 318, 122}};
  EXPECT_EQ(canvas.lines, returns);
  EXPECT_TRUE(canvas.texts.empty());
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
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  EXPECT_TRUE(canvas.lines.empty());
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
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  const std::vector<StrokeLog::Line> shorted = {{30, 54, 30, 74}, {318, 54, 318, 74}, {30, 74, 318, 74}};
  EXPECT_EQ(canvas.lines, shorted);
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
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  const std::vector<StrokeLog::Line> returns = {{30, 78, 30, 170}, {page.width - 30, 78, page.width - 30, 170}};
  EXPECT_EQ(canvas.lines, returns);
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
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  // The heading above the free area at H + 115, the number and dot centred on
  // the sub-circuit's row.
  ASSERT_EQ(canvas.texts.size(), 2u);
  EXPECT_EQ(canvas.texts[0].second, "相关编号游离电路：");
  EXPECT_EQ(canvas.texts[0].first, (StrokeLog::Line{30, 138, 0, 0}));
  EXPECT_EQ(canvas.texts[1].second, "1");
  EXPECT_EQ(canvas.texts[1].first, (StrokeLog::Line{30, 163 + 27 - 6, 0, 0}));
  ASSERT_EQ(canvas.ellipses.size(), 1u);
  EXPECT_EQ(canvas.ellipses[0], (StrokeLog::Line{36, 163 + 27 - 2, 41, 163 + 27 + 3}));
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
  StrokeLog canvas(page.width, page.height);
  draw_circuit_diagram(page, canvas);
  ASSERT_EQ(canvas.ellipses.size(), 2u);
  EXPECT_EQ(canvas.ellipses[0].y1, 163 + 24 - 2);
  EXPECT_EQ(canvas.ellipses[1].y1, 163 + 48 + 20 + 24 - 2);
}

TEST(DiagramPage, ThreeOrMoreNodesLeftAreRefusedWithTheSecondMessage) {
  // A rheostat with its three terminals on three nodes: its rules are not in yet.
  model::Experiment e = source_and_lamp();
  add_part(e, "变阻器1", model::TYPE_RHEOSTAT, 20.0, 50);
  add_part(e, "电灯2", model::TYPE_LAMP, 10.0);
  e.wire_list.clear();
  add_wire(e, "电源1∧", "变阻器1左∧");
  add_wire(e, "变阻器1右∨", "电源1∨");
  add_wire(e, "变阻器1右∧", "电灯1∧");
  add_wire(e, "电灯1∨", "电源1∨");
  const DiagramPage page = plan_circuit_diagram(e);
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
  EXPECT_EQ(page.refusal_title, "提示");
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
}

TEST(DiagramPage, LayoutAWhoseNodesDoNotHoldTwoIdsIsRefused) {
  // Drawing nothing and reporting success would open the window on an empty page.
  const NodeList left = analysis::parse_node_texts({"拟电源1∧|A∧|B∨|", "拟电源1∨|A∨|"});
  CompositeList composites = {analysis::VirtualComponent{"拟电源1", "*电源1∧*", 0.0, 1.0f, 1.0f, "*"}};
  const DiagramPage page = lay_out_diagram_page(left, left, composites, {}, {});
  EXPECT_EQ(page.result, 1);
  EXPECT_EQ(page.refusal_message, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
}

TEST(DiagramPage, BareSourceTerminal) {
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"a|b|", "拟电源1∨|"})), 1);
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"拟电源1∧|"})), 1);
  EXPECT_EQ(has_bare_source_terminal(analysis::parse_node_texts({"拟电源1∧|a|", "拟电源1∨|b|"})), 0);
  EXPECT_EQ(has_bare_source_terminal({}), 0);
}

}  // namespace
}  // namespace brelvane::diagram
