/*
 * Drives the canvas controller through FormFixture with real Qt mouse events on radio buttons, the
 * canvas, the colour bar, the colour label and the hint box. Each test checks what those events
 * leave in the experiment, in the controller's pointer state, in the cursors and in the hint box.
 * Coordinates passed to click_canvas and move_on_canvas are local to the canvas.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "form_fixture.h"
#include "interaction/wiring.h"

namespace brelvane::interaction {
namespace {

using testing::FormFixture;

// The press at (200, 150) places the lamp at (123, 93), 77 px left of and 57 px above the press,
// and gives it the first free name 电灯1.
TEST(CanvasForm, ComponentButtonAndPressPlaceALamp) {
  FormFixture f;
  f.click_button("单选框_电灯");
  EXPECT_EQ(f.experiment.current_tool, "电灯");
  EXPECT_EQ(f.hint_box->text().toStdString(), placement_mode_hint());
  EXPECT_EQ(f.canvas->cursor().shape(), Qt::CrossCursor);
  f.click_canvas(200, 150);
  ASSERT_EQ(f.experiment.component_list.size(), 1u);
  EXPECT_EQ(f.experiment.component_list[0].name, "电灯1");
  EXPECT_EQ(f.experiment.component_list[0].x, 123);
  EXPECT_EQ(f.experiment.component_list[0].y, 93);
}

// A press within reach of a terminal starts the wire. Each move replaces the path's last point and
// paints a rubber line. A second press near the other terminal ends the wire and stores it by
// terminal names.
TEST(CanvasForm, WireByMouseFromTerminalToTerminal) {
  FormFixture f;
  f.click_button("单选框_电灯");
  f.click_canvas(200, 150);  // lamp at (123, 93): ∧ (145, 189), ∨ (251, 189)
  f.click_button("单选框_导线");
  EXPECT_EQ(f.experiment.current_tool, "导线");
  f.click_canvas(140, 190);
  EXPECT_TRUE(f.controller->pointer().wire_drawing_active);
  f.move_on_canvas(200, 250);
  EXPECT_EQ(f.controller->pointer().wire_drawing_path.back(), (model::PointRecord{200, 250}));
  EXPECT_NE(f.canvas->canvas().pixel(200, 250), core::WHITE) << "the rubber line is on the canvas";
  f.click_canvas(250, 190);
  ASSERT_EQ(f.experiment.wire_list.size(), 1u);
  EXPECT_EQ(f.experiment.wire_list[0].start_terminal, "电灯1∧");
  EXPECT_EQ(f.experiment.wire_list[0].end_terminal, "电灯1∨");
  EXPECT_TRUE(f.services.called_analyse());
}

// Moving over the 双掷 and 多用表 buttons leaves the wire active; only the move onto the hint box ends
// it.
TEST(CanvasForm, HoverOverBoundControlsCancelsAWireOthersDoNot) {
  FormFixture f;
  f.click_button("单选框_电灯");
  f.click_canvas(200, 150);
  f.click_button("单选框_导线");
  f.click_canvas(140, 190);
  QTest::mouseMove(f.button("单选框_双掷"), QPoint(5, 5));
  QTest::mouseMove(f.button("单选框_多用表"), QPoint(5, 5));
  EXPECT_TRUE(f.controller->pointer().wire_drawing_active);
  QTest::mouseMove(f.hint_box, QPoint(20, 10));
  EXPECT_FALSE(f.controller->pointer().wire_drawing_active);
}

// A drag only starts with the selection tool, which sets current_tool to the empty string.
TEST(CanvasForm, MovingOverAControlWithTheButtonHeldEndsTheDrag) {
  FormFixture f;
  f.click_button("单选框_电灯");
  f.click_canvas(200, 150);
  f.click_button("单选框_选择");
  EXPECT_EQ(f.experiment.current_tool, "");
  QTest::mousePress(f.canvas, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_TRUE(f.controller->pointer().component_drag_active);
  // While the button is held the canvas receives the moves, also over the hint box.
  const QPoint over_hint = f.canvas->mapFrom(&f.window, QPoint(300, 550));
  // Sent straight to the canvas because the canvas keeps receiving moves while the button is held;
  // over_hint is the window point (300, 550), which lies inside the hint box at (84, 530, 561x60).
  QMouseEvent move(QEvent::MouseMove, over_hint, f.canvas->mapToGlobal(over_hint), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(f.canvas, &move);
  EXPECT_FALSE(f.controller->pointer().component_drag_active);
  // The release balances the press so that no button stays held in QTest.
  QTest::mouseRelease(f.canvas, Qt::LeftButton, {}, over_hint);
}

TEST(CanvasForm, ColourBarGivesTheColourUnderThePointer) {
  FormFixture f;
  f.click_button("单选框_导线");
  // The fixture's bar is red for x below 65 and (0, 128, 255) from there on, so x 100 picks the
  // blue half.
  QTest::mouseClick(f.colour_bar, Qt::LeftButton, {}, QPoint(100, 12));
  EXPECT_EQ(f.experiment.current_wire_colour, core::rgb(0, 128, 255));
  EXPECT_EQ(f.colour_label->palette().color(QPalette::Window), QColor(0, 128, 255));
  EXPECT_EQ(f.experiment.current_tool, "导线");
  QTest::mouseMove(f.colour_bar, QPoint(20, 12));
  EXPECT_EQ(f.hint_box->text().toStdString(), COLOURED_WIRE_HINT);
}

TEST(CanvasForm, ColourBarSwitchesToTheRecolourToolWithNoButtonChecked) {
  FormFixture f;
  f.click_button("单选框_多用表");
  f.experiment.free_wire_list.push_back({"", "", {{10, 10}, {100, 10}}, 0});
  // x 10 is in the red half; with the 多用表 tool active, the click switches to 导线染色 rather than
  // keeping the tool.
  QTest::mouseClick(f.colour_bar, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_EQ(f.experiment.current_tool, "导线染色");
  for (const ToolButton& b : TOOL_BUTTONS)
    EXPECT_FALSE(f.button(std::string(b.object_name).c_str())->isChecked()) << std::string(b.object_name);
  // (95, 15) is 5 px below the free wire's segment from (10, 10) to (100, 10), so the recolour
  // reaches it.
  f.click_canvas(95, 15);
  EXPECT_EQ(f.experiment.free_wire_list[0].colour, core::rgb(255, 0, 0));
}

TEST(CanvasForm, WireLabelChecksTheWireButton) {
  FormFixture f;
  f.click_button("单选框_电阻");
  // The label is 30x2 px, so (5, 1) lies inside it.
  QTest::mouseClick(f.colour_label, Qt::LeftButton, {}, QPoint(5, 1));
  EXPECT_EQ(f.experiment.current_tool, "导线");
  EXPECT_TRUE(f.button("单选框_导线")->isChecked());
  EXPECT_FALSE(f.button("单选框_电阻")->isChecked());
}

// A double click arrives as press, release, then a double-click event; the double-click event must
// not place a second component.
TEST(CanvasForm, ADoubleClickIsNotASecondPress) {
  FormFixture f;
  f.click_button("单选框_开关");
  f.double_click_canvas(200, 150);
  EXPECT_EQ(f.experiment.component_list.size(), 1u) << "one press, one switch";
  f.click_button("单选框_选择");
  f.double_click_canvas(200, 150);
  // With the selection tool, the same double click acts on the switch instead and closes it.
  EXPECT_EQ(f.experiment.component_list[0].state, 1) << "the double click closed the switch";
}

}  // namespace
}  // namespace brelvane::interaction
