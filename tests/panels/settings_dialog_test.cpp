// The parameter dialog driven by real key and mouse events.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "model/component_types.h"
#include "panels/parameter_dialog.h"
#include "panels/settings_contents.h"
#include "settings_fake_panel.h"
#include "support/recording_services.h"
#include "support/scripted_dialogs.h"

namespace brelvane {
namespace {

using panels::PanelBox;
using panels::ParameterDialog;
using platform::DialogIcon;

// Drives a real ParameterDialog against the fake panel, recorded services and scripted message
// boxes. Each open appends a component, selects it and replaces the previous dialog, so
// component_list grows by one per open.
class ParameterDialogTest : public ::testing::Test {
 protected:
  model::Experiment experiment;
  testing::FakePanel panel;
  testing::RecordingServices services;
  testing::ScriptedDialogs dialogs;
  std::unique_ptr<ParameterDialog> dialog;

  // Selects a new component of the type and opens the dialog for it.
  void open(std::string_view type, std::string name, std::string_view mode) {
    // Placed at (0, 0); the type's defaults fill in the rest.
    experiment.component_list.push_back(model::make_component(type, 0, 0));
    experiment.component_list.back().name = std::move(name);
    panels::show_component_settings(experiment, panel,
                                    static_cast<std::int32_t>(experiment.component_list.size()));
    // The mode string becomes the title and selects the dialog's layout and checks.
    dialog = std::make_unique<ParameterDialog>(std::string(mode), experiment, panel, services, dialogs);
    dialog->show();
    dialog->activateWindow();
    // Key events reach the focused widget, so typing waits until the dialog is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  template <typename W>
  W* child(const char* name) {
    // Children are found by their object names, given in UTF-8.
    return dialog->findChild<W*>(QString::fromUtf8(name));
  }
  QLineEdit* entry_box() { return child<QLineEdit>("参数编辑框"); }
  QRadioButton* default_option() { return child<QRadioButton>("默认参数单选框"); }
  QRadioButton* input_option() { return child<QRadioButton>("输入参数单选框"); }

  // Types key by key; characters beyond Latin-1 come as keys that carry only text.
  void type(const QString& text) {
    // Code points below 0x80 go as real key clicks; every other character, such as ∞, ≈ or Chinese
    // text, goes as a Key_unknown event carrying only its text.
    for (const QChar ch : text) {
      if (ch.unicode() < 0x80) QTest::keyClick(entry_box(), ch.toLatin1());
      else QTest::sendKeyEvent(QTest::Click, entry_box(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  void enter() { QTest::keyClick(entry_box(), Qt::Key_Return); }
  void click_ok() { QTest::mouseClick(child<QPushButton>("确定修改按钮"), Qt::LeftButton); }

  // The entry was refused with this message; the dialog waits for a new entry.
  void expect_refused(const std::string& text, const std::string& title, DialogIcon icon) {
    // Only the latest message is checked, so loops over entries rely on each refusal adding one;
    // the cleared box lets the next entry start from empty.
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, text);
    EXPECT_EQ(dialogs.messages.back().title, title);
    EXPECT_EQ(dialogs.messages.back().icon, icon);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(entry_box()->text(), "");
    EXPECT_TRUE(entry_box()->hasFocus());
    EXPECT_TRUE(input_option()->isChecked());
  }
};

// The window size and child geometry come from the mode; they are checked here with
// chrome_height_correction at 7.
TEST_F(ParameterDialogTest, LaysItselfOutByMode) {
  experiment.chrome_height_correction = 7;
  open("单压表", "理想电压表1", "修改电压表内阻");
  EXPECT_EQ(dialog->windowTitle(), "修改电压表内阻");
  EXPECT_EQ(dialog->size(), QSize(251, 165));
  EXPECT_TRUE(default_option()->isVisible());
  EXPECT_EQ(default_option()->text(), "无穷大");
  EXPECT_EQ(entry_box()->geometry(), QRect(40, 54, 188, 26));
  EXPECT_EQ(child<QPushButton>("确定修改按钮")->y(), 92);
  EXPECT_TRUE(entry_box()->hasFocus());
  EXPECT_TRUE(input_option()->isChecked());

  // The cell-count layout has no option buttons, so the dialog is 28 pixels shorter and its entry
  // box moves up and widens.
  open("电源", "电源1", "修改干电池数");
  EXPECT_EQ(dialog->size(), QSize(251, 137));
  EXPECT_FALSE(default_option()->isVisible());
  EXPECT_FALSE(input_option()->isVisible());
  EXPECT_EQ(child<QLabel>("参数修改提示标签")->text(), "请输入干电池数：");
  EXPECT_EQ(entry_box()->geometry(), QRect(16, 24, 212, 26));
  EXPECT_EQ(child<QPushButton>("取消修改按钮")->y(), 64);
  // The cell count takes integer text only while typing.
  type("2.5");
  // The dot is dropped as it is typed, so 2.5 becomes 25.
  EXPECT_EQ(entry_box()->text(), "25");

  open("单流表", "理想电流表1", "修改电流表内阻");
  EXPECT_EQ(default_option()->text(), "约等于零");
  // The ammeter's box admits ≈0 as typed.
  type("≈0");
  EXPECT_EQ(entry_box()->text(), "≈0");
}

TEST_F(ParameterDialogTest, CellCountRefusals) {
  open("电源", "电源1", "修改干电池数");
  experiment.component_list[0].state = 1;
  // Above 4 and zero each have their own message with the Information icon; a negative count is
  // plain incorrect input with no icon.
  const struct {
    const char* entry;
    std::string message, title;
    DialogIcon icon;
  } cases[] = {
      {"5", "电池数不能大于4，请重新输入。", "提示：", DialogIcon::Information},
      {"0", "电池数不能为零，请重新输入。", "提示：", DialogIcon::Information},
      {"-1", "输入内容不正确，请重新输入。", "提示", DialogIcon::None},
  };
  for (const auto& c : cases) {
    type(QString::fromUtf8(c.entry));
    enter();
    expect_refused(c.message, c.title, c.icon);
  }
  // A pasted fraction is refused too, not truncated into a count.
  entry_box()->setText("0.99999999");
  enter();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::None);
  EXPECT_EQ(experiment.component_list[0].state, 1);
  EXPECT_TRUE(services.calls.empty());

  type("4");
  enter();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Four cells give 4 × 1.5 = 6 V.
  EXPECT_EQ(experiment.component_list[0].state, 4);
  EXPECT_DOUBLE_EQ(experiment.component_list[0].voltage, 6.0);
}

TEST_F(ParameterDialogTest, NumbersThatAreNotPositiveAreIncorrectInput) {
  open("电阻", "电阻1", "修改电阻值");
  // Zero in other spellings, a negative, 5e-8 (below the 1e-7 edge) or blank text: each gets the
  // general message, here through the OK button.
  for (const char* entry : {"0.0", "00", "0 0", "-3", "0.00000005", "   "}) {
    type(QString::fromUtf8(entry));
    click_ok();
    expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::Information);
  }
  // Only a text that trims to the single digit 0 gets the zero message, which names the component;
  // 00 and 0.0 above did not.
  type(" 0 ");
  enter();
  expect_refused("电阻1电阻不能为零，请重新输入。", "提示：", DialogIcon::Information);
  // 1e999 is past any value taken and is refused like a non-number.
  type("1e999");
  enter();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::Information);
  // The resistor keeps its default 100 Ω through every refusal.
  EXPECT_EQ(experiment.component_list[0].resistance, 100);
}

// A motor's resistance is U² / P, and it must lie in range as every value
// does: ratings that are sound alone but would take it out are refused.
TEST_F(ParameterDialogTest, MotorValuesThatTakeItsResistanceOutOfRangeAreIncorrectInput) {
  // Types and enters each text, expecting the general refusal each time.
  auto refused = [&](std::initializer_list<const char*> entries) {
    for (const char* entry : entries) {
      type(QString::fromUtf8(entry));
      enter();
      expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::Information);
    }
  };
  open("电动机", "电动机1", "修改额定电压");
  // At the default 2 W: 1e300 V squares past the double range, 1e15 V gives 5e29 Ω, and 2e-7 V
  // gives 2e-14 Ω.
  refused({"1e300", "1e15", "2e-7"});
  // A second dialog for the same motor, now editing its power; no component is added, so the
  // selection stays.
  dialog = std::make_unique<ParameterDialog>("修改额定功率", experiment, panel, services, dialogs);
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // At the default 6 V: 36 / 1e-308 is past the double range, 36 / 1e12 is 3.6e-11 Ω, and 36 /
  // 3.6e8 lands on the 1e-7 Ω edge, which is refused too.
  refused({"1e-308", "1e12", "3.6e8"});
  // Unchanged from 36 / 2 = 18 Ω.
  EXPECT_EQ(experiment.component_list[0].resistance, 18);
  type("4");
  enter();
  // 36 / 4 = 9 Ω.
  EXPECT_EQ(experiment.component_list[0].resistance, 9) << "a sound value still goes in";
}

// Values above the largest the program takes, and values that a file would keep
// as 1e-07, are refused with the icon rules of their mode.
TEST_F(ParameterDialogTest, ValuesBeyondTheEdgesAreIncorrectInput) {
  open("单压表", "理想电压表1", "修改电压表内阻");
  // 1e16 is past the largest value taken, and the voltmeter mode refuses it with no icon.
  type("1e16");
  enter();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::None);
  // 1e12 is accepted and makes the ideal voltmeter real, dropping its prefix.
  type("1e12");
  enter();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(experiment.component_list[0].resistance, 1e12);
  EXPECT_EQ(experiment.component_list[0].name, "电压表1");

  open("单流表", "理想电流表1", "修改额定电流");
  // Kept at 13 digits this is 1e-7, the edge, so it is refused; the next entry keeps its final 1.
  type("1.00000000000001e-7");
  enter();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::Information);
  type("1.000000000001e-7");
  enter();
  EXPECT_FALSE(dialog->isVisible());
  // Index 1 because the second open appended the ammeter.
  EXPECT_EQ(experiment.component_list[1].rated_current, 1.000000000001e-7);
}

// A text that begins with a number but is not one reaches the check (the box
// admits its characters) and is refused; an ideal voltmeter stays ideal rather
// than becoming a real one of 1 Ω.
TEST_F(ParameterDialogTest, AnEntryThatIsNotWhollyANumberChangesNothing) {
  open("单压表", "理想电压表1", "修改电压表内阻");
  const model::ComponentRecord before = experiment.component_list[0];
  const std::string shown = panel.text(PanelBox::Resistance);
  // The box admits the characters of a partial exponent, so the check is what refuses it.
  type("1e-");
  EXPECT_EQ(entry_box()->text(), "1e-");
  enter();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::None);
  type("2e-7e");
  EXPECT_EQ(entry_box()->text(), "2e-7e");
  click_ok();
  expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::None);
  // Exactly two messages, one per refusal.
  EXPECT_EQ(dialogs.messages.size(), 2u);
  // The whole record compares equal, so not even the resistance was touched.
  EXPECT_TRUE(experiment.component_list[0] == before);
  EXPECT_EQ(experiment.component_list[0].name, "理想电压表1");
  EXPECT_EQ(panel.text(PanelBox::Resistance), shown);
  EXPECT_FALSE(experiment.experiment_modified);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(ParameterDialogTest, ZeroMessageNamesTheMeterWithoutItsPrefix) {
  open("单流表", "理想电流表2", "修改额定电流");
  type("0");
  click_ok();
  expect_refused("电流表2额定电流不能为零，请重新输入。", "提示：", DialogIcon::Information);
}

TEST_F(ParameterDialogTest, VoltmeterTakesInfinityAsIdeal) {
  // The symbol ∞ and the word with a trailing space are both taken as the ideal value.
  for (const char* entry : {"∞", "无穷大 "}) {
    open("单压表", "电压表1", "修改电压表内阻");
    experiment.component_list.back().resistance = 5000;
    // Zero is no voltmeter resistance, and this mode gives no zero message for it.
    type("0");
    enter();
    expect_refused("输入内容不正确，请重新输入。", "提示", DialogIcon::None);
    type(QString::fromUtf8(entry));
    enter();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << entry;
    EXPECT_EQ(experiment.component_list.back().name, "理想电压表1");
    // An ideal voltmeter stores 0 and is told apart by its name.
    EXPECT_EQ(experiment.component_list.back().resistance, 0);
    EXPECT_EQ(panel.text(PanelBox::Resistance), "∞");
  }
}

TEST_F(ParameterDialogTest, EmptyEntryClosesOnOkButNotOnEnter) {
  open("电灯", "电灯1", "修改额定电压");
  // Enter on an empty box neither closes the dialog nor warns.
  enter();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialogs.messages.empty());
  // OK on an empty box closes the dialog as rejected and commits nothing.
  click_ok();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(services.calls.empty());

  open("电灯", "电灯2", "修改额定电压");
  type("12");
  // Cancel discards the typed 12, so the lamp keeps its 6 V.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("取消修改按钮")), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(experiment.component_list.back().rated_voltage, 6);
}

TEST_F(ParameterDialogTest, DefaultOptionMakesTheMeterIdeal) {
  open("单流表", "电流表2", "修改电流表内阻");
  // Made real before the default is chosen, so the commit has to rename it and zero its
  // resistance.
  experiment.component_list[0].resistance = 50;
  type("80");
  // The option's check mark shows left of the entry box.
  QTest::mouseClick(default_option(), Qt::LeftButton, {}, QPoint(6, 12));
  EXPECT_TRUE(default_option()->isChecked());
  EXPECT_FALSE(input_option()->isChecked());
  // Clicking back into the box takes the entry again...
  QTest::mouseClick(entry_box(), Qt::LeftButton);
  EXPECT_TRUE(input_option()->isChecked());
  EXPECT_FALSE(default_option()->isChecked());
  // ...until the default is chosen once more; OK then ignores the text.
  QTest::mouseClick(default_option(), Qt::LeftButton, {}, QPoint(6, 12));
  // With the default chosen, OK commits the ideal outcome and ignores the typed 80.
  click_ok();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(experiment.component_list[0].name, "理想电流表2");
  EXPECT_EQ(experiment.component_list[0].resistance, 0);
  EXPECT_EQ(panel.text(PanelBox::Resistance), "≈0");
  // One analysis for the one commit.
  EXPECT_EQ(services.calls, std::vector<std::string>{"analyse"});
}

TEST_F(ParameterDialogTest, InputOptionFocusesAnEmptyBox) {
  // Clicking the input option hands focus to the entry box rather than leaving it on the option.
  open("单流计", "电流计1", "修改电流计内阻");
  QTest::mouseClick(default_option(), Qt::LeftButton, {}, QPoint(6, 12));
  ASSERT_TRUE(default_option()->hasFocus());
  QTest::mouseClick(input_option(), Qt::LeftButton, {}, QPoint(6, 12));
  EXPECT_TRUE(entry_box()->hasFocus());
}

}  // namespace
}  // namespace brelvane
