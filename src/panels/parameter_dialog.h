#pragma once
// ParameterDialog: the small modal window in which the user enters one new value
// for the component the settings panel shows. It checks the entry by its mode,
// refuses it with a message or commits it and closes.
#include <QDialog>
#include <string>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/panel_controls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::panels {

class ParameterDialog final : public QDialog {
  Q_OBJECT

 public:
  // `mode` is one of the ten mode texts; it becomes the caption. The references
  // must outlive the dialog.
  ParameterDialog(std::string mode, model::Experiment& experiment, PanelControls& panel,
                  model::Services& services, platform::Dialogs& dialogs, QWidget* parent = nullptr);

  const std::string& mode() const { return mode_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void lay_out_for_mode();
  void on_parameter_box_got_focus();
  void on_input_option_clicked();
  void on_parameter_ok_clicked();
  void apply_parameter_entry();
  void refuse(const std::string& message, const std::string& title, bool information_icon);
  std::string entry() const;

  std::string mode_;
  model::Experiment& experiment_;
  PanelControls& panel_;
  model::Services& services_;
  platform::Dialogs& dialogs_;

  QLabel* prompt_label_;          // 参数修改提示标签
  QRadioButton* default_option_;  // 默认参数单选框
  QRadioButton* input_option_;    // 输入参数单选框
  QLineEdit* entry_box_;          // 参数编辑框
  QPushButton* ok_button_;        // 确定修改按钮
  QPushButton* cancel_button_;    // 取消修改按钮
};

}  // namespace brelvane::panels
