/*
 * Drives the tool box, the component box and the colour bar. A button click looks up its row in
 * TOOL_BUTTONS, switches the experiment's current_tool through change_tool, and then sets the
 * canvas pointer, the colour-bar pointer and the hint for that tool. The wire in progress lives in
 * PointerState and only the wire tool advances it, so every real change of tool abandons it first.
 * cancel_pointer_operations clears all the drag flags in PointerState at once. A colour-bar press
 * can switch to the recolour tool.
 */
#include "interaction/tools.h"

#include "model/component_types.h"
#include "model/reset.h"

namespace brelvane::interaction {

// Rows run top to bottom. The y values step by 24 within each box, which is the button height. The
// first three rows name tools; the rest name component type keys, which on_tool_button_clicked
// treats as placement.
const ToolButton TOOL_BUTTONS[TOOL_BUTTON_COUNT] = {
    {BUTTON_SELECT, "选择", 98, model::TOOL_SELECT},
    {BUTTON_DELETE, "删除", 122, model::TOOL_DELETE},
    {BUTTON_WIRE, "导线", 146, model::TOOL_WIRE},
    {"单选框_电源", "电源", 220, model::TYPE_SOURCE},
    {"单选框_开关", "开关", 244, model::TYPE_SWITCH},
    {"单选框_双掷", "双掷开关", 268, model::TYPE_DOUBLE_THROW},
    {"单选框_电灯", "电灯", 292, model::TYPE_LAMP},
    {"单选框_电阻", "电阻", 316, model::TYPE_RESISTOR},
    {"单选框_电阻箱", "电阻箱", 340, model::TYPE_RESISTANCE_BOX},
    {"单选框_变阻器", "变阻器", 364, model::TYPE_RHEOSTAT},
    {"单选框_电动机", "电动机", 388, model::TYPE_MOTOR},
    {"单选框_电流计", "电流计", 412, model::TYPE_GALVANOMETER},
    {"单选框_电流表", "电流表", 436, model::TYPE_DUAL_AMMETER},
    {"单选框_电压表", "电压表", 460, model::TYPE_DUAL_VOLTMETER},
    {"单选框_多用表", "多用表", 484, model::TYPE_MULTIMETER},
};

// Linear search by object name. A name not in the table gives nullptr, so callers must check the
// result.
const ToolButton* find_tool_button(std::string_view object_name) {
  for (const ToolButton& button : TOOL_BUTTONS)
    if (button.object_name == object_name) return &button;
  return nullptr;
}

void abandon_wire_in_progress(CanvasContext& context) {
  PointerState& p = context.pointer;
  // The early return makes this a no-op when no wire is being drawn, so change_tool and
  // cancel_pointer_operations can call it without checking first.
  if (!p.wire_drawing_active) return;
  p.wire_drawing_active = false;
  p.wire_start_terminal.clear();
  p.wire_drawing_path.clear();
  // A wire started on a dual-range meter's terminal has already set that meter's range, so meters
  // left with no wire get their range back before the redraw removes the abandoned trace.
  context.services.reset_unwired_dual_range_meters();
  context.services.redraw_experiment(0);
}

namespace {

// A wire in progress belongs to the wire tool; it never survives a change of tool.
void change_tool(CanvasContext& context, std::string_view tool) {
  // Comparing first means that picking the same tool again keeps a wire in progress; only a real
  // change abandons it.
  if (context.experiment.current_tool != tool) abandon_wire_in_progress(context);
  context.experiment.current_tool = std::string(tool);
}

}  // namespace

std::string placement_mode_hint() {
  return std::string(model::PLACEMENT_HINT) + std::string(PLACEMENT_MOVE_HINT);
}

void enter_placement_mode(CanvasContext& context) {
  context.services.set_hint_text(placement_mode_hint());
  context.ui.set_colour_bar_pointer(Pointer::Brush);
  context.ui.set_canvas_pointer(Pointer::Cross);
}

// An unknown object name returns without changing the tool or the pointers.
void on_tool_button_clicked(CanvasContext& context, std::string_view object_name) {
  const ToolButton* button = find_tool_button(object_name);
  if (!button) return;
  change_tool(context, button->tool);
  // Anything other than the three tools is a component type key, so the final else enters
  // placement mode.
  if (button->tool == model::TOOL_SELECT) {
    context.ui.set_canvas_pointer(Pointer::Default);
    context.ui.set_colour_bar_pointer(Pointer::Brush);
    context.services.set_hint_text(std::string(SELECT_HINT));
  } else if (button->tool == model::TOOL_DELETE) {
    context.ui.set_canvas_pointer(Pointer::Eraser);
    context.ui.set_colour_bar_pointer(Pointer::Brush);
    context.services.set_hint_text(std::string(DELETE_HINT));
  } else if (button->tool == model::TOOL_WIRE) {
    context.ui.set_canvas_pointer(Pointer::Cross);
    context.ui.set_colour_bar_pointer(Pointer::Cross);
    context.services.set_hint_text(std::string(WIRE_HINT));
  } else {
    enter_placement_mode(context);
  }
}

// Unlike a button click, this also checks the select button in the UI and shows the experiment's
// message_text rather than SELECT_HINT.
void select_selection_tool(CanvasContext& context) {
  context.ui.check_only_button(BUTTON_SELECT);
  change_tool(context, model::TOOL_SELECT);
  context.ui.set_canvas_pointer(Pointer::Default);
  context.ui.set_colour_bar_pointer(Pointer::Brush);
  context.services.set_hint_text(context.experiment.message_text);
}

void cancel_pointer_operations(CanvasContext& context) {
  PointerState& p = context.pointer;
  p.left_button_down = false;
  p.held_probe = PROBE_NONE;
  abandon_wire_in_progress(context);
  p.component_drag_active = false;
  p.loose_end_drag_active = false;
  // A grab index of 0 means no wire point is grabbed. A grab that has moved its wire also drops
  // the wire selection; a grab that never moved keeps the wire selected.
  if (p.grabbed_wire_point_index > 0) {
    if (p.wire_moved) {
      p.wire_moved = false;
      p.clear_wire_selection();
    }
    p.grabbed_wire_point_index = 0;
    p.grabbed_wire_points.clear();
  }
}

void on_wire_label_press(CanvasContext& context) {
  change_tool(context, model::TOOL_WIRE);
  context.ui.check_only_button(BUTTON_WIRE);
  context.ui.set_canvas_pointer(Pointer::Cross);
  context.ui.set_colour_bar_pointer(Pointer::Cross);
  context.services.set_hint_text(std::string(WIRE_HINT));
}

// The colour is always stored. The recolour tool is entered only when the wire button is unchecked
// and at least one wire or free wire exists. It has no button of its own, so check_only_button
// gets an empty name.
void on_colour_bar_press(CanvasContext& context, std::uint32_t colour) {
  model::Experiment& e = context.experiment;
  e.current_wire_colour = colour;
  context.ui.set_wire_label_colour(colour);
  if (!context.ui.is_button_checked(BUTTON_WIRE) && (!e.wire_list.empty() || !e.free_wire_list.empty())) {
    change_tool(context, model::TOOL_RECOLOUR);
    context.ui.set_canvas_pointer(Pointer::Brush);
    context.ui.check_only_button("");
  }
  context.ui.focus_component_canvas();
}

void on_colour_bar_hover(CanvasContext& context) {
  context.services.set_hint_text(
      std::string(context.ui.is_button_checked(BUTTON_WIRE) ? COLOURED_WIRE_HINT : BRUSH_HINT));
}

}  // namespace brelvane::interaction
