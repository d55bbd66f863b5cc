/*
 * Drives the canvas press handler and the tool handlers through a Bench and checks what one left
 * press with a placement tool leaves behind. It covers the new record's name, type key, top-left
 * corner and defaults, the single draw call with its label, and the refusal of a second 电源 or 多用表.
 * It also covers the pointers and hints each tool button sets, the colour bar, and what
 * cancel_pointer_operations clears. The Bench records UI and service calls as strings, and the
 * tests match these with called, count or an exact list.
 */
#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "interaction/canvas_events.h"
#include "interaction/placement.h"
#include "interaction/tools.h"
#include "interaction/wiring.h"

namespace brelvane::interaction {
namespace {

using testing::Bench;

// One row per placement tool: the tool key, the record name it must get, the distance from the
// press back to the top-left corner, and the label text expected in the draw call. For the meter
// rows the name and the label differ, e.g. 理想电流表1 is labelled 电流表1.
struct PlacementCase {
  std::string_view tool;
  std::string name;
  int left, up;  // top-left = press minus these
  std::string label;
};

TEST(Placement, EveryTypeGetsItsNameCornerAndDefaults) {
  const PlacementCase cases[] = {
      {"电源", "电源1", 35, 55, "电源1"},           {"开关", "开关1", 77, 40, "开关1"},
      {"电灯", "电灯1", 77, 57, "电灯1"},           {"电阻", "电阻1", 60, 12, "电阻1"},
      {"变阻器", "变阻器1", 104, 37, "变阻器1"},     {"电动机", "电动机1", 83, 59, "电动机1"},
      {"双流表", "理想电流表1", 89, 83, "电流表1"}, {"双压表", "理想电压表1", 89, 83, "电压表1"},
      {"单流计", "理想电流计1", 89, 83, "电流计1"}, {"电阻箱", "电阻箱1", 88, 56, "电阻箱1"},
      {"多用表", "多用表1", 70, 126, "多用表1"},     {"双掷", "双掷开关1", 103, 40, "双掷开关1"},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::string(c.tool));
    Bench b;
    b.experiment.labels_shown = true;
    b.tool(c.tool);
    // The press is at (20, 30), so the 电源 row expects a top-left of (20-35, 30-55) = (-15, -25);
    // negative corners are kept as computed.
    on_left_press(b.context, 20, 30);
    ASSERT_EQ(b.experiment.component_list.size(), 1u);
    const model::ComponentRecord& placed = b.experiment.component_list[0];
    EXPECT_EQ(placed.name, c.name);
    EXPECT_EQ(placed.type_key, c.tool);
    EXPECT_EQ(placed.x, 20 - c.left);
    EXPECT_EQ(placed.y, 30 - c.up);
    // The selection index is one-based: the first record placed is selected as 1, which is also
    // why the settings call reads "settings 1".
    EXPECT_EQ(b.experiment.selected_component_index, 1);
    EXPECT_TRUE(b.called("settings 1"));
    EXPECT_TRUE(b.experiment.experiment_modified);
    EXPECT_EQ(b.experiment.current_tool, c.tool) << "the tool stays for the next placement";
    // A placement neither analyses the circuit nor asks for a full redraw; it draws just the new
    // component.
    EXPECT_FALSE(b.called("analyse"));
    EXPECT_FALSE(b.called("redraw 0"));
    ASSERT_EQ(b.ui.calls.size(), 1u);
    EXPECT_NE(b.ui.calls[0].find("label '" + c.label + "'"), std::string::npos) << b.ui.calls[0];
  }
}

TEST(Placement, DefaultsOfTheRecord) {
  Bench b;
  // Seven presses in this order give list indices 0 to 6 in the same order, which the checks below
  // rely on.
  for (std::string_view tool : {"电源", "电灯", "变阻器", "电动机", "双流表", "单流计", "多用表"}) {
    b.tool(tool);
    on_left_press(b.context, 300, 300);
  }
  const auto& list = b.experiment.component_list;
  EXPECT_EQ(list[0].voltage, 6.0);
  EXPECT_EQ(b.experiment.source_emf, 6.0);
  EXPECT_EQ(list[1].resistance, 10.0);
  EXPECT_EQ(list[1].rated_voltage, 6.0);
  EXPECT_EQ(list[2].state, 50);
  EXPECT_EQ(list[3].rated_power, 2.0);
  EXPECT_EQ(list[4].rated_current, 3.0);
  EXPECT_EQ(list[5].rated_current, 0.001);
  EXPECT_EQ(list[6].state, 1);
  // The top-left is (300-70, 300-126) = (230, 174), so the first probe's x is 230-1 = 229 and the
  // second probe's y is 174+348 = 522.
  EXPECT_EQ(list[6].probe1_x, 300 - 70 - 1);
  EXPECT_EQ(list[6].probe2_y, 300 - 126 + 348);
  // multimeter_index is one-based too: the 多用表 is the seventh record, so it is 7.
  EXPECT_EQ(b.experiment.multimeter_index, 7);
  // Only the 电动机 adds an entry to motor_list, which points back to the record by name.
  ASSERT_EQ(b.experiment.motor_list.size(), 1u);
  EXPECT_EQ(b.experiment.motor_list[0].component_name, "电动机1");
  EXPECT_EQ(b.experiment.motor_list[0].frame, 1);
  EXPECT_EQ(b.experiment.motor_list[0].period, 0);
}

// labels_shown is left at its Bench value here, so the draw call carries an empty label. Two
// presses on the same point give two overlapping records numbered 1 and 2, and the second draw is
// the second UI call.
TEST(Placement, LabelsHiddenDrawNoTextButStillNumber) {
  Bench b;
  b.tool("电灯");
  on_left_press(b.context, 300, 300);
  on_left_press(b.context, 300, 300);
  EXPECT_EQ(b.experiment.component_list[1].name, "电灯2");
  EXPECT_EQ(b.ui.calls[1], "draw 电灯2 label '' 0,-12");
}

// After the refusal the current tool is cleared and the selection button is checked, so the list
// keeps its single record.
TEST(Placement, SecondSourceAndSecondMultimeterAreRefused) {
  for (const auto& [tool, text] : {std::pair{"电源", SECOND_SOURCE_MESSAGE}, std::pair{"多用表", SECOND_MULTIMETER_MESSAGE}}) {
    Bench b;
    b.tool(tool);
    on_left_press(b.context, 300, 300);
    on_left_press(b.context, 100, 100);
    EXPECT_EQ(b.experiment.component_list.size(), 1u);
    EXPECT_TRUE(b.called("message 提示： " + std::string(text)));
    EXPECT_EQ(b.experiment.current_tool, "");
    EXPECT_EQ(b.ui.checked, "单选框_选择");
    // A further press selects instead of placing.
    on_left_press(b.context, 100, 100);
    EXPECT_EQ(b.experiment.component_list.size(), 1u);
  }
}

TEST(Placement, MultimeterRestAngleFollowsTheChoice) {
  // One expected value per choice 1 to 5. The injected rest_offset_choice picks the choice, and
  // the result is stored in the record's voltage field, hence the tolerance of a double
  // comparison.
  const double expected[] = {222.6, 222.0, 227.4, 223.8, 226.8};
  for (int choice = 1; choice <= 5; ++choice) {
    Bench b;
    b.context.rest_offset_choice = [choice] { return choice; };
    b.tool("多用表");
    on_left_press(b.context, 300, 300);
    EXPECT_NEAR(b.experiment.component_list[0].voltage, expected[choice - 1], 1e-9);
  }
}

// Each button sets the tool key, the canvas pointer, the bar pointer and the hint. The ammeter
// button maps to the key 双流表, and the selection button clears the key and restores the default
// canvas pointer.
TEST(Tools, ButtonsSetToolPointersAndHints) {
  Bench b;
  on_tool_button_clicked(b.context, "单选框_删除");
  EXPECT_EQ(b.experiment.current_tool, "删除元件及导线");
  EXPECT_EQ(b.ui.canvas_pointer, Pointer::Eraser);
  EXPECT_EQ(b.services.hint_text, DELETE_HINT);
  on_tool_button_clicked(b.context, "单选框_导线");
  EXPECT_EQ(b.ui.bar_pointer, Pointer::Cross);
  EXPECT_EQ(b.services.hint_text, WIRE_HINT);
  on_tool_button_clicked(b.context, "单选框_电流表");
  EXPECT_EQ(b.experiment.current_tool, "双流表");
  EXPECT_EQ(b.ui.canvas_pointer, Pointer::Cross);
  EXPECT_EQ(b.ui.bar_pointer, Pointer::Brush);
  EXPECT_EQ(b.services.hint_text,
            " 放置元件： 如果该元件按钮未按下，则先单击此元件按钮， 如果该元件按钮已按下，在实验区点击即可在点击处放置此元件。\r\n"
            " 停止放置： 右击实验区可停止放置，并切换到选择工具。 移动元件： 将实验区某元件直接拖放到目标处。");
  on_tool_button_clicked(b.context, "单选框_选择");
  EXPECT_EQ(b.experiment.current_tool, "");
  EXPECT_EQ(b.ui.canvas_pointer, Pointer::Default);
}

// A colour press always stores the colour and tints the label. It switches to the recolour tool
// only when a wire exists and the wire tool is not active.
TEST(Tools, ColourBarPicksColourAndRecoloursOnlyWithWiresAndWithoutWireTool) {
  Bench b;
  b.add("电灯", 100, 100);
  b.tool("");
  b.ui.checked = "单选框_选择";
  on_colour_bar_press(b.context, 0x0000FF);
  EXPECT_EQ(b.experiment.current_wire_colour, 0x0000FFu);
  EXPECT_EQ(b.ui.label_colour, 0x0000FFu);
  EXPECT_EQ(b.experiment.current_tool, "") << "no wire at all: the tool stays";

  // The free wire runs from (0, 0) to (100, 0). The press at (112, 3) below lies 12 past its last
  // point and still hits it.
  b.free_wire("电灯1∧", "", {{0, 0}, {100, 0}});
  on_colour_bar_press(b.context, 0x00FF00);
  EXPECT_EQ(b.experiment.current_tool, "导线染色");
  EXPECT_EQ(b.ui.checked, "") << "the recolour tool has no button";
  EXPECT_EQ(b.ui.canvas_pointer, Pointer::Brush);

  // The recolour is saved with the wire, so it marks the experiment.
  on_left_press(b.context, 112, 3);
  EXPECT_EQ(b.experiment.free_wire_list[0].colour, 0x00FF00u);
  EXPECT_TRUE(b.experiment.experiment_modified);
  EXPECT_TRUE(b.called("redraw 0"));

  b.ui.checked = "单选框_导线";
  b.tool("导线");
  on_colour_bar_press(b.context, 0x123456);
  EXPECT_EQ(b.experiment.current_tool, "导线") << "the wire tool only changes colour";
}

TEST(Tools, WireLabelSelectsTheWireTool) {
  Bench b;
  b.tool("多用表");
  b.ui.checked = "单选框_多用表";
  on_wire_label_press(b.context);
  EXPECT_EQ(b.experiment.current_tool, "导线");
  EXPECT_EQ(b.ui.checked, "单选框_导线");
  EXPECT_EQ(b.ui.canvas_pointer, Pointer::Cross);
  EXPECT_EQ(b.ui.bar_pointer, Pointer::Cross);
}

// Every pointer flag is set first, so each check shows whether cancel_pointer_operations clears
// that flag or leaves it as it was.
TEST(Tools, CancelPointerOperationsEndsEverythingInProgress) {
  Bench b;
  b.add("电灯", 100, 100);
  b.pointer.left_button_down = true;
  b.pointer.held_probe = 2;
  b.pointer.wire_drawing_active = true;
  b.pointer.wire_start_terminal = "电灯1∧";
  b.pointer.wire_drawing_path = {{1, 1}};
  b.pointer.component_drag_active = true;
  b.pointer.slider_drag_active = true;
  b.pointer.first_drag_move_pending = true;
  b.pointer.grabbed_wire_point_index = 3;
  b.pointer.wire_moved = true;
  b.pointer.selected_wire_kind = "导线";
  b.pointer.selected_wire_index = 1;
  cancel_pointer_operations(b.context);
  EXPECT_FALSE(b.pointer.left_button_down);
  EXPECT_EQ(b.pointer.held_probe, 0);
  EXPECT_FALSE(b.pointer.wire_drawing_active);
  EXPECT_TRUE(b.pointer.wire_start_terminal.empty());
  EXPECT_TRUE(b.pointer.wire_drawing_path.empty());
  EXPECT_FALSE(b.pointer.component_drag_active);
  // The release, which the canvas still receives, ends a slider drag.
  EXPECT_TRUE(b.pointer.slider_drag_active);
  EXPECT_TRUE(b.pointer.first_drag_move_pending);
  EXPECT_EQ(b.pointer.grabbed_wire_point_index, 0);
  EXPECT_EQ(b.pointer.selected_wire_index, 0) << "a moved wire is deselected";
  // The exact list also fixes the order: the dual meters are reset before the single redraw.
  EXPECT_EQ(b.services.calls, (std::vector<std::string>{"reset dual meters", "redraw 0"}));
}

}  // namespace
}  // namespace brelvane::interaction
