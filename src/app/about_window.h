#pragma once
// The About window: the program's title and version.
#include <QDialog>

class QLabel;
class QPushButton;

namespace brelvane::app {

class AboutWindow final : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(int chrome_height_correction, QWidget* parent);

 private:
  QLabel* title_label_;    // 软件标题标签
  QLabel* version_label_;  // 标签1
  QPushButton* ok_button_; // 按钮1
};

}  // namespace brelvane::app
