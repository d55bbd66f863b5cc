#pragma once
// Where the size-dependent controls of the main window go for a window size.
// Plain arithmetic, so that it is tested without a window.

namespace brelvane::app {

inline constexpr int MIN_WINDOW_WIDTH = 790;
inline constexpr int MIN_WINDOW_HEIGHT = 607;
// Top of 元件说明标签 inside 分组框1.
inline constexpr int DESCRIPTION_TOP = 208;

// What the size-changed handler does with a window of this size.
enum class SizeAction { RaiseHeight, RaiseWidth, LayOut };

SizeAction size_action(int width, int height);

struct MainLayout {
  int bar_width;        // 菜单工具条 and 工具条1
  int settings_left;    // 分组框1
  int settings_height;
  int colour_bar_top;   // 彩条框, inside 分组框1
  int description_height;  // 元件说明标签: down to the colour bar, never below its designed 224
  int canvas_width;     // 元件画板, 导线画板 and 显示画板
  int canvas_height;
  int hint_top;         // 提示编辑框
  int hint_width;
};

// The layout of a window of width x height (at least the minimum size), with
// the chrome height correction c measured at start.
MainLayout main_layout(int width, int height, int chrome_height_correction);

}  // namespace brelvane::app
