#pragma once
// The program's main window: the experiment canvas with its layers, the tool
// box and component box, the settings panel, the hint box, the two tool bars and
// the two pop-up menus, and the display options.
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "app/environment.h"
#include "app/main_form.h"
#include "model/experiment.h"
#include "platform/image_canvas.h"
#include "platform/random_source.h"
#include "view/experiment_view.h"

class QMenu;

namespace brelvane::platform {
class Dialogs;
class SettingsStore;
}  // namespace brelvane::platform

namespace brelvane::view {
class DisplayCanvas;
}

namespace brelvane::interaction {
class CanvasController;
}

namespace brelvane::panels {
class InstrumentWindows;
class SettingsPanel;
}  // namespace brelvane::panels

namespace brelvane::app {

class AppServices;
class DiagramWindows;

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Environment environment, QWidget* parent = nullptr);
  ~MainWindow() override;

  model::Experiment& experiment() { return experiment_; }
  model::Services& services();
  platform::Dialogs& dialogs() { return *dialogs_; }
  const MainForm& form() const { return form_; }
  panels::SettingsPanel& settings_panel() { return *settings_panel_; }
  panels::InstrumentWindows& instruments() { return *instruments_; }
  DiagramWindows& diagram_windows() { return *diagram_windows_; }
  platform::RandomSource& random() { return random_; }
  view::DisplayCanvas* display_canvas() { return form_.display_canvas; }
  platform::ImageCanvas& wire_layer() { return wire_layer_; }
  platform::ImageCanvas& component_layer() { return component_layer_; }
  view::Layers layers();
  const view::PictureSet& pictures() const { return pictures_; }
  QTimer& motor_timer() { return motor_timer_; }
  // The pointer handling of the canvas, the tool box and the colour bar.
  interaction::CanvasController& canvas_controller() { return *canvas_controller_; }
  QMenu* file_menu() { return file_menu_; }
  QMenu* help_menu() { return help_menu_; }
  // A menu item by its text, sub-menus included; nullptr when there is none.
  QAction* menu_item(const QString& text) const;

  // Commands of the menus and 工具条1.
  void on_command_button(int index);
  void on_menu_button(int index);
  void on_exit_menu();
  void on_help_menu();
  void on_about_menu();
  void on_save_picture_menu();
  void on_wire_width_menu(int width);
  void on_labels_menu(bool shown);
  void on_lamp_mode_menu(int mode);

 signals:
  // The pointer moved over the window's own background, outside every control:
  // the canvas interaction ends its pointer operations then.
  void pointer_moved_over_background();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menus();
  void connect_form();
  void start_up();
  void on_first_activation();
  void lay_out();
  void update_option_checks();
  void apply_box_colours();
  // The save prompt, with the environment's save command; true when the
  // experiment may be discarded (the window closed, the bench started afresh).
  bool may_discard_experiment();
  std::string program_folder() const;
  // Opens the file with the desktop's default program; a failure is reported.
  void open_with_default_program(const std::string& path);

  Environment environment_;
  std::unique_ptr<platform::Dialogs> own_dialogs_;
  std::unique_ptr<platform::SettingsStore> own_settings_;
  platform::Dialogs* dialogs_;
  platform::SettingsStore* settings_;

  model::Experiment experiment_;
  std::unique_ptr<AppServices> services_;
  MainForm form_;
  panels::SettingsPanel* settings_panel_ = nullptr;  // the logic of 分组框1, owned by it
  platform::ImageCanvas wire_layer_;       // 导线画板
  platform::ImageCanvas component_layer_;  // 元件画板
  view::PictureSet pictures_;
  platform::RandomSource random_;
  // The meter-face, resistance-box and multimeter windows; destroyed before the
  // experiment they write to.
  std::unique_ptr<panels::InstrumentWindows> instruments_;
  // The circuit diagram window; destroyed before the experiment it reads.
  std::unique_ptr<DiagramWindows> diagram_windows_;
  interaction::CanvasController* canvas_controller_ = nullptr;  // owned by the window as its QObject child
  bool activated_ = false;
  QTimer motor_timer_;                     // 电机时钟
  bool exit_confirmed_ = false;            // the exit command has already asked

  QMenu* file_menu_ = nullptr;             // "文件&F"
  QMenu* help_menu_ = nullptr;             // "帮助&H"
  QAction* thick_wires_ = nullptr;         // "粗导线"
  QAction* thin_wires_ = nullptr;          // "细导线"
  QAction* hide_labels_ = nullptr;         // "隐藏元件标签"
  QAction* show_labels_ = nullptr;         // "显示元件标签"
  QAction* lamp_mode_0_ = nullptr;         // "损坏后真实状况（默认）"
  QAction* lamp_mode_1_ = nullptr;         // "损坏前瞬间状况（不推荐）"
};

}  // namespace brelvane::app
