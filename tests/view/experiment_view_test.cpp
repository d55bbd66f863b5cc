/*
 * Tests the view's redraw of an experiment by drawing it onto three 640 x 480 image canvases and
 * reading pixels of the display layer and the calls recorded by the services. Every component
 * picture is replaced by a solid block of its own colour, so one pixel shows which picture was
 * drawn and where. The fixture owns the experiment, the layers and the pictures. add() builds
 * component records, and redraw() runs the whole redraw with or without composing the message
 * text. Table-driven suites cover the picture chosen for each type and state, and the lamp rule
 * that writes the state back.
 */
#include <gtest/gtest.h>

#include "model/component_types.h"
#include "model/reset.h"
#include "platform/image_canvas.h"
#include "support/recording_services.h"
#include "view/experiment_view.h"
#include "view/meter_readings.h"
#include "view/multimeter_drawing.h"

namespace brelvane::view {
namespace {

using core::rgb;

constexpr core::Colour RED = rgb(255, 0, 0);

// A picture of one colour; pixels as 0xFFRRGGBB.
core::Bitmap solid(int w, int h, core::Colour colour) {
  // Packs the colour as opaque ARGB: RED becomes 0xFFFF0000, the same layout the canvases report
  // back through pixel().
  const std::uint32_t argb = 0xFF000000u | (std::uint32_t(core::red_of(colour)) << 16) |
                             (std::uint32_t(core::green_of(colour)) << 8) | std::uint32_t(core::blue_of(colour));
  return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb)};
}

// A distinct, recognisable colour for component picture i (never white or black).
core::Colour colour_of_picture(int i) { return rgb(10 + i * 6, 200 - i * 5, 30 + i * 3); }

// Every picture at its size in its own colour, so a pixel tells which was drawn.
PictureSet synthetic_pictures() {
  PictureSet set;
  // Pictures are numbered from 1 but stored from index 0, so picture 11 (the resistor's) is
  // picture_list[10].
  for (int i = 1; i <= 36; ++i) {
    // Each block gets the size of the real picture, so it covers the same area the real one would.
    const PictureSize size = component_picture_size(i);
    set.picture_list[static_cast<std::size_t>(i - 1)] = solid(size.width, size.height, colour_of_picture(i));
  }
  // Blue switch and cyan zero-knob pictures are what the multimeter test looks for at their
  // offsets on the body.
  for (auto& picture : set.switch_pictures) picture = solid(65, 64, rgb(0, 0, 200));
  for (auto& picture : set.zero_knob_pictures) picture = solid(17, 16, rgb(0, 200, 200));
  return set;
}

class ExperimentView : public ::testing::Test {
 protected:
  // Only display is read by at(); the wires and components layers are what redraw composes it
  // from.
  platform::ImageCanvas wires{640, 480}, components{640, 480}, display{640, 480};
  Layers layers{wires, components, display};
  PictureSet pictures = synthetic_pictures();
  model::Experiment e;
  testing::RecordingServices services;

  // The returned reference points into component_list, so a test finishes with it before the next
  // add(), whose push_back may move the records. With no name given, the name is the type key
  // followed by "1".
  model::ComponentRecord& add(std::string_view type, int x, int y, std::string name = "") {
    model::ComponentRecord c = model::make_component(type, x, y);
    c.name = name.empty() ? std::string(type) + "1" : name;
    e.component_list.push_back(c);
    return e.component_list.back();
  }
  // Tests pass compose 1 to rebuild the message text from the readings, and 0 to write the stored
  // text again unchanged.
  void redraw(int compose = 0) { redraw_experiment(e, services, layers, pictures, compose); }
  core::Colour at(int x, int y) const { return display.pixel(x, y); }
};

TEST_F(ExperimentView, WiresShowOverWhiteAndAndWithPictures) {
  add(model::TYPE_RESISTOR, 100, 100);  // picture 11, 119 x 24
  // The resistor at (100,100) now covers x 100..218 and y 100..123 in black, and the wire at y 110
  // crosses it.
  pictures.picture_list[10] = solid(119, 24, core::BLACK);
  e.wire_list.push_back({"a", "b", {{10, 110}, {300, 110}}, RED});
  redraw();
  EXPECT_EQ(at(50, 110), RED);           // over the white background
  // The wire is combined with what lies under it, so red over black stays black rather than
  // covering the picture.
  EXPECT_EQ(at(150, 110), core::BLACK);  // over a black picture pixel
  EXPECT_EQ(at(150, 104), core::BLACK);  // the picture itself
  EXPECT_EQ(at(50, 130), core::WHITE);
  EXPECT_EQ(services.calls.back(), "hint");
}

TEST_F(ExperimentView, ContactsAndOnePointWiresDrawNothing) {
  add(model::TYPE_RESISTOR, 400, 400);
  // A wire with no points draws nothing, and neither does the free wire with one point: (50,50)
  // stays white.
  e.wire_list.push_back({"多用表1∧", "电阻1∧", {}, 0});
  e.free_wire_list.push_back({"电阻1∨", "", {{50, 50}}, RED});
  e.free_wire_list.push_back({"电阻1∨", "", {{60, 60}, {80, 60}}, RED});  // drawn after both
  redraw();
  EXPECT_EQ(at(50, 50), core::WHITE);
  EXPECT_EQ(at(70, 60), RED);
}

TEST_F(ExperimentView, WireWidthFollowsTheOption) {
  add(model::TYPE_RESISTOR, 400, 400);
  e.wire_list.push_back({"a", "b", {{10, 100}, {200, 100}}, RED});
  e.wire_width = 3;
  redraw();
  // Width 3 reaches one row below the wire's line at y 100, while width 1 leaves y 101 white.
  EXPECT_EQ(at(100, 101), RED);
  e.wire_width = 1;
  redraw();
  EXPECT_EQ(at(100, 101), core::WHITE);
}

// With no components, the redraw resets the experiment: free wires, the tool and the hint all go
// back to their starting values.
TEST_F(ExperimentView, EmptyExperimentIsReset) {
  e.free_wire_list.push_back({"电阻1∨", "", {{60, 60}, {80, 60}}, RED});
  e.current_tool = std::string(model::TOOL_WIRE);
  e.message_text = "old";
  redraw(1);
  EXPECT_TRUE(e.free_wire_list.empty());
  EXPECT_EQ(e.current_tool, model::TYPE_SOURCE);
  EXPECT_EQ(services.hint_text, model::PLACEMENT_HINT);
  EXPECT_EQ(at(70, 60), core::WHITE);
}

TEST_F(ExperimentView, LabelsOnlyWhenShown) {
  add(model::TYPE_RESISTOR, 100, 100, "理想电阻9");
  auto label_ink = [&] {
    int ink = 0;
    // Counts non-white pixels in the band just above and right of the resistor at (100,100), where
    // its label is drawn.
    for (int y = 80; y < 100; ++y)
      for (int x = 130; x < 220; ++x) ink += at(x, y) != core::WHITE;
    return ink;
  };
  redraw();
  EXPECT_EQ(label_ink(), 0);
  e.labels_shown = true;
  redraw();
  EXPECT_GT(label_ink(), 0);
}

TEST_F(ExperimentView, LabelShowsTheStoredNameIdealPrefixIncluded) {
  // The label of a meter keeps "理想", so it runs two characters further right.
  model::ComponentRecord& meter = add(model::TYPE_VOLTMETER, 100, 100, "电压表1");
  // A white dial for picture 20, so the only ink in the scanned band is the label's.
  pictures.picture_list[19] = solid(177, 165, core::WHITE);
  e.labels_shown = true;
  auto rightmost_ink = [&] {
    int right = -1;
    for (int y = 86; y < 100; ++y)
      for (int x = 100; x < 300; ++x)
        if (at(x, y) != core::WHITE) right = std::max(right, x);
    return right;
  };
  redraw();
  const int plain = rightmost_ink();
  meter.name = "理想电压表1";
  redraw();
  EXPECT_GT(rightmost_ink(), plain + 10);
}

struct PictureCase {
  const char* what;
  std::string_view type;
  int state, aux_state;
  // The picture's number, whose colour is expected at (52,52), two pixels inside the corner of a
  // component placed at (50,50).
  int picture;  // 0: none
};

class ComponentPictures : public ExperimentView, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ComponentPictures, ByTypeAndState) {
  const PictureCase& c = GetParam();
  model::ComponentRecord& component = add(c.type, 50, 50);
  component.state = c.state;
  component.aux_state = c.aux_state;
  redraw();
  EXPECT_EQ(at(52, 52), c.picture ? colour_of_picture(c.picture) : core::WHITE) << c.what;
}

// States outside a type's pictures, such as five cells, switch state 2 and double throw 4, draw
// nothing and leave the pixel white.
INSTANTIATE_TEST_SUITE_P(
    Table, ComponentPictures,
    ::testing::Values(PictureCase{"supply", model::TYPE_SOURCE, 0, 0, 1},
                      PictureCase{"supply swapped", model::TYPE_SOURCE, 0, 1, 2},
                      PictureCase{"one cell", model::TYPE_SOURCE, 1, 0, 23},
                      PictureCase{"four cells swapped", model::TYPE_SOURCE, 4, 1, 30},
                      PictureCase{"five cells", model::TYPE_SOURCE, 5, 0, 0},
                      PictureCase{"switch open", model::TYPE_SWITCH, 0, 0, 3},
                      PictureCase{"switch closed", model::TYPE_SWITCH, 1, 0, 4},
                      PictureCase{"switch unknown", model::TYPE_SWITCH, 2, 0, 0},
                      PictureCase{"double throw 3", model::TYPE_DOUBLE_THROW, 3, 0, 36},
                      PictureCase{"double throw 4", model::TYPE_DOUBLE_THROW, 4, 0, 0},
                      PictureCase{"resistance box", model::TYPE_RESISTANCE_BOX, 0, 0, 31},
                      PictureCase{"rheostat", model::TYPE_RHEOSTAT, 50, 0, 12}));

struct LampCase {
  int in_circuit, state, damage_mode;
  // state_after is the state that redraw writes back to the lamp's record.
  int picture, state_after;
};

class LampRule : public ExperimentView, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampRule, PictureAndStateWrittenBack) {
  const LampCase& c = GetParam();
  model::ComponentRecord& lamp = add(model::TYPE_LAMP, 50, 50);
  lamp.in_circuit = c.in_circuit;
  lamp.state = c.state;
  e.lamp_damage_mode = c.damage_mode;
  redraw();
  EXPECT_EQ(at(60, 60), c.picture ? colour_of_picture(c.picture) : core::WHITE);
  EXPECT_EQ(e.component_list[0].state, c.state_after);
}

// In the circuit the state picks the picture (3 gives 8, 5 gives 10, 6 none). Out of it the state
// becomes 0 with picture 5, except a state 5 lamp under damage mode 0, which keeps picture 10 and
// state 5.
INSTANTIATE_TEST_SUITE_P(
    Table, LampRule,
    ::testing::Values(LampCase{1, 3, 0, 8, 3},     // level set by the analysis
                      LampCase{1, 5, 1, 10, 5},    // burnt out in the circuit
                      LampCase{1, 6, 0, 0, 6},     // no picture for an unknown level
                      LampCase{0, 5, 0, 10, 5},    // stays burnt out while lamps burn out
                      LampCase{0, 5, 1, 5, 0},     // goes dark while they do not
                      LampCase{0, 3, 0, 5, 0},
                      LampCase{0, 3, 1, 5, 0}));

TEST_F(ExperimentView, RheostatSliderRidesItsTrackWithWhiteTransparent) {
  add(model::TYPE_RHEOSTAT, 100, 100).state = 20;
  core::Bitmap slider = solid(33, 32, rgb(200, 0, 200));
  // Only the slider's top-left pixel is white, so only there the rheostat's body shows through.
  slider.pixels[0] = 0xFFFFFFFFu;  // the white corner lets the body show
  pictures.picture_list[12] = slider;
  redraw();
  // The slider's left edge stands at the component's x plus state plus 36: 100 + 20 + 36 = 156. At
  // its white corner the body's colour shows.
  EXPECT_EQ(at(100 + 20 + 36, 100), colour_of_picture(12));
  EXPECT_EQ(at(100 + 20 + 37, 101), rgb(200, 0, 200));
  // One pixel past the slider's 33-pixel width, at x 189, the body shows again.
  EXPECT_EQ(at(100 + 20 + 36 + 33, 101), colour_of_picture(12));
}

TEST_F(ExperimentView, MotorShowsItsCurrentFrame) {
  add(model::TYPE_MOTOR, 50, 50);
  e.motor_list.push_back({"电动机1", 50, 50, 1, 3, 0, 0});
  redraw();
  EXPECT_EQ(at(60, 60), colour_of_picture(16));
  e.motor_list[0].component_name = "电动机2";  // a motor without its record has no picture
  redraw();
  EXPECT_EQ(at(60, 60), core::WHITE);
}

// The pixel in the middle of needle row `d` of a meter at (x, y).
std::pair<int, int> needle_middle(int x, int y, int d) {
  // Dereferencing assumes d lies within the needle table, -1 to 61. The middle is the integer
  // average of the row's two ends.
  const NeedleRow row = *needle_for_deflection(d);
  return {x + (row.x1 + row.x2) / 2, y + (row.y1 + row.y2) / 2};
}

TEST_F(ExperimentView, MetersShowNeedleAndComposeTexts) {
  pictures.picture_list[19] = solid(177, 165, core::WHITE);  // 单压表, a blank dial
  pictures.picture_list[17] = solid(177, 165, core::WHITE);  // 单流计
  model::ComponentRecord& volts = add(model::TYPE_VOLTMETER, 0, 0, "理想电压表1");
  volts.in_circuit = 1;
  volts.rated_voltage = 3.0;
  volts.voltage_reading = 1.25;
  model::ComponentRecord& galv = add(model::TYPE_GALVANOMETER, 200, 0, "灵敏电流计1");
  galv.in_circuit = 1;
  galv.rated_current = 0.001;
  galv.current_reading = -0.001;
  e.message_text = "";
  redraw(1);
  // 1.25 V on a 3 V range is 60 * 1.25 / 3 = 25 steps.
  const auto [vx, vy] = needle_middle(0, 0, 25);
  EXPECT_EQ(at(vx, vy), RED);
  // The galvanometer's deflection of -30 is drawn with table row 0, since its deflections are
  // offset by 30 about the centre zero.
  const auto [gx, gy] = needle_middle(200, 0, 0);  // -30 about the centre zero
  EXPECT_EQ(at(gx, gy), RED);
  // The empty message text gets the prefix, then the voltmeter's item before the galvanometer's.
  // Each item's name loses "理想".
  EXPECT_EQ(e.message_text, "提示：   电压表1两端实际电压为1.25伏特   灵敏电流计1实际电流为-0.001安培");
  EXPECT_EQ(services.hint_text, e.message_text);

  // Without composing, the text is written again unchanged.
  e.component_list[0].voltage_reading = 2.0;
  // The reading changed, but compose 0 writes the stored text, so the hint keeps 1.25.
  redraw(0);
  EXPECT_EQ(services.hint_text, "提示：   电压表1两端实际电压为1.25伏特   灵敏电流计1实际电流为-0.001安培");
}

TEST_F(ExperimentView, IdleMeterRestsAndReportsAnOpenEndOnlyWhenWired) {
  pictures.picture_list[18] = solid(177, 165, core::WHITE);  // 单流表
  model::ComponentRecord& amps = add(model::TYPE_AMMETER, 0, 0, "电流表1");
  amps.in_circuit = 0;
  amps.current_reading = 0.4;
  redraw(1);
  // An out-of-circuit meter has its reading reset to 0 and its needle at rest.
  EXPECT_EQ(e.component_list[0].current_reading, 0.0);
  const auto [x, y] = needle_middle(0, 0, 0);
  EXPECT_EQ(at(x, y), RED);
  EXPECT_EQ(e.message_text, "");

  // A wire whose end names the meter's terminal is what makes the open-end message appear.
  e.wire_list.push_back({"电流表1∧", "电阻1∧", {{300, 300}, {310, 300}}, 0});
  redraw(1);
  EXPECT_EQ(e.message_text, "提示：   电流表1某端空接或者与无效电路连接。");
}

TEST_F(ExperimentView, FaceWindowRefreshedOnlyForItsMeterWithAFace) {
  model::ComponentRecord& dual = add(model::TYPE_DUAL_VOLTMETER, 0, 0, "电压表1");
  dual.in_circuit = 1;
  dual.rated_voltage = 15.0;
  dual.voltage_reading = -2.0;
  add(model::TYPE_VOLTMETER, 200, 0, "电压表2").in_circuit = 0;
  e.face_window_open = true;
  e.face_window_meter = "电压表1";
  redraw(0);
  // Without composing, no face call is made even though the face window is open on this meter.
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "face 双压表 15.000000 -2.000000"), 0);
  redraw(1);
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "face 双压表 15.000000 -2.000000"), 1);
  e.face_window_meter = "电压表2";  // a single-range meter has no face window
  services.calls.clear();
  redraw(1);
  // rfind with position 0 matches only at the start, so this checks that no call begins with
  // "face".
  for (const std::string& call : services.calls) EXPECT_NE(call.rfind("face", 0), 0u) << call;
}

TEST_F(ExperimentView, MultimeterCoversTheWiresAndComposesItsText) {
  pictures.picture_list[31] = solid(140, 251, rgb(90, 90, 90));
  model::ComponentRecord& m = add(model::TYPE_MULTIMETER, 100, 50, "多用表1");
  m.state = 16;  // 2.5 V
  m.in_circuit = 1;
  m.voltage_reading = 1.5;
  e.multimeter_index = 1;
  e.wire_list.push_back({"a", "b", {{0, 60}, {400, 60}}, RED});
  e.multimeter_window_open = true;
  redraw(1);
  EXPECT_EQ(at(50, 60), RED);
  // x 238 is inside the 140-pixel body starting at x 100, so the body covers the red wire there,
  // unlike other pictures, where the wire stays on top.
  EXPECT_EQ(at(240 - 2, 60), rgb(90, 90, 90));  // the body over the wire
  EXPECT_EQ(at(100 + 37 + 5, 50 + 126 + 5), rgb(0, 0, 200));  // switch picture
  EXPECT_EQ(at(100 + 61 + 2, 50 + 88 + 2), rgb(0, 200, 200));  // zero screw
  // The needle by the 2.5 V range: 1.5 V throws it 54 degrees from rest.
  const Segment needle = multimeter_needle(m.x, m.y, m.voltage + 54.0);
  EXPECT_EQ(at(needle.x2, needle.y2), RED);
  EXPECT_EQ(at(needle.x1, needle.y1), RED);
  // Both cords run to the handles of the probes at rest.
  const CordPoint black_end = black_cord(m).back(), red_end = red_cord(m).back();
  EXPECT_EQ(at(black_end.x, black_end.y), core::BLACK);
  EXPECT_EQ(at(red_end.x, red_end.y), RED);
  EXPECT_EQ(e.message_text, "提示：   多用表1两端实际电压为1.5伏特");
  // With the multimeter window open, composing refreshes it.
  EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), "multimeter window"), services.calls.end());
}

TEST_F(ExperimentView, MotorTickRedrawsOnlyWhenAMotorSteps) {
  add(model::TYPE_MOTOR, 50, 50);
  e.motor_list.push_back({"电动机1", 50, 50, 1, 1, 3, 0});
  e.wire_list.push_back({"a", "b", {{0, 100}, {400, 100}}, RED});
  pictures.picture_list[13] = solid(165, 118, core::WHITE);  // frame 1
  pictures.picture_list[14] = solid(165, 118, rgb(0, 120, 0));  // frame 2
  redraw();
  e.solving_busy = true;
  // While an analysis is busy each tick returns at once, and the tick count stays 0.
  for (int t = 0; t < 5; ++t) on_motor_timer_tick(e, layers, pictures);
  EXPECT_EQ(e.motor_list[0].tick_count, 0);  // skipped while an analysis runs
  e.solving_busy = false;

  int dispatched = 0;
  display.fill_rect(0, 0, 5, 5, core::BLACK);  // a mark that only a recomposition removes
  // Ticks that do not step a motor still run the dispatch callback, but they leave the canvas
  // untouched.
  on_motor_timer_tick(e, layers, pictures, [&] { ++dispatched; });
  on_motor_timer_tick(e, layers, pictures, [&] { ++dispatched; });
  EXPECT_EQ(dispatched, 2);
  EXPECT_EQ(at(2, 2), core::BLACK);  // no motor stepped: the canvas is untouched
  // The third tick after the busy spell steps the motor to frame 2 and recomposes the display,
  // which clears the black mark.
  on_motor_timer_tick(e, layers, pictures);
  EXPECT_EQ(e.motor_list[0].frame, 2);
  EXPECT_EQ(at(2, 2), core::WHITE);
  EXPECT_EQ(at(60, 60), rgb(0, 120, 0));
  EXPECT_EQ(at(300, 100), RED);  // the wires laid over the new frame
  // The wire over the new frame: rgb(0,120,0) AND rgb(255,0,0) gives black.
  EXPECT_EQ(at(100, 100), rgb(0, 0, 0));  // 0x007800 AND red
}

}  // namespace
}  // namespace brelvane::view
