// The renderer over the recording canvas: the worked examples as one table, each
// element also checked by what it connects; then the guards against faulty
// structures, and the small utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <sstream>

#include "diagram/composite_letters.h"
#include "diagram/described_circuit.h"
#include "diagram/drawing_support.h"
#include "diagram/end_marks.h"
#include "diagram/meter_letters.h"
#include "diagram/renderer.h"
#include "model/component_types.h"
#include "model/experiment.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::diagram {
namespace {

// These are the fields of an analysis::VirtualComponent that a row sets, and set_up copies them
// in. w and h are in layout units: the three-resistor series with w 3 is drawn in a box 288 pixels
// wide.
struct Composite {
  std::string name, structure;
  float w = 1, h = 1;
  std::string kind;
};

// The virtual source without switches, record 1 of every list.
const Composite SOURCE{"拟电源1", "*电源1∧*", 1, 1, "*"};

// One worked example: the id to draw, the box it is drawn in, the records it needs, the log lines
// expected and the nets its drawing must form.
struct Example {
  std::string title{};
  std::string entry{};
  // Top-left corner and size of the box in pixels. With these defaults the wire runs along y = 30
  // + 48 / 2 = 54, the 54 that the leaf rows log.
  int x = 30, y = 30;
  float w = 96, h = 48;
  std::vector<Composite> composites{};
  std::vector<std::pair<std::string, int>> components{};  // name, state
  std::vector<ThreeTerminalUse> uses{};
  NodeList anchors{};
  // Passed unchanged as the style, slider and side arguments of render_diagram_element.
  int style = 0, slider_below = 0;
  std::string side{};
  // Each line must appear in the log after the one before it; other lines may come between.
  std::vector<std::string> expect{};  // log lines, in this order
  std::vector<std::string> absent{};  // no log line begins with these
  // Nets are split at ';' and their ids at whitespace. The words in, out and mid stand for points
  // of the box that expectation_of adds.
  std::string nets{};                 // "a b; c": in, out and mid name the element's own points
  int mid_x = 0, mid_y = 0;           // the middle lead's outer end
};

// Lets gtest print a failing row by its title.
void PrintTo(const Example& e, std::ostream* os) { *os << e.title; }

// A leaf's box with its centre at (100, 60), where the symbols' examples stand.
constexpr int SX = 52, SY = 36;

// The rows are built once and kept, so the vector that ValuesIn reads and the names made from it
// stay the same. Fields a row leaves out keep their defaults. For rows drawn at SX, SY the box
// spans 52..148 across and 36..84 down, centred at (100, 60).
const std::vector<Example>& examples() {
  static const std::vector<Example> rows = {
      {.title = "resistor leaf at ∧",
       .entry = "电阻1∧",
       .expect = {"pen 0 0", "line 30 54 63 54", "lead 30 54 电阻1∧", "line 93 54 127 54", "lead 127 54 电阻1∨",
                  "symbol 电阻1", "text 63 30 电阻1", "line 63 54 70 54", "line 86 54 93 54",
                  "rectangle 68 50 88 59", "end"},
       .absent = {"line 78"},
       .nets = "in 电阻1∧; out 电阻1∨"},
      {.title = "resistor leaf at ∨",
       .entry = "电阻1∨",
       .expect = {"line 30 54 63 54", "lead 30 54 电阻1∨", "line 93 54 127 54", "lead 127 54 电阻1∧",
                  "rectangle 68 50 88 59"},
       .nets = "in 电阻1∨; out 电阻1∧"},
      {.title = "three resistors in series at ∧",
       .entry = "拟组件2∧",
       .w = 288,
       .composites = {SOURCE, {"拟组件2", "电阻1∧-电阻2∧-电阻3∧", 3, 1, "-"}},
       .expect = {"lead 30 54 电阻1∧", "lead 126 54 电阻2∧", "lead 222 54 电阻3∧", "lead 319 54 电阻3∨"},
       .nets = "in 电阻1∧; 电阻1∨ 电阻2∧; 电阻2∨ 电阻3∧; 电阻3∨ out"},
      {.title = "three resistors in series at ∨",
       .entry = "拟组件2∨",
       .w = 288,
       .composites = {SOURCE, {"拟组件2", "电阻1∧-电阻2∧-电阻3∧", 3, 1, "-"}},
       .expect = {"lead 30 54 电阻3∨", "lead 127 54 电阻3∧", "lead 126 54 电阻2∨", "lead 222 54 电阻1∨",
                  "lead 319 54 电阻1∧"},
       .nets = "in 电阻3∨; 电阻3∧ 电阻2∨; 电阻2∧ 电阻1∨; 电阻1∧ out"},
      {.title = "resistor and lamp in series at ∨",
       .entry = "拟组件2∨",
       .w = 192,
       .composites = {SOURCE, {"拟组件2", "电阻1∧-电灯1∧", 2, 1, "-"}},
       .expect = {"lead 30 54 电灯1∨", "lead 126 54 电阻1∨"},
       .nets = "in 电灯1∨; 电灯1∧ 电阻1∨; 电阻1∧ out"},
      {.title = "series entered at no end",
       .entry = "拟组件2◎",
       .w = 192,
       .composites = {SOURCE, {"拟组件2", "电阻1∧-电灯1∧", 2, 1, "-"}},
       .absent = {"line", "lead"}},
      {.title = "two in parallel in 144×96, the structure ending in its operator",
       .entry = "拟组件2∧",
       .w = 144,
       .h = 96,
       .composites = {SOURCE, {"拟组件2", "电阻1∧|电灯1∧|", 1.5, 2, "|"}},
       .expect = {"lead 54 54 电阻1∧", "lead 151 54 电阻1∨", "lead 54 102 电灯1∧", "pen 0 0", "line 30 78 54 78",
                  "line 150 78 175 78", "line 54 54 54 102", "line 150 54 150 102", "pen 0 5", "line 54 78 54 78",
                  "line 150 78 150 78", "pen 0 0"},
       .nets = "in 电阻1∧ 电灯1∧; out 电阻1∨ 电灯1∨"},
      {.title = "two in parallel at ∨",
       .entry = "拟组件2∨",
       .w = 144,
       .h = 96,
       .composites = {SOURCE, {"拟组件2", "电阻1∧|电灯1∧", 1.5, 2, "|"}},
       .expect = {"lead 54 54 电阻1∨", "lead 54 102 电灯1∨"},
       .nets = "in 电阻1∨ 电灯1∨; out 电阻1∧ 电灯1∧"},
      {.title = "bridge at ∧",
       .entry = "拟组件2∧",
       .w = 360,
       .h = 144,
       .composites = {SOURCE, {"拟组件2", "电阻1∧#电阻2∧#电阻3∧#电阻4∧#电阻5∧", 3.75, 3, "#"}},
       .expect = {"lead 54 54 电阻1∧", "lead 270 54 电阻2∧", "line 150 54 270 54", "lead 174 102 电阻3∧",
                  "line 174 54 174 102", "line 270 102 270 150", "lead 54 150 电阻4∧", "lead 270 150 电阻5∧",
                  "line 150 150 270 150", "line 30 102 54 102", "line 366 102 390 102", "line 54 54 54 150",
                  "line 366 54 366 150", "pen 0 5", "line 54 102 54 102", "line 366 102 366 102",
                  "line 174 54 174 54", "line 270 150 270 150", "pen 0 0"},
       .nets = "in 电阻1∧ 电阻4∧; 电阻1∨ 电阻2∧ 电阻3∧; 电阻3∨ 电阻4∨ 电阻5∧; out 电阻2∨ 电阻5∨"},
      {.title = "bridge at ∨ keeps the bridge element's own id",
       .entry = "拟组件2∨",
       .w = 360,
       .h = 144,
       .composites = {SOURCE, {"拟组件2", "电阻1∧#电阻2∧#电阻3∧#电阻4∧#电阻5∧", 3.75, 3, "#"}},
       .expect = {"lead 54 54 电阻2∨", "lead 270 54 电阻1∨", "lead 174 102 电阻3∧", "lead 54 150 电阻5∨",
                  "lead 270 150 电阻4∨"},
       .nets = "in 电阻2∨ 电阻5∨; 电阻2∧ 电阻1∨ 电阻3∧; 电阻3∨ 电阻5∧ 电阻4∨; out 电阻1∧ 电阻4∧"},
      {.title = "element whose ends share a node",
       .entry = "拟组件2∧",
       .w = 120,
       .h = 54,
       .composites = {SOURCE, {"拟组件2", "电阻1∧@", 1.25, 1.125, "@"}},
       .expect = {"lead 54 57 电阻1∧", "lead 151 57 电阻1∨", "line 30 57 54 57", "line 54 57 54 82",
                  "line 150 57 150 82", "line 54 82 150 82", "pen 0 5", "line 54 57 54 57", "pen 0 0"},
       .nets = "in 电阻1∧ 电阻1∨"},
      {.title = "dangling bundle, the structure ending in its operator",
       .entry = "拟组件2∧",
       .w = 120,
       .h = 96,
       .composites = {SOURCE, {"拟组件2", "电阻1∧&电灯1∧&", 1.25, 2, "&"}},
       .expect = {"lead 54 54 电阻1∧", "lead 151 54 电阻1∨", "lead 54 102 电灯1∧", "line 30 78 54 78",
                  "line 54 54 54 102", "pen 0 5", "line 54 78 54 78", "pen 0 0"},
       .nets = "in 电阻1∧ 电灯1∧; 电阻1∨; 电灯1∨"},
      {.title = "dangling bundle at ∨ draws its bus only",
       .entry = "拟组件2∨",
       .w = 120,
       .h = 96,
       .composites = {SOURCE, {"拟组件2", "电阻1∧&电灯1∧", 1.25, 2, "&"}},
       .expect = {"line 30 78 54 78", "line 54 54 54 102", "line 54 78 54 78"},
       .absent = {"lead", "symbol"}},
      {.title = "virtual source alone",
       .entry = "拟电源1∧",
       .composites = {SOURCE},
       .components = {{"电源1", 0}},
       .expect = {"lead 30 54 电源1∧", "lead 127 54 电源1∨", "symbol 电源1", "line 63 54 74 54", "line 74 44 74 65",
                  "pen 0 3", "line 80 49 80 59", "end"},
       .nets = "in 电源1∧; out 电源1∨"},
      {.title = "virtual source with a switch on its ∨ side",
       .entry = "拟电源1∧",
       .w = 192,
       .composites = {{"拟电源1", "*电源1∧*开关1∧", 2, 1, "*"}},
       .components = {{"电源1", 0}, {"开关1", 1}},
       .expect = {"lead 30 54 电源1∧", "pen 0 3", "lead 126 54 开关1∧", "symbol 开关1", "pen 0 0"},
       .nets = "in 电源1∧; 电源1∨ 开关1∧; 开关1∨ out"},
      {.title = "virtual source with switches on both sides",
       .entry = "拟电源1∧",
       .w = 288,
       .composites = {{"拟电源1", "开关1∧*电源1∧*开关2∧", 3, 1, "*"}},
       .components = {{"电源1", 0}},
       .expect = {"lead 30 54 开关1∧", "lead 126 54 电源1∧", "lead 222 54 开关2∧"},
       .nets = "in 开关1∧; 开关1∨ 电源1∧; 电源1∨ 开关2∧; 开关2∨ out"},
      {.title = "closed switch",
       .entry = "开关1∧",
       .x = SX,
       .y = SY,
       .components = {{"开关1", 1}},
       .expect = {"text 87 36 开关1", "pen 0 3", "line 95 58 108 54", "pen 0 0"},
       .nets = "in 开关1∧; out 开关1∨"},
      {.title = "three-cell battery draws no leads of its own",
       .entry = "电源1∧",
       .x = SX,
       .y = SY,
       .components = {{"电源1", 3}},
       .expect = {"line 52 60 85 60", "symbol 电源1", "text 85 36 电源1", "line 85 50 85 71", "pen 0 3",
                  "line 115 55 115 65", "end"},
       .absent = {"line 85 60"},
       .nets = "in 电源1∧; out 电源1∨"},
      {.title = "two-cell battery entered at ∨ draws its label only",
       .entry = "电源1∨",
       .x = SX,
       .y = SY,
       .components = {{"电源1", 2}},
       .expect = {"symbol 电源1", "text 85 36 电源1", "end"},
       .absent = {"pen 0 3"},
       .nets = "in 电源1∨; out 电源1∧"},
      {.title = "ideal ammeter labelled without 理想",
       .entry = "理想电流表2∧",
       .x = SX,
       .y = SY,
       .expect = {"text 80 36 电流表2", "line 83 55 87 55", "line 85 53 85 58", "line 113 55 118 55"},
       .nets = "in 理想电流表2∧; out 理想电流表2∨"},
      {.title = "ammeter",
       .entry = "电流表2∨",
       .x = SX,
       .y = SY,
       .expect = {"text 80 36 电流表2", "line 83 55 88 55", "line 95 64 100 54"},
       .nets = "in 电流表2∨; out 电流表2∧"},
      {.title = "multimeter switched off shows an empty circle",
       .entry = "多用表1∧",
       .x = SX,
       .y = SY,
       .components = {{"多用表1", 1}},
       .expect = {"ellipse 92 52 108 68", "end"},
       .absent = {"line 95", "line 100 65", "text 95"},
       .nets = "in 多用表1∧; out 多用表1∨"},
      {.title = "multimeter on a voltage range",
       .entry = "多用表1∧",
       .x = SX,
       .y = SY,
       .components = {{"多用表1", 14}},
       .expect = {"line 95 56 100 65", "line 100 65 104 55"},
       .nets = "in 多用表1∧; out 多用表1∨"},
      {.title = "rheostat with its slider lead above",
       .entry = "变阻器1○",
       .uses = {{"变阻器1", 0, 0, 0}},
       .side = "左",
       .expect = {"line 78 30 78 44", "lead 78 30 变阻器1◎", "text 32 30 变阻器1", "line 78 44 78 50"},
       .nets = "in 变阻器1○; out 变阻器1●; mid 变阻器1◎",
       .mid_x = 78,
       .mid_y = 30},
      {.title = "rheostat with its slider lead below",
       .entry = "变阻器1○",
       .uses = {{"变阻器1", 0, 0, 0}},
       .slider_below = 1,
       .side = "左",
       .expect = {"line 78 78 78 64", "lead 78 78 变阻器1◎", "text 63 30 变阻器1", "line 78 64 78 58"},
       .nets = "in 变阻器1○; out 变阻器1●; mid 变阻器1◎",
       .mid_x = 78,
       .mid_y = 78},
      {.title = "double-throw switch thrown to the left contact",
       .entry = "双掷1○",
       .x = SX,
       .y = SY,
       .components = {{"双掷1", 1}},
       .uses = {{"双掷1", 0, 0, 0}},
       .side = "左",
       .expect = {"lead 100 36 双掷1◎", "pen 0 3", "line 99 54 89 65", "pen 0 0", "text 104 36 双掷1"},
       .nets = "in 双掷1○; out 双掷1●; mid 双掷1◎",
       .mid_x = 100,
       .mid_y = 36},
      {.title = "double-throw switch turned round throws to the right",
       .entry = "双掷1●",
       .x = SX,
       .y = SY,
       .components = {{"双掷1", 1}},
       .uses = {{"双掷1", 0, 0, 0}},
       .side = "右",
       .expect = {"lead 52 60 双掷1●", "lead 149 60 双掷1○", "line 102 55 111 65"},
       .nets = "in 双掷1●; out 双掷1○; mid 双掷1◎",
       .mid_x = 100,
       .mid_y = 36},
      {.title = "double-throw switch in its fifth use has no label",
       .entry = "双掷1∧",
       .x = SX,
       .y = SY,
       .components = {{"双掷1", 0}},
       .uses = {{"双掷1", 5, 0, 0}},
       .expect = {"line 88 60 84 60", "pen 0 3", "line 107 59 94 59"},
       .absent = {"text "},
       .nets = "in 双掷1∧; out 双掷1∨"},
      {.title = "number of a sub-circuit on the far end, grey",
       .entry = "电阻1∧",
       .anchors = {{"电源1∧", "电阻1∨"}},
       .expect = {"anchor 1 114 54", "pen 12632256 0", "textcolour 12632256", "line 114 54 114 44",
                  "ellipse 112 41 117 46", "text 112 30 1", "pen 0 0", "textcolour 0", "end"},
       .nets = "in 电阻1∧; out 电阻1∨"},
      {.title = "number of a sub-circuit on the entry end",
       .entry = "电阻1∧",
       .anchors = {{"电阻1∧"}},
       .expect = {"anchor 1 42 54", "line 42 54 42 44"},
       .nets = "in 电阻1∧; out 电阻1∨"},
      {.title = "number as a black circle at the lead's end",
       .entry = "电阻1∧",
       .anchors = {{"电阻1∨"}},
       .style = 1,
       .expect = {"anchor 1 126 54", "pen 0 0", "textcolour 0", "ellipse 124 52 129 57", "text 124 40 1", "end"},
       .nets = "in 电阻1∧; out 电阻1∨"},
      {.title = "two entries holding one terminal draw both numbers",
       .entry = "电阻1∧",
       .anchors = {{"电阻1∨"}, {"电阻1∨"}},
       .expect = {"anchor 1 114 54", "text 112 30 1", "anchor 2 114 54", "text 112 30 2"},
       .nets = "in 电阻1∧; out 电阻1∨"},
      {.title = "number on a rheostat's middle terminal",
       .entry = "变阻器1○",
       .uses = {{"变阻器1", 0, 0, 0}},
       .anchors = {{"变阻器1◎"}},
       .side = "左",
       .expect = {"anchor 1 78 38", "line 78 38 88 38", "ellipse 86 36 91 41", "text 93 38 1"},
       .nets = "in 变阻器1○; out 变阻器1●; mid 变阻器1◎",
       .mid_x = 78,
       .mid_y = 30},
      {.title = "numbers on a rheostat's ends by its side word",
       .entry = "变阻器1○",
       .uses = {{"变阻器1", 0, 0, 0}},
       .anchors = {{"变阻器1●"}, {"变阻器1○"}},
       .side = "左",
       .expect = {"anchor 1 114 54", "line 114 54 114 44", "text 118 38 1", "anchor 2 42 54", "line 42 54 42 64",
                  "ellipse 40 67 45 62", "text 46 56 2"},
       .nets = "in 变阻器1○; out 变阻器1●; mid 变阻器1◎",
       .mid_x = 78,
       .mid_y = 30},
  };
  return rows;
}

// Everything one render reads: the records, the composites, the uses and the anchors, plus a 600
// by 400 canvas that logs each call.
struct Scene {
  model::Experiment experiment;
  CompositeList composites;
  ThreeTerminalUseList uses;
  NodeList anchors;
  test::RecordingCanvas canvas{600, 400};
  // The context refers to the Scene's own members, so a render can empty anchor entries in place,
  // as later tests check. The Scene must therefore outlive the context.
  RenderContext context() { return {canvas, anchors, composites, uses, experiment}; }
};

// Copies a row's composites and components into the scene in order. multimeter_index is read after
// push_back, so it is the 1-based position of 多用表1; a row holding only that part gives 1.
void set_up(Scene& scene, const Example& e) {
  for (const Composite& c : e.composites) {
    analysis::VirtualComponent v;
    v.name = c.name, v.structure = c.structure, v.layout_width = c.w, v.layout_height = c.h, v.kind = c.kind;
    scene.composites.push_back(v);
  }
  for (const auto& [name, state] : e.components) {
    model::ComponentRecord r;
    r.name = name;
    r.state = state;
    scene.experiment.component_list.push_back(r);
    if (name == "多用表1") scene.experiment.multimeter_index = static_cast<int>(scene.experiment.component_list.size());
  }
  scene.uses = e.uses;
  scene.anchors = e.anchors;
}

// Turns a row's nets into a connection expectation, each ';' part being one net. The words in, out
// and mid also add points: the box's left and right ends on its centre line, and the row's
// middle-lead end. With the defaults, "in 电阻1∧; out 电阻1∨" gives in at (30, 54) and out at
// (truncate_px(126), 54) = (126, 54).
test::ConnectionExpectation expectation_of(const Example& e) {
  test::ConnectionExpectation out;
  std::stringstream nets(e.nets);
  std::string net_text;
  const int cy = truncate_px(e.y + e.h / 2.0);
  bool in = false, outp = false, mid = false;
  while (std::getline(nets, net_text, ';')) {
    std::stringstream ids(net_text);
    test::Net net;
    for (std::string id; ids >> id;) {
      net.insert(id);
      in |= id == "in", outp |= id == "out", mid |= id == "mid";
    }
    out.nets.push_back(net);
  }
  if (in) out.terminal_points.push_back({"in", e.x, cy});
  if (outp) out.terminal_points.push_back({"out", truncate_px(e.x + e.w), cy});
  if (mid) out.terminal_points.push_back({"mid", e.mid_x, e.mid_y});
  return out;
}

class WorkedExample : public ::testing::TestWithParam<Example> {};

// Renders the row once into a fresh scene. It then checks the expected lines in order and the
// absent prefixes. When the row names nets, it also checks that the drawing joins exactly those.
TEST_P(WorkedExample, DrawsAndConnects) {
  const Example& e = GetParam();
  Scene scene;
  set_up(scene, e);
  render_diagram_element(scene.context(), e.entry, e.x, e.y, e.w, e.h, e.style, e.slider_below, e.side);
  const std::vector<std::string>& log = scene.canvas.recording().log;
  std::string all;
  for (const std::string& l : log) all += l + "\n";

  // Each search starts just past the previous match, so a line found only earlier in the log fails
  // as out of order. ASSERT stops at the first miss, since later searches would start from the
  // wrong place.
  auto at = log.begin();
  for (const std::string& line : e.expect) {
    const auto found = std::find(at, log.end(), line);
    ASSERT_NE(found, log.end()) << "missing, or out of order: " << line << "\n" << all;
    at = found + 1;
  }
  for (const std::string& head : e.absent)
    for (const std::string& l : log) EXPECT_FALSE(l.starts_with(head)) << l << "\n" << all;

  // Rows that draw nothing, or a bus only, name no nets and skip the connection check.
  if (!e.nets.empty()) {
    const test::ConnectionResult r = test::check_connections(scene.canvas.recording(), expectation_of(e));
    EXPECT_TRUE(r.ok()) << r.summary() << "\n" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Renderer, WorkedExample, ::testing::ValuesIn(examples()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           // The index keeps names unique. Every byte of a multibyte character
                           // fails isalnum and becomes '_', so titles differing only in Chinese
                           // text would otherwise collide. The cast to unsigned char keeps isalnum
                           // defined for those bytes.
                           std::string name = "row" + std::to_string(info.index) + "_";
                           for (char c : info.param.title)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Every symbol in every state, use and entry stays in its place between the
// leads, connects only its own two (or three) terminals and leaves the pen thin
// (wide after a battery).
TEST(Renderer, EverySymbolStaysBetweenItsLeads) {
  // One symbol case: the entry id, the part's state, its three-terminal use, and the slider and
  // side arguments.
  struct Case {
    std::string entry{};
    int state = 0;
    int mode = -1;  // no three-terminal use
    int slider_below = 0;
    std::string side{};
  };
  // The cases are battery states 0 to 4 at ∧ and state 1 at ∨, switch states 0 to 2, seven plain
  // leaves and the multimeter at five positions. For the rheostat and the double-throw switch in
  // states 0 to 4 they add every slider and side at ○ in mode 0, plus modes 1 to 7 at ∧ and ∨.
  // That makes 251 cases in all.
  std::vector<Case> cases;
  for (int state = 0; state <= 4; ++state) cases.push_back({"电源1∧", state});
  cases.push_back({"电源1∨", 1});
  for (int state = 0; state <= 2; ++state) cases.push_back({"开关1∨", state});
  for (const char* entry : {"电灯1∧", "电阻1∨", "电阻箱1∧", "电动机1∧", "电流计1∧", "理想电流表1∨", "电压表1∧"})
    cases.push_back({entry});
  for (int position : {1, 3, 10, 18, 25}) cases.push_back({"多用表1∧", position});
  for (const char* name : {"变阻器1", "双掷1"}) {
    for (int state = 0; state <= 4; ++state) {
      for (int slider_below : {0, 1, 2})
        for (const char* side : {"左", "右", ""}) cases.push_back({std::string(name) + "○", state, 0, slider_below, side});
      for (int mode = 1; mode <= 7; ++mode)
        for (const char* mark : {"∧", "∨"}) cases.push_back({std::string(name) + mark, state, mode});
    }
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry + " state " + std::to_string(k.state) + " mode " + std::to_string(k.mode) + " below " +
                 std::to_string(k.slider_below) + " side " + k.side);
    Scene scene;
    const std::string name = analysis::part_name_of(k.entry);
    model::ComponentRecord record;
    record.name = name;
    record.type_key = testing::described_type(name);  // a meter's kind comes from its record
    record.state = k.state;
    scene.experiment.component_list.push_back(record);
    // The record is the list's first, so a multimeter's index is 1; for any other part it is 0.
    scene.experiment.multimeter_index = name == "多用表1" ? 1 : 0;
    // Both flags are 1 in every use record made here.
    if (k.mode >= 0) scene.uses.push_back({name, k.mode, 1, 1});
    render_diagram_element(scene.context(), k.entry, SX, SY, 96, 48, 0, k.slider_below, k.side);
    const test::Recording& rec = scene.canvas.recording();
    // rec.symbol must hold a box for the part. A non-empty box must lie within 18 pixels across
    // and 11 down of the box centre (100, 60), so that the symbol stays between its leads.
    const test::SymbolBox* box = rec.symbol(name);
    ASSERT_NE(box, nullptr);
    if (!box->empty) {
      EXPECT_GE(box->x1, 100 - 18);
      EXPECT_LE(box->x2, 100 + 18);
      EXPECT_GE(box->y1, 60 - 11);
      EXPECT_LE(box->y2, 60 + 11);
    }
    // A battery entered at ∧ in states 0 to 4, or at ∨ in state 0 or 1, leaves the pen 3 wide (2
    // in state 4). Every other case must leave it at 0.
    const bool battery =
        name == "电源1" && ((k.entry.ends_with("∧") && k.state <= 4) || (k.entry.ends_with("∨") && k.state <= 1));
    EXPECT_EQ(scene.canvas.pen_width(), battery ? (k.state == 4 ? 2 : 3) : 0);
    EXPECT_EQ(scene.canvas.font().family, "Arial");

    // Any slider side but 0 puts the middle lead below.
    const bool middle = k.mode == 0;
    std::string nets;
    // An entry at ○ is the three-terminal part in mode 0. Side 右 puts ● at the entry end, and any
    // other side puts ○ there. The middle terminal forms a third net.
    if (k.entry.ends_with("○")) {
      const bool first_left = k.side != "右";
      nets = "in " + name + (first_left ? "○" : "●") + "; out " + name + (first_left ? "●" : "○");
      if (k.mode == 0) nets += "; mid " + name + "◎";
    } else {
      // A two-terminal entry pairs with its partner terminal at the box's far end.
      nets = "in " + k.entry + "; out " + analysis::partner_terminal_name(k.entry);
    }
    // The middle lead ends at the box's top, y 36, when slider_below is 0, and at its bottom, y 36
    // + 48 = 84, otherwise.
    Example e{.entry = k.entry, .x = SX, .y = SY, .nets = nets, .mid_x = 100, .mid_y = k.slider_below == 0 ? 36 : 84};
    test::ConnectionExpectation expected = expectation_of(e);
    // Only mode 0 draws a middle lead, so no mid point is checked in other modes.
    if (!middle) std::erase_if(expected.terminal_points, [](const test::TerminalPoint& p) { return p.name == "mid"; });
    const test::ConnectionResult r = test::check_connections(rec, expected);
    EXPECT_TRUE(r.ok()) << r.summary();
  }
}

// A meter shows the letter of its record's type whatever a hand-made file named
// it, labelled with its name less "理想"; with no record, its name decides.
TEST(Renderer, AMeterShowsTheLetterOfItsType) {
  // One meter case: the entry, the record's type (empty for no record), the letter the strokes
  // must read and the label text.
  struct Row {
    std::string entry;
    std::string_view type;  // empty: no record
    std::string letter, label;
  };
  const Row rows[] = {
      {"乙2∧", model::TYPE_GALVANOMETER, "G", "乙2"},
      {"电流表9∨", model::TYPE_VOLTMETER, "V", "电流表9"},
      {"电压表9∧", model::TYPE_AMMETER, "A", "电压表9"},
      {"理想电流计4∧", model::TYPE_DUAL_VOLTMETER, "V", "电流计4"},
      {"电阻3∨", model::TYPE_DUAL_AMMETER, "A", "电阻3"},
      {"电流表9∨", {}, "A", "电流表9"},
      {"理想电压表2∧", {}, "V", "电压表2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry + " of type " + std::string(row.type));
    Scene scene;
    const std::string name = analysis::part_name_of(row.entry);
    // make_component builds a record of the given type and the entry's name is then put on it, so
    // the type and the name can disagree.
    if (!row.type.empty()) {
      model::ComponentRecord meter = model::make_component(row.type, 0, 0);
      meter.name = name;
      scene.experiment.component_list.push_back(meter);
    }
    render_diagram_element(scene.context(), row.entry, SX, SY, 96, 48, 0, 0, "");
    // Exactly one symbol is drawn, and meter_letter reads its letter from the strokes. For
    // example, 电压表9∧ with an ammeter record reads A.
    const std::vector<testing::SymbolStrokes> symbols = testing::symbol_strokes(scene.canvas.recording());
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(testing::meter_letter(symbols[0]), row.letter);
    const auto& log = scene.canvas.recording().log;
    // In every row the label stands at (80, 36), above the symbol.
    EXPECT_NE(std::find(log.begin(), log.end(), "text 80 36 " + row.label), log.end());
    const test::ConnectionResult r = test::check_connections(
        scene.canvas.recording(),
        expectation_of({.entry = row.entry, .x = SX, .y = SY,
                        .nets = "in " + row.entry + "; out " + analysis::partner_terminal_name(row.entry)}));
    EXPECT_TRUE(r.ok()) << r.summary();
  }
}

// One anchor entry holds a terminal of each resistor. The first render draws its number and
// empties the entry, so the second render draws none.
TEST(Renderer, ANumberIsDrawnOncePerPage) {
  Scene scene;
  scene.anchors = {{"电阻1∨", "电阻2∧"}};
  render_diagram_element(scene.context(), "电阻1∧", 30, 30, 96, 48, 0, 0, "");
  render_diagram_element(scene.context(), "电阻2∧", 126, 30, 96, 48, 0, 0, "");
  EXPECT_EQ(scene.canvas.recording().anchor_marks.size(), 1u);
  EXPECT_TRUE(scene.anchors[0].empty());
}

// The render draws only 电阻1's terminals, so the entry naming the lamp is neither drawn nor
// emptied.
TEST(Renderer, ANumberOnATerminalNotDrawnStaysForLater) {
  Scene scene;
  scene.anchors = {{"电灯1∧"}};
  render_diagram_element(scene.context(), "电阻1∧", 30, 30, 96, 48, 0, 0, "");
  EXPECT_TRUE(scene.canvas.recording().anchor_marks.empty());
  EXPECT_EQ(scene.anchors[0], (Node{"电灯1∧"}));
}

// A page of nested composites: a lamp in series with two resistors in parallel,
// drawn on the source's row as the driver does, with return wires.
TEST(Renderer, NestedCompositesConnectAsTheCircuit) {
  // 拟组件3 is the lamp in series with 拟组件2, the two resistors in parallel, sized 2.5 by 2 units. The
  // component record gives 电源1 state 1.
  Scene scene;
  set_up(scene, {.composites = {SOURCE,
                                {"拟组件2", "电阻1∧|电阻2∧", 1.5, 2, "|"},
                                {"拟组件3", "电灯1∧-拟组件2∧", 2.5, 2, "-"}},
                 .components = {{"电源1", 1}}});
  const RenderContext context = scene.context();
  // The load row is 240 by 96 at y 30, so its wire runs at y 78. The source row is 48 high at y
  // 146, so its wire runs at y 170.
  render_diagram_element(context, "拟组件3∧", 30, 30, 240, 96, 0, 0, "");
  scene.canvas.set_pen(core::BLACK, 0);
  render_diagram_element(context, "拟电源1∧", 30, 146, 240, 48, 0, 0, "");
  // Return wires from the load row's ends down to the source row's ends.
  scene.canvas.line(30, 78, 30, 170);
  // The right return wire stands at 271, one pixel past 30 + 240, where the right leads end. The
  // leaf rows show the same: lead 127 54 for a box ending at 126.
  scene.canvas.line(271, 78, 271, 170);
  const test::ConnectionResult r = test::check_connections(
      scene.canvas.recording(),
      {{{"电源1∧", "电灯1∧"}, {"电灯1∨", "电阻1∧", "电阻2∧"}, {"电阻1∨", "电阻2∨", "电源1∨"}}, {}, {}});
  EXPECT_TRUE(r.ok()) << r.summary();
}

// Faults of the structures: stopped in a debug build, nothing drawn in release.
struct Faulty {
  // The row's name, its composites, the id drawn and the text a debug build must print when it
  // stops.
  std::string title;
  std::vector<Composite> composites;
  std::string entry;
  std::string message;
};

void PrintTo(const Faulty& f, std::ostream* os) { *os << f.title; }

class FaultyStructure : public ::testing::TestWithParam<Faulty> {};

// Each faulty structure must stop a debug build with its message. A release build runs the render,
// and the log must then hold no lead.
TEST_P(FaultyStructure, IsGuarded) {
  // The threadsafe style runs the death statement in a fresh run of the test binary rather than in
  // a forked copy of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Faulty& f = GetParam();
  Scene scene;
  set_up(scene, {.composites = f.composites});
  // EXPECT_DEBUG_DEATH matches the message as a regular expression against the dying process's
  // error output. In a release build it runs the statement with no death expected.
  EXPECT_DEBUG_DEATH(render_diagram_element(scene.context(), f.entry, 30, 30, 288, 96, 0, 0, ""), f.message);
#ifdef NDEBUG
  for (const std::string& l : scene.canvas.recording().log) EXPECT_FALSE(l.starts_with("lead")) << l;
#endif
}

// Six faults: an empty structure, a bridge of three operands where five are drawn, an operator
// with no operands, and a @ naming no element. The last two are a reference to 拟组件9 past the
// two-record list and a layout width of 0.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FaultyStructure,
    ::testing::Values(
        Faulty{"EmptyStructure", {SOURCE, {"拟组件2", "", 3, 2, "-"}}, "拟组件2∧", "empty structure"},
        Faulty{"BridgeOfThree", {SOURCE, {"拟组件2", "电阻1∧#电阻2∧#电阻3∧", 3, 2, "#"}}, "拟组件2∧",
               "too few operands"},
        Faulty{"OperatorAlone", {SOURCE, {"拟组件2", "|", 3, 2, "|"}}, "拟组件2∧", "empty operand"},
        Faulty{"ShortedNothing", {SOURCE, {"拟组件2", "@", 3, 2, "@"}}, "拟组件2∧", "names no element"},
        Faulty{"RecordPastTheList", {SOURCE, {"拟组件2", "拟组件9∧-电阻1∧", 3, 2, "-"}}, "拟组件2∧",
               "not in the list"},
        Faulty{"ZeroLayoutWidth", {SOURCE, {"拟组件2", "电阻1∧-电阻2∧", 0, 1, "-"}}, "拟组件2∧",
               "without a layout size"}),
    [](const ::testing::TestParamInfo<Faulty>& info) { return info.param.title; });

// composite_letter gives whichever letter appears first in the text, whatever its family: ┼ comes
// before -, and α follows a ○ id. A bare id gives an empty string.
TEST(Renderer, TheFirstLetterInTheOrderDecides) {
  EXPECT_EQ(composite_letter("电阻1∧┼电阻2∧-电阻3∧"), "┼");  // before the series operator
  EXPECT_EQ(composite_letter("变阻器1○α电阻1∧"), "α");
  EXPECT_EQ(composite_letter("电阻1∧-电阻2∧"), "-");
  EXPECT_EQ(composite_letter("电阻1∧|电阻2∧|"), "|");
  EXPECT_EQ(composite_letter("开关1∧*电源1∧*"), "*");
  EXPECT_EQ(composite_letter("电阻1∧"), "");
  // letter_family sorts letters: α and ┽ are pattern letters, ┾ and ~ are three-terminal letters,
  // - and * are operators, and x belongs to none.
  EXPECT_EQ(letter_family("α"), LetterFamily::Pattern);
  EXPECT_EQ(letter_family("┽"), LetterFamily::Pattern);
  EXPECT_EQ(letter_family("┾"), LetterFamily::ThreeTerminal);
  EXPECT_EQ(letter_family("~"), LetterFamily::ThreeTerminal);
  EXPECT_EQ(letter_family("-"), LetterFamily::Operator);
  EXPECT_EQ(letter_family("*"), LetterFamily::Operator);
  EXPECT_EQ(letter_family("x"), LetterFamily::None);
}

// split_kind_words splits a kind at '+' into its two side words. A kind with no '+' stops a debug
// build. The + in the expected message is escaped because the message is a regular expression.
TEST(Renderer, AKindWithoutPlusIsGuarded) {
  const KindWords words = split_kind_words("左+右");
  EXPECT_EQ(words.first, "左");
  EXPECT_EQ(words.second, "右");
  EXPECT_DEBUG_DEATH(split_kind_words("左"), "without \"\\+\"");
}

// With no composite records, 拟组件7 is drawn as a leaf, with a lead logged under its own id.
TEST(Renderer, ANameWithoutRecordIsALeafWhateverItsText) {
  Scene scene;
  render_diagram_element(scene.context(), "拟组件7∧", 30, 30, 96, 48, 0, 0, "");
  EXPECT_NE(scene.canvas.recording().lead("拟组件7∧"), nullptr);
}

// truncate_px drops the fraction toward zero (-0.9 gives 0), clamps to the int range and gives 0
// for NaN. floor_px floors, but a value a tiny distance below an integer counts as that integer:
// 54.9999999999995 gives 55. to_float32 clamps at FLT_MAX.
TEST(DrawingSupport, NumbersBecomeCoordinatesWithoutOverflow) {
  EXPECT_EQ(truncate_px(78.9), 78);
  EXPECT_EQ(truncate_px(-0.9), 0);
  EXPECT_EQ(truncate_px(1e300), INT_MAX);
  EXPECT_EQ(truncate_px(-1e300), INT_MIN);
  EXPECT_EQ(truncate_px(std::nan("")), 0);
  EXPECT_EQ(floor_px(54.9), 54);
  EXPECT_EQ(floor_px(54.9999999999995), 55);
  EXPECT_EQ(floor_px(1e300), INT_MAX);
  EXPECT_EQ(to_float32(1e300), FLT_MAX);
  EXPECT_EQ(to_float32(0.1), 0.1f);
}

// opposite_end_mark swaps ○ and ● and gives an empty string for ◎, for ∧ and for nothing.
// opposite_side_word swaps 左 and 右 and gives an empty string for anything else, including a
// combined kind.
TEST(EndMarks, OppositeEndsAndSideWords) {
  EXPECT_EQ(opposite_end_mark("变阻器1○"), "变阻器1●");
  EXPECT_EQ(opposite_end_mark("变阻器1●"), "变阻器1○");
  EXPECT_EQ(opposite_end_mark("变阻器1◎"), "");
  EXPECT_EQ(opposite_end_mark("电阻1∧"), "");
  EXPECT_EQ(opposite_end_mark(""), "");
  EXPECT_EQ(opposite_side_word("左"), "右");
  EXPECT_EQ(opposite_side_word("右"), "左");
  EXPECT_EQ(opposite_side_word("左+右"), "");
  EXPECT_EQ(opposite_side_word(""), "");
  // has_bare_source_terminal is true only when an item is a 拟电源1 terminal standing alone. Items
  // that hold one followed by '|' do not count, nor does an empty list.
  EXPECT_FALSE(has_bare_source_terminal({}));
  EXPECT_FALSE(has_bare_source_terminal({"拟电源1∧|电阻1∨|", "拟电源1∧|"}));
  EXPECT_TRUE(has_bare_source_terminal({"电阻1∨", "拟电源1∨"}));
}

}  // namespace
}  // namespace brelvane::diagram
