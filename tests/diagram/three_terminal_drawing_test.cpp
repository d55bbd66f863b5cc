// The drawings of three-terminal composites: the worked coordinates, and every
// composite that the rules make of small circuits, drawn alone in each of its
// orientations, joins exactly the circuit's nets.
#include "diagram/three_terminal_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/renderer.h"
#include "diagram/rules.h"
#include "diagram/three_terminal_fixtures.h"
#include "model/experiment.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::diagram {
namespace {

using testing::nodes_of;
using testing::records_up_to;

// Truncates toward zero, so 78.9 becomes 78 and -0.5 becomes 0; plans and expectations are
// compared in these whole units.
int T(double v) { return static_cast<int>(std::trunc(v)); }

// Also holds a dot, with both ends equal.
struct Line {
  int x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};
// An operand placement: its terminal id, its truncated top-left corner, its width and height kept
// as floats, and the slider_below and side word it is drawn with.
struct Box {
  std::string id;
  int x, y;
  float w, h;
  int slider_below;
  std::string side_word;
  bool operator==(const Box&) const = default;
};
// A plan as drawn: its segments, dots and operand boxes in order.
struct Drawn {
  std::vector<Line> segments;
  std::vector<Line> dots;
  std::vector<Box> operands;
};

// Sorts steps by kind and drops steps of any other kind. For operands, x2 and y2 carry width and
// height rather than a corner.
Drawn drawn(const DrawPlan& plan) {
  Drawn d;
  for (const DrawStep& s : plan) {
    if (s.kind == DrawStep::Kind::Segment) d.segments.push_back({T(s.x1), T(s.y1), T(s.x2), T(s.y2)});
    if (s.kind == DrawStep::Kind::Dot) d.dots.push_back({T(s.x1), T(s.y1), T(s.x1), T(s.y1)});
    if (s.kind == DrawStep::Kind::Operand)
      d.operands.push_back({s.operand, T(s.x1), T(s.y1), float(s.x2), float(s.y2), s.slider_below, s.side_word});
  }
  return d;
}

Drawn plan_of(const analysis::VirtualComponent& record, std::string_view entry, ElementBox box, std::string_view side,
              const CompositeList& composites) {
  DrawPlan plan;
  // A failed plan is flagged but still returned, so the test goes on with whatever steps it holds.
  EXPECT_TRUE(plan_three_terminal_composite(record, entry, box, side, composites, plan));
  return drawn(plan);
}

bool holds_segment(const Drawn& d, Line l) {
  for (const Line& s : d.segments)
    if (s == l || (s.x1 == l.x2 && s.y1 == l.y2 && s.x2 == l.x1 && s.y2 == l.y1)) return true;
  return false;
}

TEST(BridgedDrawing, WorkedPlusBridge) {
  const CompositeList composites = records_up_to(1);
  const analysis::VirtualComponent plus{"拟组件2", "变阻器1○┿电阻2∧", 0.0, 1.5f, 2.0f, "左"};
  // 144 by 96 is the record's layout of 1.5 by 2 at 96 by 48 per unit.
  const ElementBox box{30, 30, 144.0f, 96.0f, 0, 0};
  const Drawn left = plan_of(plus, "拟组件2○", box, "左", composites);
  // Leads run from each side at centre height 30+96/2=78 to the operands' edges at 54 and 150, 24
  // in from the box. Bars at those x join the two operands' centres at 54 and 102.
  EXPECT_EQ(left.segments,
            (std::vector<Line>{{30, 78, 54, 78}, {174, 78, 150, 78}, {54, 54, 54, 102}, {150, 54, 150, 102}}));
  EXPECT_EQ(left.operands,
            (std::vector<Box>{{"变阻器1○", 54, 30, 96.0f, 48.0f, 0, "左"}, {"电阻2∧", 54, 78, 96.0f, 48.0f, 0, ""}}));
  EXPECT_EQ(left.dots, (std::vector<Line>{{54, 78, 54, 78}, {150, 78, 150, 78}}));

  const Drawn right = plan_of(plus, "拟组件2○", box, "右", composites);
  // With side 右 the rheostat keeps its place but carries 右, and the resistor is turned to its ∨
  // end.
  EXPECT_EQ(right.operands,
            (std::vector<Box>{{"变阻器1○", 54, 30, 96.0f, 48.0f, 0, "右"}, {"电阻2∨", 54, 78, 96.0f, 48.0f, 0, ""}}));
  // With slider_below 1 the order swaps: the resistor goes on top and the rheostat below it, with
  // slider_below passed on.
  const Drawn below = plan_of(plus, "拟组件2○", {30, 30, 144.0f, 96.0f, 0, 1}, "左", composites);
  EXPECT_EQ(below.operands,
            (std::vector<Box>{{"电阻2∧", 54, 30, 96.0f, 48.0f, 0, ""}, {"变阻器1○", 54, 78, 96.0f, 48.0f, 1, "左"}}));
  // An unknown orientation leaves the two leads only.
  const Drawn bare = plan_of(plus, "拟组件2○", box, "", composites);
  EXPECT_EQ(bare.segments, (std::vector<Line>{{30, 78, 54, 78}, {174, 78, 150, 78}}));
  EXPECT_TRUE(bare.operands.empty());
}

TEST(BridgedDrawing, WorkedFirstMiddleBridgeAndItsMiddleLead) {
  const CompositeList composites = records_up_to(1);
  const analysis::VirtualComponent record{"拟组件2", "变阻器1○┾电阻2∧", 0.0, 2.5f, 2.375f, "左"};
  const Drawn top = plan_of(record, "拟组件2○", {30, 30, 240.0f, 114.0f, 0, 0}, "左", composites);
  // The middle lead leaves the top edge at the centre x of 30+240/2=150, runs down to y 42, across
  // to 198 and down to 96.
  EXPECT_TRUE(holds_segment(top, {150, 30, 150, 42}));
  EXPECT_TRUE(holds_segment(top, {150, 42, 198, 42}));
  EXPECT_TRUE(holds_segment(top, {198, 42, 198, 96}));
  const Drawn below = plan_of(record, "拟组件2○", {30, 30, 240.0f, 114.0f, 0, 1}, "左", composites);
  // Below, it starts at 145, one past the box's bottom at 30+114=144.
  EXPECT_TRUE(holds_segment(below, {150, 145, 150, 132}));
}

TEST(BridgedDrawing, EveryOrientationDrawsEveryStep) {
  const CompositeList composites = records_up_to(1);
  const struct {
    const char* structure;
    float w, h;
  } letters[] = {{"变阻器1○┿电阻2∧", 1.5f, 2.0f},
                 {"变阻器1○┾电阻2∧", 2.5f, 2.375f},
                 {"变阻器1○╆电阻2∧", 2.5f, 2.375f},
                 {"变阻器1○╀电阻2∧╀电阻3∧", 3.5f, 2.375f},
                 {"变阻器1○╁电阻2∧╁电阻3∧", 2.5f, 3.375f},
                 {"变阻器1○╉电阻2∧╉电阻3∧", 2.5f, 3.375f},
                 {"变阻器1○╂电阻2∧╂电阻3∧╂电阻4∧", 3.5f, 3.375f}};
  for (const auto& l : letters) {
    SCOPED_TRACE(l.structure);
    const analysis::VirtualComponent record{"拟组件2", l.structure, 0.0, l.w, l.h, "左"};
    // Boxes follow the layout at 96 by 48 per unit. The top-left orientation is the reference the
    // other three are counted against.
    const ElementBox top{30, 30, l.w * 96, l.h * 48, 0, 0}, bottom{30, 30, l.w * 96, l.h * 48, 0, 1};
    const Drawn reference = plan_of(record, "拟组件2○", top, "左", composites);
    for (const auto& [box, side] : {std::pair{top, "右"}, std::pair{bottom, "左"}, std::pair{bottom, "右"}}) {
      const Drawn d = plan_of(record, "拟组件2○", box, side, composites);
      // Only counts are compared, because positions differ between orientations.
      EXPECT_EQ(d.segments.size(), reference.segments.size());
      EXPECT_EQ(d.dots.size(), reference.dots.size());
      EXPECT_EQ(d.operands.size(), reference.operands.size());
    }
  }
}

TEST(GroupDrawing, SideWordsAndDots) {
  const CompositeList composites = records_up_to(1);
  const analysis::VirtualComponent pair{"拟组件2", "变阻器1○≡变阻器2●", 0.0, 2.5f, 2.25f, "≡"};
  const ElementBox box{30, 30, 240.0f, 108.0f, 0, 0};
  const Drawn left = plan_of(pair, "拟组件2○", box, "左", composites);
  ASSERT_EQ(left.operands.size(), 2u);
  EXPECT_EQ(left.operands[0].side_word, "左");
  EXPECT_EQ(left.operands[1].side_word, "右");
  EXPECT_EQ(left.dots.size(), 3u);
  const Drawn empty = plan_of(pair, "拟组件2○", box, "", composites);
  EXPECT_EQ(empty.operands[0].side_word, "");
  EXPECT_EQ(empty.operands[1].side_word, "");
  // Slider below: the middle bus at the bottom, passed on to the operands.
  const Drawn below = plan_of(pair, "拟组件2○", {30, 30, 240.0f, 108.0f, 0, 1}, "左", composites);
  EXPECT_EQ(below.operands[0].slider_below, 1);
  // The bus lead runs up from the bottom edge at 30+108=138 to 126.
  EXPECT_TRUE(holds_segment(below, {150, 138, 150, 126}));
  // A group of three has dots on the buses for its second operand only.
  const analysis::VirtualComponent three{"拟组件2", "变阻器1○≡变阻器2○≡变阻器3○", 0.0, 3.5f, 3.25f, "≡"};
  EXPECT_EQ(plan_of(three, "拟组件2○", {30, 30, 336.0f, 156.0f, 0, 0}, "左", composites).dots.size(), 6u);

  const analysis::VirtualComponent lone_middle{"拟组件2", "变阻器1○\\变阻器2●", 0.0, 2.5f, 2.25f, "左"};
  const Drawn positive = plan_of(lone_middle, "拟组件2∧", box, "", composites);
  const Drawn negative = plan_of(lone_middle, "拟组件2∨", box, "", composites);
  // Entering at ∧ or ∨ draws the same lines and only the side words change. At ∧ the first operand
  // has 左; at ∨ the first has 右 and the second 左.
  EXPECT_EQ(positive.segments, negative.segments);
  EXPECT_EQ(positive.operands[0].side_word, "左");
  EXPECT_EQ(negative.operands[0].side_word, "右");
  EXPECT_EQ(negative.operands[1].side_word, "左");

  for (const char* structure : {"变阻器1○∴变阻器2○", "变阻器1○∵变阻器2○"}) {
    const analysis::VirtualComponent one_ended{"拟组件2", structure, 0.0, 2.5f, 2.25f, "左"};
    // Entered at ∨, these one-ended groups plan successfully yet draw nothing at all.
    const Drawn d = plan_of(one_ended, "拟组件2∨", box, "", composites);
    EXPECT_TRUE(d.segments.empty() && d.operands.empty() && d.dots.empty()) << structure;
  }
}

TEST(DanglingDrawing, MiddlePieceAtAnOtherMarkLeavesOutTheElement) {
  const CompositeList composites = records_up_to(1);
  const analysis::VirtualComponent record{"拟组件2", "变阻器1○$电阻2∧", 0.0, 2.75f, 2.0f, "左"};
  // Entered at the middle mark ◎, only the resistor is placed as an operand, though leads are
  // still drawn.
  const Drawn d = plan_of(record, "拟组件2◎", {30, 30, 264.0f, 96.0f, 0, 0}, "", composites);
  ASSERT_EQ(d.operands.size(), 1u);
  EXPECT_EQ(d.operands[0].id, "电阻2∧");
  EXPECT_FALSE(d.segments.empty());
  const Drawn at_positive = plan_of(record, "拟组件2∧", {30, 30, 264.0f, 96.0f, 0, 0}, "", composites);
  // Entered at ∧ both appear: the rheostat in the lower left at 54,78 and the resistor in the
  // upper right at 150,30.
  EXPECT_EQ(at_positive.operands[0], (Box{"变阻器1○", 54, 78, 96.0f, 48.0f, 0, "左"}));
  EXPECT_EQ(at_positive.operands[1], (Box{"电阻2∧", 150, 30, 96.0f, 48.0f, 0, ""}));
}

// ---------------------------------------------------------------------------
// What the drawings connect.

// Draws an element as the renderer would, with a stand-in leaf: the leads of a
// real component (and the middle lead of a three-terminal one) noted with their
// terminals, and a small symbol box between them.
class Drawer {
 public:
  Drawer(test::RecordingCanvas& canvas, const CompositeList& composites) : canvas_(canvas), composites_(composites) {}

  // A part name with a composite record is planned and its plan run, with each operand coming back
  // here, so nested composites recurse until leaves are reached. A plan that fails is noted in
  // faults and draws nothing.
  void draw(std::string_view id, double x, double y, float w, float h, int slider_below, std::string_view side) {
    const std::string name = analysis::part_name_of(id);
    if (const analysis::VirtualComponent* record = analysis::find_virtual_component(composites_, name)) {
      DrawPlan plan;
      const ElementBox box{x, y, w, h, 0, slider_below};
      if (!plan_three_terminal_composite(*record, id, box, side, composites_, plan)) {
        faults.push_back("no drawing for " + record->structure);
        return;
      }
      run_draw_plan(canvas_, plan,
                    [this](std::string_view op, int ox, int oy, float ow, float oh, int sb, std::string_view sw) {
                      draw(op, ox, oy, ow, oh, sb, sw);
                    });
      return;
    }
    leaf(id, x, y, w, h, slider_below, side);
  }

  std::vector<std::string> faults;

 private:
  // Draws two horizontal leads meeting a 28 by 10 box at the centre, and notes each lead end with
  // the terminal it stands for. E.g. x 54 and w 96 give cx 102 and leads from 54 to 87 and from
  // 117 to 151.
  void leaf(std::string_view id, int x, int y, float w, float h, int slider_below, std::string_view side) {
    const std::string name = analysis::part_name_of(id);
    const std::string_view mark = core::last_char(id);
    const int cx = static_cast<int>(std::floor(x + double(w) / 2)),
              cy = static_cast<int>(std::floor(y + double(h) / 2));
    // A two-terminal leaf notes its own id at the left end and the partner terminal at the right.
    std::string left(id), right = analysis::partner_terminal_name(id);
    const bool three = mark == "○" || mark == "◎" || mark == "●";
    // A three-terminal leaf ignores the entry mark. 右 puts ● on the left and ○ on the right, any
    // other word puts ○ on the left, and a missing side word is a fault.
    if (three) {
      if (side != "左" && side != "右") faults.push_back(std::string(id) + " drawn without a side word");
      left = name + (side == "右" ? "●" : "○");
      right = name + (side == "右" ? "○" : "●");
    }
    canvas_.set_pen(core::BLACK, 0);
    canvas_.line(x, cy, T(cx - 15), cy);
    canvas_.note_lead_end(x, cy, left);
    canvas_.line(T(cx + 15), cy, T(x + double(w) + 1), cy);
    canvas_.note_lead_end(T(x + double(w) + 1), cy, right);
    if (three) {
      // The middle lead starts at the top edge and stops 10 above the centre; with slider_below it
      // starts at the bottom edge and stops 10 below.
      const int end = slider_below == 0 ? y : T(y + double(h));
      canvas_.line(cx, end, cx, slider_below == 0 ? T(cy - 10) : T(cy + 10));
      canvas_.note_lead_end(cx, end, name + "◎");
    }
    canvas_.note_symbol_begin(name);
    canvas_.rectangle(cx - 14, cy - 5, cx + 14, cy + 5);
    canvas_.note_end();
  }

  test::RecordingCanvas& canvas_;
  const CompositeList& composites_;
};

// The three-terminal rules run until none changes anything.
void reduce(NodeList& nodes, CompositeList& composites) {
  // counter starts at the record count and is handed to every rule, which may advance it.
  int counter = static_cast<int>(composites.size());
  for (;;) {
    int changed = reduce_three_terminal_pairs(nodes, composites, counter);
    changed |= reduce_three_terminal_with_dangling(nodes, composites, counter);
    changed |= extend_dangling_composites(nodes, composites, counter);
    // The first three rules run in every pass with their results combined by |. The bridged rule
    // runs only in a pass where none of them changed anything, and the loop ends at the first pass
    // in which nothing changes.
    if (changed == 0) changed = reduce_bridged_three_terminal(nodes, composites, counter);
    if (changed == 0) return;
  }
}

// One set for the whole program. Each check_circuit that gets past its ASSERTs adds its letter,
// and EveryLetterIsDrawn reads the set.
std::set<std::string>& drawn_letters() {
  static std::set<std::string> letters;
  return letters;
}

// Where an orientation puts the composite's own terminals: the entry lead's end
// on the left, the other lead's on the right, the middle lead at the top or the
// bottom edge.
struct Orientation {
  // entry_mark is the terminal the composite is entered at; side_word and slider_below are passed
  // to drawing.
  std::string entry_mark;
  std::string side_word;
  int slider_below = 0;
};

void check_circuit(const char* what, std::initializer_list<std::string_view> texts, const char* letter) {
  SCOPED_TRACE(what);
  NodeList base = nodes_of(texts);
  // The ports join the outside to the composite's terminals; their far ends
  // share one node so that none of them counts as a dangling piece.
  base.push_back(analysis::parse_node_text("外1∨|外2∨|外3∨|外9∨|"));
  NodeList nodes = base;
  CompositeList composites = records_up_to(1);
  reduce(nodes, composites);
  // Reduction must leave a new composite. The last record is taken as the one to draw and must use
  // the letter under test, that is, split into more than one piece at it.
  ASSERT_GT(composites.size(), 1u);
  const analysis::VirtualComponent& k = composites.back();
  ASSERT_TRUE(core::split_pieces(k.structure, letter).size() > 1) << k.structure;

  // Which port each of the composite's terminals meets.
  std::map<std::string, std::string> port_of;
  // Each node holding both a terminal of k and a port maps the terminal's mark to that port. Where
  // several match, the last one seen wins.
  for (const Node& node : nodes) {
    std::string terminal, port;
    for (const std::string& id : node) {
      if (id.starts_with(k.name)) terminal = id;
      if (id.starts_with("外")) port = id;
    }
    if (!terminal.empty() && !port.empty()) port_of[std::string(core::last_char(terminal))] = port;
  }
  // A composite with ○, ◎ or ● at a port is drawn in all four side and slider orientations.
  // Otherwise it is entered at ∧, and also at ∨ when ∨ reaches a port.
  const bool three_ended = port_of.contains("○") || port_of.contains("◎") || port_of.contains("●");
  std::vector<Orientation> orientations;
  if (three_ended) {
    orientations = {{"○", "左", 0}, {"○", "右", 0}, {"○", "左", 1}, {"○", "右", 1}};
  } else {
    orientations = {{"∧", "", 0}};
    if (port_of.contains("∨")) orientations.push_back({"∨", "", 0});
  }
  // Every real three-terminal element of the circuit is in true three-terminal use.
  std::vector<std::string> elements;
  list_three_terminal_elements(base, elements);
  ThreeTerminalUseList uses;
  for (const std::string& name : elements) uses.push_back({name, 0, 0, 0});
  const model::Experiment experiment;
  for (const bool real_leaves : {false, true})
    for (const Orientation& o : orientations) {
      SCOPED_TRACE(o.entry_mark + o.side_word + std::to_string(o.slider_below) +
                   (real_leaves ? " renderer" : " stand-in"));
      const int x = 30, y = 30;
      const float w = k.layout_width * 96.0f, h = k.layout_height * 48.0f;
      // The canvas leaves 60 units beyond the box on the right and bottom.
      test::RecordingCanvas canvas(T(x + w + 60), T(y + h + 60));
      if (real_leaves) {
        NodeList anchors;
        const RenderContext context{canvas, anchors, composites, uses, experiment};
        render_diagram_element(context, k.name + o.entry_mark, x, y, w, h, 0, o.slider_below, o.side_word);
      } else {
        Drawer drawer(canvas, composites);
        drawer.draw(k.name + o.entry_mark, x, y, w, h, o.slider_below, o.side_word);
        // front() is streamed only when the expectation fails, that is, when faults is non-empty.
        EXPECT_TRUE(drawer.faults.empty()) << drawer.faults.front();
      }

      const int cy = T(y + double(h) / 2);
      std::map<std::string, test::TerminalPoint> point_of_terminal;
      if (three_ended) {
        // With side 左, x 30 and w 240, ○ sits at 30, ● at 270 and ◎ at 150 on the top edge, or on
        // the bottom edge when slider_below is set; side 右 swaps ○ and ●.
        point_of_terminal["○"] = {"first", o.side_word == "左" ? x : T(x + double(w)), cy};
        point_of_terminal["●"] = {"second", o.side_word == "左" ? T(x + double(w)) : x, cy};
        point_of_terminal["◎"] = {"middle", T(x + double(w) / 2), o.slider_below == 0 ? y : T(y + double(h))};
      } else {
        const bool positive = o.entry_mark == "∧";
        // For two-ended composites, the entry point is the left edge when entered at ∧ and the
        // right edge when entered at ∨.
        point_of_terminal["∧"] = {"entry", positive ? x : T(x + double(w)), cy};
        point_of_terminal["∨"] = {"exit", positive ? T(x + double(w)) : x, cy};
      }
      test::ConnectionExpectation expected;
      std::map<std::string, std::string> point_of_port;
      // Ports are renamed to the point names of the terminals they meet, so the nets built from
      // base name the composite's points. Those points join the drawn terminals as ones expected
      // on the canvas.
      std::set<std::string> shown = test::drawn_terminals(canvas.recording());
      for (const auto& [mark, port] : port_of) {
        const test::TerminalPoint& p = point_of_terminal.at(mark);
        expected.terminal_points.push_back(p);
        point_of_port[port] = p.name;
        shown.insert(p.name);
      }
      expected.nets = test::nets_from_nodes(base, shown, [&](std::string_view id) {
        const auto it = point_of_port.find(std::string(id));
        return it == point_of_port.end() ? std::string(id) : it->second;
      });
      const test::ConnectionResult result = test::check_connections(canvas.recording(), expected);
      EXPECT_TRUE(result.ok()) << k.structure << "\n" << result.summary();
    }
  // Reached only when no ASSERT has returned early.
  drawn_letters().insert(letter);
}

// Draws and checks the circuits of every letter; drawn_letters() notes them.
void check_every_composite() {
  check_circuit("┿", {"变阻器1○|电阻1∧|外1∧|", "变阻器1●|电阻1∨|外2∧|", "变阻器1◎|外3∧|"}, "┿");
  check_circuit("┾", {"变阻器1○|电阻1∧|外1∧|", "变阻器1◎|电阻1∨|外3∧|", "变阻器1●|外2∧|"}, "┾");
  check_circuit("╆", {"变阻器1○|外1∧|", "变阻器1◎|电阻1∨|外3∧|", "变阻器1●|电阻1∧|外2∧|"}, "╆");
  check_circuit("╀", {"变阻器1○|电阻1∧|外1∧|", "变阻器1◎|电阻1∨|电阻2∧|外3∧|", "变阻器1●|电阻2∨|外2∧|"}, "╀");
  check_circuit("╁", {"变阻器1○|电阻1∧|电阻2∧|外1∧|", "变阻器1◎|电阻2∨|外3∧|", "变阻器1●|电阻1∨|外2∧|"}, "╁");
  check_circuit("╉", {"变阻器1○|电阻1∧|外1∧|", "变阻器1◎|电阻2∧|外3∧|", "变阻器1●|电阻1∨|电阻2∨|外2∧|"}, "╉");
  check_circuit("╂", {"变阻器1○|电阻1∧|电阻2∧|外1∧|", "变阻器1◎|电阻2∨|电阻3∧|外3∧|", "变阻器1●|电阻1∨|电阻3∨|外2∧|"},
                "╂");
  // A bridge wider than the rest: a pair of rheostats whose middles lead nowhere.
  check_circuit("┿ with a wide bridge",
                {"双掷2○|双掷3○|变阻器1○|外1∧|", "双掷2◎|双掷3◎|", "双掷2●|双掷3●|变阻器1●|外2∧|", "变阻器1◎|外3∧|"},
                "┿");
  check_circuit("╁ with a wide bridge",
                {"双掷2○|双掷3○|变阻器1○|电阻1∧|外1∧|", "双掷2◎|双掷3◎|", "双掷2●|双掷3●|变阻器1●|外2∧|",
                 "变阻器1◎|电阻1∨|外3∧|"},
                "╁");
  check_circuit("╉ with a wide bridge",
                {"双掷2○|双掷3○|变阻器1○|外1∧|", "双掷2◎|双掷3◎|", "双掷2●|双掷3●|变阻器1●|电阻1∨|外2∧|",
                 "变阻器1◎|电阻1∧|外3∧|"},
                "╉");
  check_circuit("╀ with a tall bridge",
                {"双掷2○|双掷3○|变阻器1○|外1∧|", "双掷2◎|双掷3◎|", "双掷2●|双掷3●|变阻器1◎|电阻1∧|外3∧|",
                 "变阻器1●|电阻1∨|外2∧|"},
                "╀");
  check_circuit("┿ around a group", {"双掷2○|双掷3○|电阻1∧|外1∧|", "双掷2◎|双掷3◎|外3∧|", "双掷2●|双掷3●|电阻1∨|外2∧|"},
                "┿");

  check_circuit("≡ straight", {"变阻器2○|变阻器3○|外1∧|", "变阻器2◎|变阻器3◎|外3∧|", "变阻器2●|变阻器3●|外2∧|"}, "≡");
  check_circuit("≡ crossed", {"变阻器2○|变阻器3●|外1∧|", "变阻器2◎|变阻器3◎|外3∧|", "变阻器2●|变阻器3○|外2∧|"}, "≡");
  check_circuit("≡ of three",
                {"变阻器2○|变阻器3●|双掷4○|外1∧|", "变阻器2◎|变阻器3◎|双掷4◎|外3∧|", "变阻器2●|变阻器3○|双掷4●|外2∧|"},
                "≡");
  check_circuit("\\", {"变阻器2○|变阻器3○|外1∧|", "变阻器2◎|变阻器3◎|", "变阻器2●|变阻器3●|外2∧|"}, "\\");
  check_circuit("\\ of three",
                {"变阻器2○|变阻器3○|双掷4●|外1∧|", "变阻器2◎|变阻器3◎|双掷4◎|", "变阻器2●|变阻器3●|双掷4○|外2∧|"},
                "\\");
  check_circuit("/ left", {"变阻器2○|变阻器3●|", "变阻器2◎|变阻器3◎|外1∧|", "变阻器2●|变阻器3○|外2∧|"}, "/");
  check_circuit("/ right", {"变阻器2○|变阻器3○|外2∧|", "变阻器2◎|变阻器3◎|外1∧|", "变阻器2●|变阻器3●|"}, "/");
  check_circuit("/ of three",
                {"变阻器2○|变阻器3○|双掷4○|外2∧|", "变阻器2◎|变阻器3◎|双掷4◎|外1∧|", "变阻器2●|变阻器3●|双掷4●|"}, "/");
  // ∴ and ∵ reach outside through one port only.
  check_circuit("∴ right", {"变阻器2○|变阻器3○|", "变阻器2◎|变阻器3◎|", "变阻器2●|变阻器3●|外1∧|"}, "∴");
  check_circuit("∴ left", {"变阻器2○|变阻器3○|外1∧|", "变阻器2◎|变阻器3◎|", "变阻器2●|变阻器3●|"}, "∴");
  check_circuit("∵", {"变阻器2○|变阻器3○|", "变阻器2◎|变阻器3◎|外1∧|", "变阻器2●|变阻器3●|"}, "∵");

  // For !, $, ^ and ~, a resistor or lamp hangs from a rheostat terminal, with its other end on a
  // node of its own.
  check_circuit("! left", {"变阻器1○|电阻1∧|", "电阻1∨|", "变阻器1◎|外1∧|", "变阻器1●|外2∧|"}, "!");
  check_circuit("! right", {"变阻器1○|外2∧|", "变阻器1◎|外1∧|", "变阻器1●|电阻1∧|", "电阻1∨|"}, "!");
  check_circuit("$", {"变阻器1○|外1∧|", "变阻器1◎|电阻1∧|", "电阻1∨|", "变阻器1●|外2∧|"}, "$");
  check_circuit("^", {"变阻器1○|电阻1∧|", "电阻1∨|", "变阻器1◎|外1∧|", "变阻器1●|电灯1∧|", "电灯1∨|"}, "^");
  check_circuit("~ left", {"变阻器1○|外1∧|", "变阻器1◎|电阻1∧|", "电阻1∨|", "变阻器1●|电灯1∧|", "电灯1∨|"}, "~");
  check_circuit("~ right", {"变阻器1●|外1∧|", "变阻器1◎|电阻1∧|", "电阻1∨|", "变阻器1○|电灯1∧|", "电灯1∨|"}, "~");
  check_circuit(
      "! with a one-ended group hanging",
      {"变阻器2○|变阻器3○|变阻器1○|", "变阻器2◎|变阻器3◎|", "变阻器2●|变阻器3●|", "变阻器1◎|外1∧|", "变阻器1●|外2∧|"},
      "!");
  check_circuit("! on a bridged element",
                {"变阻器1○|电阻1∧|电阻2∧|", "电阻2∨|", "变阻器1●|电阻1∨|外2∧|", "变阻器1◎|外1∧|"}, "!");
}

TEST(ThreeTerminalConnections, EveryCompositeJoinsItsCircuitsNets) { check_every_composite(); }

TEST(ThreeTerminalConnections, EveryLetterIsDrawn) {
  // Each case may run in a program of its own.
  if (drawn_letters().empty()) check_every_composite();
  // Each of these 16 letters must have passed through check_circuit at least once.
  const std::set<std::string> all = {"┿", "┾", "╆", "╀", "╁", "╉", "╂", "≡", "\\", "/", "∴", "∵", "!", "$", "^", "~"};
  for (const std::string& letter : all) EXPECT_TRUE(drawn_letters().contains(letter)) << letter << " never drawn";
}

}  // namespace
}  // namespace brelvane::diagram
