// One element drawn on a real image: the pixels where the worked coordinates say.
#include <gtest/gtest.h>

#include "diagram/renderer.h"
#include "model/experiment.h"
#include "platform/image_canvas.h"

namespace brelvane::diagram {
namespace {

TEST(RendererPixels, ParallelPairOnAnImage) {
  platform::ImageCanvas canvas(220, 160);
  canvas.clear();
  model::Experiment experiment;
  CompositeList composites(2);
  composites[0] = {"拟电源1", "*电源1∧*", 0.0, 1.0f, 1.0f, "*"};
  composites[1] = {"拟组件2", "电阻1∧|电灯1∧", 0.0, 1.5f, 2.0f, "|"};
  ThreeTerminalUseList uses;
  NodeList anchors = {{"电阻1∨"}};
  const RenderContext context{canvas, anchors, composites, uses, experiment};
  render_diagram_element(context, "拟组件2∧", 30, 30, 144, 96, 0, 0, "");

  const auto black = [&](int x, int y) { return canvas.pixel(x, y) == core::BLACK; };
  // Entry wire, bus bars and the right-hand lead.
  EXPECT_TRUE(black(40, 78));
  EXPECT_TRUE(black(54, 60));
  EXPECT_TRUE(black(150, 95));
  EXPECT_TRUE(black(170, 78));
  EXPECT_FALSE(black(40, 80));
  EXPECT_FALSE(black(56, 70));
  // The resistor's outline (68..88 across, 50..59 down, centred at (102, 54)), hollow.
  EXPECT_TRUE(black(92, 52));
  EXPECT_FALSE(black(102, 54));
  // The lamp's circle round (102, 102), hollow but for its cross.
  EXPECT_TRUE(black(102, 94));
  EXPECT_FALSE(black(97, 102));
  // The label above the resistor has some dark pixels.
  bool label = false;
  for (int y = 30; y < 46 && !label; ++y)
    for (int x = 87; x < 130 && !label; ++x) label = canvas.pixel(x, y) != core::WHITE;
  EXPECT_TRUE(label);
  // The grey flag of free sub-circuit 1 on the resistor's far lead, at x = 102 + 36.
  EXPECT_EQ(canvas.pixel(138, 50), 0xC0C0C0u);
  EXPECT_TRUE(anchors[0].empty());
}

// A junction dot is a segment from a point to itself with a five-pixel pen.
TEST(RendererPixels, JunctionDotsShowOnAnImage) {
  platform::ImageCanvas canvas(100, 100);
  canvas.clear();
  canvas.set_pen(core::BLACK, 5);
  canvas.line(50, 50, 50, 50);
  // About five pixels across, wherever the canvas puts the half pixel.
  int across = 0, down = 0;
  for (int d = -4; d <= 4; ++d) {
    across += canvas.pixel(50 + d, 50) == core::BLACK;
    down += canvas.pixel(50, 50 + d) == core::BLACK;
  }
  EXPECT_GE(across, 4);
  EXPECT_LE(across, 6);
  EXPECT_GE(down, 4);
  EXPECT_LE(down, 6);
}

}  // namespace
}  // namespace brelvane::diagram
