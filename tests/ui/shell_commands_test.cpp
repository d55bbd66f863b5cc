/*
 * Tests the main window's shell commands: leaving by the exit command, the command bar's exit
 * button or the close box, the help file written from the built-in resource and opened, the
 * simulation picture saved in the format its name gives, the about box, and the desktop launcher.
 * Each test queues answers and file names in the fixture's dialogs first. It then checks the
 * questions and messages recorded, the counts of saves and program ends, the files written and the
 * paths passed to opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/about_window.h"
#include "app/help_file.h"
#include "core/digest.h"
#include "help/builtin_help.h"
#include "platform/image_canvas.h"
#include "ui/window_fixture.h"

namespace brelvane::app {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using testing::WindowFixture;

// As the fixture records a question: its title, a space, and its text.
constexpr char SAVE_PROMPT[] = "询问： 当前实验已经被修改，请问是否保存？";

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the help built into the Qt resources. If it cannot be opened, a failure is recorded and
// the result is empty, which the help test asserts against.
std::vector<std::uint8_t> builtin_help() {
  QFile file(QString::fromUtf8(resources::BUILTIN_HELP_RESOURCE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

// How the user leaves: the exit command or the window's close box.
enum class Leave { ExitCommand, CloseBox };

// One way of leaving and one answer to the save prompt. It gives the save result and the expected
// question, save count and whether the program ends.
struct ExitCase {
  Leave leave;
  bool modified;
  platform::Answer answer;
  int save_result;
  bool asked;
  int saves;
  bool ends;
};

class ExitTest : public WindowFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, AsksToSaveAModifiedExperimentAndStaysOpenUnlessSavedOrDeclined) {
  const ExitCase& c = GetParam();
  MainWindow& w = open_window();
  w.experiment().experiment_modified = c.modified;
  // Exactly one answer is queued. In the unmodified cases nothing asks, so the answer goes unused.
  dialogs.question_answers.push_back(c.answer);
  save_result = c.save_result;
  if (c.leave == Leave::ExitCommand) w.menu_item(QStringLiteral("退出"))->trigger();
  else w.close();
  EXPECT_EQ(dialogs.questions, c.asked ? std::vector<std::string>{SAVE_PROMPT} : std::vector<std::string>{});
  EXPECT_EQ(saves, c.saves);
  EXPECT_EQ(program_ends, c.ends ? 1 : 0);
  // The window stays visible exactly when the program does not end.
  EXPECT_EQ(w.isVisible(), !c.ends);
  if (!c.ends) {
    EXPECT_TRUE(w.experiment().experiment_modified);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTest,
    ::testing::Values(
        // unmodified: ends at once
        ExitCase{Leave::ExitCommand, false, Answer::No, 1, false, 0, true},
        ExitCase{Leave::CloseBox, false, Answer::No, 1, false, 0, true},
        // Yes and saved: ends
        ExitCase{Leave::ExitCommand, true, Answer::Yes, 1, true, 1, true},
        ExitCase{Leave::CloseBox, true, Answer::Yes, 1, true, 1, true},
        // Yes and the save cancelled or failed: stays open, still modified
        ExitCase{Leave::ExitCommand, true, Answer::Yes, 0, true, 1, false},
        ExitCase{Leave::CloseBox, true, Answer::Yes, 0, true, 1, false},
        // No: ends without saving
        ExitCase{Leave::ExitCommand, true, Answer::No, 1, true, 0, true},
        ExitCase{Leave::CloseBox, true, Answer::No, 1, true, 0, true},
        // The question withdrawn (Escape, its close button): stays open, unsaved
        ExitCase{Leave::ExitCommand, true, Answer::Cancelled, 1, true, 0, false},
        ExitCase{Leave::CloseBox, true, Answer::Cancelled, 1, true, 0, false}));

using ShellCommandsTest = WindowFixture;

// No answer is queued here, yet the program asks once and ends once, the same as the exit command
// does.
TEST_F(ShellCommandsTest, ExitButtonOfTheCommandBarIsTheExitCommand) {
  MainWindow& w = open_window();
  w.experiment().experiment_modified = true;
  QTest::mouseClick(w.form().command_bar->widgetForAction(w.form().commands.back()), Qt::LeftButton);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{SAVE_PROMPT});
  EXPECT_EQ(program_ends, 1);
}

TEST_F(ShellCommandsTest, HelpIsWrittenWhenMissingOrDifferentAndOpened) {
  MainWindow& w = open_window();
  // The help file lives in the program folder, so the fixture's folder is where it is written and
  // compared.
  const std::string help = program_folder() + "/Brelvane使用帮助.chm";
  const std::vector<std::uint8_t> builtin = builtin_help();
  ASSERT_FALSE(builtin.empty());
  // The resource's MD5 must match the built-in digest, which the help command compares with the
  // file on disk.
  EXPECT_EQ(core::md5_hex(builtin), resources::builtin_help_digest());

  w.menu_item(QStringLiteral("使用帮助"))->trigger();
  EXPECT_EQ(read_file(help), builtin);
  EXPECT_EQ(opened, std::vector<std::string>{help});

  // An identical file is opened as it is.
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24);
  // The file's time is moved back a day. An unchanged time after the command shows that the
  // identical file was opened, not written again.
  fs::last_write_time(help, old_time);
  w.on_help_menu();
  EXPECT_EQ(fs::last_write_time(help), old_time);
  EXPECT_EQ(opened.size(), 2u);

  // One byte off: written again, from the tool bar's help button.
  std::vector<std::uint8_t> changed = builtin;
  // Flipping the lowest bit of the middle byte changes the digest, so the help command must write
  // the file again.
  changed[changed.size() / 2] ^= 0x01;
  std::ofstream(help, std::ios::binary).write(reinterpret_cast<const char*>(changed.data()),
                                               static_cast<std::streamsize>(changed.size()));
  // commands[9] is the "帮助" button, which must run the same help command as the menu item.
  QTest::mouseClick(w.form().command_bar->widgetForAction(w.form().commands[9]), Qt::LeftButton);
  EXPECT_EQ(read_file(help), builtin);
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ShellCommandsTest, HelpThatCannotBeWrittenIsReportedAndNotOpened) {
  MainWindow& w = open_window();
  // The program "folder" is a plain file, so nothing can be written in it.
  fs::remove_all(program_folder());
  std::ofstream(program_folder()) << "not a folder";
  w.on_help_menu();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("Brelvane使用帮助.chm"), std::string::npos);
}

TEST_F(ShellCommandsTest, HelpWithoutAProgramToShowItIsReported) {
  MainWindow& w = open_window();
  // With open_result false, opening fails. The attempt is still recorded, and one message reports
  // that no program to show the file was found.
  open_result = false;
  w.on_help_menu();
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("没有找到打开这种文件的程序"), std::string::npos);
}

TEST_F(ShellCommandsTest, SimulationPictureIsWrittenInTheFormatOfItsName) {
  MainWindow& w = open_window();
  w.component_layer().fill_rect(10, 10, 20, 20, 0x0000FF);
  // The layer is copied after the blue fill, and each saved file is compared with this copy.
  const QImage layer = w.component_layer().image();
  const struct {
    const char* name;
    const char* magic;
    int tolerance;  // per channel, for JPEG's loss
  } cases[] = {
      {"picture.bmp", "BM", 0}, {"picture.jpg", "\xFF\xD8\xFF", 48}, {"picture.GIF", "GIF8", 0},
      {"picture.png", "\x89PNG", 0}, {"picture.xyz", "BM", 0},  // a name no writer knows gets BMP
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = path(c.name);
    // Each round queues a file name and a Yes to the offer to show the picture, so the saved
    // picture is the last path opened.
    dialogs.file_answers.push_back(picture);
    dialogs.question_answers.push_back(Answer::Yes);
    QTest::mouseClick(w.form().command_bar->widgetForAction(w.form().commands[5]), Qt::LeftButton);
    const std::vector<std::uint8_t> bytes = read_file(picture);
    const std::string magic = c.magic;
    ASSERT_GE(bytes.size(), magic.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magic.size())), magic);
    // The saved bytes are decoded by Qt, then compared per channel at three points, with the
    // tolerance allowing for JPEG's loss.
    const QImage saved = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_EQ(saved.size(), layer.size());
    for (const QPoint p : {QPoint(15, 15), QPoint(5, 5), QPoint(30, 30)})
      for (const int shift : {0, 8, 16})
        EXPECT_NEAR((saved.pixel(p) >> shift) & 0xFF, (layer.pixel(p) >> shift) & 0xFF, c.tolerance);
    EXPECT_EQ(opened.back(), picture);
  }
  // Five rounds give five file requests. The first one asks with the picture title and "BMP" as
  // its default extension, and its offer to show has Yes as the default.
  ASSERT_EQ(dialogs.file_requests.size(), 5u);
  EXPECT_EQ(dialogs.file_requests[0].title, "保存模拟图片：");
  EXPECT_EQ(dialogs.file_requests[0].default_extension, "BMP");
  EXPECT_EQ(dialogs.questions.front(), "信息： 成功保存模拟图片，是否查看？");
  EXPECT_EQ(dialogs.question_defaults.front(), platform::DefaultButton::Yes);
  EXPECT_EQ(opened.size(), 5u);
}

TEST_F(ShellCommandsTest, SimulationPictureCancelledOrUnwritable) {
  MainWindow& w = open_window();
  // With no file name queued, the dialog returns nothing and the command stops without a message
  // or a question.
  w.on_save_picture_menu();  // cancelled
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.questions.empty());

  // A folder that does not exist makes the write fail. The message names the path, and the command
  // neither offers to show the picture nor opens anything.
  const std::string picture = path("no such folder/picture.bmp");
  dialogs.file_answers.push_back(picture);
  w.menu_item(QStringLiteral("保存模拟图"))->trigger();
  EXPECT_FALSE(fs::exists(picture));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find(picture), std::string::npos);
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(ShellCommandsTest, AboutIsModalWithTitleAndVersion) {
  MainWindow& w = open_window();
  bool seen = false;
  // The about box is modal, so trigger blocks while it is shown. The checks run from a zero-delay
  // timer inside its event loop, and the click on "按钮1" closes it so trigger can return.
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    seen = true;
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于"));
    // The box's height is 170 plus the same chrome correction the main window uses.
    EXPECT_EQ(about->height(), 170 + w.experiment().chrome_height_correction);
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("软件标题标签"))->text(), QStringLiteral("Brelvane "));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("标签1"))->text(), QStringLiteral("当前版本：V4.00"));
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
  });
  w.menu_item(QStringLiteral("关于"))->trigger();
  // seen proves the timer's checks ran while the box was the active modal widget.
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ShellCommandsTest, LauncherIsMadeOnAFirstStartAndAfterAMoveOnly) {
  // The launcher is written on a first start. Starting again from the same program path does not
  // write it again, even after it has been removed.
  const std::string launcher = desktop_folder() + "/Brelvane.desktop";
  open_window();
  EXPECT_TRUE(fs::exists(launcher));
  window.reset();

  fs::remove(launcher);
  open_window();  // the same folder again
  EXPECT_FALSE(fs::exists(launcher));
  window.reset();

  // The window is built from an environment with a new program path. The launcher is written
  // again, and the stored ProgramPath takes the new path.
  window = std::make_unique<MainWindow>([&] {
    Environment moved = environment();
    moved.program_path = path("moved/brelvane");
    return moved;
  }());
  EXPECT_TRUE(fs::exists(launcher));
  EXPECT_EQ(settings->value("ProgramPath"), path("moved/brelvane"));
}

}  // namespace
}  // namespace brelvane::app
