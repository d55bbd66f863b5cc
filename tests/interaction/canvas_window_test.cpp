// The canvas interaction inside the real main window, driven by the mouse alone.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "analysis/analyse.h"
#include "app/main_form.h"
#include "app/main_window.h"
#include "interaction/canvas_controller.h"
#include "ui/window_fixture.h"
#include "view/display_canvas.h"

namespace brelvane::interaction {
namespace {

// Helpers that act on the real main window, always in canvas-local coordinates except
// double_click, which maps them to the window.
class CanvasWindow : public testing::WindowFixture {
 protected:
  app::MainWindow& w() { return *window; }
  QWidget* canvas() { return w().display_canvas(); }
  void click_button(const char* name) {
    auto* button = w().findChild<QRadioButton*>(QString::fromUtf8(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 12));
  }
  void click(int x, int y) { QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(x, y)); }
  void move(int x, int y) { QTest::mouseMove(canvas(), QPoint(x, y)); }
  // Press at the start, move to a point 30 px below the midpoint, then press at the end; the move
  // exercises the rubber line off the straight path.
  void wire(int x1, int y1, int x2, int y2) {
    click(x1, y1);
    move((x1 + x2) / 2, (y1 + y2) / 2 + 30);
    click(x2, y2);
  }
  void drag(int x1, int y1, int x2, int y2) {
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(x1, y1));
    QTest::mouseMove(canvas(), QPoint((x1 + x2) / 2, (y1 + y2) / 2));
    QTest::mouseMove(canvas(), QPoint(x2, y2));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(x2, y2));
  }
  void double_click(int x, int y) {
    // Sent through the window handle in window coordinates so the platform turns it into press,
    // release and double click.
    QTest::mouseDClick(w().windowHandle(), Qt::LeftButton, {}, canvas()->mapTo(&w(), QPoint(x, y)));
  }
  std::string hint() { return w().form().hint_box->toPlainText().toStdString(); }
  const model::ComponentRecord& component(const char* name) {
    return *w().experiment().component(w().experiment().find_component(name));
  }
  // Returns the first wire with either end on the terminal id, or null when none has one.
  const model::WireRecord* wire_ending_at(const std::string& id) {
    for (const model::WireRecord& wire : w().experiment().wire_list)
      if (wire.start_terminal == id || wire.end_terminal == id) return &wire;
    return nullptr;
  }
};

TEST_F(CanvasWindow, ASourceAndALampWiredInALoopLight) {
  open_window();
  // Terminals sit at fixed offsets from the component: for 电源1 at (65, 95), ∧ at (86, 100) and ∨
  // at (119, 100); for 电灯1 at (223, 193), ∧ at 223+22, 193+96 = (245, 289) and ∨ at (351, 289).
  click(100, 150);  // the source tool is chosen at start: 电源1 at (65, 95)
  click_button("单选框_电灯");
  click(300, 250);  // 电灯1 at (223, 193)
  click_button("单选框_导线");
  // The two wires close the loop source ∧ to lamp ∧ and source ∨ to lamp ∨.
  wire(86, 100, 245, 289);
  wire(119, 100, 351, 289);
  ASSERT_EQ(w().experiment().wire_list.size(), 2u);
  move(400, 400);
  EXPECT_NE(hint().find(std::string(analysis::STATUS_SOLVED)), std::string::npos) << hint();
  // The lamp's state is its brightness level after the solve; the test accepts 3 or 4.
  const int level = component("电灯1").state;
  EXPECT_GE(level, 3) << "6 V on a 6 V lamp shines brightly";
  EXPECT_LE(level, 4);
  EXPECT_TRUE(w().experiment().experiment_modified);
}

TEST_F(CanvasWindow, CloseASwitchMeasureWithTheLeadsAndDragALamp) {
  open_window();
  click(100, 150);  // 电源1 at (65, 95): ∧ (86, 100), ∨ (119, 100)
  click_button("单选框_开关");
  click(300, 100);  // 开关1 at (223, 60): ∧ (246, 122), ∨ (352, 122)
  click_button("单选框_电灯");
  click(300, 300);  // 电灯1 at (223, 243): ∧ (245, 339), ∨ (351, 339)
  click_button("单选框_多用表");
  click(480, 140);  // 多用表1 at (410, 14): tips (409, 362) and (487, 362)
  click_button("单选框_导线");
  // The loop runs source ∧ to switch ∧, switch ∨ to lamp ∨, then lamp ∧ back to source ∨.
  wire(86, 100, 246, 122);
  wire(352, 122, 351, 339);
  wire(245, 339, 119, 100);
  EXPECT_EQ(w().experiment().wire_list.size(), 3u);
  EXPECT_EQ(component("电灯1").state, 0) << "the switch is open";

  click_button("单选框_选择");
  // (300, 80) lies on 开关1, placed at (223, 60).
  double_click(300, 80);
  EXPECT_EQ(component("开关1").state, 1);
  EXPECT_GE(component("电灯1").state, 3);

  // The range switch belongs to the multimeter's own window: 10 V direct voltage.
  w().experiment().multimeter()->state = 15;
  // Each lead is picked 40 px away from its tip: red at (409+40, 362-40) and black at (487-40,
  // 362-40).
  click(449, 322);  // on the red lead behind its tip
  click(245, 339);  // put on the lamp's ∧
  click(447, 322);  // the black lead
  click(351, 339);  // put on the lamp's ∨
  EXPECT_EQ(component("多用表1").probe1_x, 245);
  EXPECT_EQ(component("多用表1").probe2_y, 339);
  const std::vector<model::WireRecord>& wires = w().experiment().wire_list;
  ASSERT_EQ(wires.size(), 5u);
  // Putting a tip on a terminal adds a contact wire with no points, from the lead's terminal to
  // the one touched.
  EXPECT_EQ(wires[3], (model::WireRecord{"多用表1∧", "电灯1∧", {}, 0}));
  EXPECT_EQ(wires[4], (model::WireRecord{"多用表1∨", "电灯1∨", {}, 0}));
  // fabs because only the size of the reading is checked, not the sign the leads give.
  EXPECT_NEAR(std::fabs(component("多用表1").voltage_reading), 6.0, 1e-6);

  // The drag moves the lamp by (40, 20): from (223, 243) to (263, 263), and its terminals to (285,
  // 359) and (391, 359).
  drag(300, 270, 340, 290);
  EXPECT_EQ(component("电灯1").x, 263);
  EXPECT_EQ(component("电灯1").y, 263);
  const model::WireRecord* to_negative = wire_ending_at("电灯1∨");
  const model::WireRecord* from_positive = wire_ending_at("电灯1∧");
  ASSERT_TRUE(to_negative && from_positive);
  EXPECT_EQ(to_negative->points.back(), (model::PointRecord{391, 359}));
  EXPECT_EQ(to_negative->points.front(), (model::PointRecord{352, 122})) << "the switch end stays";
  EXPECT_EQ(from_positive->points.front(), (model::PointRecord{285, 359}));
  // The lifted red tip is left 20 px above the terminal it sat on, at y 339-20.
  EXPECT_EQ(component("多用表1").probe1_y, 339 - 20) << "the lead was lifted off the dragged lamp";
  EXPECT_EQ(w().experiment().wire_list.size(), 3u) << "its contacts went";
}

TEST_F(CanvasWindow, ARightClickOnAMeterChoosesSelectionAndOpensItsFace) {
  open_window();
  click_button("单选框_电流计");
  click(200, 200);  // 理想电流计1 at (111, 117)
  click_button("单选框_电灯");
  // (150, 150) lies on the meter placed at (111, 117).
  QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(150, 150));
  EXPECT_EQ(w().experiment().current_tool, "");
  EXPECT_TRUE(w().findChild<QRadioButton*>(QStringLiteral("单选框_选择"))->isChecked());
  EXPECT_TRUE(w().experiment().face_window_open);
  EXPECT_EQ(w().experiment().face_window_meter, "理想电流计1");
}

TEST_F(CanvasWindow, ToolsShowOurPointersWithTheirHotSpots) {
  open_window();
  click_button("单选框_删除");
  // The delete tool shows a 32x32 pixmap cursor whose hot spot is (6, 13) rather than its corner.
  EXPECT_EQ(canvas()->cursor().hotSpot(), QPoint(6, 13));
  EXPECT_EQ(canvas()->cursor().pixmap().size(), QSize(32, 32));
  QWidget* bar = w().findChild<QWidget*>(QStringLiteral("彩条框"));
  EXPECT_EQ(bar->cursor().hotSpot(), QPoint(11, 26));
  click_button("单选框_导线");
  EXPECT_EQ(canvas()->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(bar->cursor().shape(), Qt::CrossCursor);
  click_button("单选框_选择");
  EXPECT_EQ(canvas()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasWindow, LeavingTheCanvasForTheWindowOrTheHintBoxEndsAWire) {
  open_window();
  click(100, 150);
  click_button("单选框_导线");
  QWidget* client = w().centralWidget();
  QPoint background(-1, -1);
  // Scans the central widget on a 4 px grid and stops at the first point with no child widget; the
  // break ends the row, and the outer condition ends the scan.
  for (int y = 0; y < client->height() && background.x() < 0; y += 4)
    for (int x = 0; x < client->width(); x += 4)
      if (client->childAt(x, y) == nullptr) {
        background = QPoint(x, y);
        break;
      }
  ASSERT_GE(background.x(), 0);
  // Runs once with the bare window background and once with the hint box, starting a fresh wire
  // from 电源1's ∧ at (86, 100) each time.
  for (QWidget* target : {client, static_cast<QWidget*>(w().form().hint_box)}) {
    click(86, 100);
    ASSERT_TRUE(w().canvas_controller().pointer().wire_drawing_active);
    QTest::mouseMove(target, target == client ? background : QPoint(30, 10));
    EXPECT_FALSE(w().canvas_controller().pointer().wire_drawing_active) << target->objectName().toStdString();
  }
}

}  // namespace
}  // namespace brelvane::interaction
