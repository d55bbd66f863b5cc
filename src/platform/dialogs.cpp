#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>

namespace brelvane::platform {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon to_qicon(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Critical: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A Yes/No box that Escape and the close button withdraw. Qt's own box would
// take them for No, which lets a command go on that the user meant to stop.
class QuestionBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  // QDialog's own handling, past QMessageBox's: the box is rejected and no
  // button counts as clicked.
  void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

// Qt's file list writes sizes and dates in the system's language; these are
// written in the default locale's, as everything else the pupil reads.
class FileTexts final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    if (index.column() == SIZE_COLUMN && !files->isDir(file)) return QLocale().formattedDataSize(files->size(file));
    if (index.column() == DATE_COLUMN) return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // The columns of QFileSystemModel.
  static constexpr int SIZE_COLUMN = 1;
  static constexpr int DATE_COLUMN = 3;
};

// Qt's own dialog, whatever the desktop offers, so that it speaks Chinese.
std::optional<std::string> choose_file(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, q(request.title), q(request.initial_path), q(request.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setProxyModel(new FileTexts(&dialog));
  // The dialog itself adds the extension to a bare name, before it looks for a
  // file of that name, so that its replace question names the file that will
  // be written.
  if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(q(request.default_extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

void QtDialogs::message(const std::string& text, const std::string& title, DialogIcon icon) {
  QMessageBox box(to_qicon(icon), q(title), q(text), QMessageBox::Ok, parent_);
  box.exec();
}

Answer QtDialogs::question(const std::string& text, const std::string& title, DefaultButton default_button) {
  QuestionBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(default_button == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
  box.exec();
  if (box.clickedButton() == nullptr) return Answer::Cancelled;
  return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtDialogs::open_file(const FileDialogRequest& request) {
  return choose_file(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::save_file(const FileDialogRequest& request) {
  return choose_file(parent_, request, QFileDialog::AcceptSave);
}

}  // namespace brelvane::platform
