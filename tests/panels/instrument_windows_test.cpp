/*
 * Drives the three instrument windows (meter face, resistance box and multimeter) through
 * InstrumentWindows, using Qt test mouse events. Each test builds a Bench holding an Experiment,
 * recording services, a seeded random source and the windows object. The windows load their
 * pictures from an in-memory map, so tests can paint known solid colours and read pixels back to
 * tell what was drawn. The checks cover the experiment flags and names each window sets and
 * clears, the service calls each user action makes, which canvas areas get repainted, and how
 * clicks and drags on dials, the range switch, the ohm knob and the zero screw change the
 * component record.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/numbers.h"
#include "model/component_types.h"
#include "panels/canvas_checks.h"
#include "panels/instrument_windows.h"
#include "support/recording_services.h"

namespace brelvane::panels {
namespace {

using testing::has_colour;
using testing::solid_bitmap;

// The colour the tests look for where a needle is drawn.
constexpr core::Colour RED = core::rgb(255, 0, 0);

// Pictures by file name; every other picture is missing.
PictureLoader pictures_from(std::map<std::string, core::Bitmap> pictures) {
  // The map is moved into the lambda, so the loader owns its pictures, and each lookup returns the
  // bitmap by value.
  return [pictures = std::move(pictures)](const std::string& name) -> std::optional<core::Bitmap> {
    const auto it = pictures.find(name);
    if (it == pictures.end()) return std::nullopt;
    return it->second;
  };
}

struct Bench {
  model::Experiment experiment;
  brelvane::testing::RecordingServices services;
  // Seed 7 fixes the random draws that detune the multimeter, so runs repeat.
  platform::RandomSource random{7};
  std::unique_ptr<InstrumentWindows> windows;

  explicit Bench(PictureLoader pictures = pictures_from({})) {
    // windows is declared last, so it is destroyed first, before the experiment, services and
    // random source it was given.
    windows = std::make_unique<InstrumentWindows>(experiment, services, random, nullptr, nullptr, std::move(pictures));
  }
  // Every component is placed at (100,100); the one-based index it returns is the form the window
  // calls take.
  int add(std::string_view type_key, std::string name) {
    model::ComponentRecord c = model::make_component(type_key, 100, 100);
    c.name = std::move(name);
    experiment.component_list.push_back(c);
    return static_cast<int>(experiment.component_list.size());
  }
};

// No modifier keys; the point is in the widget's own coordinates.
void click(QWidget* canvas, int x, int y) { QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y)); }

// ---- Meter face window ----

TEST(MeterFaceWindow, FollowsTheMeterOpenedLastAndForgetsItWhenClosed) {
  // Both faces are solid colours, so the background pixel at (10,10) tells which face is shown.
  Bench bench(pictures_from({{"face_galvanometer.png", solid_bitmap(451, 232, core::rgb(220, 220, 220))},
                             {"face_dual_voltmeter.png", solid_bitmap(451, 232, core::rgb(200, 230, 200))}}));
  const int galvanometer = bench.add(model::TYPE_GALVANOMETER, "理想电流计1");
  const int voltmeter = bench.add(model::TYPE_DUAL_VOLTMETER, "电压表2");
  // Index 1 is the dual voltmeter; its reading of 15.0 is what puts the needle at the full-scale
  // spot checked after the second open.
  bench.experiment.component_list[1].voltage_reading = 15.0;

  bench.windows->open_meter_face_window(galvanometer);
  QPointer<MeterFaceWindow> window = bench.windows->face_window();
  ASSERT_TRUE(window);
  EXPECT_TRUE(bench.experiment.face_window_open);
  EXPECT_EQ(bench.experiment.face_window_meter, "理想电流计1");
  // The title is the meter's name without the leading 理想.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("电流计1"));
  EXPECT_EQ(window->y(), 0);
  EXPECT_EQ(window->front_canvas().pixel(10, 10), core::rgb(220, 220, 220));
  // The galvanometer's needle stands in the middle of its dial with the reading left as made.
  EXPECT_EQ(window->front_canvas().pixel(227, 150), RED);  // centre zero

  bench.windows->open_meter_face_window(voltmeter);
  // Opening a second meter reuses the existing window and only changes its title, face and needle.
  EXPECT_EQ(bench.windows->face_window(), window.data());  // still one window
  EXPECT_EQ(bench.experiment.face_window_meter, "电压表2");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("电压表2"));
  EXPECT_EQ(window->front_canvas().pixel(10, 10), core::rgb(200, 230, 200));
  EXPECT_TRUE(has_colour(window->front_canvas(), 390, 126, 398, 134, RED));  // full scale
  EXPECT_NE(window->front_canvas().pixel(227, 150), RED);

  // The view's refresh goes to the open window.
  bench.windows->draw_meter_face_window("双压表", 15.0, 0.0);
  EXPECT_TRUE(has_colour(window->front_canvas(), 55, 125, 63, 133, RED));

  window->close();  // the user closes it; the event loop destroys it
  // close() only posts a deferred delete. Flushing it destroys the window and nulls the QPointer,
  // and the checks below run after that.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
  EXPECT_FALSE(bench.experiment.face_window_open);
  EXPECT_EQ(bench.experiment.face_window_meter, "");
  // No window is open now, so this call has nothing to draw into.
  bench.windows->draw_meter_face_window("双压表", 15.0, 0.0);  // nothing to refresh

  // After destruction, opening builds a fresh window for the galvanometer.
  bench.windows->open_meter_face_window(galvanometer);
  ASSERT_TRUE(bench.windows->face_window());
  EXPECT_EQ(bench.windows->face_window()->windowTitle(), QStringLiteral("电流计1"));
}

TEST(MeterFaceWindow, ReopeningBeforeAClosedWindowIsDestroyedMakesANewOne) {
  Bench bench;
  const int galvanometer = bench.add(model::TYPE_GALVANOMETER, "理想电流计1");
  const int ammeter = bench.add(model::TYPE_DUAL_AMMETER, "电流表2");
  bench.windows->open_meter_face_window(galvanometer);
  QPointer<MeterFaceWindow> closed = bench.windows->face_window();
  closed->close();
  // The closed window still awaits deletion here. Opening gets rid of it at once, as the null
  // QPointer shows, and shows a new visible window.
  bench.windows->open_meter_face_window(ammeter);  // before the event loop ran
  EXPECT_FALSE(closed);
  ASSERT_TRUE(bench.windows->face_window());
  EXPECT_TRUE(bench.windows->face_window()->isVisible());
  EXPECT_TRUE(bench.experiment.face_window_open);
  EXPECT_EQ(bench.experiment.face_window_meter, "电流表2");
  // The later flush must leave the new window and the open flag in place.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bench.windows->face_window());
  EXPECT_TRUE(bench.experiment.face_window_open);
}

TEST(MeterFaceWindow, OpensOnlyForTheThreeMeterTypes) {
  Bench bench;
  const int ammeter = bench.add(model::TYPE_AMMETER, "电流表1");
  // Neither a single-range ammeter nor index 0 opens a face window.
  bench.windows->open_meter_face_window(ammeter);
  bench.windows->open_meter_face_window(0);
  EXPECT_EQ(bench.windows->face_window(), nullptr);
  EXPECT_FALSE(bench.experiment.face_window_open);
}

// ---- Resistance box window ----

constexpr core::Colour PANEL_GREY = core::rgb(0x40, 0x40, 0x40);

// Knob d: a single colour whose blue part carries the digit, so that the dial's
// pixels, ORed on the grey panel, tell which knob is shown.
core::Colour knob_colour(int digit) { return core::rgb(0x80, 0, 0x80 | digit); }

// The panel is a 500x330 grey picture, and each knob picture is a 100x100 square in knob_colour of
// its digit.
PictureLoader box_pictures() {
  std::map<std::string, core::Bitmap> pictures{{"resistance_box_panel.png", solid_bitmap(500, 330, PANEL_GREY)}};
  for (int d = 0; d < 10; ++d)
    pictures["resistance_box_knob_" + std::to_string(d) + ".png"] = solid_bitmap(100, 100, knob_colour(d));
  return pictures_from(std::move(pictures));
}

// Reads the centre pixel of the named dial's knob and keeps the low four bits of blue. The panel's
// blue, 0x40, has those bits clear, and the knob's 0x80|d sets them to d, so the OR gives back d
// for 0 to 9. An unknown dial name gives -1.
int shown_digit(const ResistanceBoxWindow& window, std::string_view dial_name) {
  for (const BoxDial& dial : RESISTANCE_BOX_DIALS)
    if (dial.name == dial_name) {
      const core::Colour c = window.panel_canvas().pixel(dial.knob_left + 50, dial.knob_top + 50);
      return core::blue_of(c) & 0x0F;
    }
  return -1;
}

// A point of a dial's ring at one of its positions.
QPoint ring_point(std::string_view dial_name, int position) {
  for (const BoxDial& dial : RESISTANCE_BOX_DIALS)
    if (dial.name == dial_name) {
      // Positions are 36 degrees apart, ten per turn, with sin giving x and cos giving y. Position
      // 0 is 45 pixels straight below the centre; position 3, at 108 degrees, is about (+43, -14)
      // from it.
      const double a = position * 36.0 * 3.14159265358979 / 180.0;
      return {dial.centre_x + static_cast<int>(std::lround(45 * std::sin(a))),
              dial.centre_y + static_cast<int>(std::lround(45 * std::cos(a)))};
    }
  return {};
}

// A press and a release with no move between, so the window sees only the two end points.
void drag(QWidget* canvas, QPoint from, QPoint to) {
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

struct BoxBench : Bench {
  int box;
  // The lamp is added first, so the box is component 2 and the lamp can be selected instead. The
  // box is selected before its window opens.
  BoxBench(double resistance) : Bench(box_pictures()) {
    add(model::TYPE_LAMP, "电灯1");
    box = add(model::TYPE_RESISTANCE_BOX, "电阻箱1");
    experiment.component_list[1].resistance = resistance;
    experiment.selected_component_index = box;
    windows->open_resistance_box_window(box, resistance);
  }
  ResistanceBoxWindow& window() { return *windows->resistance_box_window(); }
  // The panel canvas is found by its object name.
  QWidget* canvas() { return window().findChild<QWidget*>(QStringLiteral("电阻箱画板")); }
  double resistance() const { return experiment.component_list[1].resistance; }
};

TEST(ResistanceBoxWindow, ShowsTheValueOnTheDialsAndInTheStatusBar) {
  // 1234.5 spreads over the five dials as thousands 1, hundreds 2, tens 3, ones 4 and tenths 5.
  BoxBench bench(1234.5);
  ASSERT_TRUE(bench.windows->resistance_box_window());
  EXPECT_TRUE(bench.experiment.resistance_box_window_open);
  EXPECT_EQ(bench.experiment.resistance_box_window_component, "电阻箱1");
  EXPECT_EQ(bench.window().windowTitle(), QStringLiteral("电阻箱1设置面板"));
  EXPECT_EQ(shown_digit(bench.window(), "千位钮"), 1);
  EXPECT_EQ(shown_digit(bench.window(), "百位钮"), 2);
  EXPECT_EQ(shown_digit(bench.window(), "十位钮"), 3);
  EXPECT_EQ(shown_digit(bench.window(), "个位钮"), 4);
  EXPECT_EQ(shown_digit(bench.window(), "小数钮"), 5);
  // The knob is ORed onto the panel, which shows around it.
  EXPECT_EQ(bench.window().panel_canvas().pixel(332, 238), PANEL_GREY | knob_colour(4));
  // (5,5) lies outside every knob, so only the panel shows there.
  EXPECT_EQ(bench.window().panel_canvas().pixel(5, 5), PANEL_GREY);
  EXPECT_EQ(bench.window().status_text(),
            QStringLiteral("当前阻值为：1234.5Ω， 把旋钮数字拖转到另一位置可改变电阻值。"));
}

TEST(ResistanceBoxWindow, RedrawsOnlyTheDialsThatChange) {
  BoxBench bench(10.0);
  auto* canvas = bench.window().findChild<PanelCanvas*>(QStringLiteral("电阻箱画板"));
  // RESISTANCE_BOX_DIALS runs from the tenths up, so index 1 is the ones dial and index 2 the tens
  // dial.
  const BoxDial& tens = RESISTANCE_BOX_DIALS[2];
  const BoxDial& ones = RESISTANCE_BOX_DIALS[1];
  // Red marks on the corners of both knobs show which knobs the next call repaints.
  canvas->canvas().fill_rect(tens.knob_left, tens.knob_top, tens.knob_left + 2, tens.knob_top + 2, RED);
  canvas->canvas().fill_rect(ones.knob_left, ones.knob_top, ones.knob_left + 2, ones.knob_top + 2, RED);
  // From 10 to 17 only the ones digit changes, from 0 to 7. The tens digit stays 1, so its red
  // mark survives.
  bench.windows->show_resistance_box_dials(17.0);
  EXPECT_EQ(canvas->canvas().pixel(tens.knob_left, tens.knob_top), RED);  // the tens did not change
  EXPECT_EQ(canvas->canvas().pixel(ones.knob_left, ones.knob_top), PANEL_GREY | knob_colour(7));
  EXPECT_EQ(shown_digit(bench.window(), "个位钮"), 7);
}

TEST(ResistanceBoxWindow, DraggingADigitTurnsItsDial) {
  struct Case {
    double start;
    int from, to;
    double result;
  };
  // The ones digit rises by (from − to) mod 10. 3→0 gives +3, so 4 becomes 7; 0→9 gives (−9) mod
  // 10 = 1, so 4 becomes 5; 2→1 gives +1, so 1234.5 becomes 1235.5 with the tenths untouched.
  const Case cases[] = {{4.0, 3, 0, 7.0}, {4.0, 0, 9, 5.0}, {1234.5, 2, 1, 1235.5}};
  for (const Case& c : cases) {
    BoxBench bench(c.start);
    bench.services.calls.clear();
    drag(bench.canvas(), ring_point("个位钮", c.from), ring_point("个位钮", c.to));
    EXPECT_DOUBLE_EQ(bench.resistance(), c.result) << c.start << " " << c.from << "->" << c.to;
    // Each turn first sends the new value's text, formatted by format_real, and then asks for one
    // analysis.
    EXPECT_EQ(bench.services.calls,
              (std::vector<std::string>{"resistance text " + core::format_real(c.result), "analyse"}));
    EXPECT_EQ(shown_digit(bench.window(), "个位钮"), static_cast<int>(c.result) % 10);
    EXPECT_TRUE(bench.experiment.experiment_modified);  // the new value is saved
  }
}

TEST(ResistanceBoxWindow, IgnoresDragsThatTurnNothing) {
  BoxBench bench(4.0);
  bench.services.calls.clear();
  // Each of the four drags below must leave the value, the recorded calls and the modified flag
  // all unchanged.
  drag(bench.canvas(), ring_point("十位钮", 3), ring_point("百位钮", 0));  // another dial
  drag(bench.canvas(), ring_point("个位钮", 3), ring_point("个位钮", 3));  // same place
  drag(bench.canvas(), QPoint(5, 5), ring_point("个位钮", 0));             // pressed off the rings
  drag(bench.canvas(), ring_point("个位钮", 3), QPoint(331, 238));         // released at the centre
  EXPECT_DOUBLE_EQ(bench.resistance(), 4.0);
  EXPECT_TRUE(bench.services.calls.empty());
  EXPECT_FALSE(bench.experiment.experiment_modified);
}

TEST(ResistanceBoxWindow, TurningWhileAnotherComponentIsSelectedLeavesThePanel) {
  BoxBench bench(4.0);
  // With the lamp selected, the turn still changes the box and asks for an analysis, but sends no
  // resistance text.
  bench.experiment.selected_component_index = 1;  // the lamp
  bench.services.calls.clear();
  drag(bench.canvas(), ring_point("个位钮", 3), ring_point("个位钮", 0));
  EXPECT_DOUBLE_EQ(bench.resistance(), 7.0);
  EXPECT_EQ(bench.services.calls, (std::vector<std::string>{"analyse"}));
}

TEST(ResistanceBoxWindow, SwitchesBoxesAndClosesWithoutForgettingTheName) {
  BoxBench bench(4.0);
  const int second = bench.add(model::TYPE_RESISTANCE_BOX, "电阻箱2");
  bench.experiment.component_list[2].resistance = 260.0;
  ResistanceBoxWindow* first_window = bench.windows->resistance_box_window();
  // The 999.0 passed in is not what is shown: the dials read 260 from the second box's record.
  // From the tenths up that is 0, 0, 6, 2, 0.
  bench.windows->open_resistance_box_window(second, 999.0);  // an open window shows the record
  EXPECT_EQ(bench.windows->resistance_box_window(), first_window);
  EXPECT_EQ(bench.experiment.resistance_box_window_component, "电阻箱2");
  EXPECT_EQ(first_window->windowTitle(), QStringLiteral("电阻箱2设置面板"));
  EXPECT_EQ(first_window->dial_digits(), (DialDigits{0, 0, 6, 2, 0}));

  bench.windows->close_resistance_box_window();
  EXPECT_EQ(bench.windows->resistance_box_window(), nullptr);
  EXPECT_FALSE(bench.experiment.resistance_box_window_open);
  EXPECT_EQ(bench.experiment.resistance_box_window_component, "电阻箱2");
}

// This Bench has no pictures, so every picture load returns nullopt.
TEST(ResistanceBoxWindow, WorksWithoutItsPictures) {
  Bench bench;
  const int box = bench.add(model::TYPE_RESISTANCE_BOX, "电阻箱1");
  bench.windows->open_resistance_box_window(box, 10.0);
  ResistanceBoxWindow* window = bench.windows->resistance_box_window();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->panel_canvas().pixel(250, 160), core::WHITE);  // a dark panel, not a blank one
  const BoxDial& ones = RESISTANCE_BOX_DIALS[1];  // plain digits on the knobs
  EXPECT_TRUE(has_colour(window->panel_canvas(), ones.knob_left, ones.knob_top, ones.knob_left + 99,
                         ones.knob_top + 99, core::WHITE));
  // A value of 10.0 appears in the status text as 10, with no decimals.
  EXPECT_TRUE(window->status_text().startsWith(QStringLiteral("当前阻值为：10Ω")));
}

// ---- Multimeter window ----

struct MeterBench : Bench {
  // The multimeter's voltage field holds the needle's rest angle; 225 is read back below through
  // window_rest_angle.
  MeterBench() {
    multimeter_index_ = add(model::TYPE_MULTIMETER, "多用表1");
    experiment.multimeter_index = multimeter_index_;
    multimeter().voltage = 225.0;
  }
  model::ComponentRecord& multimeter() { return *experiment.multimeter(); }
  // Clears the calls recorded while opening, so each test sees only the calls made by its own
  // clicks.
  MultimeterWindow& open() {
    windows->open_multimeter_window();
    services.calls.clear();
    return *windows->multimeter_window();
  }
  QWidget* face() { return windows->multimeter_window()->findChild<QWidget*>(QStringLiteral("多用表面画板")); }
  int multimeter_index_;
};

constexpr core::Colour BRIGHT_BLUE = core::rgb(0, 136, 255);

TEST(MultimeterWindow, OpensOnceWithTheMultimetersSettings) {
  MeterBench bench;
  // state, aux_state and resistance come back through the window as the switch position, the zero
  // screw index and the ohm sweep.
  bench.multimeter().state = 12;
  bench.multimeter().aux_state = 4;
  bench.multimeter().resistance = 91.2;
  MultimeterWindow& window = bench.open();
  EXPECT_TRUE(bench.experiment.multimeter_window_open);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("多用表1设置面板"));
  EXPECT_EQ(window.window_switch_position(), 12);
  EXPECT_EQ(window.window_zero_screw_index(), 4);
  EXPECT_DOUBLE_EQ(window.window_rest_angle(), 225.0);
  EXPECT_DOUBLE_EQ(window.window_ohm_sweep(), 91.2);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("状态条1"))->text(),
            QStringLiteral(" 鼠标指针移到旋钮上，点击蓝色箭头区域使旋钮旋转。"));
  // The needle at rest, 225 degrees: from row 218 up and to the left.
  EXPECT_TRUE(has_colour(window.face_canvas(), 117, 164, 121, 168, RED));

  // A second open returns the same window. close_instrument_windows then removes it and clears the
  // open flag.
  bench.windows->open_multimeter_window();
  EXPECT_EQ(bench.windows->multimeter_window(), &window);
  bench.windows->close_instrument_windows();
  EXPECT_EQ(bench.windows->multimeter_window(), nullptr);
  EXPECT_FALSE(bench.experiment.multimeter_window_open);
}

TEST(MultimeterWindow, RangeSwitchStepsWrapAndDetuneOhmRanges) {
  MeterBench bench;
  // Starting from 20, a click in the switch's upper half wraps the position to 1.
  bench.multimeter().state = 20;
  MultimeterWindow& window = bench.open();
  click(bench.face(), 210, 476);  // upper half, on the centre row
  EXPECT_EQ(bench.multimeter().state, 1);
  EXPECT_DOUBLE_EQ(bench.multimeter().resistance, 90.0);  // OFF keeps the sweep
  EXPECT_EQ(bench.services.calls, (std::vector<std::string>{"analyse"}));

  // Each step into positions 2 to 6 draws a new sweep from this list. 90.0 is not in the list, so
  // a detune always shows.
  const std::vector<double> detuned{91.8, 87.0, 91.2, 87.6, 92.4, 88.2, 88.8, 90.6};
  for (int expected = 2; expected <= 6; ++expected) {
    click(bench.face(), 210, 440);
    EXPECT_EQ(bench.multimeter().state, expected);
    EXPECT_NE(std::find(detuned.begin(), detuned.end(), bench.multimeter().resistance), detuned.end());
    EXPECT_DOUBLE_EQ(window.window_ohm_sweep(), bench.multimeter().resistance);
  }
  bench.multimeter().resistance = 90.0;
  click(bench.face(), 210, 440);  // onto alternating 2.5 V
  EXPECT_DOUBLE_EQ(bench.multimeter().resistance, 90.0);
  // A click in the lower half steps back, from 7 to 6, and detunes the sweep again.
  click(bench.face(), 210, 520);  // back onto ohms x1
  EXPECT_EQ(bench.multimeter().state, 6);
  EXPECT_NE(std::find(detuned.begin(), detuned.end(), bench.multimeter().resistance), detuned.end());
  EXPECT_TRUE(bench.experiment.experiment_modified);  // the switch position is saved
}

TEST(MultimeterWindow, DetuningFollowsTheSeededRandomSource) {
  auto detunes_of = [](std::uint32_t seed) {
    MeterBench bench;
    // The source is reseeded before the window opens, so the five draws depend only on the seed.
    bench.random.seed(seed);
    bench.open();
    std::vector<double> sweeps;
    for (int i = 0; i < 5; ++i) {
      click(bench.face(), 210, 440);
      sweeps.push_back(bench.multimeter().resistance);
    }
    return sweeps;
  };
  // Only repeatability is checked here, not any particular values.
  EXPECT_EQ(detunes_of(11), detunes_of(11));
}

TEST(MultimeterWindow, OhmKnobAndZeroScrewWrapAndRedraw) {
  MeterBench bench;
  bench.multimeter().resistance = 95.4;
  bench.multimeter().voltage = 230.4;
  bench.multimeter().aux_state = 10;
  MultimeterWindow& window = bench.open();

  // The knob's upper half adds 0.6, so 95.4 becomes 96.0 (NEAR, since the sum is inexact). The
  // next step wraps to 84.0 and the lower half wraps back to 96.0, so the sweep runs from 84 to
  // 96.
  click(bench.face(), 335, 350);
  EXPECT_NEAR(bench.multimeter().resistance, 96.0, 1e-9);
  click(bench.face(), 335, 350);
  EXPECT_DOUBLE_EQ(bench.multimeter().resistance, 84.0);
  click(bench.face(), 335, 371);  // the centre row is the knob's lower half
  EXPECT_DOUBLE_EQ(bench.multimeter().resistance, 96.0);

  // The screw adds 0.6 degrees: 230.4 becomes 231 while the index wraps from 10 to 1. The next
  // click wraps the angle to 219 and moves the index to 2.
  click(bench.face(), 207, 275);
  EXPECT_NEAR(bench.multimeter().voltage, 231.0, 1e-9);
  EXPECT_EQ(bench.multimeter().aux_state, 1);
  click(bench.face(), 207, 275);
  EXPECT_DOUBLE_EQ(bench.multimeter().voltage, 219.0);
  EXPECT_EQ(bench.multimeter().aux_state, 2);
  EXPECT_DOUBLE_EQ(window.window_rest_angle(), 219.0);
  // Each of the five knob and screw clicks asks for one redraw with argument 0 and no analysis.
  EXPECT_EQ(bench.services.calls, std::vector<std::string>(5, "redraw 0"));
  // The needle moved with the screw: at 219 degrees it runs further left.
  EXPECT_FALSE(has_colour(window.face_canvas(), 117, 164, 121, 168, RED));
}

TEST(MultimeterWindow, ArrowsFollowThePointer) {
  MeterBench bench;
  MultimeterWindow& window = bench.open();
  QWidget* face = bench.face();
  // The arrows over the switch's upper and lower arcs; bright blue marks the half that the pointer
  // is on or was last clicked.
  auto upper_arc_bright = [&] { return has_colour(window.face_canvas(), 180, 405, 240, 416, BRIGHT_BLUE); };
  auto lower_arc_bright = [&] { return has_colour(window.face_canvas(), 180, 538, 240, 548, BRIGHT_BLUE); };

  QTest::mouseMove(face, QPoint(210, 450));
  // (210,450) lies above the centre row; the hit names both the switch and which half is under the
  // pointer.
  EXPECT_EQ(window.hovered(), (ControlHit{MultimeterControl::RangeSwitch, true}));
  EXPECT_TRUE(upper_arc_bright());
  EXPECT_FALSE(lower_arc_bright());

  // Within the same half nothing is drawn: a mark on the face survives.
  auto* canvas = static_cast<PanelCanvas*>(face);
  canvas->canvas().fill_rect(0, 0, 1, 1, RED);
  QTest::mouseMove(face, QPoint(215, 455));
  EXPECT_EQ(window.face_canvas().pixel(0, 0), RED);

  QTest::mouseMove(face, QPoint(210, 500));  // across the centre row
  EXPECT_FALSE(upper_arc_bright());
  EXPECT_TRUE(lower_arc_bright());

  QTest::mouseMove(face, QPoint(20, 20));  // off the controls
  EXPECT_EQ(window.hovered(), ControlHit{});
  EXPECT_FALSE(lower_arc_bright());
  // Leaving the controls also removes every pixel of the rgb(0,96,192) arrow colour from the
  // switch area.
  EXPECT_FALSE(has_colour(window.face_canvas(), 140, 400, 280, 550, core::rgb(0, 96, 192)));
  EXPECT_FALSE(bench.experiment.experiment_modified);  // pointing turns nothing

  // A double click turns the switch once: its second press is no press.
  click(face, 210, 440);
  QTest::mouseDClick(face, Qt::LeftButton, {}, QPoint(210, 440));
  EXPECT_EQ(bench.multimeter().state, 2);

  click(bench.face(), 335, 380);  // a click shows the arrows as well
  EXPECT_TRUE(has_colour(window.face_canvas(), 315, 390, 355, 400, BRIGHT_BLUE));
}

TEST(MultimeterWindow, NeedsAMultimeter) {
  Bench bench;
  // No multimeter index is set, so opening does nothing.
  bench.windows->open_multimeter_window();
  EXPECT_EQ(bench.windows->multimeter_window(), nullptr);
  EXPECT_FALSE(bench.experiment.multimeter_window_open);
}

}  // namespace
}  // namespace brelvane::panels
