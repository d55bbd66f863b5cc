#pragma once
// The selection tool: selecting and grabbing wires, dragging components, rheostat
// sliders, loose wire ends and wire points, and where a dropped loose end lands.
#include <cstdint>
#include <string>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

inline constexpr std::string_view WIRE_SELECTED_HINT =
    "单击导线任意点选中此导线，然后在此导线的某点按下鼠标左键并拖动即可移动。";
inline constexpr std::string_view LEAD_DROP_HINT = " 提示：程序支持用表笔去接触导线端头，但不支持用导线去连接表笔。";
inline constexpr std::int32_t FREE_WIRE_PURGE_SPAN = 70;
inline constexpr std::int32_t PROBE_REFUSAL_TRIM = 30;
inline constexpr std::int32_t RANGE_BLOCK_TRIM = 80;

// The press of the selection tool when no test lead is held or picked up.
void selection_press(CanvasContext& context, std::int32_t x, std::int32_t y);
// The wire part of that press: tear off, grab, remove or select a wire.
void select_or_grab_wire(CanvasContext& context, std::int32_t x, std::int32_t y);
// Copies of the wires attached to the component, sorted by how they attach.
void collect_wires_of_component(const model::Experiment& experiment, const model::ComponentRecord& component,
                                PointerState& pointer);

void move_slider(CanvasContext& context, std::int32_t x);
void drag_component(CanvasContext& context, std::int32_t x, std::int32_t y);
void drag_loose_end(CanvasContext& context, std::int32_t x, std::int32_t y);
void reshape_wire(CanvasContext& context, std::int32_t x, std::int32_t y);

// Where a dropped loose end lands.
struct DropResult {
  bool hit = false;      // some box held the test point
  bool refused = false;  // the fixed end's own terminal, or a pair already joined
  std::int32_t component_index = 0;  // accepting component, 0 for none
  std::string terminal_id;
  std::int32_t connect_x = 0, connect_y = 0;
};
DropResult find_drop_terminal(CanvasContext& context, std::int32_t end_x, std::int32_t end_y,
                              std::int32_t pointer_x, std::int32_t pointer_y, const std::string& fixed_terminal,
                              std::int32_t free_wire_index);
// Removes the free wire's points inside the box around (cx, cy), keeping the point
// of its fixed end; a path that would lose every point is left as it was.
void trim_path_around(model::WireRecord& wire, std::int32_t cx, std::int32_t cy, std::int32_t half_width);
// The release after a loose-end drag.
void drop_loose_end(CanvasContext& context, std::int32_t x, std::int32_t y);

// Keeps the wire selection from addressing another wire: called when the list
// the selection indexes loses an entry.
void forget_selection_in(PointerState& pointer, std::string_view kind);

}  // namespace brelvane::interaction
