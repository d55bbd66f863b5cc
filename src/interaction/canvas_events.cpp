/*
 * Routes the experiment canvas's pointer events to the tool handlers, choosing by the experiment's
 * current tool and by the flags in the shared PointerState. A press records the pointer position
 * and button, then hands off to the active tool. A move refreshes the hint box, then continues
 * whichever drag or wire drawing the state marks as active. A release clears the drag flags. A
 * drag therefore only starts, follows and ends correctly if press, move and release arrive in that
 * order against the same PointerState.
 */
#include "interaction/canvas_events.h"

#include "interaction/editing.h"
#include "interaction/placement.h"
#include "interaction/probes.h"
#include "interaction/selection.h"
#include "interaction/tools.h"
#include "interaction/wiring.h"
#include "model/component_types.h"
#include "model/reset.h"

namespace brelvane::interaction {

void on_left_press(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  // The position is stored before dispatch because a later move draws its first wire segment from
  // it.
  p.last_pointer_x = x;
  p.last_pointer_y = y;
  p.left_button_down = true;
  const std::string& tool = context.experiment.current_tool;
  if (is_placement_tool(tool)) {
    place_component(context, x, y);
  } else if (tool == model::TOOL_WIRE) {
    wire_tool_press(context, x, y);
  } else if (tool == model::TOOL_DELETE) {
    delete_press(context, x, y);
  } else if (tool == model::TOOL_RECOLOUR) {
    recolour_wire_at(context, x, y);
  } else if (tool == model::TOOL_SELECT) {
    // With the select tool, a held probe is put down first; otherwise picking up a probe wins, and
    // selection_press runs only when pick_up_probe finds none.
    if (p.held_probe != PROBE_NONE) {
      put_down_probe(context, x, y);
    } else if (!pick_up_probe(context, x, y)) {
      selection_press(context, x, y);
    }
  }
}

void on_mouse_move(CanvasContext& context, std::int32_t x, std::int32_t y, bool left_held) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  // With no components, the placement hint replaces the message and the move does nothing more, so
  // no drag can continue.
  if (e.component_list.empty()) {
    context.services.set_hint_text(std::string(model::PLACEMENT_HINT));
    return;
  }
  // The wire hint shows only while no wire exists yet and the wire button is checked; otherwise
  // the experiment's message is shown.
  if (e.wire_list.empty() && context.ui.is_button_checked(BUTTON_WIRE))
    context.services.set_hint_text(std::string(WIRE_HINT));
  else if (context.ui.hint_text() != e.message_text)  // left alone otherwise, so the box keeps its scroll
    context.services.set_hint_text(e.message_text);

  // A grabbed point index of zero means no point is grabbed, so any other index counts as a drag.
  const bool dragging = p.slider_drag_active || p.component_drag_active || p.loose_end_drag_active ||
                        p.grabbed_wire_point_index != 0;
  if (dragging && !left_held) {
    // The release went elsewhere: end the drag here rather than let it outlive the button.
    on_left_release(context, x, y);
    return;
  }
  // At most one branch runs per move, in this priority: slider, wire drawing, component drag,
  // loose end of a selected free wire, reshaping of a grabbed wire point.
  if (p.slider_drag_active) {
    move_slider(context, x);
  } else if (p.wire_drawing_active) {
    // The point is appended and only the segment from the previous point is drawn, then the
    // previous point advances, so the stored path and the drawn line stay in step.
    p.wire_drawing_path.push_back({x, y});
    context.ui.draw_wire_segment(p.last_pointer_x, p.last_pointer_y, x, y, e.current_wire_colour, e.wire_width);
    p.last_pointer_x = x;
    p.last_pointer_y = y;
  } else if (p.component_drag_active) {
    drag_component(context, x, y);
  } else if (p.loose_end_drag_active && p.selected_wire_index != 0 && p.selected_wire_kind == WIRE_KIND_FREE) {
    drag_loose_end(context, x, y);
  } else if (p.left_button_down && p.selected_wire_index != 0 && p.grabbed_wire_point_index != 0) {
    reshape_wire(context, x, y);
  }
}

// The button, first-move and slider flags are cleared on every release. After that, at most one of
// component drag, loose-end drag or wire-point grab is ended.
void on_left_release(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  p.left_button_down = false;
  p.first_drag_move_pending = false;
  p.slider_drag_active = false;
  if (p.component_drag_active) {
    p.component_drag_active = false;
    p.clear_attached_wires();
  } else if (p.loose_end_drag_active) {
    drop_loose_end(context, x, y);
  } else if (p.grabbed_wire_point_index > 0) {
    p.grabbed_wire_point_index = 0;
    p.grabbed_wire_points.clear();
    // The wire selection is dropped only if the grabbed wire actually moved; a press and release
    // without movement keeps it selected.
    if (p.wire_moved) {
      p.wire_moved = false;
      p.clear_wire_selection();
    }
  }
}

void on_double_click(CanvasContext& context, std::int32_t x, std::int32_t y) {
  double_click_component(context, x, y);
}

void on_right_press(CanvasContext& context) { right_press(context); }

void on_right_release(CanvasContext& context, std::int32_t x, std::int32_t y) { right_release(context, x, y); }

}  // namespace brelvane::interaction
