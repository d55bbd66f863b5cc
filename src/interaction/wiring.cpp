/*
 * Implements the wire tool's presses. A first press on a terminal starts a wire in PointerState,
 * and a second press on a terminal finishes it into wire_list. A press on empty canvas far enough
 * from the start makes a free wire instead. find_terminal_at resolves the terminal, applies a
 * dual-range meter's range as a side effect, and shows the found component in the settings panel.
 */
#include "interaction/wiring.h"

#include <cstdlib>

#include "interaction/tools.h"
#include "interaction/wire_paths.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/terminals.h"

namespace brelvane::interaction {

void show_settings(CanvasContext& context, std::int32_t index) {
  context.experiment.selected_component_index = index;
  context.services.show_component_settings(index);
}

// Returns Kind::None when no terminal box is hit. connect_x and connect_y come from the box, not
// from the press point.
TerminalFound find_terminal_at(CanvasContext& context, std::int32_t x, std::int32_t y) {
  TerminalFound found;
  const std::optional<BoxHit> hit = locate_press_terminal(context.experiment, x, y);
  if (!hit) return found;
  model::ComponentRecord& c = *context.experiment.component(hit->component_index);
  found.component_index = hit->component_index;
  found.range = hit->box.range;
  found.connect_x = hit->box.connect_x;
  found.connect_y = hit->box.connect_y;
  // For a "∧" box, a meter with no range takes the pressed range, and pressing its current range
  // is accepted again. The other range is Refused before the component is shown, so the caller
  // shows it. The range is set at the press, before any wire exists.
  if (hit->box.range != MeterRange::None) {
    const bool small = hit->box.range == MeterRange::Small;
    const std::int32_t wanted = small ? model::METER_RANGE_SMALL : model::METER_RANGE_LARGE;
    if (c.state != model::METER_RANGE_NONE && c.state != wanted) {
      found.kind = TerminalFound::Kind::Refused;
      return found;
    }
    model::set_meter_range(c, wanted);
  }
  found.kind = TerminalFound::Kind::Terminal;
  // A terminal id is the component's name followed by the box's mark.
  found.terminal_id = c.name + hit->box.mark;
  show_settings(context, hit->component_index);
  if (c.type_key == model::TYPE_SOURCE) context.ui.set_pole_box_enabled(false);
  return found;
}

// Unlike abandon_wire_in_progress, this leaves meter ranges as they are and redraws even when no
// wire was active.
void cancel_wire_drawing(CanvasContext& context) {
  PointerState& p = context.pointer;
  p.wire_drawing_active = false;
  p.wire_drawing_path.clear();
  p.wire_start_terminal.clear();
  context.services.redraw_experiment(0);
}

void finish_wire_at_terminal(CanvasContext& context, const std::string& terminal_id, std::int32_t x,
                             std::int32_t y) {
  PointerState& p = context.pointer;
  model::Experiment& e = context.experiment;
  // Joining a terminal to itself, or a pair already wired, cancels the wire rather than adding a
  // duplicate.
  if (terminal_id == p.wire_start_terminal ||
      model::terminals_already_wired(e, p.wire_start_terminal, terminal_id)) {
    cancel_wire_drawing(context);
    return;
  }
  e.experiment_modified = true;
  // The trace ends at the terminal's connection point and is resampled before storage. Only a real
  // wire triggers circuit analysis.
  p.wire_drawing_path.push_back({x, y});
  e.wire_list.push_back({p.wire_start_terminal, terminal_id, resample_drawn_path(p.wire_drawing_path),
                         e.current_wire_colour});
  p.wire_drawing_path.clear();
  context.services.analyse_circuit();
}

void finish_free_wire(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  model::Experiment& e = context.experiment;
  e.experiment_modified = true;
  p.wire_drawing_path.push_back({x, y});
  // A free wire has an empty second terminal. No analysis runs, because it reaches no further
  // terminal.
  e.free_wire_list.push_back({p.wire_start_terminal, "", resample_drawn_path(p.wire_drawing_path),
                              e.current_wire_colour});
  p.wire_drawing_path.clear();
}

void wire_tool_press(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  if (e.component_list.empty()) return;
  // The start's component may have been deleted or renamed (a meter made real
  // or ideal) while the wire was drawn: a wire from it would name no terminal.
  if (p.wire_drawing_active && e.find_component(model::terminal_component_name_bare(p.wire_start_terminal)) == 0) {
    cancel_wire_drawing(context);
    return;
  }
  const TerminalFound found = find_terminal_at(context, x, y);
  if (found.kind == TerminalFound::Kind::Terminal) {
    if (!p.wire_drawing_active) {
      p.wire_drawing_active = true;
      // The path starts at the terminal's connection point and then the press point. The first
      // segment is drawn between them.
      p.wire_drawing_path = {{found.connect_x, found.connect_y}, {x, y}};
      p.wire_start_terminal = found.terminal_id;
      context.ui.draw_wire_segment(x, y, found.connect_x, found.connect_y, e.current_wire_colour, e.wire_width);
    } else {
      // The flag is cleared before finishing, so both the success path and the cancel path end
      // with no wire active.
      p.wire_drawing_active = false;
      finish_wire_at_terminal(context, found.terminal_id, found.connect_x, found.connect_y);
    }
    return;
  }
  if (found.kind == TerminalFound::Kind::Refused) {
    cancel_wire_drawing(context);
    show_settings(context, found.component_index);
    return;
  }
  // A press within 20 px of either multimeter probe tip refuses wiring. Any wire is cancelled, a
  // message is shown, the multimeter is selected and the tool returns to selection.
  if (const model::ComponentRecord* meter = e.multimeter()) {
    if (within_box(x, y, meter->probe2_x, meter->probe2_y, PROBE_TIP_TOLERANCE) ||
        within_box(x, y, meter->probe1_x, meter->probe1_y, PROBE_TIP_TOLERANCE)) {
      if (p.wire_drawing_active) cancel_wire_drawing(context);
      context.services.show_message(std::string(LEAD_WIRE_MESSAGE), "提示", model::MessageIcon::None);
      show_settings(context, e.multimeter_index);
      select_selection_tool(context);
      return;
    }
  }
  if (!p.wire_drawing_active) return;
  p.wire_drawing_active = false;
  const model::PointRecord first = p.wire_drawing_path.front();
  // The end must be at least 50 px from the start point on x or on y. From (100,100), a press at
  // (140,130) is discarded, while a press at (160,130) makes a free wire.
  if (std::abs(x - first.x) < FREE_WIRE_MIN_SPAN && std::abs(y - first.y) < FREE_WIRE_MIN_SPAN) {
    p.wire_drawing_path.clear();
    p.wire_start_terminal.clear();
    context.services.redraw_experiment(0);
    return;
  }
  finish_free_wire(context, x, y);
}

}  // namespace brelvane::interaction
