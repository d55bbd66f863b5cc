#include <gtest/gtest.h>

#include <QTest>

#include "app/main_window.h"
#include "view/display_canvas.h"

namespace brelvane::app {
namespace {

TEST(MainWindow, OpensWithItsCaptionAndCanvases) {
  MainWindow window;
  window.showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Brelvane V4.0"));
  auto* canvas = window.findChild<QWidget*>(QStringLiteral("显示画板"));
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas, window.display_canvas());
  EXPECT_EQ(window.display_canvas()->canvas().pixel(10, 10), core::WHITE);
  EXPECT_EQ(window.experiment().current_tool, "电源");
}

}  // namespace
}  // namespace brelvane::app
