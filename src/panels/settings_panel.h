#pragma once
// The settings panel 分组框1 of the main window: binds the panel logic to the
// group box's widgets (found by objectName) and handles their events.
#include <QObject>
#include <QPixmap>
#include <array>
#include <string>

#include "model/experiment.h"
#include "model/services.h"
#include "panels/panel_actions.h"
#include "panels/panel_controls.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::panels {

class SettingsPanel final : public QObject, public PanelControls {
  Q_OBJECT

 public:
  // `group_box` is 分组框1; its edit boxes, labels and 问对框 are found by their
  // objectNames among its descendants, 焦点编辑框 in its window. Missing widgets
  // are skipped. The group box becomes the panel's parent; the references must
  // outlive the panel.
  SettingsPanel(QWidget* group_box, model::Experiment& experiment, model::Services& services,
                platform::Dialogs& dialogs);

  // The two operations the rest of the program calls through Services.
  void show_component_settings(int index);
  void reset_unwired_dual_range_meters();
  // The panel of an empty experiment.
  void clear_component_settings();
  // The resistance box shows a resistance set elsewhere (a dial of the
  // resistance-box window), in black.
  void set_resistance_value_text(const std::string& text);

  // The mode of the last parameter dialog (it keeps its value between dialogs).
  const std::string& parameter_dialog_mode() const { return parameter_dialog_mode_; }

  // PanelControls over the widgets.
  std::string text(PanelBox box) const override;
  void set_text(PanelBox box, std::string_view text) override;
  void set_enabled(PanelBox box, bool enabled) override;
  std::string caption(PanelCaption label) const override;
  void set_caption(PanelCaption label, std::string_view text) override;
  void set_resistance_colour(core::Colour colour) override;
  ValueMark mark() const override { return mark_; }
  void set_mark(ValueMark mark) override;
  void give_focus_away() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void on_value_box_pressed(ValueBox box);
  QLineEdit* box(PanelBox which) const;
  QLabel* label(PanelCaption which) const;

  model::Experiment& experiment_;
  model::Services& services_;
  platform::Dialogs& dialogs_;
  QWidget* group_box_;
  std::array<QLineEdit*, 7> boxes_{};   // by PanelBox
  std::array<QLabel*, 4> captions_{};   // by PanelCaption
  QLabel* mark_label_ = nullptr;        // 问对框
  ValueMark mark_ = ValueMark::None;
  QPixmap tick_picture_;
  QPixmap question_picture_;
  std::string parameter_dialog_mode_;
};

}  // namespace brelvane::panels
