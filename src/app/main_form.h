#pragma once
// The controls of the main window, placed at their designed positions in the
// client area. The size-changed handler moves the size-dependent ones.
#include <array>
#include <string_view>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace brelvane::view {
class DisplayCanvas;
}

namespace brelvane::app {

// One button of the tool box or the component box and the tool it selects.
struct ToolButton {
  QRadioButton* button;
  std::string_view tool;  // the value of current_tool it stands for
};

inline constexpr int TOOL_BUTTON_COUNT = 15;  // interaction::TOOL_BUTTONS
// The 0-based index in 工具条1 of the exit button, appended at start-up.
inline constexpr int EXIT_BUTTON_INDEX = 10;

struct MainForm {
  QToolBar* menu_bar = nullptr;                 // 菜单工具条
  std::array<QToolButton*, 2> menu_buttons{};   // "文件&F", "帮助&H"
  QToolBar* command_bar = nullptr;              // 工具条1
  std::vector<QAction*> commands;               // 工具条1's buttons by 0-based index

  QLabel* tool_box_back = nullptr;              // 工具箱底标签
  QLabel* tool_box_title = nullptr;             // 工具箱顶标签
  QLabel* component_box_back = nullptr;         // 元件箱底标签
  QLabel* component_box_title = nullptr;        // 元件箱顶标签
  std::array<ToolButton, TOOL_BUTTON_COUNT> tools{};  // 单选框_选择 … 单选框_多用表, top to bottom
  QLabel* wire_colour_label = nullptr;          // 导线色标签

  view::DisplayCanvas* display_canvas = nullptr;  // 显示画板

  QGroupBox* settings_box = nullptr;            // 分组框1, the settings panel
  QLabel* settings_heading = nullptr;           // 标签_设置
  QLabel* name_label = nullptr;                 // 名称标签
  QLineEdit* name_edit = nullptr;               // 名称编辑框
  QLabel* category_label = nullptr;             // 类别标签
  QLineEdit* category_edit = nullptr;           // 类别编辑框
  QLabel* voltage_label = nullptr;              // 电压标签
  QLineEdit* voltage_edit = nullptr;            // 电压编辑框
  QLabel* resistance_label = nullptr;           // 电阻值标签
  QLineEdit* resistance_edit = nullptr;         // 电阻值编辑框
  QLabel* contact_label = nullptr;              // 触点位标签
  QLineEdit* contact_edit = nullptr;            // 触点位编辑框
  QLabel* rated_voltage_label = nullptr;        // 额压标签
  QLineEdit* rated_voltage_edit = nullptr;      // 额压编辑框
  QLabel* rated_current_label = nullptr;        // 额流标签
  QLineEdit* rated_current_edit = nullptr;      // 额流编辑框
  QLabel* value_mark = nullptr;                 // 问对框
  QLabel* separator = nullptr;                  // 标签3
  QLabel* description_heading = nullptr;        // 标签_说明
  QLabel* description = nullptr;                // 元件说明标签
  QLabel* colour_bar = nullptr;                 // 彩条框

  QPlainTextEdit* hint_box = nullptr;           // 提示编辑框
  QLineEdit* focus_box = nullptr;               // 焦点编辑框

  // The button of a tool, nullptr for a tool without one (the recolour tool).
  QRadioButton* tool_button(std::string_view tool) const;
};

// Builds every control as a child of `client` at its designed place. The
// commands of 工具条1 are made without the exit button (see add_exit_button).
MainForm build_main_form(QWidget* client);

// Appends button 10 "退出" to 工具条1.
void add_exit_button(MainForm& form);

}  // namespace brelvane::app
