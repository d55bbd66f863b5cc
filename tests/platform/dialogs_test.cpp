/*
 * Tests QtDialogs in two parts. Question boxes are answered by a QuestionBoxDriver with keys, the
 * close button or clicks, and each case checks the Answer given and the box's title, text, default
 * button and button count. The save dialog is read while open from a zero-delay timer to check
 * that the columns of Qt's file list are in Chinese after use_chinese_for_qt, and is then answered
 * with a new name. PrintTo lets gtest print Answer values in failure messages.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <map>
#include <ostream>
#include <memory>

#include "platform/dialogs.h"
#include "platform/translations.h"
#include "support/question_boxes.h"

namespace brelvane::platform {

// gtest finds this overload by argument-dependent lookup because it sits in Answer's namespace, so
// failures print Yes, No or Cancelled.
void PrintTo(Answer answer, std::ostream* out) {
  *out << (answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancelled");
}

namespace {

using testing::BoxAction;


TEST(QtDialogs, QuestionBoxesTakeEscapeAndTheCloseButtonForNeitherAnswer) {
  // Enter takes the default button. Escape and the close button give Cancelled whichever button is
  // the default. A click gives its button's answer whatever the default.
  const struct {
    DefaultButton default_button;
    BoxAction action;
    Answer answer;
  } cases[] = {
      {DefaultButton::Yes, BoxAction::Enter, Answer::Yes},
      {DefaultButton::No, BoxAction::Enter, Answer::No},
      {DefaultButton::Yes, BoxAction::Escape, Answer::Cancelled},
      {DefaultButton::No, BoxAction::Escape, Answer::Cancelled},
      {DefaultButton::Yes, BoxAction::CloseButton, Answer::Cancelled},
      {DefaultButton::No, BoxAction::CloseButton, Answer::Cancelled},
      {DefaultButton::No, BoxAction::ClickYes, Answer::Yes},
      {DefaultButton::Yes, BoxAction::ClickNo, Answer::No},
  };
  // Null parent, so each box is top-level.
  QtDialogs dialogs(nullptr);
  for (const auto& c : cases) {
    // Names the action and the default in any failure from this iteration.
    SCOPED_TRACE(std::string(testing::box_action_name(c.action)) +
                 (c.default_button == DefaultButton::No ? ", No default" : ", Yes default"));
    int buttons = 0;
    // Reads the button count of the message box that is modal when the timer fires, and leaves 0
    // if there is none.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        buttons = static_cast<int>(box->buttons().size());
    });
    testing::QuestionBoxDriver driver({c.action});
    EXPECT_EQ(dialogs.question("成功保存电路图片，是否查看？", "信息：", c.default_button), c.answer);
    // Each question opens exactly one box.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].title, QStringLiteral("信息："));
    EXPECT_EQ(driver.boxes[0].text, QStringLiteral("成功保存电路图片，是否查看？"));
    EXPECT_EQ(driver.boxes[0].no_is_default, c.default_button == DefaultButton::No);
    EXPECT_EQ(buttons, 2);  // Yes and No only
  }
}

// Qt's file list in Chinese whatever the system's language: the test machine's
// is C. The kind of a folder, a file's size and the dates.
TEST(QtDialogs, SaveDialogListsFilesInChinese) {
  // Called before the dialog opens, so the file list's texts come from the Chinese translations.
  use_chinese_for_qt(*QCoreApplication::instance());
  QTemporaryDir root;
  const QDir folder(root.path());
  ASSERT_TRUE(folder.mkdir(QStringLiteral("实验")));
  QFile file(folder.filePath(QStringLiteral("旧实验.aie")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Five bytes, so the size column must show 5 with the unit for bytes.
  file.write("\x01\x02\x03\x04\x05", 5);
  file.flush();
  // A fixed modification time gives a known start for the date column.
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), QFileDevice::FileModificationTime));
  file.close();

  struct Row {
    QString size, type, date;
  };
  std::map<QString, Row> rows;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    // Closed whatever fails below, so that the dialog's loop ends.
    const std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> closer(dialog, [](QFileDialog* d) {
      if (d->isVisible()) d->reject();
    });
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The list fills in from a thread of Qt's.
    auto read_rows = [&] {
      rows.clear();
      const QAbstractItemModel* model = view->model();
      const QModelIndex parent = view->rootIndex();
      for (int r = 0; r < model->rowCount(parent); ++r) {
        auto text = [&](int column) { return model->index(r, column, parent).data().toString(); };
        rows[text(0)] = {text(1), text(2), text(3)};
      }
      // Two rows are expected: the folder and the file, the only entries in the temporary
      // directory.
      return rows.size() == 2 && !rows.begin()->second.type.isEmpty() && !rows.rbegin()->second.type.isEmpty();
    };
    // qWaitFor polls read_rows for up to 5000 ms and processes events in between.
    EXPECT_TRUE(QTest::qWaitFor(read_rows, 5000));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("新实验"));
    // Return accepts the name, and the returned path below carries the aie suffix.
    QTest::keyClick(name, Qt::Key_Return);
  });
  QtDialogs dialogs(nullptr);
  const auto chosen = dialogs.save_file({"保存实验文件：", "电路实验文件(*.aie)", "aie", root.path().toStdString()});
  ASSERT_TRUE(seen);
  EXPECT_EQ(chosen, folder.filePath(QStringLiteral("新实验.aie")).toStdString());

  // A Latin letter in a column would mean untranslated English text.
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  ASSERT_EQ(rows.count(QStringLiteral("实验")), 1u);
  ASSERT_EQ(rows.count(QStringLiteral("旧实验.aie")), 1u);
  const Row& sub = rows[QStringLiteral("实验")];
  const Row& old = rows[QStringLiteral("旧实验.aie")];
  EXPECT_EQ(sub.type, QStringLiteral("文件夹"));
  EXPECT_EQ(old.size, QStringLiteral("5 字节"));
  EXPECT_FALSE(old.type.contains(latin)) << old.type.toStdString();
  for (const Row* row : {&sub, &old}) {
    EXPECT_FALSE(row->date.isEmpty());
    EXPECT_FALSE(row->date.contains(latin)) << row->date.toStdString();
  }
  // The date column shows year/month/day, checked against the time set on the file above.
  EXPECT_TRUE(old.date.startsWith(QStringLiteral("2024/5/6"))) << old.date.toStdString();
}

}  // namespace
}  // namespace brelvane::platform
