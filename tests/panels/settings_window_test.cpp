// The settings panel inside the real main window.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "model/component_types.h"
#include "model/reset.h"
#include "panels/parameter_dialog.h"
#include "panels/settings_panel.h"
#include "ui/window_fixture.h"

namespace brelvane {
namespace {

// Runs the panel inside the main window opened by WindowFixture. edit looks boxes up under the
// form's settings_box.
class SettingsInMainWindow : public testing::WindowFixture {
 protected:
  app::MainWindow& w = open_window();
  std::vector<QString> dialog_captions;

  QLineEdit* edit(const char* name) { return w.form().settings_box->findChild<QLineEdit*>(QString::fromUtf8(name)); }

  void add(std::string_view type, std::string name) {
    w.experiment().component_list.push_back(model::make_component(type, 100, 100));
    w.experiment().component_list.back().name = std::move(name);
  }

  // Types the entry into the next parameter dialog, then presses Enter (and
  // closes the dialog if it is still open).
  void answer_next_dialog(const QString& entry) {
    // Fires inside the dialog's modal loop, because it is queued before the click that opens it.
    // If no ParameterDialog is active, nothing is recorded.
    QTimer::singleShot(0, &w, [this, entry] {
      auto* dialog = qobject_cast<panels::ParameterDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog_captions.push_back(dialog->windowTitle());
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("参数编辑框"));
      QTest::keyClicks(box, entry);
      QTest::keyClick(box, Qt::Key_Return);
      // A refused entry leaves the dialog open, so it is rejected here to end its loop.
      if (dialog->isVisible()) dialog->reject();
    });
  }
};

TEST_F(SettingsInMainWindow, ValueCommittedThroughTheFormRenamesTheMeter) {
  add("电源", "电源1");
  add("单流表", "理想电流表2");
  // One wire ends at the meter and one starts from it, so the rename must update both end_terminal
  // and start_terminal.
  w.experiment().wire_list = {{"电源1∧", "理想电流表2∧", {{100, 100}, {200, 200}}, 0},
                              {"理想电流表2∨", "电源1∨", {{200, 200}, {100, 150}}, 0}};
  w.services().show_component_settings(2);
  // The ideal meter shows without its prefix, and its resistance shows as ≈0.
  EXPECT_EQ(edit("名称编辑框")->text(), "电流表2");
  EXPECT_EQ(edit("类别编辑框")->text(), "通用电流表");
  EXPECT_EQ(edit("电阻值编辑框")->text(), "≈0");

  answer_next_dialog("0");
  // A rated current of 0 is refused. The fixture's dialogs record the message, which names the
  // meter as it is shown.
  QTest::mouseClick(edit("额流编辑框"), Qt::LeftButton);
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back().text, "电流表2额定电流不能为零，请重新输入。");

  answer_next_dialog("50");
  QTest::mouseClick(edit("电阻值编辑框"), Qt::LeftButton);
  // Both dialogs opened in order: first the refused current entry, then the resistance entry.
  EXPECT_EQ(dialog_captions, (std::vector<QString>{"修改额定电流", "修改电流表内阻"}));
  EXPECT_EQ(w.experiment().component_list[1].name, "电流表2");
  EXPECT_EQ(w.experiment().wire_list[0].end_terminal, "电流表2∧");
  EXPECT_EQ(w.experiment().wire_list[1].start_terminal, "电流表2∨");
  EXPECT_EQ(edit("电阻值编辑框")->text(), "50");
  EXPECT_EQ(edit("电阻值编辑框")->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_TRUE(w.experiment().experiment_modified);
}

TEST_F(SettingsInMainWindow, ResetEmptiesThePanelAndShutsItsBoxes) {
  add("电灯", "电灯1");
  w.services().show_component_settings(1);
  ASSERT_EQ(w.settings_panel().mark(), panels::ValueMark::Tick);

  // The reset goes through the window's services, so the panel is emptied too.
  model::reset_experiment(w.experiment(), w.services());
  EXPECT_EQ(w.settings_panel().mark(), panels::ValueMark::None);
  EXPECT_EQ(edit("电阻值编辑框")->text(), "");
  add("电灯", "电灯1");  // a record without a selection: nothing opens for it
  answer_next_dialog("5");
  QTest::mouseClick(edit("电阻值编辑框"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(dialog_captions.empty());
  // The lamp's default resistance of 10 is untouched.
  EXPECT_EQ(w.experiment().component_list[0].resistance, 10);
}

TEST_F(SettingsInMainWindow, DialValueOfTheResistanceBoxShowsInBlack) {
  add("电阻箱", "电阻箱1");
  w.services().show_component_settings(1);
  // The box is painted red first, so the check below shows that the panel resets it.
  QPalette red = edit("电阻值编辑框")->palette();
  red.setColor(QPalette::Text, Qt::red);
  edit("电阻值编辑框")->setPalette(red);

  // Setting the dial value through the services writes the text and turns the colour back to
  // black.
  w.services().set_resistance_value_text("25.5");
  EXPECT_EQ(edit("电阻值编辑框")->text(), "25.5");
  EXPECT_EQ(edit("电阻值编辑框")->palette().color(QPalette::Text), QColor(Qt::black));
}

}  // namespace
}  // namespace brelvane
