// The connection check on small drawings made by hand.
#include <gtest/gtest.h>

#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::test {
namespace {

// A two-terminal part from (x, y) to (x + 40, y): leads of 10 px and a symbol
// between them, entered at its ∧ end on the left.
void part(RecordingCanvas& c, const std::string& name, int x, int y) {
  c.line(x, y, x + 10, y);
  c.note_lead_end(x, y, name + "∧");
  c.note_symbol_begin(name);
  c.rectangle(x + 10, y - 4, x + 30, y + 4);
  c.note_end();
  c.line(x + 30, y, x + 40, y);
  c.note_lead_end(x + 40, y, name + "∨");
}

void dot(RecordingCanvas& c, int x, int y) {
  c.set_pen(core::BLACK, 5);
  c.line(x, y, x, y);
  c.set_pen(core::BLACK, 0);
}

bool has_fault(const ConnectionResult& r, std::string_view words) {
  for (const std::string& f : r.faults)
    if (f.find(words) != std::string::npos) return true;
  return false;
}

// Three parts in parallel between two bus bars: the middle one meets the bars in
// their interiors (T joins).
void three_in_parallel(RecordingCanvas& c) {
  part(c, "A", 20, 20);
  part(c, "B", 20, 60);
  part(c, "C", 20, 100);
  c.line(20, 20, 20, 100);
  c.line(60, 20, 60, 100);
}

const NetList PARALLEL_NETS = {{"A∧", "B∧", "C∧"}, {"A∨", "B∨", "C∨"}};

TEST(ConnectionCheck, AGoodDrawingPasses) {
  RecordingCanvas c(200, 150);
  three_in_parallel(c);
  dot(c, 20, 60);
  dot(c, 60, 60);
  const ConnectionResult r = check_connections(c.recording(), {PARALLEL_NETS, {}, {}});
  EXPECT_TRUE(r.ok()) << r.summary();
  EXPECT_EQ(r.drawn_nets, (NetList{{"A∧", "B∧", "C∧"}, {"A∨", "B∨", "C∨"}}));
}

TEST(ConnectionCheck, TruncationGapsWithinThreePixelsJoin) {
  RecordingCanvas c(200, 150);
  part(c, "A", 20, 20);
  part(c, "B", 63, 21);  // 3 px right, 1 px low
  c.line(20, 20, 20, 50);
  c.line(20, 50, 103, 50);
  c.line(105, 50, 105, 24);  // its top end 3 px below B's end
  const ConnectionResult r = check_connections(c.recording(), {{{"A∧", "B∨"}, {"A∨", "B∧"}}, {}, {}});
  EXPECT_TRUE(r.ok()) << r.summary();
}

TEST(ConnectionCheck, WiresSideBySideWithinThreePixelsStayApart) {
  // Two U-shaped wires, one inside the other, whose bottoms run side by side
  // `apart` pixels from each other: the inner one from A∨ to B∧, the outer one
  // from A∧ to B∨. The inner one's corners lie on itself, not on the outer wire.
  for (const int apart : {1, 2, 3}) {
    RecordingCanvas c(200, 150);
    part(c, "A", 20, 20);
    part(c, "B", 100, 20);
    const int inner = 80 - apart;
    c.line(60, 20, 60, inner);
    c.line(60, inner, 100, inner);
    c.line(100, inner, 100, 20);
    c.line(20, 20, 20, 80);
    c.line(20, 80, 140, 80);
    c.line(140, 80, 140, 20);
    const ConnectionResult r = check_connections(c.recording(), {{{"A∧", "B∨"}, {"A∨", "B∧"}}, {}, {}});
    EXPECT_TRUE(r.ok()) << apart << " px apart\n" << r.summary();
  }
}

TEST(ConnectionCheck, AGapFails) {
  RecordingCanvas c(200, 150);
  part(c, "A", 20, 20);
  part(c, "B", 20, 60);
  c.line(20, 20, 20, 60);
  c.line(60, 20, 60, 55);  // stops 5 px short of B's lead
  const ConnectionResult r = check_connections(c.recording(), {{{"A∧", "B∧"}, {"A∨", "B∨"}}, {}, {}});
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(has_fault(r, "loose end at (60, 55)")) << r.summary();
  EXPECT_TRUE(has_fault(r, "intended net {A∨, B∨} is not drawn")) << r.summary();
}

TEST(ConnectionCheck, ACrossingJoinsOnlyAtADot) {
  // A wire from A to D crosses the wire from B down to C; the intended drawing
  // joins all four ends there.
  const auto draw = [](RecordingCanvas& c) {
    part(c, "A", 20, 60);
    c.line(60, 60, 140, 60);
    part(c, "D", 140, 60);
    part(c, "B", 60, 20);
    c.line(100, 20, 100, 100);
    part(c, "C", 60, 100);
  };
  const ConnectionExpectation expected{{{"A∧"}, {"B∧"}, {"C∧"}, {"D∨"}, {"A∨", "B∨", "C∨", "D∧"}}, {}, {}};

  RecordingCanvas without(250, 150);
  draw(without);
  const ConnectionResult r1 = check_connections(without.recording(), expected);
  EXPECT_TRUE(has_fault(r1, "drawn net {A∨, D∧} is not an intended net")) << r1.summary();

  RecordingCanvas with(250, 150);
  draw(with);
  dot(with, 101, 61);
  const ConnectionResult r2 = check_connections(with.recording(), expected);
  EXPECT_TRUE(r2.ok()) << r2.summary();
}

TEST(ConnectionCheck, ACrossingWithoutDotKeepsNetsApart) {
  RecordingCanvas c(200, 150);
  part(c, "A", 20, 60);
  part(c, "B", 100, 60);
  c.line(60, 60, 100, 60);
  c.line(80, 20, 80, 100);  // crosses A–B's wire
  part(c, "C", 40, 20);
  part(c, "D", 80, 100);
  // C's right end at (80, 20) meets the vertical's top; D's left end its bottom.
  const ConnectionResult r =
      check_connections(c.recording(), {{{"A∧"}, {"B∨"}, {"A∨", "B∧"}, {"C∧"}, {"D∨"}, {"C∨", "D∧"}}, {}, {}});
  EXPECT_TRUE(r.ok()) << r.summary();
}

TEST(ConnectionCheck, ALooseWireEndFails) {
  RecordingCanvas c(200, 150);
  three_in_parallel(c);
  c.line(60, 80, 90, 80);  // a stub off the right bar
  const ConnectionResult r = check_connections(c.recording(), {PARALLEL_NETS, {}, {}});
  EXPECT_TRUE(has_fault(r, "loose end at (90, 80)")) << r.summary();
  EXPECT_EQ(r.faults.size(), 1u) << r.summary();
}

TEST(ConnectionCheck, AStrayDotFails) {
  RecordingCanvas c(200, 150);
  three_in_parallel(c);
  dot(c, 40, 40);
  const ConnectionResult r = check_connections(c.recording(), {PARALLEL_NETS, {}, {}});
  EXPECT_TRUE(has_fault(r, "junction dot at (40, 40) on no wire")) << r.summary();
  EXPECT_EQ(r.faults.size(), 1u) << r.summary();
}

TEST(ConnectionCheck, WrongNetsFail) {
  RecordingCanvas c(200, 150);
  three_in_parallel(c);
  const ConnectionResult r = check_connections(c.recording(), {{{"A∧", "B∧"}, {"C∧"}, {"A∨", "B∨", "C∨"}}, {}, {}});
  EXPECT_TRUE(has_fault(r, "drawn net {A∧, B∧, C∧} is not an intended net")) << r.summary();
  EXPECT_TRUE(has_fault(r, "intended net {C∧} is not drawn")) << r.summary();
}

TEST(ConnectionCheck, OverlappingAndOffPageSymbolsFail) {
  RecordingCanvas c(100, 100);
  part(c, "A", 10, 20);
  part(c, "B", 25, 20);  // its symbol overlaps A's
  part(c, "C", 70, 80);  // runs off the right edge
  const ConnectionResult r =
      check_connections(c.recording(), {{{"A∧"}, {"A∨", "B∧"}, {"B∨"}, {"C∧"}, {"C∨"}}, {}, {}});
  EXPECT_TRUE(has_fault(r, "symbols A and B overlap")) << r.summary();
  EXPECT_TRUE(has_fault(r, "symbol C leaves the page")) << r.summary();
}

TEST(ConnectionCheck, AnElementAloneMeetsItsTerminalPoints) {
  RecordingCanvas c(200, 100);
  part(c, "A", 20, 40);
  const ConnectionExpectation expected{{{"in", "A∧"}, {"out", "A∨"}}, {{"in", 20, 40}, {"out", 61, 40}}, {}};
  const ConnectionResult r = check_connections(c.recording(), expected);
  EXPECT_TRUE(r.ok()) << r.summary();

  // Without the points its leads end in the air, and the nets name them.
  const ConnectionResult bare = check_connections(c.recording(), {{{"A∧", "A∨"}}, {}, {}});
  EXPECT_TRUE(has_fault(bare, "intended net {A∧, A∨} is not drawn")) << bare.summary();
}

TEST(ConnectionCheck, ATerminalAloneInItsNetMayEndInTheAir) {
  RecordingCanvas c(200, 100);
  part(c, "A", 20, 40);
  const ConnectionResult r = check_connections(c.recording(), {{{"A∧", "in"}, {"A∨"}}, {{"in", 20, 40}}, {}});
  EXPECT_TRUE(r.ok()) << r.summary();
}

TEST(ConnectionCheck, AWireMayEndOnAGivenOpenSideOnly) {
  // A's far end runs on to the right side of its box, which leads nowhere.
  const auto draw = [](RecordingCanvas& c, int stub_end) {
    part(c, "A", 20, 40);
    c.line(60, 40, stub_end, 40);
  };
  const NetList nets = {{"A∧", "in"}, {"A∨"}};
  RecordingCanvas c(200, 100);
  draw(c, 100);
  const ConnectionResult open = check_connections(c.recording(), {nets, {{"in", 20, 40}}, {}, {{101, 30, 50}}});
  EXPECT_TRUE(open.ok()) << open.summary();
  // Off the side's span, short of it, or with no side given, the end is loose.
  const ConnectionResult below = check_connections(c.recording(), {nets, {{"in", 20, 40}}, {}, {{101, 50, 60}}});
  EXPECT_TRUE(has_fault(below, "loose end at (100, 40)")) << below.summary();
  RecordingCanvas shorter(200, 100);
  draw(shorter, 90);
  const ConnectionResult short_of =
      check_connections(shorter.recording(), {nets, {{"in", 20, 40}}, {}, {{101, 30, 50}}});
  EXPECT_TRUE(has_fault(short_of, "loose end at (90, 40)")) << short_of.summary();
  const ConnectionResult none = check_connections(c.recording(), {nets, {{"in", 20, 40}}, {}});
  EXPECT_TRUE(has_fault(none, "loose end at (100, 40)")) << none.summary();
}

TEST(ConnectionCheck, AFreeSubcircuitJoinsTheWireBearingItsNumber) {
  const auto draw = [](RecordingCanvas& c, int mark_y) {
    part(c, "A", 20, 40);
    c.note_anchor_mark_begin(1, 60, mark_y);  // a circle at the end of A's right lead
    c.ellipse(58, mark_y - 2, 63, mark_y + 3);
    c.text(58, mark_y - 14, "1");
    c.note_end();
    part(c, "F", 40, 120);  // free sub-circuit 1, entered at F∧ (40, 120); its far end is free
  };
  const NetList nets{{"A∧"}, {"A∨", "F∧"}, {"F∨"}};
  RecordingCanvas c(300, 200);
  draw(c, 40);
  for (const FreeSubcircuitEntry& entry : {FreeSubcircuitEntry{1, "F∧"}, FreeSubcircuitEntry{1, {}, 40, 120}}) {
    const ConnectionResult r = check_connections(c.recording(), {nets, {}, {entry}});
    EXPECT_TRUE(r.ok()) << r.summary();
  }

  // A number that stands on no wire, and sub-circuits whose number is missing
  // or that are not drawn where they are said to be.
  RecordingCanvas lost(300, 200);
  draw(lost, 70);
  const ConnectionResult r2 = check_connections(
      lost.recording(), {nets, {}, {{1, "F∧"}, {2, "F∨"}, {3, "G∧"}, {4, {}, 150, 150}}});
  EXPECT_TRUE(has_fault(r2, "number 1 at (60, 70) stands on no wire")) << r2.summary();
  EXPECT_TRUE(has_fault(r2, "free sub-circuit 2: its number is drawn nowhere")) << r2.summary();
  EXPECT_TRUE(has_fault(r2, "free sub-circuit 3: no lead of G∧")) << r2.summary();
  EXPECT_TRUE(has_fault(r2, "free sub-circuit 4: nothing drawn at its entry (150, 150)")) << r2.summary();
}

TEST(ConnectionCheck, MisusedNotesFail) {
  RecordingCanvas c(100, 100);
  c.line(0, 0, 10, 0);
  c.note_lead_end(5, 5, "A∧");
  c.note_end();
  const ConnectionResult r = check_connections(c.recording(), {{}, {}, {}});
  EXPECT_TRUE(has_fault(r, "is no end of the last line")) << r.summary();
  EXPECT_TRUE(has_fault(r, "never begun")) << r.summary();
}

TEST(ConnectionCheck, PageNetsComeFromTheWiresRestrictedToWhatIsShown) {
  std::vector<model::WireRecord> wires(3);
  wires[0].start_terminal = "电源1∧", wires[0].end_terminal = "电灯1∧";
  wires[1].start_terminal = "电灯1∨", wires[1].end_terminal = "电源1∨";
  wires[2].start_terminal = "电灯1∨", wires[2].end_terminal = "电阻9∧";  // 电阻9 is not drawn
  const std::set<std::string> shown{"电源1∧", "电源1∨", "电灯1∧", "电灯1∨", "开关1∧"};
  const NetList nets = nets_from_wires(wires, shown);
  EXPECT_EQ(std::set<Net>(nets.begin(), nets.end()),
            (std::set<Net>{{"电源1∧", "电灯1∧"}, {"电灯1∨", "电源1∨"}, {"开关1∧"}}));
}

}  // namespace
}  // namespace brelvane::test
