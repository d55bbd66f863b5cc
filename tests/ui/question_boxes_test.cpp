// The program's questions as Qt shows them, answered with real keys, clicks and
// the window's close button: the save prompt of every command that discards an
// experiment, the two offers to show a saved picture, and the save dialogs'
// question before a file is replaced.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <functional>

#include "analysis/circuit_builder.h"
#include "app/diagram_window.h"
#include "support/question_boxes.h"
#include "ui/window_fixture.h"

namespace brelvane::app {
namespace {

using testing::BoxAction;
using testing::QuestionBoxDriver;

const QString SAVE_PROMPT = QStringLiteral("当前实验已经被修改，请问是否保存？");

class QuestionBoxesTest : public testing::WindowFixture {
 protected:
  // A window with Qt's own message boxes and file dialogs, and the real save
  // command when asked.
  MainWindow& open_window_with_qt_dialogs(bool real_saves = false) {
    Environment e = environment();
    e.dialogs = nullptr;
    if (real_saves) e.save_experiment = nullptr;
    window = std::make_unique<MainWindow>(e);
    window->showNormal();
    window->resize(1024, 768);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }

  static void click_command(MainWindow& w, int index) {
    QTest::mouseClick(w.form().command_bar->widgetForAction(w.form().commands[static_cast<std::size_t>(index)]),
                      Qt::LeftButton);
  }

  // A lamp on the source, and its diagram window opened from the tool bar.
  static DiagramWindow* open_diagram_of_a_lamp(MainWindow& w) {
    testing::add_source(w.experiment(), 6.0, 0.0);
    testing::add_part(w.experiment(), "电灯1", model::TYPE_LAMP, 10.0);
    testing::add_wire(w.experiment(), "电源1∧", "电灯1∧");
    testing::add_wire(w.experiment(), "电灯1∨", "电源1∨");
    click_command(w, 6);
    return w.diagram_windows().window();
  }

  static QByteArray head_of(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
  }
};

// Escape or the close button on the save prompt withdraws the command: nothing
// saved, nothing reset, the program goes on.
TEST_F(QuestionBoxesTest, WithdrawingTheSavePromptKeepsTheExperimentAndTheProgram) {
  const struct {
    const char* name;
    std::function<void(MainWindow&)> run;
  } commands[] = {
      {"开始", [](MainWindow& w) { click_command(w, 8); }},
      {"新建", [](MainWindow& w) { click_command(w, 1); }},
      {"打开", [](MainWindow& w) { w.menu_item(QStringLiteral("打开实验"))->trigger(); }},
      {"退出", [](MainWindow& w) { w.menu_item(QStringLiteral("退出"))->trigger(); }},
      {"the main window's close button", [](MainWindow& w) { w.windowHandle()->close(); }},
  };
  MainWindow& w = open_window_with_qt_dialogs();
  for (const auto& command : commands) {
    for (const BoxAction action : {BoxAction::Escape, BoxAction::CloseButton}) {
      SCOPED_TRACE(std::string(command.name) + ", " + testing::box_action_name(action));
      model::ComponentRecord lamp = model::make_component(model::TYPE_LAMP, 100, 100);
      lamp.name = "电灯1";
      w.experiment().component_list = {lamp};
      w.experiment().experiment_modified = true;
      QuestionBoxDriver driver({action});
      command.run(w);
      ASSERT_EQ(driver.boxes.size(), 1u);
      EXPECT_EQ(driver.boxes[0].title, QStringLiteral("询问："));
      EXPECT_EQ(driver.boxes[0].text, SAVE_PROMPT);
      EXPECT_FALSE(driver.boxes[0].no_is_default);
      EXPECT_TRUE(driver.other_windows.empty()) << driver.other_windows.front().toStdString();
      EXPECT_EQ(saves, 0);
      EXPECT_EQ(w.experiment().component_list.size(), 1u);
      EXPECT_TRUE(w.experiment().experiment_modified);
      EXPECT_EQ(program_ends, 0);
      EXPECT_TRUE(w.isVisible());
    }
  }
}

// The experiment's picture offers Yes, the diagram's No: Enter shows the one and
// not the other. Both are written in the format their names ask for.
TEST_F(QuestionBoxesTest, EnterOnTheOffersToShowASavedPicture) {
  MainWindow& w = open_window_with_qt_dialogs();
  const QString simulation = QDir(QString::fromStdString(path(""))).filePath(QStringLiteral("模拟.png"));
  {
    QuestionBoxDriver driver({BoxAction::Enter}, {simulation});
    w.menu_item(QStringLiteral("保存模拟图"))->trigger();
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("成功保存模拟图片，是否查看？"));
    EXPECT_TRUE(driver.other_windows.empty());
  }
  EXPECT_EQ(head_of(simulation, 4), QByteArray("\x89PNG"));
  EXPECT_EQ(opened, std::vector<std::string>{simulation.toStdString()});

  DiagramWindow* diagram = open_diagram_of_a_lamp(w);
  ASSERT_NE(diagram, nullptr);
  const struct {
    BoxAction action;
    std::size_t opened;
  } answers[] = {{BoxAction::Enter, 1}, {BoxAction::Escape, 1}, {BoxAction::ClickYes, 2}};
  int round = 0;
  for (const auto& answer : answers) {
    SCOPED_TRACE(testing::box_action_name(answer.action));
    const QString schematic =
        QDir(QString::fromStdString(path(""))).filePath(QStringLiteral("电路%1.png").arg(++round));
    QuestionBoxDriver driver({answer.action}, {schematic});
    QTest::mouseClick(diagram->save_button(), Qt::LeftButton);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("成功保存电路图片，是否查看？"));
    EXPECT_TRUE(driver.boxes[0].no_is_default);
    EXPECT_TRUE(driver.other_windows.empty());
    EXPECT_EQ(head_of(schematic, 4), QByteArray("\x89PNG"));
    EXPECT_EQ(opened.size(), answer.opened);
  }
}

// A name typed without its extension gets it inside the save dialog, before the
// dialog looks for the file, so no file is replaced unasked: the question names
// the file that would be written, and 否 leaves it as it was.
TEST_F(QuestionBoxesTest, SaveDialogsAskBeforeReplacingTheFileABareNameMeans) {
  MainWindow& w = open_window_with_qt_dialogs(true);
  DiagramWindow* diagram = open_diagram_of_a_lamp(w);
  ASSERT_NE(diagram, nullptr);

  const struct {
    const char* title;
    const char* extension;
    bool offers_to_show;  // a picture saved asks whether to show it
    std::function<void()> run;
  } commands[] = {
      {"保存实验文件：", "aie", false, [&w] { w.menu_item(QStringLiteral("保存实验"))->trigger(); }},
      {"保存模拟图片：", "BMP", true, [&w] { w.menu_item(QStringLiteral("保存模拟图"))->trigger(); }},
      {"保存电路图：", "BMP", true, [diagram] { QTest::mouseClick(diagram->save_button(), Qt::LeftButton); }},
  };
  int folder_number = 0;
  for (const auto& command : commands) {
    SCOPED_TRACE(command.title);
    const QDir folder(QString::fromStdString(path("folder" + std::to_string(++folder_number))));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString extension = QString::fromLatin1(command.extension);
    const auto file = [&](const QString& name) { return folder.filePath(name); };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
      QFile out(file(name));
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(bytes);
    };
    const auto bytes_of = [&](const QString& name) { return head_of(file(name), 1 << 20); };
    write(QStringLiteral("x.") + extension, "old x");
    write(QStringLiteral("z"), "bare z");
    write(QStringLiteral("z.") + extension, "old z");

    // The bare name and the full name of an existing file: asked, 否, cancelled.
    for (const QString& typed : {QStringLiteral("x"), QStringLiteral("x.") + extension}) {
      SCOPED_TRACE(typed.toStdString());
      QuestionBoxDriver driver({BoxAction::ClickNo}, {file(typed), QString()});
      command.run();
      ASSERT_EQ(driver.boxes.size(), 1u);
      EXPECT_EQ(driver.boxes[0].title, QString::fromUtf8(command.title));
      EXPECT_TRUE(driver.boxes[0].text.startsWith(QStringLiteral("x.") + extension + QStringLiteral(" ")))
          << driver.boxes[0].text.toStdString();
      EXPECT_TRUE(driver.boxes[0].no_is_default);
      EXPECT_TRUE(driver.other_windows.empty());
      EXPECT_EQ(bytes_of(QStringLiteral("x.") + extension), QByteArray("old x"));
    }
    // "z" beside "z.<extension>": the question and 是 are about the file with
    // the extension; the bare file is left alone.
    {
      QuestionBoxDriver driver({BoxAction::ClickYes, BoxAction::ClickNo}, {file(QStringLiteral("z"))});
      command.run();
      ASSERT_EQ(driver.boxes.size(), command.offers_to_show ? 2u : 1u);
      EXPECT_TRUE(driver.boxes[0].text.startsWith(QStringLiteral("z.") + extension + QStringLiteral(" ")))
          << driver.boxes[0].text.toStdString();
      EXPECT_TRUE(driver.other_windows.empty());
      EXPECT_EQ(bytes_of(QStringLiteral("z")), QByteArray("bare z"));
      EXPECT_NE(bytes_of(QStringLiteral("z.") + extension), QByteArray("old z"));
      EXPECT_FALSE(bytes_of(QStringLiteral("z.") + extension).isEmpty());
    }
    // A new bare name is saved with the extension, without a question.
    {
      QuestionBoxDriver driver({BoxAction::ClickNo}, {file(QStringLiteral("new"))});
      command.run();
      EXPECT_EQ(driver.boxes.size(), command.offers_to_show ? 1u : 0u);
      if (command.offers_to_show && !driver.boxes.empty()) {
        EXPECT_TRUE(driver.boxes[0].text.startsWith(QStringLiteral("成功保存"))) << driver.boxes[0].text.toStdString();
        EXPECT_EQ(bytes_of(QStringLiteral("new.BMP")).left(2), QByteArray("BM"));
      }
      EXPECT_TRUE(driver.other_windows.empty());
      EXPECT_TRUE(QFile::exists(file(QStringLiteral("new.") + extension)));
      EXPECT_FALSE(QFile::exists(file(QStringLiteral("new"))));
    }
  }
}

}  // namespace
}  // namespace brelvane::app
