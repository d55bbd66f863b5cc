#pragma once
// Answers the real question boxes that a command opens, as the user would:
// with a key, a click, or the window's close button; and the real file dialogs,
// by typing a name and Enter, or cancelling it for an empty name. A file
// dialog that comes back after its replace question was answered No takes the
// next name. Any other modal window, and a file dialog beyond the names given,
// is recorded and rejected, so that a command that goes on too far fails the
// test instead of hanging it.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <vector>

namespace brelvane::testing {

enum class BoxAction { Enter, Escape, CloseButton, ClickYes, ClickNo };

inline const char* box_action_name(BoxAction action) {
  switch (action) {
    case BoxAction::Enter: return "Enter";
    case BoxAction::Escape: return "Escape";
    case BoxAction::CloseButton: return "close button";
    case BoxAction::ClickYes: return "click Yes";
    case BoxAction::ClickNo: return "click No";
  }
  return "?";
}

class QuestionBoxDriver {
 public:
  struct Seen {
    QString title, text;
    bool no_is_default = false;
  };
  std::vector<Seen> boxes;               // the question boxes answered, in order
  std::vector<QString> other_windows;    // class names of other modal windows, rejected

  // One action for each question box, in order; a box beyond them is answered
  // No. One path for each file dialog, in order (a name alone is typed in the
  // dialog's own folder; an empty one cancels the dialog).
  explicit QuestionBoxDriver(std::deque<BoxAction> actions, std::deque<QString> file_names = {})
      : actions_(std::move(actions)), file_names_(std::move(file_names)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(5);
  }

 private:
  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    // A mark on the window, not its address: the next box may reuse the address.
    if (modal == nullptr || !modal->isVisible() || modal->property(SEEN).toBool()) return;
    modal->setProperty(SEEN, true);
    auto* files = qobject_cast<QFileDialog*>(modal);
    if (files != nullptr && !file_names_.empty()) {
      const QString typed = file_names_.front();
      file_names_.pop_front();
      if (typed.isEmpty()) {
        files->reject();
        return;
      }
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(typed);
      // After this tick: Enter may open the replace question, whose loop must
      // see this timer again.
      QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      other_windows.push_back(QString::fromLatin1(modal->metaObject()->className()));
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      return;
    }
    QPushButton* no = qobject_cast<QPushButton*>(box->button(QMessageBox::No));
    const bool no_is_default = no != nullptr && no->isDefault();
    boxes.push_back({box->windowTitle(), box->text(), no_is_default});
    const BoxAction action = actions_.empty() ? BoxAction::ClickNo : actions_.front();
    if (!actions_.empty()) actions_.pop_front();
    // A file dialog's replace question answered anything but Yes: the dialog
    // is back for another name.
    const bool yes = action == BoxAction::ClickYes || (action == BoxAction::Enter && !no_is_default);
    if (auto* dialog = qobject_cast<QFileDialog*>(box->parentWidget()); dialog != nullptr && !yes)
      dialog->setProperty(SEEN, false);
    // After this tick, as above: an answer may go on to open the next box.
    QTimer::singleShot(0, box, [box, action] {
      // Keys go where the user's keys go: to the widget with the focus.
      QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
      switch (action) {
        case BoxAction::Enter: QTest::keyClick(focus, Qt::Key_Return); break;
        case BoxAction::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
        // What the window manager's close button asks of the window.
        case BoxAction::CloseButton: box->windowHandle()->close(); break;
        case BoxAction::ClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
        case BoxAction::ClickNo: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
      }
    });
  }

  static constexpr char SEEN[] = "question_box_driver_seen";
  std::deque<BoxAction> actions_;
  std::deque<QString> file_names_;
  QTimer timer_;
};

}  // namespace brelvane::testing
