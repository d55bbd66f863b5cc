/*
 * Builds the modal About dialog at a fixed size. It holds a title label, a version label and a
 * default OK button that accepts the dialog. The labels get their final texts only after every
 * widget exists.
 */
#include "app/about_window.h"

#include <QLabel>
#include <QPushButton>

namespace brelvane::app {

AboutWindow::AboutWindow(int chrome_height_correction, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("关于"));
  setModal(true);
  // The correction is added to the 170-pixel height as given, so a negative value makes the dialog
  // shorter.
  setFixedSize(249, 170 + chrome_height_correction);

  title_label_ = new QLabel(this);
  title_label_->setObjectName(QStringLiteral("软件标题标签"));
  title_label_->setGeometry(28, 8, 192, 16);
  version_label_ = new QLabel(QStringLiteral("当前版本："), this);
  version_label_->setObjectName(QStringLiteral("标签1"));
  version_label_->setGeometry(32, 28, 168, 16);
  ok_button_ = new QPushButton(QStringLiteral("确定"), this);
  ok_button_->setObjectName(QStringLiteral("按钮1"));
  ok_button_->setGeometry(87, 108, 68, 24);
  ok_button_->setDefault(true);
  connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);

  title_label_->setText(QStringLiteral("Brelvane "));
  version_label_->setText(QStringLiteral("当前版本：V4.00"));
}

}  // namespace brelvane::app
