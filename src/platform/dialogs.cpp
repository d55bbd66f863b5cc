#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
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

std::optional<std::string> with_extension(const QString& path, const std::string& extension) {
  if (path.isEmpty()) return std::nullopt;
  if (!extension.empty() && QFileInfo(path).suffix().isEmpty())
    return (path + "." + q(extension)).toStdString();
  return path.toStdString();
}

}  // namespace

void QtDialogs::message(const std::string& text, const std::string& title, DialogIcon icon) {
  QMessageBox box(to_qicon(icon), q(title), q(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtDialogs::question(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No, parent_);
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::open_file(const FileDialogRequest& request) {
  return with_extension(
      QFileDialog::getOpenFileName(parent_, q(request.title), q(request.initial_path), q(request.filter)), "");
}

std::optional<std::string> QtDialogs::save_file(const FileDialogRequest& request) {
  return with_extension(
      QFileDialog::getSaveFileName(parent_, q(request.title), q(request.initial_path), q(request.filter)),
      request.default_extension);
}

}  // namespace brelvane::platform
