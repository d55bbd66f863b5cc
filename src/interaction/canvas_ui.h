#pragma once
// What the canvas interaction asks of the widgets around the experiment canvas
// beyond model::Services: pointers, the tool buttons' check marks, the colour
// label, the pole box and the drawing that it does without a full redraw. The Qt
// side implements it over the main window's controls; tests record it.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

namespace brelvane::interaction {

enum class Pointer { Default, Cross, Brush, Eraser };

// The objectNames of the fifteen tool and component buttons, top to bottom.
inline constexpr std::string_view BUTTON_SELECT = "单选框_选择";
inline constexpr std::string_view BUTTON_DELETE = "单选框_删除";
inline constexpr std::string_view BUTTON_WIRE = "单选框_导线";

class CanvasUi {
 public:
  virtual ~CanvasUi() = default;

  virtual void set_canvas_pointer(Pointer pointer) = 0;
  virtual void set_colour_bar_pointer(Pointer pointer) = 0;
  // Checks the named button (none for an empty name) and unchecks the other fourteen.
  virtual void check_only_button(std::string_view object_name) = 0;
  virtual bool is_button_checked(std::string_view object_name) const = 0;
  virtual void set_wire_label_colour(std::uint32_t colour) = 0;
  virtual void focus_component_canvas() = 0;
  // The text the hint box 提示编辑框 shows now.
  virtual std::string hint_text() const = 0;

  // The settings panel's pole box 触点位编辑框.
  virtual void set_pole_box_enabled(bool enabled) = 0;
  virtual void set_pole_box_text(const std::string& text) = 0;

  // Drawing without a full redraw. The new component's picture (and its label at
  // the offset from its top-left, when the label is not empty) on the component
  // layer, then the layers composed.
  virtual void draw_new_component(const model::ComponentRecord& component, const std::string& label,
                                  int label_dx, int label_dy) = 0;
  // A meter drawn anew at its place after it changed its type.
  virtual void draw_meter_afresh(const model::ComponentRecord& component) = 0;
  // A source drawn anew: its old rectangle (w x h) cleared first.
  virtual void draw_source_afresh(const model::ComponentRecord& component, int old_width, int old_height) = 0;
  // One segment of the wire being drawn, on the wire layer, then composed.
  virtual void draw_wire_segment(int x1, int y1, int x2, int y2, std::uint32_t colour, int width) = 0;
};

}  // namespace brelvane::interaction
