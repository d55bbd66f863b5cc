// The schematics of a school electricity chapter: each circuit is built by
// mouse, its diagram opened from the tool bar, checked, changed on the bench,
// refreshed, checked again and saved as a picture.
#include <QPushButton>
#include <string>
#include <vector>

#include "analysis/circuit_builder.h"
#include "lessons/diagram_lab.h"

namespace brelvane::testing {
namespace {

class LessonBench;

struct Lesson {
  const char* name;
  void (LessonBench::*build)();
  bool (LessonBench::*change)();  // on the bench, with the diagram open; whether it took
  std::vector<std::string> drawn;  // components on the page before the change
  QSize page, changed_page;        // its size before and after the change
  std::size_t free_before = 0;     // numbered free sub-circuits before and after
  std::size_t free_after = 0;
  const char* picture = "电路图.bmp";
};

void PrintTo(const Lesson& lesson, std::ostream* out) { *out << lesson.name; }

class LessonBench : public DiagramLab {
 public:
  // ---- the circuits, as a pupil wires them ----

  // A battery of two cells, a knife switch and two lamps one after the other.
  void series_lamps() {
    supply = place("单选框_电源", {100, 150});
    choose("单选框_选择");
    double_click({100, 150});
    enter_value("电压编辑框", "2");
    ASSERT_EQ(part(supply).state, 2) << "cells";
    knife = place("单选框_开关", {400, 150});
    lamp = place("单选框_电灯", {300, 400});
    other_lamp = place("单选框_电灯", {600, 400});
    wire(battery_plus(supply), switch_plus(knife));
    wire_via(switch_minus(knife), lamp_plus(lamp), {{480, 260}, {200, 260}, {200, 480}});
    wire(lamp_minus(lamp), lamp_plus(other_lamp));
    wire_via(lamp_minus(other_lamp), battery_minus(supply), {{750, 500}, {30, 500}, {30, 60}, {209, 60}});
  }
  // Two lamps side by side, the switch in the second one's branch.
  void parallel_lamps() {
    supply = place("单选框_电源", {100, 150});
    knife = place("单选框_开关", {400, 150});
    lamp = place("单选框_电灯", {300, 400});
    other_lamp = place("单选框_电灯", {650, 400});
    wire_via(supply_plus(supply), lamp_plus(lamp), {{86, 300}, {200, 300}, {200, 480}});
    wire_via(lamp_minus(lamp), supply_minus(supply), {{351, 520}, {30, 520}, {30, 60}});
    wire_via(lamp_plus(lamp), switch_plus(knife), {{245, 250}, {346, 250}});
    wire_via(switch_minus(knife), lamp_plus(other_lamp), {{545, 250}});
    wire_via(lamp_minus(other_lamp), lamp_minus(lamp), {{651, 540}, {351, 540}});
  }
  bool close_the_switch() {
    choose("单选框_选择");
    double_click({400, 150});
    return part(knife).state == 1;
  }

  // A lamp dimmed by the coil between the rheostat's left end and its slider.
  void rheostat_in_series() {
    supply = place("单选框_电源", {100, 150});
    meter = place("单选框_电流表", {350, 150});
    lamp = place("单选框_电灯", {300, 400});
    rheostat = place("单选框_变阻器", {700, 150});
    wire(supply_plus(supply), meter_large_plus(meter));
    wire_via(meter_minus(meter), lamp_plus(lamp), {{200, 260}, {200, 480}});
    wire_via(lamp_minus(lamp), coil_left(rheostat), {{450, 480}, {655, 480}});
    wire_via(rod_right(rheostat), supply_minus(supply), {{850, 125}, {850, 40}, {119, 40}});
  }
  // The wire on the slider's rod moved to the coil's right end: the whole coil,
  // a fixed resistance, whatever the slider does.
  bool take_the_whole_coil() {
    move_wire_end({850, 40}, rod_right(rheostat), at(rheostat, 164, 40));
    return lab().wire_list.back().start_terminal == part(rheostat).name + "右∨";
  }

  // The coil across the supply, a lamp and a voltmeter between the coil's left
  // end and the slider.
  void potentiometer() {
    supply = place("单选框_电源", {100, 150});
    knife = place("单选框_开关", {400, 150});
    rheostat = place("单选框_变阻器", {700, 300});
    meter = place("单选框_电压表", {400, 600});
    lamp = place("单选框_电灯", {750, 600});
    wire(supply_plus(supply), switch_plus(knife));
    wire_via(switch_minus(knife), coil_left(rheostat), {{655, 200}, {620, 360}});
    wire_via(at(rheostat, 164, 40), supply_minus(supply), {{760, 380}, {900, 380}, {900, 40}, {119, 40}});
    wire_via(meter_large_plus(meter), rod_right(rheostat), {{408, 720}, {880, 720}, {880, 275}});
    wire_via(meter_minus(meter), coil_left(rheostat), {{349, 740}, {560, 740}, {560, 303}});
    wire_via(lamp_plus(lamp), rod_right(rheostat), {{695, 700}, {870, 700}, {870, 275}});
    wire_via(lamp_minus(lamp), coil_left(rheostat), {{801, 710}, {580, 710}, {580, 303}});
  }
  // The slider to the coil's left end, nothing left between the meter's
  // terminals, and then the switch closed.
  bool slide_down_and_switch_on() {
    choose("单选框_选择");
    const Spot grip = slider(rheostat);
    drag(grip, {grip.x - part(rheostat).state, grip.y}, 10);
    return part(rheostat).state == 0 && close_the_switch();
  }

  // Two double-throw switches: the supply on the first one's blade, the second
  // one's blade to the lamp, their upper and lower contacts wired pairwise.
  void staircase() {
    supply = place("单选框_电源", {100, 150});
    upstairs = place("单选框_双掷", {400, 150});
    downstairs = place("单选框_双掷", {400, 400});
    lamp = place("单选框_电灯", {750, 400});
    wire_via(supply_plus(supply), at(upstairs, 94, 67), {{86, 250}, {391, 250}});
    wire_via(at(upstairs, 23, 62), at(downstairs, 23, 62), {{250, 172}, {250, 422}});
    wire_via(at(upstairs, 182, 62), at(downstairs, 182, 62), {{560, 172}, {560, 422}});
    wire_via(at(downstairs, 94, 67), lamp_plus(lamp), {{391, 520}, {695, 520}});
    wire_via(lamp_minus(lamp), supply_minus(supply), {{801, 540}, {30, 540}, {30, 60}});
    choose("单选框_选择");
    double_click({350, 150});  // each blade onto its left contact
    double_click({350, 400});
    EXPECT_EQ(part(upstairs).state, 1);
    EXPECT_EQ(part(downstairs).state, 1);
    EXPECT_EQ(part(lamp).state, 3) << "lit";
  }
  // Downstairs the blade is thrown to the other contact: the light goes out.
  bool throw_the_downstairs_switch() {
    double_click({450, 400});
    EXPECT_EQ(part(lamp).state, 0) << "dark";
    return part(downstairs).state == 3;
  }

  // Four resistors in two arms, the galvanometer and its key across the middle.
  void wheatstone_bridge() {
    supply = place("单选框_电源", {100, 150});
    const auto r1 = place("单选框_电阻", {350, 300});
    const auto r2 = place("单选框_电阻", {350, 550});
    const auto r3 = place("单选框_电阻", {750, 300});
    const auto r4 = place("单选框_电阻", {750, 550});
    enter_value("电阻值编辑框", "47");
    meter = place("单选框_电流计", {550, 420});
    knife = place("单选框_开关", {550, 150});
    wire(supply_plus(supply), resistor_plus(r1));
    wire_via(resistor_plus(r1), resistor_plus(r2), {{240, 300}, {240, 550}});
    wire(resistor_minus(r1), resistor_plus(r3), -40);
    wire(resistor_minus(r2), resistor_plus(r4), 40);
    wire_via(resistor_minus(r3), resistor_minus(r4), {{860, 298}, {860, 548}});
    wire_via(resistor_minus(r4), supply_minus(supply), {{808, 640}, {30, 640}, {30, 60}});
    wire_via(meter_minus(meter), resistor_minus(r2), {{499, 520}, {408, 520}});
    wire_via(meter_large_plus(meter), switch_minus(knife), {{670, 468}, {670, 222}});
    wire_via(switch_plus(knife), resistor_minus(r1), {{440, 222}, {440, 298}});
  }
  bool press_the_galvanometer_key() {
    choose("单选框_选择");
    double_click({550, 150});
    return part(knife).state == 1;
  }

  // An ammeter in the main line and one in the resistor's branch, a voltmeter
  // across the lamp and one across the supply.
  void meters_everywhere() {
    supply = place("单选框_电源", {100, 150});
    meter = place("单选框_电流表", {350, 150});
    lamp = place("单选框_电灯", {300, 400});
    const auto branch_meter = place("单选框_电流表", {650, 150});
    resistor = place("单选框_电阻", {650, 420});
    voltmeter = place("单选框_电压表", {300, 650});
    const auto source_meter = place("单选框_电压表", {100, 400});
    wire(supply_plus(supply), meter_large_plus(meter));
    wire_via(meter_minus(meter), lamp_plus(lamp), {{200, 260}, {200, 480}});
    wire_via(lamp_minus(lamp), supply_minus(supply), {{400, 500}, {400, 540}, {30, 540}, {30, 60}});
    wire_via(lamp_plus(lamp), meter_large_plus(branch_meter), {{245, 300}, {658, 300}});
    wire_via(meter_minus(branch_meter), resistor_plus(resistor), {{599, 260}, {540, 260}, {540, 420}});
    wire_via(resistor_minus(resistor), lamp_minus(lamp), {{760, 418}, {760, 500}, {351, 500}});
    wire_via(meter_large_plus(voltmeter), lamp_plus(lamp), {{308, 760}, {180, 760}, {180, 439}});
    wire_via(meter_minus(voltmeter), lamp_minus(lamp), {{249, 780}, {420, 780}, {420, 439}});
    wire_via(meter_large_plus(source_meter), supply_plus(supply), {{108, 500}, {50, 500}, {50, 100}});
    wire_via(meter_minus(source_meter), supply_minus(supply), {{49, 510}, {160, 510}, {160, 100}});
  }
  // The lamp's voltmeter moved across the resistor, one wire end at a time.
  bool voltmeter_across_the_resistor() {
    move_wire_end({180, 760}, lamp_plus(lamp), resistor_plus(resistor));
    move_wire_end({420, 780}, lamp_minus(lamp), resistor_minus(resistor));
    const std::string name = part(voltmeter).name;
    return std::count_if(lab().wire_list.begin(), lab().wire_list.end(), [&](const model::WireRecord& wire) {
             return wire.start_terminal.starts_with(name) && wire.end_terminal.starts_with(part(resistor).name);
           }) == 2;
  }

  // A lamp on a switch, and a resistor and a second lamp hanging from the
  // lamp's far end with nothing after them.
  void dangling_branch() {
    supply = place("单选框_电源", {100, 150});
    knife = place("单选框_开关", {400, 150});
    lamp = place("单选框_电灯", {300, 400});
    resistor = place("单选框_电阻", {650, 420});
    other_lamp = place("单选框_电灯", {700, 620});
    wire(supply_plus(supply), switch_plus(knife));
    wire_via(switch_minus(knife), lamp_plus(lamp), {{480, 260}, {200, 260}, {200, 480}});
    wire_via(lamp_minus(lamp), supply_minus(supply), {{351, 520}, {30, 520}, {30, 60}});
    wire_via(resistor_plus(resistor), lamp_minus(lamp), {{560, 420}, {560, 500}, {351, 500}});
    wire(resistor_minus(resistor), lamp_plus(other_lamp));
    choose("单选框_选择");
    double_click({400, 150});
    EXPECT_EQ(part(lamp).state, 3);
  }
  // The second lamp's free end wired back: the branch is a loop of its own.
  bool close_the_branch() {
    wire_via(lamp_minus(other_lamp), lamp_plus(lamp), {{751, 760}, {190, 760}, {190, 439}});
    return lab().wire_list.back().start_terminal == part(other_lamp).name + "∨";
  }

 protected:
  std::int32_t supply = 0, knife = 0, lamp = 0, other_lamp = 0, meter = 0, voltmeter = 0, resistor = 0,
               rheostat = 0, upstairs = 0, downstairs = 0;
};

class DiagramLessons : public LessonBench, public ::testing::WithParamInterface<Lesson> {};

// Page sizes in pixels: 96 a layout unit across plus 60; 48 a unit down plus
// 128, with 48 a unit and 20 more for each free sub-circuit's row; never below
// 348 by 200.
const Lesson LESSONS[] = {
    {"SeriesLamps", &LessonBench::series_lamps, &LessonBench::close_the_switch,
     {"开关1", "电灯1", "电灯2"}, {348, 200}, {348, 200}},
    {"ParallelLampsWithABranchSwitch", &LessonBench::parallel_lamps, &LessonBench::close_the_switch,
     {"开关1", "电灯1", "电灯2"}, {348, 224}, {348, 224}, 0, 0, "电路图.jpg"},
    {"RheostatAsAVariableResistor", &LessonBench::rheostat_in_series, &LessonBench::take_the_whole_coil,
     {"电流表1", "电灯1", "变阻器1"}, {348, 200}, {348, 200}, 0, 0, "电路图.gif"},
    {"RheostatAsAPotentiometer", &LessonBench::potentiometer, &LessonBench::slide_down_and_switch_on,
     {"开关1", "变阻器1", "电压表1", "电灯1"}, {396, 272}, {396, 272}},
    {"StaircaseLight", &LessonBench::staircase, &LessonBench::throw_the_downstairs_switch,
     {"双掷开关1", "双掷开关2", "电灯1"}, {444, 200}, {444, 200}},
    {"WheatstoneBridge", &LessonBench::wheatstone_bridge, &LessonBench::press_the_galvanometer_key,
     {"电阻1", "电阻2", "电阻3", "电阻4", "电流计1", "开关1"}, {540, 272}, {540, 272}},
    {"MetersInEveryUsualPosition", &LessonBench::meters_everywhere, &LessonBench::voltmeter_across_the_resistor,
     {"电流表1", "电流表2", "电灯1", "电阻1", "电压表1", "电压表2"}, {540, 320}, {588, 320}},
    {"DanglingBranch", &LessonBench::dangling_branch, &LessonBench::close_the_branch,
     {"开关1", "电灯1", "电阻1", "电灯2"}, {348, 244}, {348, 224}, 1, 0},
};

TEST_P(DiagramLessons, DrawsChangesAndSavesTheSchematic) {
  const Lesson& lesson = GetParam();
  open_lab();
  (this->*lesson.build)();
  ASSERT_FALSE(HasFailure()) << "the circuit is not built";

  open_diagram();
  ASSERT_NE(diagram(), nullptr) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
  EXPECT_EQ(diagram()->windowTitle(), QStringLiteral("电路图"));
  const diagram::DiagramPage page = shown_page(lesson.drawn);
  EXPECT_EQ(page.width, lesson.page.width());
  EXPECT_EQ(page.height, lesson.page.height());
  EXPECT_EQ(page.free_circuits.size(), lesson.free_before);
  if (lesson.free_before > 0) {
    EXPECT_TRUE(page_texts.count("相关编号游离电路："));
    for (std::size_t n = 1; n <= lesson.free_before; ++n) {
      EXPECT_TRUE(page_texts.count(std::to_string(n))) << "free sub-circuit " << n << " is not numbered";
      EXPECT_TRUE(std::any_of(anchor_marks.begin(), anchor_marks.end(),
                              [n](const test::AnchorMark& m) { return m.number == static_cast<int>(n); }))
          << "nothing in the circuit bears number " << n;
    }
  }
  const QImage before = shown();

  ASSERT_TRUE((this->*lesson.change)()) << "the change did not happen";
  EXPECT_TRUE(shown() == before) << "the window waits for its refresh button";
  refresh();
  ASSERT_NE(diagram(), nullptr) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
  const diagram::DiagramPage changed = shown_page({});
  EXPECT_EQ(changed.width, lesson.changed_page.width());
  EXPECT_EQ(changed.height, lesson.changed_page.height());
  EXPECT_EQ(changed.free_circuits.size(), lesson.free_after);
  EXPECT_FALSE(shown() == before) << "the refreshed page shows the change";

  save_picture(lesson.picture);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(, DiagramLessons, ::testing::ValuesIn(LESSONS),
                         [](const ::testing::TestParamInfo<Lesson>& info) { return std::string(info.param.name); });

class BeyondDrawing : public LessonBench {
 protected:
  // The answer is the refusal's message, the only one so far, and no window.
  void expect_refused() {
    EXPECT_EQ(diagram(), nullptr);
    EXPECT_FALSE(lab().diagram_window_open);
    EXPECT_TRUE(w().diagram_windows().diagram_image().isNull());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
    EXPECT_EQ(dialogs.messages[0].title, "提示");
  }
};

// A voltmeter across the bridge's supply gives the bridge's outer corners a
// fourth wire each, which no rule reduces: the refresh says so and the window
// goes; without the voltmeter the bridge is drawn again.
TEST_F(BeyondDrawing, AVoltmeterAcrossTheBridgesSupplyIsRefusedWithTheMessage) {
  open_lab();
  wheatstone_bridge();
  open_diagram();
  shown_page({"电流计1"});
  voltmeter = place("单选框_电压表", {150, 450});
  wire_via(meter_large_plus(voltmeter), supply_plus(supply), {{160, 560}, {180, 560}, {180, 100}});
  wire_via(meter_minus(voltmeter), supply_minus(supply), {{72, 560}, {20, 560}, {20, 40}, {119, 40}});
  ASSERT_TRUE(dialogs.messages.empty());

  refresh();
  expect_refused();
  // The tool bar's button gives the same answer.
  open_diagram();
  EXPECT_EQ(diagram(), nullptr);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, dialogs.messages[0].text);

  choose("单选框_删除");
  click({150, 450});
  EXPECT_FALSE(std::any_of(lab().wire_list.begin(), lab().wire_list.end(), [](const model::WireRecord& wire) {
    return wire.start_terminal.find("电压表") != std::string::npos;
  })) << "the voltmeter's wires go with it";
  open_diagram();
  ASSERT_NE(diagram(), nullptr);
  const diagram::DiagramPage page = shown_page({"电阻1", "电阻2", "电阻3", "电阻4", "电流计1", "开关1"});
  EXPECT_EQ(page.width, 540);
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

// A file of a thousand 10 kΩ resistors side by side on 6 V behind an ammeter,
// written by the program's own writer: 电路图 answers with the message, not
// with an empty page, and the experiment keeps its parts and readings; the
// bench goes on working.
TEST_F(BeyondDrawing, AThousandResistorsSideBySideGiveTheMessageAndTheExperimentStays) {
  open_lab();
  model::Experiment circuit;
  add_source(circuit, 6.0, 0.0);
  add_part(circuit, "理想电流表1", model::TYPE_AMMETER);
  add_wire(circuit, "电源1∧", "理想电流表1∧");
  for (int i = 1; i <= 1000; ++i) {
    const std::string name = "电阻" + std::to_string(i);
    add_part(circuit, name, model::TYPE_RESISTOR, 10000.0);
    circuit.component_list.back().x = 20 + (i % 40) * 5;
    circuit.component_list.back().y = 300 + (i / 40) * 5;
    add_wire(circuit, "理想电流表1∨", name + "∧");
    add_wire(circuit, name + "∨", "电源1∨");
  }
  const std::string file = path("thousand.aie");
  write_file_text(file, model::serialize_experiment(circuit));
  dialogs.file_answers.push_back(file);
  command(2);
  ASSERT_EQ(lab().component_list.size(), 1002u);
  ASSERT_TRUE(dialogs.messages.empty());
  const std::string readings = hint();
  ASSERT_NE(readings.find("电流表1实际电流为0.6安培"), std::string::npos) << readings;
  const std::string experiment = model::serialize_experiment(lab());

  open_diagram();
  expect_refused();
  EXPECT_EQ(model::serialize_experiment(lab()), experiment);
  EXPECT_EQ(hint(), readings);
  EXPECT_FALSE(lab().experiment_modified);

  const auto lamp = place("单选框_电灯", {700, 300});
  EXPECT_EQ(part(lamp).name, "电灯1");
  EXPECT_EQ(lab().component_list.size(), 1003u);
}

}  // namespace
}  // namespace brelvane::testing
