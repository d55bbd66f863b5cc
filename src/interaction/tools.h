#pragma once
// The tool box, the component box and the colour bar: which tool presses on the
// experiment canvas work with, the pointers and the hints that go with it, and
// the end of every pointer operation when the pointer leaves the canvas.
#include <cstdint>
#include <string>
#include <string_view>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

// The placement hint of a component button: the empty experiment's hint with
// one more sentence on moving components.
inline constexpr std::string_view PLACEMENT_MOVE_HINT = " 移动元件： 将实验区某元件直接拖放到目标处。";
std::string placement_mode_hint();
inline constexpr std::string_view SELECT_HINT =
    " 选择工具用途：  用于在实验区选择元件、操作元件、移动元件或导线等。元件操作见元件说明。\r\n"
    " 快速切换到选择工具：  在实验区空白处右击鼠标可终止放置元件、连线、删除等状态并切换到选择工具。";
inline constexpr std::string_view DELETE_HINT =
    " 删除工具用法：  点击工具箱中的删除工具，在某元件上点击，可删除此元件及与之相连的导线。在导线上点击则只删除该导线。\r\n"
    " 取消删除工具：  在实验区空白处右击鼠标可切换到选择工具。";
inline constexpr std::string_view WIRE_HINT =
    " 连接导线：  点击导线工具，在一接线柱上点击，移动鼠标到另一接线柱再次点击即完成导线连接。在连线途中单击空白区可生成游离导线。\r\n"
    " 取消连接：  在连线途中右击鼠标可取消连线，在非连线时右击鼠标可切换到选择工具。 移动导线：  用选择工具单击导线易分辨处，再拖动导线任意部位到目标处放开鼠标即可。";
inline constexpr std::string_view COLOURED_WIRE_HINT =
    " 绘彩色导线：  在画线状态下点击右下角彩条可画相应色彩导线。在非画线状态下点击彩条再点击现有导线可修改导线颜色。";
inline constexpr std::string_view BRUSH_HINT =
    " 颜料刷子用法：  非画线状态下用刷子尖点击彩条取色，再用颜料刷子点击现有的导线可更改导线的色彩。\r\n"
    " 取消颜料刷子：  在空白区右击鼠标可切换到选择工具。";

// One button of the tool box or the component box.
struct ToolButton {
  std::string_view object_name;
  std::string_view caption;
  int y;                   // top of the 77 x 24 button at x 5
  std::string_view tool;   // current_tool after its click
};
// The fifteen buttons, top to bottom; the main form is built from this table.
inline constexpr int TOOL_BUTTON_COUNT = 15;
extern const ToolButton TOOL_BUTTONS[TOOL_BUTTON_COUNT];
const ToolButton* find_tool_button(std::string_view object_name);

// The clicked handler of one of the fifteen buttons. A wire in progress is
// cancelled when the tool changes.
void on_tool_button_clicked(CanvasContext& context, std::string_view object_name);
void enter_placement_mode(CanvasContext& context);
void select_selection_tool(CanvasContext& context);
// Ends every pointer operation (the pointer moved over a control beside the canvas).
void cancel_pointer_operations(CanvasContext& context);
// Left press on the colour label inside the wire button: the wire tool.
void on_wire_label_press(CanvasContext& context);
// Left press on the colour bar with the colour under the pointer.
void on_colour_bar_press(CanvasContext& context, std::uint32_t colour);
void on_colour_bar_hover(CanvasContext& context);

// Stops the wire in progress, if any, and returns the ranges of dual-range meters
// left without a wire (a wire started on one chose its range).
void abandon_wire_in_progress(CanvasContext& context);

}  // namespace brelvane::interaction
