/*
 * Tests the editing handlers by calling them directly on a Bench, with no widgets. Deletion, wire
 * deletion and recolouring, multimeter leads, double clicks and right clicks are checked through
 * the experiment's lists and indices, the pointer state, and the services' call log. Component
 * indices in these tests count from 1, and 0 means none: deleting the third component clears
 * multimeter_index to 0. Terminal ids are the component name followed by ∧ or ∨.
 */
#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "interaction/canvas_events.h"
#include "interaction/editing.h"

namespace brelvane::interaction {
namespace {

using testing::Bench;

// The press at (50, 12) with the delete tool hits 电阻1 at index 1. Indices above it move down one,
// so the multimeter goes from 3 to 2 and the selection from 2 to 1. Every connected or free wire
// touching 电阻1 goes with it.
TEST(Deletion, IndicesBelowTheDeletedOneStayOnTheirComponents) {
  Bench b;
  b.add("电阻", 0, 0);
  b.add("电灯", 200, 0);
  b.add("多用表", 400, 0);
  b.experiment.selected_component_index = 2;
  b.wire("电阻1∧", "电灯1∨", {{1, 12}, {328, 96}});
  b.wire("电灯1∧", "电灯1∨", {{222, 96}, {328, 96}});
  b.free_wire("电阻1∨", "", {{118, 10}, {150, 150}});
  b.tool("删除元件及导线");
  on_left_press(b.context, 50, 12);
  EXPECT_EQ(b.experiment.component_list.size(), 2u);
  EXPECT_EQ(b.experiment.multimeter_index, 2);
  EXPECT_EQ(b.experiment.selected_component_index, 1);
  EXPECT_EQ(b.experiment.wire_list, (std::vector<model::WireRecord>{{"电灯1∧", "电灯1∨", {{222, 96}, {328, 96}}, 0}}));
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_TRUE(b.experiment.experiment_modified);
  // The log must hold exactly these two calls, in this order.
  EXPECT_EQ(b.services.calls, (std::vector<std::string>{"reset dual meters", "analyse"}));
}

TEST(Deletion, TheSelectedComponentEmptiesThePanel) {
  Bench b;
  b.add("电阻", 0, 0);
  b.add("电灯", 200, 0);
  b.experiment.selected_component_index = 2;
  // Index 2 is the selected 电灯, so the selection becomes 0 and the settings panel is cleared.
  delete_component(b.context, 2);
  EXPECT_EQ(b.experiment.selected_component_index, 0);
  EXPECT_TRUE(b.called("clear settings"));
}

TEST(Deletion, SingleComponentsFreeTheirNames) {
  Bench b;
  b.add("电源", 0, 0);
  b.add("电阻", 200, 0);
  b.add("多用表", 400, 0);
  b.pointer.held_probe = 1;
  b.experiment.multimeter_window_open = true;
  b.wire("多用表1∧", "电阻1∧", {});
  // The second wire ends on the multimeter's ∨ lead, so it goes with the multimeter together with
  // the pointless contact wire.
  b.wire("电阻1∨", "多用表1∨", {{318, 10}, {480, 348}});
  delete_component(b.context, 3);
  EXPECT_TRUE(b.experiment.wire_list.empty()) << "contacts and the wire hung on a lead go with the multimeter";
  EXPECT_EQ(b.pointer.held_probe, 0);
  EXPECT_EQ(b.experiment.multimeter_index, 0);
  EXPECT_TRUE(b.called("close multimeter"));
  delete_component(b.context, 1);
  EXPECT_EQ(b.experiment.source_emf, 0.0);
  b.tool("电源");
  // Both presses land at (300, 300); 电源 and 多用表 get the number 1 again after their only instance
  // was deleted.
  on_left_press(b.context, 300, 300);
  b.tool("多用表");
  on_left_press(b.context, 300, 300);
  EXPECT_EQ(b.experiment.component_list[1].name, "电源1");
  EXPECT_EQ(b.experiment.component_list[2].name, "多用表1");
  delete_component(b.context, 1);
  b.tool("电阻");
  on_left_press(b.context, 300, 300);
  // 电阻1 was deleted, yet the next resistor is numbered 2.
  EXPECT_EQ(b.experiment.component_list.back().name, "电阻2") << "other numbers are not reused";
}

TEST(Deletion, MotorsStopTheTimerWithTheLastOne) {
  Bench b;
  b.add("电动机", 0, 0);
  b.add("电动机", 200, 0);
  // Deleting one of two motors leaves the other in motor_list and does not stop the timer.
  delete_component(b.context, 1);
  ASSERT_EQ(b.experiment.motor_list.size(), 1u);
  EXPECT_EQ(b.experiment.motor_list[0].component_name, "电动机2");
  EXPECT_FALSE(b.called("motor timer 0"));
  b.add("电阻", 400, 0);
  // Index 1 is now the remaining motor, whose removal stops the timer.
  delete_component(b.context, 1);
  EXPECT_TRUE(b.called("motor timer 0"));
}

TEST(Deletion, TheLastComponentResetsTheExperiment) {
  Bench b;
  b.add("电灯", 0, 0);
  // The free wire starts on a terminal no component has, and still goes when the last component
  // does.
  b.free_wire("电阻9∧", "", {{500, 500}, {600, 600}});
  b.tool("删除元件及导线");
  on_left_press(b.context, 10, 10);
  EXPECT_TRUE(b.experiment.component_list.empty());
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_FALSE(b.experiment.experiment_modified);
  EXPECT_EQ(b.experiment.current_tool, "电源");
  EXPECT_TRUE(b.called("reset pointer"));
}

TEST(Deletion, MetersAreTallerForTheDeleteToolAndShownWindowsClose) {
  Bench b;
  b.add("电阻", 500, 500);
  b.add("双流表", 0, 0);
  b.experiment.face_window_open = true;
  // 理想电流表1 is the name add gives this 双流表.
  b.experiment.face_window_meter = "理想电流表1";
  b.tool("删除元件及导线");
  // y 163 hits the meter at (0, 0) only because the delete tool's hit area for meters reaches
  // lower.
  on_left_press(b.context, 100, 163);
  EXPECT_EQ(b.experiment.component_list.size(), 1u);
  EXPECT_TRUE(b.called("close face"));
  EXPECT_FALSE(b.experiment.face_window_open);
}

TEST(WireTools, DeleteTakesConnectedWiresFirstRecolourFreeWiresFirst) {
  Bench b;
  b.add("电阻", 500, 500);
  b.wire("电阻1∧", "电阻1∨", {{100, 100}, {200, 100}});
  b.free_wire("电阻1∧", "", {{105, 105}, {300, 300}});
  // A contact wire with no points, kept to show that deletion cannot reach it.
  b.wire("电阻1∧", "多用表1∧", {});
  b.experiment.current_wire_colour = 9;
  // 12 px left of the connected wire's end: the recolour tool reaches it, the delete tool does not.
  delete_wire_at(b.context, 88, 100);
  EXPECT_EQ(b.experiment.wire_list.size(), 2u);
  recolour_wire_at(b.context, 88, 100);
  EXPECT_EQ(b.experiment.wire_list[0].colour, 9u);
  b.experiment.current_wire_colour = 7;
  // (108, 102) is near both the free wire's start (105, 105) and the connected wire at y 100;
  // recolouring takes the free wire and leaves the connected one at 9.
  recolour_wire_at(b.context, 108, 102);
  EXPECT_EQ(b.experiment.free_wire_list[0].colour, 7u);
  EXPECT_EQ(b.experiment.wire_list[0].colour, 9u);
  // At the same point, deletion takes the connected wire; only this deletion asks for an analysis.
  delete_wire_at(b.context, 108, 102);
  EXPECT_EQ(b.experiment.wire_list.size(), 1u);
  EXPECT_EQ(b.experiment.free_wire_list.size(), 1u);
  EXPECT_EQ(b.count("analyse"), 1);
  delete_wire_at(b.context, 108, 102);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  // Deleting the free wire records a redraw with compose 0 instead.
  EXPECT_TRUE(b.called("redraw 0"));
  EXPECT_EQ(b.experiment.wire_list.size(), 1u) << "a lead contact has no points to press on";
}

// With the selection tool, pick_red presses 40 px right of and 40 px above the red tip, and
// pick_black 40 px left of and above the black tip.
struct LeadBench : Bench {
  model::ComponentRecord* meter;
  LeadBench() {
    add("电阻", 0, 0);       // ∧ (1, 12), ∨ (118, 10)
    meter = &add("多用表", 300, 0);  // tips (299, 348), (377, 348)
    tool("");
  }
  void pick_red() { on_left_press(context, meter->probe1_x + 40, meter->probe1_y - 40); }
  void pick_black() { on_left_press(context, meter->probe2_x - 40, meter->probe2_y - 40); }
};

TEST(Leads, OnATerminalThenOnTheOtherLeadThenHandedOver) {
  LeadBench b;
  b.pick_red();
  ASSERT_EQ(b.pointer.held_probe, 1);
  // (5, 15) is near 电阻1's ∧ at (1, 12), so the red tip snaps onto the terminal, a contact wire is
  // added and the circuit is analysed.
  on_left_press(b.context, 5, 15);
  EXPECT_EQ(b.pointer.held_probe, 0);
  EXPECT_EQ(b.meter->probe1_x, 1);
  EXPECT_EQ(b.meter->probe1_y, 12);
  EXPECT_EQ(b.experiment.wire_list.back(), (model::WireRecord{"多用表1∧", "电阻1∧", {}, 0}));
  EXPECT_EQ(b.count("analyse"), 1);
  EXPECT_TRUE(b.experiment.experiment_modified);

  b.pick_black();
  // A tip within 6 px of the other tip lands on it, and the contact runs lead to lead.
  on_left_press(b.context, 1 + 5, 12 - 6);  // within 6 px of the red tip
  EXPECT_EQ(b.meter->probe2_x, 1);
  EXPECT_EQ(b.meter->probe2_y, 12);
  EXPECT_EQ(b.experiment.wire_list.back(), (model::WireRecord{"多用表1∧", "多用表1∨", {}, 0}));

  b.pick_red();
  // Lifting the red tip to empty canvas drops its contacts, and the black lead is now recorded as
  // touching 电阻1∧ directly; each of the three placements analysed once.
  on_left_press(b.context, 200, 300);
  EXPECT_EQ(b.experiment.wire_list, (std::vector<model::WireRecord>{{"多用表1∨", "电阻1∧", {}, 0}}));
  EXPECT_EQ(b.meter->probe1_x, 200);
  EXPECT_EQ(b.count("analyse"), 3);
}

TEST(Leads, ALooseWireEndIsTakenAndGivenBack) {
  LeadBench b;
  b.free_wire("电阻1∨", "", {{118, 10}, {150, 200}}, 4);
  b.pick_red();
  // (160, 190) reaches the free wire's loose end at (150, 200). The wire moves to wire_list with
  // the red lead as its end, keeping its points and colour, and the tip goes to the wire's end.
  on_left_press(b.context, 160, 190);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_EQ(b.experiment.wire_list.back(), (model::WireRecord{"电阻1∨", "多用表1∧", {{118, 10}, {150, 200}}, 4}));
  EXPECT_EQ(b.meter->probe1_x, 150);
  b.pick_red();
  // Dropping the lead on empty canvas gives the wire back to free_wire_list exactly as it was,
  // with an empty end.
  on_left_press(b.context, 250, 250);
  ASSERT_EQ(b.experiment.free_wire_list.size(), 1u);
  EXPECT_EQ(b.experiment.free_wire_list[0], (model::WireRecord{"电阻1∨", "", {{118, 10}, {150, 200}}, 4}));
}

TEST(Leads, ARefusedRangeLeavesTheTipAboveTheTerminal) {
  LeadBench b;
  model::ComponentRecord& ammeter = b.add("双流表", 0, 100);
  ammeter.state = 1;
  b.wire("理想电流表1∧", "电阻1∨", {{67, 231}, {118, 10}});
  b.pick_red();
  // The press is near the ammeter's terminal; the tip is left at (97, 201), no contact is added
  // and the ammeter keeps its state.
  on_left_press(b.context, 100, 230);
  EXPECT_EQ(b.meter->probe1_x, 97);
  EXPECT_EQ(b.meter->probe1_y, 201);
  EXPECT_EQ(b.experiment.wire_list.size(), 1u);
  EXPECT_EQ(ammeter.state, 1);
  EXPECT_EQ(b.count("analyse"), 1);
}

TEST(Leads, APressOnTheHeldLeadKeepsItAndAnalysesLostContacts) {
  LeadBench b;
  b.wire("多用表1∧", "电阻1∧", {});
  b.pick_red();
  // Picking the red lead drops its contact and analyses; pressing its band again keeps it held
  // without a second analysis.
  b.pick_red();  // the same lead's band again
  EXPECT_EQ(b.pointer.held_probe, 1);
  EXPECT_TRUE(b.experiment.wire_list.empty());
  EXPECT_EQ(b.count("analyse"), 1);
}

TEST(DoubleClick, SwitchesToggleAndTheDoubleThrowFollowsItsHalves) {
  Bench b;
  b.add("开关", 0, 0);
  b.add("双掷", 0, 200);
  b.tool("");
  b.ui.checked = "单选框_选择";
  on_double_click(b.context, 10, 10);
  EXPECT_EQ(b.experiment.component_list[0].state, 1);
  EXPECT_TRUE(b.experiment.experiment_modified);
  // Toggling records the settings call for index 1, then analyses.
  EXPECT_EQ(b.services.calls, (std::vector<std::string>{"settings 1", "analyse"}));
  model::ComponentRecord& dt = b.experiment.component_list[1];
  struct Case {
    int before, x, after;
  };
  // Each case gives the state before, the x of the double click at y 250, and the expected state
  // after; x 103 and 104 fall on different halves of the double throw.
  for (const Case c : {Case{2, 103, 1}, Case{1, 103, 0}, Case{0, 104, 3}, Case{3, 150, 2}}) {
    dt.state = c.before;
    on_double_click(b.context, c.x, 250);
    EXPECT_EQ(dt.state, c.after) << c.before << " at " << c.x;
  }
}

TEST(DoubleClick, NothingUnderAnotherToolOrWhileWiring) {
  Bench b;
  b.add("开关", 0, 0);
  b.tool("");
  b.ui.checked = "单选框_选择";
  // Both calls below must leave the switch at 0: the first because a wire is being drawn, the
  // second because the 电灯 tool is active.
  b.pointer.wire_drawing_active = true;
  on_double_click(b.context, 10, 10);
  b.pointer.wire_drawing_active = false;
  b.tool("电灯");
  on_double_click(b.context, 10, 10);
  EXPECT_EQ(b.experiment.component_list[0].state, 0);
}

TEST(DoubleClick, LampRepairOnlyWhileLampsBurnOut) {
  Bench b;
  model::ComponentRecord& lamp = b.add("电灯", 0, 0);
  lamp.state = 5;
  b.tool("");
  b.ui.checked = "单选框_选择";
  // With lamp_damage_mode 1 the double click leaves a burnt lamp at state 5; with 0 it restores it
  // to 0.
  b.experiment.lamp_damage_mode = 1;
  on_double_click(b.context, 10, 10);
  EXPECT_EQ(lamp.state, 5);
  b.experiment.lamp_damage_mode = 0;
  on_double_click(b.context, 10, 10);
  EXPECT_EQ(lamp.state, 0);
}

TEST(DoubleClick, UnwiredMetersAndSourcesSwapTheirKind) {
  Bench b;
  model::ComponentRecord& volts = b.add("单压表", 0, 0);
  volts.name = "电压表1";
  volts.resistance = 5000;
  model::ComponentRecord& amps = b.add("双流表", 300, 0);
  amps.name = "电流表1";  // not ideal: the swap renames it while its face is shown
  amps.resistance = 0.1;
  b.experiment.face_window_open = true;
  b.experiment.face_window_meter = "电流表1";
  model::ComponentRecord& source = b.add("电源", 0, 300);
  source.voltage = 3;
  model::ComponentRecord& wired = b.add("单流表", 600, 0);
  b.wire(wired.name + "∧", "电阻9∨", {{1, 1}});
  b.tool("");
  b.ui.checked = "单选框_选择";

  // (10, 165) hits the 单压表 at (0, 0). It becomes 双压表 with the ideal name, zero resistance and a 15
  // V rating.
  on_double_click(b.context, 10, 165);
  EXPECT_EQ(volts.type_key, "双压表");
  EXPECT_EQ(volts.name, "理想电压表1");
  EXPECT_EQ(volts.resistance, 0.0);
  EXPECT_EQ(volts.rated_voltage, 15.0);

  // The 双流表 becomes 单流表. Its face window was showing it under its old name, so the window is
  // closed and cleared.
  on_double_click(b.context, 310, 10);
  EXPECT_EQ(amps.type_key, "单流表");
  EXPECT_EQ(amps.name, "理想电流表1");
  EXPECT_EQ(amps.rated_current, 1.0);
  EXPECT_TRUE(b.called("close face"));
  EXPECT_FALSE(b.experiment.face_window_open);
  EXPECT_EQ(b.experiment.face_window_meter, "");

  // The first double click sets the source to state 4 at 6 V and redraws it at 75x110; a double
  // click on its fourth cell sets state 0.
  on_double_click(b.context, 10, 310);
  EXPECT_EQ(source.state, 4);
  EXPECT_EQ(source.voltage, 6.0);
  EXPECT_TRUE(std::find(b.ui.calls.begin(), b.ui.calls.end(), "source 电源1 75x110") != b.ui.calls.end());
  on_double_click(b.context, 280, 320);  // the fourth cell
  EXPECT_EQ(source.state, 0);

  // The meter has a wire on its ∧ terminal, so it keeps its type.
  on_double_click(b.context, 610, 10);
  EXPECT_EQ(wired.type_key, "单流表") << "a wired meter keeps its kind";
  EXPECT_TRUE(b.experiment.experiment_modified);
}

TEST(RightClick, CancelsAWireOrChoosesTheSelectionTool) {
  Bench b;
  b.add("电阻", 0, 0);
  b.tool("导线");
  b.ui.checked = "单选框_导线";
  on_left_press(b.context, 1, 12);
  // A right press while wiring only cancels the wire; the tool stays.
  on_right_press(b.context);
  EXPECT_FALSE(b.pointer.wire_drawing_active);
  EXPECT_EQ(b.experiment.current_tool, "导线");
  on_right_release(b.context, 1, 12);
  // With no wire active, the next right press switches to the selection tool and its button.
  on_right_press(b.context);
  EXPECT_EQ(b.experiment.current_tool, "");
  EXPECT_EQ(b.ui.checked, "单选框_选择");
}

TEST(RightClick, OpensTheWindowOfTheEarliestComponentUnderThePointer) {
  Bench b;
  b.add("单流表", 0, 0);
  b.add("单流计", 0, 0);
  model::ComponentRecord& volts = b.add("双压表", 0, 0);
  volts.rated_voltage = 3.0;
  b.add("电阻箱", 300, 0);
  b.add("多用表", 600, 0);
  b.tool("电灯");
  b.ui.checked = "单选框_电灯";
  on_right_press(b.context);
  // Three meters overlap at (0, 0); the first one added is passed over, so the second, 理想电流计1 at
  // index 2, opens with its values.
  on_right_release(b.context, 10, 165);
  EXPECT_EQ(b.experiment.face_window_meter, "理想电流计1") << "the single-range ammeter is passed over";
  EXPECT_TRUE(b.called("open face 2"));
  EXPECT_TRUE(b.called("face 单流计 0.001000 0.000000"));
  b.experiment.resistance_box_window_open = true;
  // The resistance box window is already marked open, and the dials are set before the box at
  // index 4 opens.
  on_right_release(b.context, 310, 10);
  EXPECT_EQ(b.experiment.resistance_box_window_component, "电阻箱1");
  EXPECT_TRUE(b.called("box dials 10.000000"));
  EXPECT_TRUE(b.called("open box 4"));
  on_right_release(b.context, 610, 10);
  EXPECT_TRUE(b.called("open multimeter"));
  // The multimeter at index 5 opens its window and becomes the selection.
  EXPECT_EQ(b.experiment.selected_component_index, 5);
}

}  // namespace
}  // namespace brelvane::interaction
