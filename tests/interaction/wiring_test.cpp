/*
 * Checks which terminal a press finds on each component type, and the wire tool's flow from a
 * start terminal to a second press. That second press stores a wire, makes a free wire, or drops
 * or refuses the wire. The tests also cover tool changes that cancel a wire in progress, the hint
 * written on mouse moves, and a start component that disappears mid-wire. Rubber lines show up as
 * "segment" UI calls, and settings, analysis and redraws as service calls.
 */
#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "interaction/canvas_events.h"
#include "interaction/tools.h"
#include "interaction/wiring.h"
#include "model/reset.h"

namespace brelvane::interaction {
namespace {

using testing::Bench;

// Each row gives a press offset from the corner and the expected mark and connection point. The
// press box can differ from the connection point, e.g. the lamp's ∧ is pressed at (2, 116) but
// connects at (22, 96). On 电源, aux_state 1 swaps the marks while the points stay. State 4 moves
// the ∨ box, which is hit at (268, 37) and missed at (267, 17). A miss makes no service call, and
// only 电源 disables the pole box.
TEST(TerminalHit, PressTableCases) {
  struct Case {
    std::string_view type;
    int state, aux;
    int dx, dy;  // press offset from the top-left
    std::string mark;  // empty: nothing found
    int cx, cy;
  };
  const Case cases[] = {
      {"电灯", 0, 0, 2, 116, "∧", 22, 96},        // the press box reaches Y+116
      {"电灯", 0, 0, 148, 76, "∨", 128, 96},
      {"变阻器", 50, 0, 150, 20, "", 0, 0},       // row Y+20 is outside "右∨"
      {"变阻器", 50, 0, 50, 20, "左∧", 59, 40},
      {"变阻器", 50, 0, 182, 25, "右∧", 200, 12},  // overlap goes to the earlier row
      {"变阻器", 50, 0, 160, 21, "右∨", 164, 40},
      {"电源", 0, 1, 10, 0, "∨", 21, 5},           // pole swapped: marks swap, points stay
      {"电源", 0, 1, 60, 0, "∧", 54, 5},
      {"电源", 4, 0, 268, 37, "∨", 288, 17},
      {"电源", 4, 0, 267, 17, "", 0, 0},
      {"单流计", 0, 0, 77, 120, "∧", 97, 131},
      {"单流计", 0, 0, 76, 120, "", 0, 0},
      {"双掷", 0, 0, 74, 87, "左∨", 94, 67},
      {"多用表", 1, 1, 70, 200, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    Bench b;
    model::ComponentRecord& component = b.add(c.type, -40, 60);  // negative X is tested the same way
    component.state = c.state;
    component.aux_state = c.aux;
    const TerminalFound found = find_terminal_at(b.context, -40 + c.dx, 60 + c.dy);
    if (c.mark.empty()) {
      EXPECT_EQ(found.kind, TerminalFound::Kind::None);
      EXPECT_TRUE(b.services.calls.empty());
      continue;
    }
    ASSERT_EQ(found.kind, TerminalFound::Kind::Terminal);
    EXPECT_EQ(found.terminal_id, component.name + c.mark);
    EXPECT_EQ(found.connect_x, -40 + c.cx);
    EXPECT_EQ(found.connect_y, 60 + c.cy);
    EXPECT_TRUE(b.called("settings 1"));
    EXPECT_EQ(b.ui.pole_box_enabled, c.type != "电源");
  }
}

// On the 双流表 at (0, 0), x 82 still falls in the small box: it connects at 67 and sets state 1 and
// 0.6. x 83 falls in the large box, which state 1 refuses without changing anything. On the 双压表 at
// (300, 0), the press connects at 300+97 and sets state 2 and 15.
TEST(TerminalHit, DualRangeMeterChoosesItsRangeAtTheBoundary) {
  Bench b;
  model::ComponentRecord& meter = b.add("双流表", 0, 0);
  TerminalFound found = find_terminal_at(b.context, 82, 120);
  EXPECT_EQ(found.kind, TerminalFound::Kind::Terminal);
  EXPECT_EQ(found.connect_x, 67);
  EXPECT_EQ(meter.state, 1);
  EXPECT_EQ(meter.rated_current, 0.6);
  // The large range is refused while the small one is in use, and nothing changes.
  found = find_terminal_at(b.context, 83, 120);
  EXPECT_EQ(found.kind, TerminalFound::Kind::Refused);
  EXPECT_EQ(meter.state, 1);
  EXPECT_EQ(meter.rated_current, 0.6);
  EXPECT_EQ(b.count("settings 1"), 1) << "a refusal shows nothing by itself";

  model::ComponentRecord& volts = b.add("双压表", 300, 0);
  found = find_terminal_at(b.context, 383, 151);
  EXPECT_EQ(found.terminal_id, "理想电压表1∧");
  EXPECT_EQ(found.connect_x, 397);
  EXPECT_EQ(volts.state, 2);
  EXPECT_EQ(volts.rated_voltage, 15.0);
}

// Two resistors on the same spot: the search returns the first record's terminal.
TEST(TerminalHit, TheEarlierOfTwoOverlappingComponentsWins) {
  Bench b;
  b.add("电阻", 100, 100);
  b.add("电阻", 100, 100);
  EXPECT_EQ(find_terminal_at(b.context, 100, 110).terminal_id, "电阻1∧");
}

struct WireBench : Bench {
  WireBench() {
    add("电灯", 100, 100);  // ∧ at (122, 196), ∨ at (228, 196)
    add("电阻", 300, 300);  // ∧ at (301, 312), ∨ at (418, 310)
    tool("导线");
    ui.checked = "单选框_导线";
  }
};

// The press at (110, 210) lies in the lamp's ∧ box. The path starts at the connection point (122,
// 196) followed by the press point, and the rubber line runs from the press point. A move replaces
// the last point rather than appending one.
TEST(Wiring, StartsOnTheLampsPositiveTerminal) {
  WireBench b;
  on_left_press(b.context, 110, 210);
  EXPECT_TRUE(b.pointer.wire_drawing_active);
  EXPECT_EQ(b.pointer.wire_start_terminal, "电灯1∧");
  EXPECT_EQ(b.pointer.wire_drawing_path, (Path{{122, 196}, {110, 210}}));
  EXPECT_TRUE(b.called("settings 1"));
  EXPECT_EQ(b.ui.calls, (std::vector<std::string>{"segment 110,210 122,196"}));
  on_mouse_move(b.context, 150, 250);
  EXPECT_EQ(b.pointer.wire_drawing_path.back(), (model::PointRecord{150, 250}));
  EXPECT_EQ(b.ui.calls.back(), "segment 110,210 150,250");
}

// The second press at (420, 305) lands in the resistor's ∨ box. The stored end snaps to (418,
// 310), and the colour comes from current_wire_colour.
TEST(Wiring, FinishingOnATerminalStoresTheWireAndAnalyses) {
  WireBench b;
  b.experiment.current_wire_colour = 0x0000FF;
  on_left_press(b.context, 122, 196);
  on_mouse_move(b.context, 200, 250);
  on_left_press(b.context, 420, 305);
  ASSERT_EQ(b.experiment.wire_list.size(), 1u);
  const model::WireRecord& w = b.experiment.wire_list[0];
  EXPECT_EQ(w.start_terminal, "电灯1∧");
  EXPECT_EQ(w.end_terminal, "电阻1∨");
  EXPECT_EQ(w.points.front(), (model::PointRecord{122, 196}));
  EXPECT_EQ(w.points.back(), (model::PointRecord{418, 310}));
  EXPECT_EQ(w.colour, 0x0000FFu);
  EXPECT_TRUE(b.experiment.experiment_modified);
  EXPECT_EQ(b.count("analyse"), 1);
  EXPECT_FALSE(b.pointer.wire_drawing_active);
  EXPECT_TRUE(b.pointer.wire_drawing_path.empty());
}

// A second press on the starting terminal, or on a pair already joined in the reverse order, drops
// the wire without marking the experiment; it only redraws.
TEST(Wiring, SameTerminalOrAlreadyWiredPairDropsTheWire) {
  for (const bool already_wired : {false, true}) {
    WireBench b;
    if (already_wired) b.wire("电阻1∨", "电灯1∧", {{1, 1}});
    on_left_press(b.context, 122, 196);
    on_left_press(b.context, already_wired ? 418 : 125, already_wired ? 310 : 200);
    EXPECT_EQ(b.experiment.wire_list.size(), already_wired ? 1u : 0u);
    EXPECT_FALSE(b.experiment.experiment_modified);
    EXPECT_TRUE(b.pointer.wire_start_terminal.empty());
    EXPECT_TRUE(b.called("redraw 0"));
    EXPECT_FALSE(b.called("analyse"));
  }
}

// A press on empty canvas ends the wire. It becomes free only when it reaches 50 pixels on one
// axis: (50, 0) and (0, -50) do, while (49, 49) and (-49, 10) do not and only redraw.
TEST(Wiring, FreeWireNeedsFiftyPixelsOnOneAxis) {
  struct Case {
    int dx, dy;
    bool free_wire;
  };
  for (const Case c : {Case{49, 49, false}, Case{50, 0, true}, Case{0, -50, true}, Case{-49, 10, false}}) {
    WireBench b;
    on_left_press(b.context, 122, 196);
    on_left_press(b.context, 122 + c.dx, 196 + c.dy);
    ASSERT_FALSE(b.pointer.wire_drawing_active);
    EXPECT_EQ(b.experiment.free_wire_list.size(), c.free_wire ? 1u : 0u) << c.dx << "," << c.dy;
    EXPECT_EQ(b.experiment.experiment_modified, c.free_wire);
    EXPECT_FALSE(b.called("analyse"));
    if (c.free_wire) {
      const model::WireRecord& w = b.experiment.free_wire_list[0];
      EXPECT_EQ(w.start_terminal, "电灯1∧");
      EXPECT_EQ(w.end_terminal, "");
      EXPECT_EQ(w.points.back(), (model::PointRecord{122 + c.dx, 196 + c.dy}));
    } else {
      EXPECT_TRUE(b.called("redraw 0"));
    }
  }
}

// The press at (100, 420) is (100, 120) from the meter's corner, its large box, while state 1 is
// in use. So the wire in progress is cancelled and the meter's settings, record 3, are shown.
TEST(Wiring, RefusedRangeCancelsTheWireAndShowsTheMeter) {
  WireBench b;
  model::ComponentRecord& meter = b.add("双流表", 0, 300);
  meter.state = 1;
  b.wire("理想电流表1∧", "电阻1∨", {{67, 431}});
  on_left_press(b.context, 122, 196);
  on_left_press(b.context, 100, 420);
  EXPECT_FALSE(b.pointer.wire_drawing_active);
  EXPECT_EQ(b.experiment.wire_list.size(), 1u);
  EXPECT_TRUE(b.called("settings 3"));
}

// Pressing the black tip refuses the wire with a message, shows the multimeter's settings (record
// 3) and clears the tool.
TEST(Wiring, ALeadTipIsRefusedWithAMessage) {
  WireBench b;
  b.add("多用表", 400, 0);  // black tip at (477, 348)
  on_left_press(b.context, 122, 196);
  on_left_press(b.context, 497, 328);
  EXPECT_FALSE(b.pointer.wire_drawing_active);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_TRUE(b.called("message 提示 " + std::string(LEAD_WIRE_MESSAGE)));
  EXPECT_TRUE(b.called("settings 3"));
  EXPECT_EQ(b.experiment.current_tool, "");
}

// With no components, a wire tool press records no call of any kind.
TEST(Wiring, AnEmptyExperimentIgnoresTheWireTool) {
  Bench b;
  b.tool("导线");
  on_left_press(b.context, 10, 10);
  EXPECT_TRUE(b.services.calls.empty());
  EXPECT_TRUE(b.ui.calls.empty());
}

TEST(Wiring, AnyChangeOfToolCancelsTheWireInProgress) {
  // Buttons without a hover binding, the colour label and the keyboard all reach
  // the tool through these handlers.
  const std::function<void(Bench&)> changes[] = {
      [](Bench& b) { on_tool_button_clicked(b.context, "单选框_双掷"); },
      [](Bench& b) { on_tool_button_clicked(b.context, "单选框_多用表"); },
      [](Bench& b) { select_selection_tool(b.context); },
  };
  // Each change is applied mid-wire. A move afterwards must draw no segment, which shows the
  // drawing state was really cleared.
  for (const auto& change : changes) {
    WireBench b;
    on_left_press(b.context, 122, 196);
    change(b);
    EXPECT_FALSE(b.pointer.wire_drawing_active);
    EXPECT_TRUE(b.pointer.wire_drawing_path.empty());
    EXPECT_TRUE(b.called("reset dual meters"));
    b.ui.calls.clear();
    on_mouse_move(b.context, 200, 200);
    EXPECT_TRUE(b.ui.calls.empty()) << "no rubber line under another tool";
  }
  // The wire tool's own button and label keep the wire.
  WireBench b;
  on_left_press(b.context, 122, 196);
  on_tool_button_clicked(b.context, "单选框_导线");
  on_wire_label_press(b.context);
  EXPECT_TRUE(b.pointer.wire_drawing_active);
}

}  // namespace
}  // namespace brelvane::interaction

namespace brelvane::interaction {
namespace {

// On an empty experiment a move writes the placement hint over any text. With only free wires and
// the wire button checked, it writes the wiring hint. Once a connected wire exists it writes the
// experiment's message, and a move that would write the same text makes no new service call.
TEST(MoveHint, FollowsTheExperimentAndTheWireButton) {
  testing::Bench b;
  b.services.hint_text = "usage text";
  on_mouse_move(b.context, 5, 5);
  EXPECT_EQ(b.services.hint_text, model::PLACEMENT_HINT);
  b.add("电阻", 100, 100);
  b.free_wire("电阻1∧", "", {{1, 1}, {100, 100}});
  b.experiment.message_text = " 提示：电路畅通。";
  b.ui.checked = "单选框_导线";
  on_mouse_move(b.context, 5, 5);
  EXPECT_EQ(b.services.hint_text, WIRE_HINT) << "free wires alone keep the wiring hint";
  b.wire("电阻1∧", "电阻1∨", {{1, 1}});
  on_mouse_move(b.context, 5, 5);
  EXPECT_EQ(b.services.hint_text, b.experiment.message_text);
  const std::size_t writes = b.services.calls.size();
  on_mouse_move(b.context, 6, 6);
  EXPECT_EQ(b.services.calls.size(), writes) << "an unchanged text is not written again";
}

// The component a wire started on may be renamed (a meter made real in the
// settings panel) or deleted while the wire is drawn; the wire then has no
// start any more and goes, wherever the next press lands.
TEST(WireInProgress, EndsWithoutAWireWhenItsStartIsGone) {
  // The wire starts on the 单流计's ∧ at (400+97, 100+131), and wire_tool_press is called directly.
  // Whether its record is popped or renamed, neither a press on the lamp's ∧ nor one on empty
  // canvas stores a wire or a free wire.
  for (const bool deleted : {false, true}) {
    for (const bool at_terminal : {true, false}) {
      SCOPED_TRACE(std::string(deleted ? "deleted" : "renamed") + (at_terminal ? ", at a terminal" : ", on canvas"));
      Bench b;
      b.add("电灯", 100, 100);
      b.add("单流计", 400, 100);
      b.tool(model::TOOL_WIRE);
      wire_tool_press(b.context, 497, 231);  // the galvanometer's ∧
      ASSERT_TRUE(b.pointer.wire_drawing_active);
      if (deleted) b.experiment.component_list.pop_back();
      else b.experiment.component_list.back().name = "电流计1";
      if (at_terminal) wire_tool_press(b.context, 122, 196);  // the lamp's ∧
      else wire_tool_press(b.context, 300, 400);
      EXPECT_FALSE(b.pointer.wire_drawing_active);
      EXPECT_TRUE(b.experiment.wire_list.empty());
      EXPECT_TRUE(b.experiment.free_wire_list.empty());
      EXPECT_FALSE(b.experiment.experiment_modified);
    }
  }
}

}  // namespace
}  // namespace brelvane::interaction
