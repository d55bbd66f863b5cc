// DiagramWindow driven offscreen with real clicks: opening, the page size,
// relayout, refresh, exit, save and the restore after minimising.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/circuit_builder.h"
#include "app/diagram_window.h"
#include "support/circuit_generator.h"
#include "support/scripted_dialogs.h"

namespace brelvane::app {
namespace {

using brelvane::testing::add_part;
using brelvane::testing::add_source;
using brelvane::testing::add_wire;

// The layout depends only on the window's width, its height and the chrome correction. At 600 ×
// 500 the canvas is 600 − 15 = 585 by 500 − 77 = 423. The buttons sit 12 px below it, at 435, and
// each button starts 84 px to the right of the one before.
TEST(DiagramWindowLayout, ButtonsAndCanvasFollowTheWindow) {
  const DiagramWindowLayout at_600 = diagram_window_layout(600, 500, 0);
  EXPECT_EQ(at_600.canvas_width, 585);
  EXPECT_EQ(at_600.canvas_height, 423);
  EXPECT_EQ(at_600.buttons_top, 435);
  EXPECT_EQ(at_600.refresh_left, 184);
  EXPECT_EQ(at_600.save_left, 268);
  EXPECT_EQ(at_600.exit_left, 352);
  // A correction of −34 gives the canvas 34 px more height, 423 + 34 = 457, so the canvas height
  // is the window height, less 77, less the correction.
  EXPECT_EQ(diagram_window_layout(600, 500, -34).canvas_height, 457);
  // Smaller than its own chrome: the canvas shrinks to nothing, never below.
  const DiagramWindowLayout tiny = diagram_window_layout(10, 50, 0);
  // Both 10 − 15 and 50 − 77 come out negative, so both sides clamp to zero.
  EXPECT_EQ(tiny.canvas_width, 0);
  EXPECT_EQ(tiny.canvas_height, 0);
}

// diagram_window_size adds the chrome to the page, 15 across and 77 − 34 = 43 down, and clamps
// each side to the room. A side that overflows gets a scroll bar, which adds to the other side and
// can push that side past the room as well.
TEST(DiagramWindowLayout, APageTheScreenHasNoRoomForScrolls) {
  // Room 1020 × 764, chrome correction -34 (the window is 15 wider and 43
  // higher than its page), scroll bars 10 wide and 12 high.
  const QSize room(1020, 764);
  // The cases trace as follows: 1006 + 15 > 1020, so the width clamps and the height is 200 + 43 +
  // 12 = 255; 500 + 15 + 10 = 525; 1000 + 15 + 10 = 1025 clamps to 1020; 715 + 43 + 12 = 770
  // clamps to 764.
  const struct {
    QSize page, window;
  } windows[] = {
      {{1005, 721}, {1020, 764}},  // fits exactly
      {{1006, 200}, {1020, 255}},  // too wide: higher by the bar across
      {{500, 800}, {525, 764}},    // too tall: wider by the bar down
      {{1000, 800}, {1020, 764}},  // too tall, and the bar down leaves too little width
      {{2000, 715}, {1020, 764}},  // too wide, and the bar across leaves too little height
  };
  // On a failure, the streamed page size names the case that broke.
  for (const auto& c : windows)
    EXPECT_EQ(diagram_window_size(c.page, room, -34, 10, 12), c.window) << c.page.width() << "x" << c.page.height();
  // The canvas is the whole page, grown to fill what the bars leave of its area.
  const struct {
    // diagram_canvas_size takes the view's area, the page and the two bar sizes. Each side of the
    // canvas is the larger of the page's side and what the area leaves once the bars it needs are
    // taken out.
    QSize page, canvas;
  } canvases[] = {
      {{100, 95}, {100, 100}},  // no bars
      {{150, 90}, {150, 90}},   // across, whose bar makes it scroll down too
      {{150, 80}, {150, 88}},   // across only
  };
  // A width of 150 exceeds 100, so the bar across is needed and leaves 100 − 12 = 88. That is less
  // than 90, so the bar down is needed too and the page stays 150 × 90; at a height of 80 the page
  // grows to 88.
  for (const auto& c : canvases)
    EXPECT_EQ(diagram_canvas_size(QSize(100, 100), c.page, 10, 12), c.canvas) << c.page.width() << "x" << c.page.height();
}

// Each test starts from one source and one lamp, 电灯1, wired in a single loop in which each source
// terminal is joined to a lamp terminal.
class DiagramWindowTest : public ::testing::Test {
 protected:
  DiagramWindowTest() {
    add_source(experiment, 6.0, 0.0);
    add_part(experiment, "电灯1", model::TYPE_LAMP, 10.0);
    add_wire(experiment, "电源1∧", "电灯1∧");
    add_wire(experiment, "电灯1∨", "电源1∨");
  }
  // Handles queued events and then deferred deletes, so a window closed through deleteLater is
  // really gone before windows.window() is checked.
  void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Opens through the menu's own handler. The reference holds only until an exit, a close or a
  // refusal removes the window, after which window() reads null.
  DiagramWindow& open() {
    windows.on_draw_diagram_menu_selected();
    EXPECT_NE(windows.window(), nullptr);
    return *windows.window();
  }

  model::Experiment experiment;
  brelvane::testing::ScriptedDialogs dialogs;
  // Every path that the save's offer to view asks to open, in order.
  std::vector<std::string> opened;
  // What the open callback reports back to the window.
  bool open_result = true;
  bool picture_fails = false;  // the page's picture cannot be had
  // Declared after every member its callbacks capture, since members are built in declaration
  // order, so experiment, dialogs, opened, open_result and picture_fails already exist when
  // windows is built.
  DiagramWindows windows{experiment, dialogs,
                         [this](const std::string& path) {
                           opened.push_back(path);
                           return open_result;
                         },
                         nullptr, [this](platform::ImageCanvas& canvas, int width, int height) {
                           return !picture_fails && canvas.resize(width, height);
                         }};
  // Holds the saved files and deletes them when the fixture goes.
  QTemporaryDir folder;
};

// With a correction of −34 the planned page is 348 × 200. The window is therefore 348 + 15 wide
// and 200 + 77 − 34 = 243 high, and the canvas matches the page exactly.
TEST_F(DiagramWindowTest, OpensOnThePageItPlanned) {
  experiment.chrome_height_correction = -34;
  DiagramWindow& w = open();
  EXPECT_TRUE(experiment.diagram_window_open);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("电路图"));
  EXPECT_EQ(w.canvas()->objectName(), QStringLiteral("电路图画板"));
  EXPECT_EQ(w.refresh_button()->objectName(), QStringLiteral("刷新按钮"));
  EXPECT_EQ(w.refresh_button()->text(), QStringLiteral("刷 新"));
  EXPECT_EQ(w.save_button()->objectName(), QStringLiteral("保存按钮"));
  EXPECT_EQ(w.exit_button()->objectName(), QStringLiteral("退出按钮"));
  EXPECT_EQ(w.width(), 348 + 15);
  EXPECT_EQ(w.height(), 200 - 34 + 77);
  EXPECT_EQ(w.canvas()->size(), QSize(348, 200));
  EXPECT_EQ(w.canvas()->canvas().width(), 348);
  EXPECT_EQ(w.canvas()->canvas().height(), 200);
  // The return wires, drawn by the page itself.
  EXPECT_EQ(w.canvas()->canvas().pixel(30, 100), core::BLACK);
  EXPECT_EQ(w.canvas()->canvas().pixel(318, 100), core::BLACK);
  // The image that windows hands out equals the canvas's picture pixel for pixel.
  EXPECT_TRUE(windows.diagram_image() == w.canvas()->canvas().image());
  EXPECT_TRUE(dialogs.messages.empty());
}

// pixels is the address of the canvas buffer; the last checks compare against it to show that no
// resize reallocated or copied the picture.
TEST_F(DiagramWindowTest, RelaysOutWhenResized) {
  DiagramWindow& w = open();
  // Resizing never makes the page's picture again, nor copies it.
  const uchar* pixels = w.canvas()->canvas().image().constBits();
  // 600 × 500 is the first case of the layout test, so the widgets land on the same numbers.
  w.resize(600, 500);
  settle();
  EXPECT_EQ(w.canvas()->size(), QSize(585, 423));
  EXPECT_EQ(w.refresh_button()->pos(), QPoint(184, 435));
  EXPECT_EQ(w.save_button()->pos(), QPoint(268, 435));
  EXPECT_EQ(w.exit_button()->pos(), QPoint(352, 435));
  // What was drawn stays on the larger canvas, white beyond it, on the screen
  // and in the saved picture.
  EXPECT_EQ(w.canvas()->canvas().pixel(30, 100), core::BLACK);
  // The expected screen: the 348 × 200 page copied into the top left of a white 585 × 423 image.
  const QImage page = w.canvas()->canvas().image().copy();
  QImage larger(585, 423, page.format());
  larger.fill(Qt::white);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) larger.setPixel(x, y, page.pixel(x, y));
  // grab() renders the widget as shown. Converting it to the page's format makes == compare pixels
  // rather than formats.
  EXPECT_TRUE(w.canvas()->grab().toImage().convertToFormat(page.format()) == larger);
  const std::string bmp = folder.filePath(QStringLiteral("larger.bmp")).toStdString();
  // Scripts the save: this path as the file, and No to the offer to view it, so nothing is opened.
  dialogs.file_answers.push_back(bmp);
  dialogs.question_answers.push_back(platform::Answer::No);
  QTest::mouseClick(w.save_button(), Qt::LeftButton);
  // The saved file holds the whole enlarged canvas, white margin included.
  EXPECT_TRUE(QImage(QString::fromStdString(bmp)).convertToFormat(page.format()) == larger);

  // Smaller than the page: the page stays whole and scrolls.
  w.resize(200, 150);
  settle();
  // At 200 × 150 the view gets 200 − 15 by 150 − 77, which is 185 × 73. The canvas keeps the
  // page's 348 × 200, wider and taller than the view, so both bars show.
  EXPECT_EQ(w.page_view()->size(), QSize(185, 73));
  EXPECT_EQ(w.canvas()->size(), QSize(348, 200));
  EXPECT_TRUE(w.page_view()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(w.page_view()->verticalScrollBar()->isVisible());
  EXPECT_EQ(w.canvas()->canvas().pixel(318, 100), core::BLACK);
  // Still the buffer address recorded before any resize.
  EXPECT_EQ(w.canvas()->canvas().image().constBits(), pixels);
  EXPECT_EQ(windows.diagram_image().constBits(), pixels);
}

// A page whose picture cannot be had is refused as beyond drawing, never shown
// as an empty page; the window goes, and a later page draws again.
TEST_F(DiagramWindowTest, APictureThatCannotBeHadIsRefused) {
  // Every picture request fails from here on, so the first draw through the button is refused.
  picture_fails = true;
  windows.on_diagram_button();
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);
  EXPECT_TRUE(windows.diagram_image().isNull());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
  EXPECT_EQ(dialogs.messages[0].title, "提示");

  // First a working open, then a refresh whose picture fails: the open window is closed and the
  // same message repeats.
  picture_fails = false;
  DiagramWindow& w = open();
  picture_fails = true;
  QTest::mouseClick(w.refresh_button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);
  EXPECT_TRUE(windows.diagram_image().isNull());
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, dialogs.messages[0].text);

  // Once pictures work again, the menu opens a window with no further message.
  picture_fails = false;
  open();
  EXPECT_TRUE(experiment.diagram_window_open);
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(DiagramWindowTest, RefreshAfterTheSourceIsGoneClosesTheWindow) {
  DiagramWindow& w = open();
  // A source emf of 0 makes the refresh refuse the circuit. Its message title ends in a colon,
  // unlike the title of the drawing refusal.
  experiment.source_emf = 0.0;
  QTest::mouseClick(w.refresh_button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);
  EXPECT_TRUE(windows.diagram_image().isNull());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "提示：");
}

TEST_F(DiagramWindowTest, RefreshRedrawsTheChangedCircuit) {
  DiagramWindow& w = open();
  add_part(experiment, "电灯2", model::TYPE_LAMP, 10.0);
  // Rewires the loop into two lamps in series: the last wire becomes 电灯2∨–电源1∨, and a new wire
  // joins 电灯1∨ to 电灯2∧.
  experiment.wire_list.back().start_terminal = "电灯2∨";  // 电灯2∨–电源1∨
  add_wire(experiment, "电灯1∨", "电灯2∧");
  QTest::mouseClick(w.refresh_button(), Qt::LeftButton);
  settle();
  // The refresh redraws into the same window rather than opening a new one, and the page stays 348
  // wide.
  ASSERT_EQ(windows.window(), &w);
  EXPECT_TRUE(experiment.diagram_window_open);
  EXPECT_EQ(w.canvas()->canvas().width(), 348);
}

TEST_F(DiagramWindowTest, ExitAndSystemCloseClearTheFlag) {
  // Both the exit button and a system close remove the window and clear the open flag; after
  // either one, the menu can open a fresh window.
  QTest::mouseClick(open().exit_button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);

  open().close();
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);
  // A new window opens again from the menu.
  open();
  EXPECT_TRUE(experiment.diagram_window_open);
}

TEST_F(DiagramWindowTest, ACircuitBeyondDrawingIsRefusedWithTheSecondMessage) {
  // The planner cannot draw this generated circuit. Its refusal carries the same text and title as
  // a picture that cannot be had.
  experiment = brelvane::testing::wheel_of_four();
  windows.on_diagram_button();
  settle();
  EXPECT_EQ(windows.window(), nullptr);
  EXPECT_FALSE(experiment.diagram_window_open);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。");
  EXPECT_EQ(dialogs.messages[0].title, "提示");
}

TEST_F(DiagramWindowTest, SavesThePictureInTheFormatItsNameAsksForAndOffersToShowIt) {
  DiagramWindow& w = open();
  const std::string bmp = folder.filePath(QStringLiteral("电路.bmp")).toStdString();
  const std::string jpg = folder.filePath(QStringLiteral("电路.jpg")).toStdString();
  // Two saves in turn: the first gets the .bmp path and answers Yes to viewing, the second gets
  // the .jpg path and answers No.
  dialogs.file_answers.push_back(bmp);
  dialogs.file_answers.push_back(jpg);
  dialogs.question_answers.push_back(platform::Answer::Yes);
  dialogs.question_answers.push_back(platform::Answer::No);
  QTest::mouseClick(w.save_button(), Qt::LeftButton);
  QTest::mouseClick(w.save_button(), Qt::LeftButton);
  ASSERT_EQ(dialogs.file_requests.size(), 2u);
  EXPECT_EQ(dialogs.file_requests[0].title, "保存电路图：");
  // Only the title and default extension of the first request are checked.
  EXPECT_EQ(dialogs.file_requests[0].default_extension, "BMP");
  auto read = [](const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  // The BMP file is byte for byte the canvas's own BMP encoding. The JPEG file is checked only for
  // its FF D8 start-of-image marker.
  EXPECT_EQ(read(bmp), w.canvas()->canvas().bmp_bytes());
  const std::vector<std::uint8_t> jpeg = read(jpg);
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  ASSERT_EQ(dialogs.questions.size(), 2u);
  EXPECT_NE(dialogs.questions[0].find("成功保存电路图片，是否查看？"), std::string::npos);
  // The offer to view defaults to No, and only the Yes answer sends a path to the opener.
  EXPECT_EQ(dialogs.question_defaults[0], platform::DefaultButton::No);
  EXPECT_EQ(opened, std::vector<std::string>{bmp});
}

TEST_F(DiagramWindowTest, ASaveThatFailsNamesTheFileAndAsksNothing) {
  DiagramWindow& w = open();
  // A file inside a folder that does not exist, so the write fails.
  const std::string path = folder.filePath(QStringLiteral("no such folder/电路.bmp")).toStdString();
  dialogs.file_answers.push_back(path);
  QTest::mouseClick(w.save_button(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.questions.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The failure message contains the full path.
  EXPECT_NE(dialogs.messages[0].text.find(path), std::string::npos);
  EXPECT_TRUE(opened.empty());

  // Cancelled: nothing at all.
  QTest::mouseClick(w.save_button(), Qt::LeftButton);
  // With no scripted file answer left, the save stops and adds no message.
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DiagramWindowTest, RestoringAfterMinimisingPutsTheDiagramBack) {
  DiagramWindow& w = open();
  platform::ImageCanvas& canvas = w.canvas()->canvas();
  // Paints the whole 348 × 200 page red, so that a redraw shows.
  canvas.fill_rect(0, 0, 347, 199, core::rgb(255, 0, 0));
  w.setWindowState(Qt::WindowMinimized);
  w.setWindowState(Qt::WindowMaximized);
  // Going from minimised to maximised does not redraw, so the red stays.
  EXPECT_EQ(canvas.pixel(30, 100), core::rgb(255, 0, 0));  // not on the way to maximised
  w.setWindowState(Qt::WindowNoState);
  // Returning to the normal state redraws the page: the return wire at (30, 100) is black again
  // and (100, 20) is white.
  EXPECT_EQ(canvas.pixel(30, 100), core::BLACK);
  EXPECT_EQ(canvas.pixel(100, 20), core::WHITE);
}

TEST_F(DiagramWindowTest, TheButtonRestoresAMinimisedWindowAndRebuilds) {
  DiagramWindow& w = open();
  w.showMinimized();
  // On a minimised window, the button restores it and rebuilds in place, keeping the same window
  // object.
  windows.on_diagram_button();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(experiment.diagram_window_open);
  EXPECT_EQ(windows.window(), &w);
}

}  // namespace
}  // namespace brelvane::app
