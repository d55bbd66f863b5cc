/*
 * Tests size_action and main_layout. size_action decides from a window size whether to raise the
 * height, raise the width or lay the window out. main_layout turns a width, a height and a chrome
 * correction into the positions and sizes of the main window's parts.
 */
#include <gtest/gtest.h>

#include "app/main_layout.h"

namespace brelvane::app {
namespace {

TEST(MainLayout, SizeEventsBelowTheMinimumOnlyRaiseTheSize) {
  struct Case {
    int width, height;
    SizeAction action;
  };
  // The cases sit on both sides of the minimum: 607 high and 790 wide lay out, while 500 high or
  // 789 wide raise. When both are short, the height is raised first, as 700x500 shows.
  for (const Case& c : {Case{1024, 500, SizeAction::RaiseHeight}, Case{700, 500, SizeAction::RaiseHeight},
                        Case{700, 607, SizeAction::RaiseWidth}, Case{789, 2000, SizeAction::RaiseWidth},
                        Case{790, 607, SizeAction::LayOut}, Case{1024, 768, SizeAction::LayOut}})
    EXPECT_EQ(size_action(c.width, c.height), c.action) << c.width << "x" << c.height;
}

TEST(MainLayout, FiguresAt1024By768) {
  const MainLayout l = main_layout(1024, 768, 0);
  EXPECT_EQ(l.bar_width, 1024);
  EXPECT_EQ(l.settings_left, 884);
  EXPECT_EQ(l.settings_height, 624);
  EXPECT_EQ(l.colour_bar_top, 600);
  EXPECT_EQ(l.description_height, 388);  // from 208 down to 4 pixels above the colour bar
  EXPECT_EQ(l.canvas_width, 798);
  EXPECT_EQ(l.canvas_height, 620);
  EXPECT_EQ(l.hint_top, 691);
  EXPECT_EQ(l.hint_width, 1009);
}

TEST(MainLayout, DescriptionKeepsItsDesignedHeightInTheSmallestWindow) {
  EXPECT_EQ(main_layout(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT, 0).description_height, 227);
  // With a correction of 34, the description loses 3 pixels in the smallest window.
  EXPECT_EQ(main_layout(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT, 34).description_height, 224);
}

TEST(MainLayout, ChromeCorrectionShiftsEveryHeight) {
  const MainLayout base = main_layout(1024, 768, 0);
  // A correction of -34 adds 34 to every figure that depends on the height and leaves the canvas
  // width unchanged.
  const MainLayout corrected = main_layout(1024, 768, -34);
  EXPECT_EQ(corrected.settings_height, base.settings_height + 34);
  EXPECT_EQ(corrected.colour_bar_top, base.colour_bar_top + 34);
  EXPECT_EQ(corrected.canvas_height, base.canvas_height + 34);
  EXPECT_EQ(corrected.hint_top, base.hint_top + 34);
  EXPECT_EQ(corrected.canvas_width, base.canvas_width);
}

}  // namespace
}  // namespace brelvane::app
