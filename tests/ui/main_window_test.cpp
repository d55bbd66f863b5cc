/*
 * Tests the main window that WindowFixture opens: its caption, canvases and starting tool, the
 * controls of its form and their geometry, the tool buttons as one group, the three display
 * options read at start and changed from the file menu, the layout at several sizes, the menus,
 * the command bar, the start command's save prompt, the hint box and the motor timer. Each test
 * opens a fresh window with open_window and drives it with QTest clicks, menu triggers or calls on
 * its services. It then reads the experiment state, the form's widgets and what the fixture
 * recorded: dialogs, saves and settings. The helpers turn a palette, the checked tool buttons and
 * a menu tree into values that EXPECT_EQ can compare.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include "app/display_options.h"
#include "app/main_layout.h"
#include "model/component_types.h"
#include "platform/image_canvas.h"
#include "ui/window_fixture.h"
#include "view/display_canvas.h"

namespace brelvane::app {
namespace {

using testing::WindowFixture;

// Reads the palette's Window role, which is the colour the box tests compare. It is the palette
// that is checked, not the pixels painted on screen.
QColor background(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

// Gathers the object names of the checked tool buttons, in the order of form.tools. Comparing with
// a one-element vector proves both which button is checked and that no other is. A result with no
// names means no button is checked.
std::vector<QString> checked_tools(const MainForm& form) {
  std::vector<QString> names;
  for (const ToolButton& entry : form.tools)
    if (entry.button->isChecked()) names.push_back(entry.button->objectName());
  return names;
}

// The items of a menu as texts: "-" for a separator, sub-menus in brackets.
QStringList menu_texts(const QMenu* menu) {
  // Each action gives one entry. A sub-menu's items are joined with commas inside brackets by a
  // recursive call, so "导线粗细设置" becomes "导线粗细设置 [粗导线,细导线]".
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      texts << QStringLiteral("-");
      continue;
    }
    QString text = action->text();
    if (action->menu() != nullptr) text += QStringLiteral(" [") + menu_texts(action->menu()).join(',') + ']';
    texts << text;
  }
  return texts;
}

using MainWindowTest = WindowFixture;

// The canvas found by its object name must be the same widget that display_canvas() returns. Its
// pixel at (10, 10) is white. The tool is "电源" with black wire, and the source button is the only
// one checked.
TEST_F(MainWindowTest, StartsWithItsCaptionCanvasesAndTheSourceTool) {
  MainWindow& w = open_window();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Brelvane V4.0"));
  auto* canvas = w.findChild<QWidget*>(QStringLiteral("显示画板"));
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas, w.display_canvas());
  EXPECT_EQ(w.display_canvas()->canvas().pixel(10, 10), core::WHITE);
  EXPECT_EQ(w.experiment().current_tool, "电源");
  EXPECT_EQ(w.experiment().current_wire_colour, core::BLACK);
  EXPECT_EQ(checked_tools(w.form()), std::vector<QString>{QStringLiteral("单选框_电源")});
  // Designed at 607 pixels high, a Qt window's client area is the whole of it.
  EXPECT_EQ(w.experiment().chrome_height_correction, 573 - 607);
  // The motor timer exists and is named from the start, but it stays stopped until set_motor_timer
  // gives it a period.
  EXPECT_EQ(w.motor_timer().objectName(), QStringLiteral("电机时钟"));
  EXPECT_FALSE(w.motor_timer().isActive());
}

// Each name is looked up by its UTF-8 object name. The name streamed after a failure shows which
// control is absent.
TEST_F(MainWindowTest, EveryControlOfTheFormIsThere) {
  MainWindow& w = open_window();
  for (const char* name :
       {"菜单工具条", "工具条1", "工具箱底标签", "工具箱顶标签", "元件箱底标签", "元件箱顶标签", "单选框_选择",
        "单选框_删除", "单选框_导线", "单选框_电源", "单选框_开关", "单选框_双掷", "单选框_电灯", "单选框_电阻",
        "单选框_电阻箱", "单选框_变阻器", "单选框_电动机", "单选框_电流计", "单选框_电流表", "单选框_电压表",
        "单选框_多用表", "导线色标签", "显示画板", "分组框1", "标签_设置", "名称标签", "名称编辑框", "类别标签",
        "类别编辑框", "电压标签", "电压编辑框", "电阻值标签", "电阻值编辑框", "触点位标签", "触点位编辑框",
        "额压标签", "额压编辑框", "额流标签", "额流编辑框", "问对框", "标签3", "标签_说明", "元件说明标签",
        "彩条框", "提示编辑框", "焦点编辑框"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
  // The component box buttons sit at x 5, 24 pixels apart.
  EXPECT_EQ(w.form().tool_button(model::TYPE_MULTIMETER)->geometry(), QRect(5, 484, 77, 24));
  // The wire button of the tool box has the same x, width and height as the multimeter button of
  // the component box. Only its y differs.
  EXPECT_EQ(w.form().tool_button(model::TOOL_WIRE)->geometry(), QRect(5, 146, 77, 24));
  // The colour bar is a child of the settings box, so the colour bar geometry checked in the
  // layout test is relative to that box.
  EXPECT_EQ(w.form().colour_bar->parentWidget(), w.form().settings_box);
}

TEST_F(MainWindowTest, ToolButtonsFormOneGroupThatTheProgramControls) {
  MainWindow& w = open_window();
  QRadioButton* lamp = w.form().tool_button(model::TYPE_LAMP);
  // A click by the user checks the lamp, unchecks the source button that was checked at start, and
  // sets current_tool.
  QTest::mouseClick(lamp, Qt::LeftButton);
  EXPECT_EQ(checked_tools(w.form()), std::vector<QString>{QStringLiteral("单选框_电灯")});
  EXPECT_EQ(w.experiment().current_tool, "电灯");
  // A second click leaves it checked, as a radio button.
  QTest::mouseClick(lamp, Qt::LeftButton);
  EXPECT_TRUE(lamp->isChecked());
  // A check set by the program unchecks nothing by itself.
  w.form().tool_button(model::TYPE_SWITCH)->setChecked(true);
  // At this point the switch and the lamp are both checked, so checked_tools would return two
  // names.
  EXPECT_TRUE(lamp->isChecked());
  // select_selection_tool restores a single check on "单选框_选择" and sets current_tool to an empty
  // string.
  w.services().select_selection_tool();
  EXPECT_EQ(checked_tools(w.form()), std::vector<QString>{QStringLiteral("单选框_选择")});
  EXPECT_EQ(w.experiment().current_tool, "");
}

// One start-up case. It holds the three stored texts, where nullptr means no value is stored for
// that key. It also holds the wire width, label flag and lamp mode the window must derive from
// them.
struct StoredOptions {
  const char* thin_wires;
  const char* labels;
  const char* lamp_mode;
  int wire_width;
  bool labels_shown;
  int lamp_damage_mode;
};

class StartUpOptionsTest : public WindowFixture, public ::testing::WithParamInterface<StoredOptions> {};

TEST_P(StartUpOptionsTest, ReadsTheStoredOptionsIntoGlobalsChecksAndColours) {
  const StoredOptions& o = GetParam();
  // Values are stored before open_window, so the window reads them while it is being built.
  if (o.thin_wires != nullptr) settings->set_value("V4.0DXCX", o.thin_wires);
  if (o.labels != nullptr) settings->set_value("V4.0XSYJBQ", o.labels);
  if (o.lamp_mode != nullptr) settings->set_value("V4.0BMNHH", o.lamp_mode);
  MainWindow& w = open_window();
  EXPECT_EQ(w.experiment().wire_width, o.wire_width);
  EXPECT_EQ(w.experiment().labels_shown, o.labels_shown);
  EXPECT_EQ(w.experiment().lamp_damage_mode, o.lamp_damage_mode);
  // Each pair of option items must have exactly one item checked, the one that matches the derived
  // value.
  EXPECT_EQ(w.menu_item(QStringLiteral("粗导线"))->isChecked(), o.wire_width == 3);
  EXPECT_EQ(w.menu_item(QStringLiteral("细导线"))->isChecked(), o.wire_width == 2);
  EXPECT_EQ(w.menu_item(QStringLiteral("隐藏元件标签"))->isChecked(), !o.labels_shown);
  EXPECT_EQ(w.menu_item(QStringLiteral("显示元件标签"))->isChecked(), o.labels_shown);
  EXPECT_EQ(w.menu_item(QStringLiteral("损坏后真实状况（默认）"))->isChecked(), o.lamp_damage_mode == 0);
  EXPECT_EQ(w.menu_item(QStringLiteral("损坏前瞬间状况（不推荐）"))->isChecked(), o.lamp_damage_mode == 1);
  // Lamp mode 0 and lamp mode 1 each give one pair of colours. The titles of the tool box and the
  // component box must share the colour of their backs.
  const QColor tool_box = o.lamp_damage_mode == 0 ? QColor(0x00, 0x88, 0xFF) : QColor(0x00, 0x60, 0xC0);
  const QColor component_box = o.lamp_damage_mode == 0 ? QColor(0x80, 0xA0, 0x80) : QColor(0x00, 0x80, 0x80);
  EXPECT_EQ(background(w.form().tool_box_back), tool_box);
  EXPECT_EQ(background(w.form().tool_box_title), tool_box);
  EXPECT_EQ(background(w.form().component_box_back), component_box);
  EXPECT_EQ(background(w.form().component_box_title), component_box);
}

// An empty text and a missing value both give the defaults 3, false and 0. Any text that is not
// empty switches its option. Thin wires "Z" gives width 2, and the last case gives 2, true and 1.
INSTANTIATE_TEST_SUITE_P(
    Stored, StartUpOptionsTest,
    ::testing::Values(StoredOptions{nullptr, nullptr, nullptr, 3, false, 0},  // nothing stored
                      StoredOptions{"", "", "", 3, false, 0},                 // stored off
                      StoredOptions{"Z", nullptr, nullptr, 2, false, 0},
                      StoredOptions{nullptr, "Z", nullptr, 3, true, 0},
                      StoredOptions{nullptr, nullptr, "Z", 3, false, 1},
                      StoredOptions{"yes", "1", "x", 2, true, 1}));  // any text counts as on

// One menu item: its text, the settings key it writes, the text it must store, and the expected
// values. Only the value that belongs to value_name is checked, so the other two fields are
// filler.
struct OptionItem {
  const char* item;
  const char* value_name;
  const char* stored;
  int wire_width;
  bool labels_shown;
  int lamp_damage_mode;
  const char* partner;  // the other item of the pair, unchecked afterwards
};

class OptionMenuTest : public WindowFixture, public ::testing::WithParamInterface<OptionItem> {};

TEST_P(OptionMenuTest, SetsTheGlobalTheChecksAndTheStoredValue) {
  const OptionItem& o = GetParam();
  // Start from the opposite of every default so that each item changes something.
  settings->set_value("V4.0DXCX", o.wire_width == 3 ? "Z" : "");
  settings->set_value("V4.0XSYJBQ", o.labels_shown ? "" : "Z");
  settings->set_value("V4.0BMNHH", o.lamp_damage_mode == 0 ? "Z" : "");
  MainWindow& w = open_window();
  QAction* item = w.menu_item(QString::fromUtf8(o.item));
  ASSERT_NE(item, nullptr);
  // trigger runs the item's action the same way a click in the menu would, without opening the
  // menu.
  item->trigger();
  EXPECT_EQ(settings->value(o.value_name), o.stored);
  EXPECT_TRUE(item->isChecked());
  EXPECT_FALSE(w.menu_item(QString::fromUtf8(o.partner))->isChecked());
  const std::string_view value_name = o.value_name;
  // Each key controls one field of the experiment, so the branch checks only the field of the
  // item's own key.
  if (value_name == "V4.0DXCX") {
    EXPECT_EQ(w.experiment().wire_width, o.wire_width);
  } else if (value_name == "V4.0XSYJBQ") {
    EXPECT_EQ(w.experiment().labels_shown, o.labels_shown);
  } else {
    EXPECT_EQ(w.experiment().lamp_damage_mode, o.lamp_damage_mode);
  }
  // Choosing the checked item again keeps it checked.
  item->trigger();
  EXPECT_TRUE(item->isChecked());
}

// The default item of each pair stores "" and the other item stores "Z", the same texts that
// start-up reads.
INSTANTIATE_TEST_SUITE_P(
    Items, OptionMenuTest,
    ::testing::Values(OptionItem{"粗导线", "V4.0DXCX", "", 3, true, 1, "细导线"},
                      OptionItem{"细导线", "V4.0DXCX", "Z", 2, true, 1, "粗导线"},
                      OptionItem{"隐藏元件标签", "V4.0XSYJBQ", "", 2, false, 1, "显示元件标签"},
                      OptionItem{"显示元件标签", "V4.0XSYJBQ", "Z", 2, true, 1, "隐藏元件标签"},
                      OptionItem{"损坏后真实状况（默认）", "V4.0BMNHH", "", 2, true, 0, "损坏前瞬间状况（不推荐）"},
                      OptionItem{"损坏前瞬间状况（不推荐）", "V4.0BMNHH", "Z", 2, true, 1,
                                 "损坏后真实状况（默认）"}));

// The fixture's settings outlive window.reset(), so the second window reads the value the first
// window stored.
TEST_F(MainWindowTest, AThinWireChoiceHoldsAtTheNextStart) {
  open_window().menu_item(QStringLiteral("细导线"))->trigger();
  window.reset();
  EXPECT_EQ(open_window().experiment().wire_width, 2);
}

TEST_F(MainWindowTest, LampModeRecoloursTheBoxesAndRewritesASelectedLampsDescription) {
  MainWindow& w = open_window();
  // The selection index counts from 1 here: the lamp at component_list[0] is selected with 1, and
  // the resistor pushed after it is selected with 2.
  model::ComponentRecord lamp = model::make_component(model::TYPE_LAMP, 100, 100);
  lamp.name = "电灯1";
  lamp.state = 5;  // burnt out, and in no circuit
  w.experiment().component_list.push_back(lamp);
  w.experiment().selected_component_index = 1;

  // The new mode makes the program analyse the circuit again, so the burnt lamp's state changes
  // from 5 to 0.
  w.menu_item(QStringLiteral("损坏前瞬间状况（不推荐）"))->trigger();
  // The circuit is analysed again under the new mode: the lamp shows its level.
  EXPECT_EQ(w.experiment().component_list[0].state, 0);
  EXPECT_EQ(background(w.form().tool_box_back), QColor(0x00, 0x60, 0xC0));
  EXPECT_EQ(background(w.form().component_box_title), QColor(0x00, 0x80, 0x80));
  // The description is rebuilt as lamp_description(1) and has no "修复" hint. Switching back to mode
  // 0 adds the repair hint again.
  EXPECT_EQ(w.form().description->text().toStdString(), lamp_description(1));
  EXPECT_EQ(w.form().description->text().indexOf(QStringLiteral("修复")), -1);

  w.menu_item(QStringLiteral("损坏后真实状况（默认）"))->trigger();
  EXPECT_EQ(background(w.form().tool_box_title), QColor(0x00, 0x88, 0xFF));
  EXPECT_TRUE(w.form().description->text().endsWith(QStringLiteral("\r\n\r\n  用选择工具双击可修复已损坏的电灯。")));

  // Another component keeps its own description.
  model::ComponentRecord resistor = model::make_component(model::TYPE_RESISTOR, 200, 100);
  resistor.name = "电阻1";
  w.experiment().component_list.push_back(resistor);
  w.experiment().selected_component_index = 2;
  // A hand-set text shows that the mode item leaves the description of a selected component that
  // is not a lamp untouched.
  w.form().description->setText(QStringLiteral("电阻的说明"));
  w.menu_item(QStringLiteral("损坏前瞬间状况（不推荐）"))->trigger();
  EXPECT_EQ(w.form().description->text(), QStringLiteral("电阻的说明"));
}

TEST_F(MainWindowTest, LaysOutItsControlsForTheWindowSize) {
  // The window opens at one size and is then resized, so the figures below come from the layout
  // that runs on resize.
  MainWindow& w = open_window(1000, 700);
  // The figures of a platform whose window chrome needs no correction.
  w.experiment().chrome_height_correction = 0;
  w.resize(1024, 768);
  // The short wait lets the resize events run before any geometry is read.
  QTest::qWait(10);
  ASSERT_EQ(w.size(), QSize(1024, 768));
  const MainForm& f = w.form();
  // At 1024 × 768 the canvas spans x 84 to 881 and the settings box starts at 884. The canvas ends
  // at y 687, the settings box ends at 64 + 624 = 688, and the hint box starts at 691.
  EXPECT_EQ(f.menu_bar->geometry(), QRect(0, -16, 1024, 40));
  EXPECT_EQ(f.command_bar->geometry(), QRect(0, 20, 1024, 48));
  EXPECT_EQ(f.settings_box->geometry(), QRect(884, 64, 132, 624));
  EXPECT_EQ(f.colour_bar->geometry(), QRect(0, 600, 130, 24));
  EXPECT_EQ(f.display_canvas->geometry(), QRect(84, 68, 798, 620));
  // Both drawing layers take the canvas's size, 798 × 620, when the layout changes.
  EXPECT_EQ(w.component_layer().width(), 798);
  EXPECT_EQ(w.component_layer().height(), 620);
  EXPECT_EQ(w.wire_layer().height(), 620);
  EXPECT_EQ(f.hint_box->geometry(), QRect(4, 691, 1009, 40));
}

TEST_F(MainWindowTest, APlacedMultimetersWholeDescriptionFitsItsLabel) {
  MainWindow& w = open_window(1024, 768);
  // The multimeter tool is chosen, then the click on the canvas places one, which becomes the
  // selection and fills the description label.
  QTest::mouseClick(w.form().tool_button(model::TYPE_MULTIMETER), Qt::LeftButton);
  QTest::mouseClick(w.form().display_canvas, Qt::LeftButton, {}, QPoint(300, 250));
  QLabel* description = w.form().description;
  ASSERT_TRUE(description->text().endsWith(QStringLiteral("两表笔为不接触。"))) << description->text().toStdString();
  // heightForWidth at the label's width must not exceed its height, so the whole wrapped text
  // fits. The label must also end above the colour bar.
  EXPECT_LE(description->heightForWidth(description->width()), description->height());
  EXPECT_LT(description->geometry().bottom(), w.form().colour_bar->geometry().top());
}

TEST_F(MainWindowTest, ItsOwnCorrectionKeepsEveryControlInTheClientArea) {
  MainWindow& w = open_window(1024, 768);
  // The expected figures come from main_layout with the window's own correction, not 0, so they
  // hold on any platform. 767 and 1023 are the last row and column of a 1024 × 768 window.
  const MainLayout l = main_layout(1024, 768, w.experiment().chrome_height_correction);
  const MainForm& f = w.form();
  EXPECT_EQ(f.settings_box->geometry(), QRect(l.settings_left, 64, 132, l.settings_height));
  EXPECT_EQ(f.hint_box->geometry(), QRect(4, l.hint_top, l.hint_width, 40));
  EXPECT_LE(f.hint_box->geometry().bottom(), 767);
  EXPECT_LE(f.settings_box->geometry().right(), 1023);
  EXPECT_LT(f.display_canvas->geometry().bottom(), f.hint_box->geometry().top());
}

TEST_F(MainWindowTest, NeverGetsSmallerThanItsMinimumSize) {
  MainWindow& w = open_window(1024, 768);
  // Each of these sizes is below the minimum in width, height or both. The window must clamp each
  // one and never shrink past its minimum.
  for (const QSize size : {QSize(1024, 500), QSize(700, 700), QSize(600, 400)}) {
    w.resize(size);
    QTest::qWait(10);
    EXPECT_GE(w.width(), MIN_WINDOW_WIDTH);
    EXPECT_GE(w.height(), MIN_WINDOW_HEIGHT);
  }
  // 790 × 607 is accepted unchanged. The canvas gets 790 − 226 = 564 pixels, the same margin as at
  // 1024, where 1024 − 226 = 798.
  w.resize(790, 607);
  QTest::qWait(10);
  EXPECT_EQ(w.size(), QSize(790, 607));
  EXPECT_EQ(w.form().display_canvas->width(), 790 - 226);
}

TEST_F(MainWindowTest, MenuBarButtonsPopUpTheMenusWithTheirItemsInOrder) {
  MainWindow& w = open_window();
  EXPECT_EQ(w.form().menu_buttons[0]->text(), QStringLiteral("文件&F"));
  EXPECT_EQ(w.form().menu_buttons[1]->text(), QStringLiteral("帮助&H"));
  EXPECT_EQ(menu_texts(w.file_menu()),
            (QStringList{"新建实验", "打开实验", "保存实验", "-", "保存模拟图", "画出电路图", "-",
                         "导线粗细设置 [粗导线,细导线]", "元件标签显隐 [隐藏元件标签,显示元件标签]",
                         "电灯损坏模拟 [损坏后真实状况（默认）,损坏前瞬间状况（不推荐）]", "-", "退出"}));
  EXPECT_EQ(menu_texts(w.help_menu()), (QStringList{"使用帮助", "关于"}));

  // Menu positions are compared in global coordinates, measured from the menu bar's top left
  // corner.
  const QPoint corner = w.form().menu_bar->mapToGlobal(QPoint(0, 0));
  QTest::mouseClick(w.form().menu_buttons[1], Qt::LeftButton);
  ASSERT_TRUE(w.help_menu()->isVisible());
  // The help menu pops up 45 pixels to the right of the file menu, and both pop up 34 pixels below
  // the menu bar's corner.
  EXPECT_EQ(w.help_menu()->pos(), QPoint(corner.x() + 45, corner.y() + 34));
  // Hiding the menu first means the next click opens the file menu on its own.
  w.help_menu()->hide();
  QTest::mouseClick(w.form().menu_buttons[0], Qt::LeftButton);
  ASSERT_TRUE(w.file_menu()->isVisible());
  EXPECT_EQ(w.file_menu()->pos(), QPoint(corner.x(), corner.y() + 34));
  w.file_menu()->hide();
}

TEST_F(MainWindowTest, CommandBarHasItsButtonsWithTheExitButtonLast) {
  MainWindow& w = open_window();
  const std::vector<QAction*>& commands = w.form().commands;
  // There are 11 actions. The empty pairs in the expected list mark the three separators, at
  // indices 0, 4 and 7.
  ASSERT_EQ(commands.size(), 11u);
  const std::vector<std::pair<QString, QString>> expected = {
      {"", ""}, {"新建", "新建一个试验"}, {"打开", "打开试验文件"}, {"保存", "保存当前试验"},
      {"", ""}, {"模拟图", "保存模拟图"}, {"电路图", "画出电路图"}, {"", ""},
      {"开始", "直接开始一个项目设计"}, {"帮助", "详细使用帮助"}, {"退出", "退出实验室"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(commands[i]->isSeparator(), expected[i].first.isEmpty()) << i;
    // Separators have no text or tool tip to compare, so the loop moves on.
    if (commands[i]->isSeparator()) continue;
    EXPECT_EQ(commands[i]->text(), expected[i].first) << i;
    EXPECT_EQ(commands[i]->toolTip(), expected[i].second) << i;
  }
  // Exit is the last action on the bar itself, not only in the commands vector, and the exit
  // button test relies on commands.back().
  EXPECT_EQ(w.form().command_bar->actions().back(), commands.back());
}

// 开始 starts afresh at once, but asks first, as 新建 does, before a modified
// experiment goes; the save cancelled or failed keeps it.
TEST_F(MainWindowTest, StartButtonAsksBeforeDiscardingAModifiedExperiment) {
  using platform::Answer;
  // One answer to the start command's prompt. It gives the result the fixture's save returns and
  // the expected question, save count and whether the experiment was reset.
  struct Case {
    bool modified;
    Answer answer;
    int save_result;
    bool asked;
    int saves;
    bool reset;
  };
  // In the fourth case the user answers Yes but the save returns 0. Save is called once, yet the
  // lamp stays and the experiment is still modified.
  const Case cases[] = {
      {false, Answer::No, 1, false, 0, true},        // unmodified: at once
      {true, Answer::No, 1, true, 0, true},          // No
      {true, Answer::Yes, 1, true, 1, true},         // Yes and saved
      {true, Answer::Yes, 0, true, 1, false},        // Yes and the save cancelled or failed
      {true, Answer::Cancelled, 1, true, 0, false},  // the question withdrawn
  };
  MainWindow& w = open_window();
  // commands[8] is "开始" in the order checked by the command bar test.
  auto* start = w.form().command_bar->widgetForAction(w.form().commands[8]);
  ASSERT_NE(start, nullptr);
  // All cases share one window. Each case rebuilds the one-lamp list, the modified flag, the
  // selection tool, the queued answer and the save counters, so no state carries over from the
  // case before.
  for (const Case& c : cases) {
    model::ComponentRecord lamp = model::make_component(model::TYPE_LAMP, 100, 100);
    lamp.name = "电灯1";
    w.experiment().component_list = {lamp};
    w.experiment().experiment_modified = c.modified;
    w.services().select_selection_tool();
    dialogs.questions.clear();
    dialogs.question_answers = {c.answer};
    saves = 0;
    save_result = c.save_result;
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(dialogs.questions,
              c.asked ? std::vector<std::string>{"询问： 当前实验已经被修改，请问是否保存？"} : std::vector<std::string>{});
    EXPECT_EQ(saves, c.saves);
    // An empty component list shows that the start command reset the experiment.
    EXPECT_EQ(w.experiment().component_list.empty(), c.reset);
    // When the experiment is kept, the selection tool set before the click stays checked.
    if (!c.reset) {
      EXPECT_TRUE(w.experiment().experiment_modified);
      EXPECT_EQ(checked_tools(w.form()), std::vector<QString>{QStringLiteral("单选框_选择")});
      continue;
    }
    // After a reset the window is as it was at start: unmodified, with the source tool checked and
    // the placing hint shown.
    EXPECT_FALSE(w.experiment().experiment_modified);
    EXPECT_EQ(checked_tools(w.form()), std::vector<QString>{QStringLiteral("单选框_电源")});
    EXPECT_TRUE(w.form().hint_box->toPlainText().startsWith(QStringLiteral(" 放置元件：")));
  }
}

TEST_F(MainWindowTest, DiagramButtonWithoutASourceIsRefused) {
  MainWindow& w = open_window();
  // commands[6] is "电路图". The experiment has no source, so the command shows one message and opens
  // no diagram window.
  QTest::mouseClick(w.form().command_bar->widgetForAction(w.form().commands[6]), Qt::LeftButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "没有元件与电源相连，与电源相连的电路，程序才画出电路图。");
  EXPECT_FALSE(w.experiment().diagram_window_open);
}

TEST_F(MainWindowTest, ATwoLineHintFitsTheHintBoxWithoutScrolling) {
  MainWindow& w = open_window();
  QPlainTextEdit* hint = w.form().hint_box;
  // The start-up hint holds two blocks of text.
  ASSERT_EQ(hint->document()->blockCount(), 2) << hint->toPlainText().toStdString();
  // The wait lets the text layout update the scroll bar's range. Without it, a maximum of 0 would
  // prove nothing.
  QTest::qWait(10);
  EXPECT_EQ(hint->verticalScrollBar()->maximum(), 0);
  // A longer text scrolls.
  w.services().set_hint_text("1\r\n2\r\n3\r\n4");
  QTest::qWait(10);
  EXPECT_GT(hint->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, TellsWhenThePointerMovesOverItsBackground) {
  MainWindow& w = open_window();
  // The signal fires for moves over the central widget's background only. The count stays at 1
  // after the move over the canvas.
  QSignalSpy spy(&w, &MainWindow::pointer_moved_over_background);
  QTest::mouseMove(w.centralWidget(), QPoint(40, 600));  // below the component box
  EXPECT_EQ(spy.count(), 1);
  QTest::mouseMove(w.display_canvas(), QPoint(100, 100));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(MainWindowTest, MotorTimerRunsAtThePeriodItIsGiven) {
  MainWindow& w = open_window();
  // set_motor_timer starts the timer with the given interval in milliseconds. A period of 0 stops
  // it.
  w.services().set_motor_timer(100);
  EXPECT_TRUE(w.motor_timer().isActive());
  EXPECT_EQ(w.motor_timer().interval(), 100);
  w.services().set_motor_timer(0);
  EXPECT_FALSE(w.motor_timer().isActive());
}

}  // namespace
}  // namespace brelvane::app
