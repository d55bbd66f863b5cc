/*
 * Exercises the hit tests and the press, move and release flows of the selection tool. The tests
 * cover the multimeter lead bands, the search for a terminal under a dropped loose end, trimming a
 * path around a terminal, purging short free wires, the rheostat slider, a component drag that
 * carries wires and leads, and grabbing a wire's end or point. The state of a flow lives in
 * b.pointer between calls, and the wire and component indices it holds are one-based, with 0
 * meaning none.
 */
#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "interaction/canvas_events.h"
#include "interaction/hit_tests.h"
#include "interaction/selection.h"

namespace brelvane::interaction {
namespace {

using testing::Bench;

// Both tips sit at (100, 400). Lead 1 is hit on the up-right diagonal from 12 to 80 pixels out:
// (+12, -12) and (+80, -80) hit, while (+11, -11) and (+81, -81) miss. Lead 2 is hit on the
// up-left diagonal, e.g. (-40, -40). The tip itself is 0.
TEST(LeadHitTest, BandsBehindBothTips) {
  Bench b;
  model::ComponentRecord& meter = b.add("多用表", 0, 0);
  meter.probe1_x = meter.probe2_x = 100;
  meter.probe1_y = meter.probe2_y = 400;
  struct Case {
    int x, y, lead;
  };
  for (const Case c : {Case{140, 360, 1}, Case{112, 388, 1}, Case{180, 320, 1}, Case{111, 389, 0}, Case{181, 319, 0},
                       Case{60, 360, 2}, Case{20, 320, 2}, Case{88, 388, 0}, Case{100, 400, 0}})
    EXPECT_EQ(hit_test_multimeter_probes(b.experiment, 1, c.x, c.y), c.lead) << c.x << "," << c.y;
  // Where the bands cross, the red lead wins.
  meter.probe2_x = 180;
  EXPECT_EQ(hit_test_multimeter_probes(b.experiment, 1, 140, 360), 1);
}

// One drop case with a component at (100, 100): offsets of the loose end and of the release point,
// and the mark expected after the component's name.
struct DropCase {
  std::string_view type;
  int end_dx, end_dy;          // the loose end, from the top-left
  int pointer_dx, pointer_dy;  // the release point
  std::string mark;            // empty: no terminal
};

// The dragged wire hangs on a resistor far away at (900, 900), so an own-terminal refusal never
// applies. For most rows the release point is the corner and the loose end decides the hit. The
// two 双掷 rows show that for this type the release point decides instead: the end at (90, 60)
// misses, while a release at (90, 60) hits 左∨.
TEST(DropTerminal, TableBoundaries) {
  const DropCase cases[] = {
      {"电灯", 20, 106, 0, 0, "∧"},  {"电灯", 2, 107, 0, 0, ""},     {"电灯", 42, 116, 0, 0, ""},
      {"变阻器", 160, 20, 0, 0, ""}, {"变阻器", 160, 21, 0, 0, "右∨"}, {"单流计", 67, 120, 0, 0, "∧"},
      {"双掷", 90, 60, 500, 500, ""}, {"双掷", 500, 500, 90, 60, "左∨"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.end_dx) + "," + std::to_string(c.end_dy));
    Bench b;
    b.add(c.type, 100, 100);
    b.add("电阻", 900, 900);
    const DropResult r =
        find_drop_terminal(b.context, 100 + c.end_dx, 100 + c.end_dy, 100 + c.pointer_dx, 100 + c.pointer_dy, "电阻1∨", 0);
    EXPECT_EQ(r.hit, !c.mark.empty());
    EXPECT_EQ(r.terminal_id, c.mark.empty() ? "" : b.experiment.component_list[0].name + c.mark);
  }
}

// The resistor is record 1 and its ∨ point is (218, 110). A drag from that same terminal, or from
// 电灯1∧, which is already joined to it, is refused. A drag from 电灯1∨ connects, with component_index
// 1 naming the resistor.
TEST(DropTerminal, OwnTerminalAndJoinedPairAreRefused) {
  Bench b;
  b.add("电阻", 100, 100);
  b.add("电灯", 300, 100);
  b.wire("电灯1∧", "电阻1∨", {{1, 1}});
  EXPECT_TRUE(find_drop_terminal(b.context, 218, 110, 0, 0, "电阻1∨", 0).refused);
  EXPECT_TRUE(find_drop_terminal(b.context, 218, 110, 0, 0, "电灯1∧", 0).refused);
  const DropResult ok = find_drop_terminal(b.context, 218, 110, 0, 0, "电灯1∨", 0);
  EXPECT_EQ(ok.component_index, 1);
  EXPECT_EQ(ok.connect_x, 218);
}

// A range box whose other range is in use counts as a hit but makes no connection: the small box
// is tried while state 2 is in use, and the large box while state 1 is. The path is trimmed around
// the box, and the point at centre+80 goes. The fixed end and the far point at centre+81 stay, and
// the range in state does not switch.
TEST(DropTerminal, BlockedRangeTrimsAroundTheTerminalButKeepsTheFixedEnd) {
  struct Case {
    int state_in_use;
    int end_x;            // the loose end on the small (67) or the large (97) positive box
    int centre_x;         // the trimmed box's centre
    bool shows_settings;  // only the small box shows the meter
  };
  for (const Case c : {Case{2, 70, 67, true}, Case{1, 100, 97, false}}) {
    SCOPED_TRACE(c.state_in_use);
    Bench b;
    model::ComponentRecord& meter = b.add("双压表", 0, 0);
    meter.state = c.state_in_use;
    // The fixed end lies inside the trim box too.
    model::WireRecord& w =
        b.free_wire("理想电压表1∨", "", {{38, 131}, {c.centre_x + 80, 131}, {c.centre_x + 81, 300}, {c.end_x, 120}});
    const DropResult r = find_drop_terminal(b.context, c.end_x, 120, c.end_x, 120, "理想电压表1∨", 1);
    EXPECT_TRUE(r.hit);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.component_index, 0);
    EXPECT_EQ(w.points, (Path{{38, 131}, {c.centre_x + 81, 300}}));
    EXPECT_EQ(b.called("settings 1"), c.shows_settings);
    EXPECT_EQ(meter.state, c.state_in_use);
  }
}

// The selection tool is active, so a press on a selected free wire's loose end starts a loose-end
// drag.
struct ReleaseBench : Bench {
  ReleaseBench() {
    add("开关", 0, 0);      // ∧ (23, 62)
    add("电阻", 300, 300);  // ∨ box 398..438 x 290..330, point (418, 310)
    tool("");
  }
  // Drags the free wire's loose end by (dx, dy) and releases.
  void drag_end(int index, int press_x, int press_y, int dx, int dy) {
    // Selecting the free wire before the press is what makes the press grab its loose end rather
    // than select something else.
    pointer.selected_wire_kind = "半导线";
    pointer.selected_wire_index = index;
    on_left_press(context, press_x, press_y);
    ASSERT_TRUE(pointer.loose_end_drag_active);
    on_mouse_move(context, press_x + dx, press_y + dy);
    on_left_release(context, press_x + dx, press_y + dy);
  }
};

// The loose end lands at (410, 305), inside the resistor's ∨ box, and is run once per wire
// direction. The wire moves to wire_list with its colour, and the terminal name and the snapped
// point (418, 310) are written on the loose side. The circuit is analysed once, the resistor's
// settings are shown and the selection is cleared.
TEST(LooseEndDrop, OnATerminalTheWireConnects) {
  for (const bool loose_first : {false, true}) {
    ReleaseBench b;
    const Path path{{23, 62}, {200, 200}, {410, 305}};
    if (loose_first)
      b.free_wire("", "开关1∧", {path.rbegin(), path.rend()}, 7);
    else
      b.free_wire("开关1∧", "", path, 7);
    b.drag_end(1, 410, 305, 0, 0);
    ASSERT_EQ(b.experiment.wire_list.size(), 1u);
    const model::WireRecord& w = b.experiment.wire_list[0];
    EXPECT_EQ(w.colour, 7u);
    if (loose_first) {
      EXPECT_EQ(w.start_terminal, "电阻1∨");
      EXPECT_EQ(w.points.front(), (model::PointRecord{418, 310}));
    } else {
      EXPECT_EQ(w.end_terminal, "电阻1∨");
      EXPECT_EQ(w.points.back(), (model::PointRecord{418, 310}));
    }
    EXPECT_TRUE(b.experiment.free_wire_list.empty());
    EXPECT_EQ(b.count("analyse"), 1);
    EXPECT_TRUE(b.called("settings 2"));
    EXPECT_EQ(b.pointer.selected_wire_index, 0);
    EXPECT_TRUE(b.experiment.experiment_modified);
  }
}

// The switch's own ∧ at (23, 62) takes in the drop at (30, 70), so the wire is deleted rather than
// connected, and nothing is analysed. The second bench has no 多用表 record at all: a wire whose
// fixed end names 多用表1∧ is still removed on release.
TEST(LooseEndDrop, OwnTerminalOrALeadAsFixedEndRemovesTheWire) {
  ReleaseBench b;
  b.free_wire("开关1∧", "", {{23, 62}, {200, 200}, {30, 70}});
  b.drag_end(1, 30, 70, 0, 0);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_TRUE(b.experiment.wire_list.empty());
  EXPECT_FALSE(b.called("analyse"));

  ReleaseBench c;
  c.free_wire("多用表1∧", "", {{0, 500}, {200, 200}, {250, 200}});
  c.drag_end(1, 250, 200, 0, 0);
  EXPECT_TRUE(c.experiment.free_wire_list.empty());
}

// The loose end (245, 105) and the point (240, 110) both lie within 30 of the tip (250, 100). The
// wire stays free but loses those points, keeps its anchored start and shows the lead hint.
TEST(LooseEndDrop, NearALeadTipTheWireIsTrimmedWithAHint) {
  ReleaseBench b;
  model::ComponentRecord& meter = b.add("多用表", 500, 0);
  meter.probe1_x = 250;
  meter.probe1_y = 100;
  b.free_wire("开关1∧", "", {{23, 62}, {150, 200}, {240, 110}, {245, 105}});
  // Pressed on the loose end and released without a move.
  b.pointer.selected_wire_kind = "半导线";
  b.pointer.selected_wire_index = 1;
  on_left_press(b.context, 245, 105);
  ASSERT_TRUE(b.pointer.loose_end_drag_active);
  on_left_release(b.context, 245, 105);
  EXPECT_TRUE(b.experiment.experiment_modified) << "the trim is a change to save";
  ASSERT_EQ(b.experiment.free_wire_list.size(), 1u);
  const Path& points = b.experiment.free_wire_list[0].points;
  EXPECT_EQ(points.front(), (model::PointRecord{23, 62}));
  for (const model::PointRecord& p : points) EXPECT_FALSE(within_box(p.x, p.y, 250, 100, 30)) << p.x << "," << p.y;
  EXPECT_EQ(b.services.hint_text, LEAD_DROP_HINT);
}

// trim_path_around drops each point inside the box of half-size 30 round (40, 70), except the
// point on the anchored side, which is first or last depending on which terminal is set. When
// every point lies inside, the path is left unchanged.
TEST(TrimPath, KeepsTheFixedEndAndAWireWhollyInside) {
  model::WireRecord anchored_start{"开关1∧", "", {{40, 70}, {45, 75}, {200, 200}, {50, 60}}, 0};
  trim_path_around(anchored_start, 40, 70, 30);
  EXPECT_EQ(anchored_start.points, (Path{{40, 70}, {200, 200}}));
  model::WireRecord anchored_end{"", "开关1∧", {{50, 60}, {200, 200}, {45, 75}, {40, 70}}, 0};
  trim_path_around(anchored_end, 40, 70, 30);
  EXPECT_EQ(anchored_end.points, (Path{{200, 200}, {40, 70}}));
  model::WireRecord inside{"开关1∧", "", {{41, 71}, {50, 60}}, 0};
  trim_path_around(inside, 40, 70, 30);
  EXPECT_EQ(inside.points, (Path{{41, 71}, {50, 60}}));
}

// Another free wire, 69 or 70 pixels long on x alone, sits away from the drop. After any release,
// a 69-pixel wire is purged and 70 stays. The dual meters are reset only when something was
// purged.
TEST(LooseEndDrop, PurgesShortFreeWiresEverywhere) {
  struct Case {
    int span;
    bool stays;
  };
  for (const Case c : {Case{69, false}, Case{70, true}}) {
    ReleaseBench b;
    b.free_wire("开关1∧", "", {{23, 62}, {200, 500}});                 // the dragged wire stays long
    b.free_wire("电阻1∧", "", {{301, 312}, {301 + c.span, 312}});      // another one elsewhere
    b.drag_end(1, 200, 500, 0, 0);
    EXPECT_EQ(b.experiment.free_wire_list.size(), c.stays ? 2u : 1u) << c.span;
    EXPECT_EQ(b.called("reset dual meters"), !c.stays);
  }
}

// The press at x 160 grips the knob at state 20, and each pixel to the right adds one unit. So +10
// gives 30, +150 gives 170 and clamps to 100, and -30 gives -10 and clamps to 0. The vertical move
// is ignored, and each move mirrors the state in the pole box and analyses once.
TEST(Slider, FollowsThePointerWithinItsTravel) {
  struct Case {
    int dx, dy, expected;
  };
  for (const Case c : {Case{150, 0, 100}, Case{-30, 0, 0}, Case{10, 80, 30}}) {
    Bench b;
    model::ComponentRecord& rheostat = b.add("变阻器", 100, 100);
    rheostat.state = 20;
    b.tool("");
    on_left_press(b.context, 100 + 20 + 40, 110);  // inside the slider zone
    ASSERT_TRUE(b.pointer.slider_drag_active);
    on_mouse_move(b.context, 160 + c.dx, 110 + c.dy);
    EXPECT_EQ(rheostat.state, c.expected);
    EXPECT_EQ(b.ui.pole_box_text, std::to_string(c.expected));
    EXPECT_EQ(b.count("analyse"), 1);
    EXPECT_TRUE(b.experiment.experiment_modified);
  }
}

// The press at 100+50+40 grips the knob at its default state 50. A move reported without the left
// button ends the drag and writes nothing.
TEST(Slider, AMoveWithoutTheButtonEndsTheDrag) {
  Bench b;
  model::ComponentRecord& rheostat = b.add("变阻器", 100, 100);
  model::ComponentRecord& other = b.add("变阻器", 100, 300);
  b.tool("");
  on_left_press(b.context, 100 + 50 + 40, 110);
  on_mouse_move(b.context, 200, 110, /*left_held=*/false);
  EXPECT_FALSE(b.pointer.slider_drag_active);
  EXPECT_EQ(rheostat.state, 50);
  // The next selection's moves never write the old drag's value.
  b.experiment.selected_component_index = 2;
  on_mouse_move(b.context, 300, 310);
  EXPECT_EQ(other.state, 50);
}

// Wire 0 has both ends on the resistor, wire 1 only its end, and the free wire its start. So the
// press records one entry in each list.
TEST(ComponentDrag, WiresFollowAndTheReleaseEndsTheDrag) {
  Bench b;
  b.add("电阻", 100, 100);
  b.add("电灯", 400, 100);
  b.wire("电阻1∧", "电阻1∨", {{101, 112}, {218, 110}});
  b.wire("电灯1∧", "电阻1∨", {{422, 196}, {218, 110}});
  b.free_wire("电阻1∧", "", {{101, 112}, {50, 50}});
  b.tool("");
  on_left_press(b.context, 150, 110);
  EXPECT_TRUE(b.pointer.component_drag_active);
  EXPECT_EQ(b.pointer.attached_wires_both_ends.size(), 1u);
  EXPECT_EQ(b.pointer.attached_wires_at_end.size(), 1u);
  EXPECT_EQ(b.pointer.attached_free_wires.size(), 1u);
  on_mouse_move(b.context, 160, 130);
  on_mouse_move(b.context, 170, 150);  // from the press, not accumulated
  // The moves go from the press (150, 110) to (170, 150), an offset of (20, 40), so the corner
  // (100, 100) becomes (120, 140). Points shift by the same offset, e.g. (101, 112) becomes (121,
  // 152), and the whole free wire moves, including its loose end.
  EXPECT_EQ(b.experiment.component_list[0].x, 120);
  EXPECT_EQ(b.experiment.component_list[0].y, 140);
  EXPECT_EQ(b.experiment.wire_list[0].points, (Path{{121, 152}, {238, 150}}));
  EXPECT_EQ(b.experiment.free_wire_list[0].points, (Path{{121, 152}, {70, 90}}));
  EXPECT_EQ(b.experiment.wire_list[1].points.front(), (model::PointRecord{422, 196})) << "the far end stays";
  EXPECT_EQ(b.experiment.wire_list[1].points.back(), (model::PointRecord{238, 150})) << "the near end follows";
  EXPECT_TRUE(b.experiment.experiment_modified);
  on_left_release(b.context, 170, 150);
  EXPECT_FALSE(b.pointer.component_drag_active);
  EXPECT_TRUE(b.pointer.attached_wires_both_ends.empty());
}

// Both tips sit on the resistor's ∧ point (101, 112), and three wires touch 多用表1∧. The first move
// lifts the tips 20 pixels out along their diagonals, to (121, 92) and x 81. It removes every wire
// on that lead except wire 0, which hangs on it and goes back to the free wires with its start
// cleared. The remaining wire, now entry 1, then moves with the resistor.
TEST(ComponentDrag, LeadsOnTheComponentAreLiftedOnceAndRecordsFollowTheirWires) {
  Bench b;
  b.add("电阻", 100, 100);
  model::ComponentRecord& meter = b.add("多用表", 400, 0);
  meter.probe1_x = meter.probe2_x = 101;
  meter.probe1_y = meter.probe2_y = 112;
  b.wire("多用表1∧", "电阻1∨", {{300, 300}, {218, 110}});  // the red lead on a wire end, the wire on the resistor
  b.wire("多用表1∧", "电阻1∧", {});
  b.wire("多用表1∧", "多用表1∨", {});
  b.wire("电阻1∧", "电阻1∨", {{101, 112}, {218, 110}});
  b.tool("");
  on_left_press(b.context, 150, 110);
  on_mouse_move(b.context, 151, 110);
  // The hung wire went back to the free wires; its record, which pointed at the
  // first entry, must not bend the wire that now stands there.
  ASSERT_EQ(b.experiment.free_wire_list.size(), 1u);
  EXPECT_EQ(b.experiment.free_wire_list[0].start_terminal, "");
  EXPECT_EQ(b.experiment.wire_list[0].points, (Path{{102, 112}, {219, 110}}));
  EXPECT_EQ(meter.probe1_x, 121);
  EXPECT_EQ(meter.probe1_y, 92);
  EXPECT_EQ(meter.probe2_x, 81);
  ASSERT_EQ(b.experiment.wire_list.size(), 1u) << "every contact of the lifted lead goes";
  EXPECT_EQ(b.pointer.attached_wires_both_ends[0].wire_index, 1);
  EXPECT_EQ(b.experiment.wire_list[0].points.front(), (model::PointRecord{102, 112}));
  // The lift analysed once; an ordinary move afterwards does not analyse again.
  on_mouse_move(b.context, 152, 110);
  EXPECT_EQ(b.count("analyse"), 1);
}

// Moving the meter by (10, 0) puts the first tip back at its rest place, (410-1, 0+348). The wire
// hung on it becomes free with its end cleared and its last point left where the tip was.
TEST(ComponentDrag, DraggingTheMultimeterPutsTheTipsBackAndFreesHungWires) {
  Bench b;
  b.add("电阻", 100, 100);
  model::ComponentRecord& meter = b.add("多用表", 400, 0);
  meter.probe1_x = 250;
  meter.probe1_y = 250;
  b.wire("电阻1∧", "多用表1∧", {{101, 112}, {250, 250}}, 5);
  b.tool("");
  on_left_press(b.context, 450, 50);
  on_mouse_move(b.context, 460, 50);
  EXPECT_EQ(meter.probe1_x, 410 - 1);
  EXPECT_EQ(meter.probe1_y, 348);
  EXPECT_TRUE(b.experiment.wire_list.empty());
  ASSERT_EQ(b.experiment.free_wire_list.size(), 1u);
  EXPECT_EQ(b.experiment.free_wire_list[0].end_terminal, "");
  EXPECT_EQ(b.experiment.free_wire_list[0].points.back(), (model::PointRecord{250, 250}));
  EXPECT_EQ(b.count("analyse"), 1);
}

// The press at (110, 120) is near the start (101, 112) and far from the end (218, 110). It tears
// the start off: the wire becomes free entry 1 with its start cleared and its colour kept, it
// stays selected as 半导线 1, and a loose-end drag begins. The other wire remains connected.
TEST(WireGrab, TearingOffTheStartMakesAFreeWireAndAnalyses) {
  Bench b;
  b.add("电阻", 100, 100);
  b.wire("电阻1∧", "电阻1∨", {{101, 112}, {150, 150}, {218, 110}}, 3);
  b.wire("电阻1∨", "电阻1∧", {{0, 0}, {5, 5}});
  b.tool("");
  b.pointer.selected_wire_kind = "导线";
  b.pointer.selected_wire_index = 1;
  on_left_press(b.context, 110, 120);  // near both ends? only the start here
  EXPECT_TRUE(b.pointer.loose_end_drag_active);
  EXPECT_EQ(b.pointer.selected_wire_kind, "半导线");
  EXPECT_EQ(b.pointer.selected_wire_index, 1);
  ASSERT_EQ(b.experiment.free_wire_list.size(), 1u);
  EXPECT_EQ(b.experiment.free_wire_list[0].start_terminal, "");
  EXPECT_EQ(b.experiment.free_wire_list[0].colour, 3u);
  EXPECT_EQ(b.experiment.wire_list.size(), 1u);
  EXPECT_EQ(b.count("analyse"), 1);
  EXPECT_TRUE(b.experiment.experiment_modified);
}

// Three wires lie at y 300, 350 and 400. The first press and release select the middle one as 2,
// then the delete tool removes the first. The later press on the old third wire's end finds 2
// still selected, yet no free wire is made and no loose-end drag starts.
TEST(WireGrab, SelectionNeverAddressesAnotherWireAfterItsListShrinks) {
  Bench b;
  b.add("电阻", 100, 100);
  b.wire("电阻1∧", "电阻1∨", {{0, 300}, {50, 300}});
  b.wire("电阻1∧", "电阻1∨", {{0, 350}, {50, 350}});
  b.wire("电阻1∧", "电阻1∨", {{0, 400}, {50, 400}});
  b.tool("");
  on_left_press(b.context, 50, 350);
  on_left_release(b.context, 50, 350);
  ASSERT_EQ(b.pointer.selected_wire_index, 2);
  b.tool("删除元件及导线");
  on_left_press(b.context, 0, 300);
  ASSERT_EQ(b.experiment.wire_list.size(), 2u);
  // The third wire now sits at the selected index; a press on its end must not
  // tear it off as if it had been selected.
  b.tool("");
  on_left_press(b.context, 0, 400);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_EQ(b.pointer.selected_wire_index, 2);
  EXPECT_FALSE(b.pointer.loose_end_drag_active);
}

// The press on the middle point (150, 200) grabs point 2, counted one-based. A release without a
// move keeps the wire selected, while a moved reshape marks the experiment and clears the
// selection on release.
TEST(WireGrab, ReshapeKeepsSelectionOnlyWithoutMovement) {
  Bench b;
  b.add("电阻", 100, 100);
  b.wire("电阻1∧", "电阻1∨", {{101, 112}, {150, 200}, {218, 110}});
  b.tool("");
  b.pointer.selected_wire_kind = "导线";
  b.pointer.selected_wire_index = 1;
  on_left_press(b.context, 150, 200);
  EXPECT_EQ(b.pointer.grabbed_wire_point_index, 2);
  on_left_release(b.context, 150, 200);
  EXPECT_EQ(b.pointer.selected_wire_index, 1);
  on_left_press(b.context, 150, 200);
  on_mouse_move(b.context, 160, 210);
  EXPECT_TRUE(b.pointer.wire_moved);
  EXPECT_TRUE(b.experiment.experiment_modified);
  on_left_release(b.context, 160, 210);
  EXPECT_EQ(b.pointer.selected_wire_index, 0);
}

// The press at (105, 115) is near the anchored point (101, 112), so the selected free wire is
// deleted. Only a redraw follows; no analysis.
TEST(WireGrab, PressOnTheAnchoredEndOfASelectedFreeWireDeletesIt) {
  Bench b;
  b.add("电阻", 100, 100);
  b.free_wire("电阻1∧", "", {{101, 112}, {300, 300}});
  b.tool("");
  b.pointer.selected_wire_kind = "半导线";
  b.pointer.selected_wire_index = 1;
  on_left_press(b.context, 105, 115);
  EXPECT_TRUE(b.experiment.free_wire_list.empty());
  EXPECT_TRUE(b.experiment.experiment_modified);
  EXPECT_FALSE(b.called("analyse"));
  EXPECT_TRUE(b.called("redraw 0"));
}

}  // namespace
}  // namespace brelvane::interaction
