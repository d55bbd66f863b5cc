// The settings panel on a small form holding the widgets of 分组框1, driven by
// real mouse events.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "model/component_types.h"
#include "panels/parameter_dialog.h"
#include "panels/settings_panel.h"
#include "support/recording_services.h"
#include "support/scripted_dialogs.h"

namespace brelvane {
namespace {

using panels::ParameterDialog;
using panels::ValueMark;

// Builds a window holding a group box with the object name the panel is given, child line edits
// and labels found by object name, and a focus box outside the group. The SettingsPanel is built
// over the group box together with the experiment, recording services and scripted dialogs. window
// is declared first so that it exists when the two child widgets are made in their initialisers.
// Being destroyed last, it deletes them after the panel is gone.
class SettingsPanelTest : public ::testing::Test {
 protected:
  QWidget window;
  QGroupBox* group_box = new QGroupBox(&window);
  QLineEdit* focus_box = new QLineEdit(&window);
  model::Experiment experiment;
  testing::RecordingServices services;
  testing::ScriptedDialogs dialogs;
  std::unique_ptr<panels::SettingsPanel> panel;
  std::vector<QString> dialog_captions;  // of every parameter dialog that opened

  SettingsPanelTest() {
    group_box->setObjectName(QStringLiteral("分组框1"));
    // This size keeps every edit inside the visible group box, where mouse clicks reach it.
    group_box->setGeometry(0, 0, 132, 460);
    focus_box->setObjectName(QStringLiteral("焦点编辑框"));
    // This box lies outside the group box, and the pole-box test expects focus to end up here
    // after a click.
    focus_box->setGeometry(200, 40, 12, 16);
    const char* edits[] = {"名称编辑框", "类别编辑框", "电压编辑框", "电阻值编辑框", "触点位编辑框", "额压编辑框", "额流编辑框"};
    // The edits are stacked 20 pixels apart from y 32, and each starts with the text "*", so an
    // empty box after clearing comes from the panel.
    int y = 32;
    for (const char* name : edits) {
      auto* edit = new QLineEdit(QStringLiteral("*"), group_box);
      edit->setObjectName(QString::fromUtf8(name));
      edit->setGeometry(60, y, 68, 20);
      y += 20;
    }
    const char* labels[] = {"电压标签", "触点位标签", "额流标签", "元件说明标签", "问对框"};
    // Labels keep their default geometry. Only the mark label is placed, at the top right of the
    // group box, so that it can be double-clicked.
    for (const char* name : labels) (new QLabel(group_box))->setObjectName(QString::fromUtf8(name));
    mark_label()->setGeometry(113, 12, 12, 12);
    window.resize(300, 480);
    // The panel is made only after every named child exists.
    panel = std::make_unique<panels::SettingsPanel>(group_box, experiment, services, dialogs);
    window.show();
  }

  // Finds a child by object name and returns null if no child has that name.
  QLineEdit* edit(const char* name) { return group_box->findChild<QLineEdit*>(QString::fromUtf8(name)); }
  QLabel* label(const char* name) { return group_box->findChild<QLabel*>(QString::fromUtf8(name)); }
  QLabel* mark_label() { return label("问对框"); }

  // Appends a component at 0,0 and renames it. show_component_settings counts from 1, so the first
  // component added is index 1, and 0 means no selection.
  void add(std::string_view type, std::string name) {
    experiment.component_list.push_back(model::make_component(type, 0, 0));
    experiment.component_list.back().name = std::move(name);
  }

  // Answers the next parameter dialog once it is open: `act` types into it.
  void when_dialog_opens(std::function<void(ParameterDialog&)> act) {
    // The timer is queued before the press that opens the modal dialog, so it fires inside the
    // dialog's event loop. If no ParameterDialog is active, nothing is recorded, which is what the
    // no-dialog tests count on.
    QTimer::singleShot(0, &window, [this, act] {
      auto* dialog = qobject_cast<ParameterDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog_captions.push_back(dialog->windowTitle());
      act(*dialog);
      // Rejects a dialog the entry left open, such as after a refusal, so the test does not wait
      // on the modal loop.
      if (dialog->isVisible()) dialog->reject();
    });
  }

  // Types into the dialog's parameter edit, then presses Return, which submits the entry.
  static void type_and_enter(ParameterDialog& dialog, const QString& text) {
    QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("参数编辑框"));
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }

  // A real left click at the centre of the box, so the panel's mouse handling runs.
  void press(const char* box) { QTest::mouseClick(edit(box), Qt::LeftButton); }

  // The text colour the panel set for the resistance box, which these tests expect red for a set
  // value and black for none or for an ideal meter.
  QColor resistance_colour() { return edit("电阻值编辑框")->palette().color(QPalette::Text); }
};

TEST_F(SettingsPanelTest, ShowsAComponentInTheWidgets) {
  add("电源", "电源1");
  experiment.component_list[0].resistance = 0.5;
  panel->show_component_settings(1);

  EXPECT_EQ(experiment.selected_component_index, 1);
  EXPECT_EQ(edit("名称编辑框")->text(), "电源1");
  EXPECT_EQ(edit("类别编辑框")->text(), "通用直流电源");
  EXPECT_EQ(label("触点位标签")->text(), "左侧极性(L)：");
  EXPECT_EQ(edit("电压编辑框")->text(), "6");
  EXPECT_EQ(edit("电阻值编辑框")->text(), "0.5");
  // A non-zero internal resistance shows in red.
  EXPECT_EQ(resistance_colour(), QColor(Qt::red));
  EXPECT_EQ(edit("触点位编辑框")->text(), "┼");
  EXPECT_TRUE(edit("触点位编辑框")->isEnabled());
  EXPECT_FALSE(edit("额压编辑框")->isEnabled());
  EXPECT_TRUE(edit("电阻值编辑框")->isReadOnly());
  EXPECT_TRUE(label("元件说明标签")->text().startsWith("  电源电压和内阻可在设置面板中随意设置。\n"));
  EXPECT_EQ(panel->mark(), ValueMark::Tick);

  panel->clear_component_settings();
  EXPECT_EQ(edit("名称编辑框")->text(), "");
  EXPECT_EQ(label("触点位标签")->text(), "触点位置(%)：");
  EXPECT_EQ(resistance_colour(), QColor(Qt::black));
  EXPECT_EQ(panel->mark(), ValueMark::None);
}

TEST_F(SettingsPanelTest, ValueBoxesOpenTheDialogInTheirMode) {
  add("电动机", "电动机1");
  panel->show_component_settings(1);

  when_dialog_opens([](ParameterDialog& d) { type_and_enter(d, "3"); });
  press("额流编辑框");
  // A motor's rated-current box opens the rated-power mode. Both the captured title and
  // parameter_dialog_mode report that mode.
  EXPECT_EQ(dialog_captions, std::vector<QString>{"修改额定功率"});
  EXPECT_EQ(panel->parameter_dialog_mode(), "修改额定功率");
  // The numbers fit R = U²/P: 6²/3 = 12.
  EXPECT_DOUBLE_EQ(experiment.component_list[0].resistance, 12.0);
  EXPECT_EQ(edit("额流编辑框")->text(), "3");
  // One commit makes one analyse call and nothing else.
  EXPECT_EQ(services.calls, std::vector<std::string>{"analyse"});
  // The accepted entry closed the dialog.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  when_dialog_opens([](ParameterDialog& d) { type_and_enter(d, "12"); });
  press("额压编辑框");
  EXPECT_EQ(dialog_captions.back(), "修改额定电压");
  // With the power of 3 kept, 12²/3 = 48.
  EXPECT_DOUBLE_EQ(experiment.component_list[0].resistance, 48.0);
}

TEST_F(SettingsPanelTest, MeterCommitRenamesAndColoursTheBox) {
  add("单流表", "理想电流表2");
  // The wire starts at the meter's terminal, so a rename has to reach wire ends as well.
  experiment.wire_list.push_back({"理想电流表2∧", "电源1∧", {{1, 1}}, 0});
  panel->show_component_settings(1);

  when_dialog_opens([](ParameterDialog& d) { type_and_enter(d, "50"); });
  press("电阻值编辑框");
  EXPECT_EQ(dialog_captions.back(), "修改电流表内阻");
  // A non-zero resistance removes the ideal prefix from the component name and from the wire end.
  EXPECT_EQ(experiment.component_list[0].name, "电流表2");
  EXPECT_EQ(experiment.wire_list[0].start_terminal, "电流表2∧");
  EXPECT_EQ(edit("电阻值编辑框")->text(), "50");
  EXPECT_EQ(resistance_colour(), QColor(Qt::red));

  when_dialog_opens([](ParameterDialog& d) { type_and_enter(d, "0"); });
  press("电阻值编辑框");
  EXPECT_EQ(experiment.component_list[0].name, "理想电流表2");
  EXPECT_EQ(experiment.wire_list[0].start_terminal, "理想电流表2∧");
  // Entering 0 makes the meter ideal again: the prefix returns on the name and the wire, and the
  // box shows ≈0 in black.
  EXPECT_EQ(edit("电阻值编辑框")->text(), "≈0");
  EXPECT_EQ(resistance_colour(), QColor(Qt::black));
  // The name box still shows the name without the prefix, which is how the panel shows ideal
  // meters.
  EXPECT_EQ(edit("名称编辑框")->text(), "电流表2");
}

TEST_F(SettingsPanelTest, NoDialogWithoutSelectionOrWithHiddenValues) {
  add("电灯", "电灯1");
  panel->show_component_settings(1);
  QTest::mouseDClick(mark_label(), Qt::LeftButton);  // hides the values
  ASSERT_EQ(panel->mark(), ValueMark::Question);
  edit("额压编辑框")->setEnabled(true);  // even an enabled box stays shut behind the question mark
  // An empty act: any dialog that opened would still be recorded and rejected.
  when_dialog_opens([](ParameterDialog&) {});
  press("额压编辑框");

  panel->clear_component_settings();
  // Index 0 means no selection, so even enabled boxes must open nothing.
  experiment.selected_component_index = 0;
  for (const char* box : {"电压编辑框", "电阻值编辑框", "额压编辑框", "额流编辑框"}) {
    edit(box)->setEnabled(true);
    when_dialog_opens([](ParameterDialog&) {});
    press(box);
  }
  // Without a selection, neither the mark double-click nor the pole-box click changes anything.
  // values_hidden stays as set earlier, and the mark stays None.
  QTest::mouseDClick(mark_label(), Qt::LeftButton);
  QTest::mouseClick(edit("触点位编辑框"), Qt::LeftButton);
  // Runs the queued zero-delay timers, which find no modal widget and record nothing.
  QApplication::processEvents();
  EXPECT_TRUE(dialog_captions.empty());
  EXPECT_TRUE(experiment.component_list[0].values_hidden);
  EXPECT_EQ(panel->mark(), ValueMark::None);
  // No analyse, redraw or other service call was made.
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(SettingsPanelTest, MarkDoubleClickHidesAndShowsValues) {
  add("电灯", "电灯1");
  panel->show_component_settings(1);

  QTest::mouseDClick(mark_label(), Qt::LeftButton);
  // Hidden values read as the "unknown" text and their boxes are shut.
  EXPECT_EQ(edit("电阻值编辑框")->text(), "未知");
  EXPECT_FALSE(edit("电阻值编辑框")->isEnabled());
  EXPECT_EQ(edit("额压编辑框")->text(), "未知");
  // Hiding the values marks the experiment modified.
  EXPECT_TRUE(experiment.experiment_modified);

  QTest::mouseDClick(mark_label(), Qt::LeftButton);
  // Showing the values again restores the lamp's resistance text and opens the boxes.
  EXPECT_EQ(edit("电阻值编辑框")->text(), "10");
  EXPECT_TRUE(edit("额压编辑框")->isEnabled());
  EXPECT_EQ(panel->mark(), ValueMark::Tick);
  EXPECT_FALSE(experiment.component_list[0].values_hidden);
}

TEST_F(SettingsPanelTest, ReleaseOnThePoleBoxSwapsThePoles) {
  add("电源", "电源1");
  panel->show_component_settings(1);
  // Focus changes are only checked once the window is active.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::mouseClick(edit("触点位编辑框"), Qt::LeftButton);
  EXPECT_EQ(edit("触点位编辑框")->text(), "─");
  // One release on the box sets aux_state to 1 and shows the other pole glyph.
  EXPECT_EQ(experiment.component_list[0].aux_state, 1);
  // After the click, focus is on the box outside the group.
  EXPECT_TRUE(focus_box->hasFocus());
  EXPECT_EQ(services.calls, std::vector<std::string>{"redraw 0"});

  // With a wire on the source the box is shut.
  experiment.wire_list.push_back({"电源1∧", "电灯1∧", {{1, 1}}, 0});
  // With the source now wired, after this call a click on the pole box leaves aux_state at 1.
  panel->reset_unwired_dual_range_meters();
  QTest::mouseClick(edit("触点位编辑框"), Qt::LeftButton);
  EXPECT_EQ(experiment.component_list[0].aux_state, 1);
}

TEST_F(SettingsPanelTest, ResistanceBoxOpensItsWindowAndNameBoxGivesFocusAway) {
  add("电灯", "电灯1");
  add("电阻箱", "电阻箱2");
  panel->show_component_settings(2);
  press("电阻值编辑框");
  // A resistance box's value box opens its own window through the services, for index 2, instead
  // of a parameter dialog.
  EXPECT_EQ(services.calls, std::vector<std::string>{"open box 2"});
  EXPECT_EQ(experiment.resistance_box_window_component, "电阻箱2");

  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit("名称编辑框")->setFocus();
  // Focusing the name box hands focus to the canvas through the services.
  EXPECT_EQ(services.calls.back(), "focus canvas");
}

}  // namespace
}  // namespace brelvane
