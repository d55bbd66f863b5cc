/*
 * Carries out the selection tool. A press first tries the selected wire: it can tear a connected
 * end loose, grab a loose end or a path point, or delete a free wire pressed near its fixed end.
 * Failing that it reselects a wire under the point. Only when no wire drag began does the press
 * pick the top-most component to drag, or a rheostat's slider. Moves are routed by the
 * PointerState flags that the press set. drop_loose_end ends a loose-end drag by joining, deleting
 * or trimming the wire, then purges short free wires. Component drags rebuild attached wire paths
 * from copies taken at the press.
 */
#include "interaction/selection.h"

#include <algorithm>
#include <cstdlib>

#include "core/numbers.h"
#include "interaction/hit_tests.h"
#include "interaction/wire_paths.h"
#include "interaction/wiring.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/terminals.h"
#include "model/wires.h"

namespace brelvane::interaction {

namespace {

using model::PointRecord;
using model::WireRecord;

// END_GRAB is the half-width for taking a wire end; POINT_GRAB is the half-width for taking a path
// point and for choosing a wire under the pointer.
constexpr std::int32_t END_GRAB = 15;
constexpr std::int32_t POINT_GRAB = 10;

// Lead contacts name the leads by these ids in wire records.
bool is_lead(std::string_view id) { return id == model::RED_LEAD || id == model::BLACK_LEAD; }

// One-based index of the first point of the path within POINT_GRAB; 0 for none.
std::int32_t grabbed_point(const Path& points, std::int32_t x, std::int32_t y) {
  // Points are tested in path order, so the first one within reach wins even when a later one is
  // closer.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (within_box(points[i].x, points[i].y, x, y, POINT_GRAB)) return static_cast<std::int32_t>(i + 1);
  return 0;
}

WireRecord* wire_at(std::vector<WireRecord>& list, std::int32_t index) {
  // One-based access with a bounds check: 0 or a stale index yields nullptr, and every caller
  // treats that as no wire.
  if (index < 1 || index > static_cast<std::int32_t>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index - 1)];
}

void begin_wire_grab(PointerState& p, const WireRecord& wire, std::int32_t x, std::int32_t y) {
  // Later moves compute their offset from this press point and apply it to this copied path, so
  // each move uses the total offset rather than adding to the previous move.
  p.grabbed_wire_points = wire.points;
  p.drag_press_x = x;
  p.drag_press_y = y;
}

// The end of a connected wire near the press is torn off its terminal.
void tear_off(CanvasContext& context, std::int32_t index, bool start) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  // The wire is copied before it is erased from wire_list. Appended to free_wire_list, it becomes
  // the selection at that list's last index: with 3 free wires, the index is 4.
  WireRecord freed = e.wire_list[static_cast<std::size_t>(index - 1)];
  (start ? freed.start_terminal : freed.end_terminal).clear();
  e.wire_list.erase(e.wire_list.begin() + (index - 1));
  e.free_wire_list.push_back(freed);
  e.experiment_modified = true;
  p.selected_wire_kind = std::string(WIRE_KIND_FREE);
  p.selected_wire_index = static_cast<std::int32_t>(e.free_wire_list.size());
  p.loose_end_drag_active = true;
  context.services.reset_unwired_dual_range_meters();
}

void select_wire_under(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  p.clear_wire_selection();
  // Free wires are searched before connected ones, so a free wire lying over a connected wire
  // wins. The hint is shown only when some wire was found.
  if (const std::int32_t i = first_wire_near(e.free_wire_list, x, y, POINT_GRAB)) {
    p.selected_wire_kind = std::string(WIRE_KIND_FREE);
    p.selected_wire_index = i;
  } else if (const std::int32_t j = first_wire_near(e.wire_list, x, y, POINT_GRAB)) {
    p.selected_wire_kind = std::string(WIRE_KIND_CONNECTED);
    p.selected_wire_index = j;
  } else {
    return;
  }
  context.services.set_hint_text(std::string(WIRE_SELECTED_HINT));
}

// The rows of the record lists are matched anew to the wires after wire_list lost
// entries; a record whose wire is gone keeps index 0 and is skipped.
void renumber_attached(PointerState& p, const std::vector<WireRecord>& wires) {
  // Only the three wire_list record lists are renumbered; attached_free_wires is left alone.
  for (auto* list : {&p.attached_wires_both_ends, &p.attached_wires_at_start, &p.attached_wires_at_end}) {
    for (AttachedWireRecord& r : *list) r.wire_index = 0;
    // Each wire goes to the first still-unmatched record with the same terminal pair. Two records
    // for A–B, with A–B wires now at positions 2 and 5, therefore get indices 2 and 5 in order.
    for (std::size_t k = 0; k < wires.size(); ++k) {
      for (AttachedWireRecord& r : *list) {
        if (r.wire_index == 0 && r.start_terminal == wires[k].start_terminal &&
            r.end_terminal == wires[k].end_terminal) {
          r.wire_index = static_cast<std::int32_t>(k + 1);
          break;
        }
      }
    }
  }
}

// First move of a drag of a component that test leads touch: the leads are lifted
// off it, and every contact of a lifted lead goes.
bool lift_leads_off(CanvasContext& context, const model::ComponentRecord& c) {
  model::Experiment& e = context.experiment;
  model::ComponentRecord* meter = e.multimeter();
  if (!meter) return false;
  bool red = false, black = false;
  for (const WireRecord& w : e.wire_list) {
    // Only point-free records, meaning lead contacts, are examined here; drawn wires have points.
    if (!w.points.empty()) continue;
    const bool on_c = (terminal_belongs_to(w.start_terminal, c.name) && is_lead(w.end_terminal)) ||
                      (terminal_belongs_to(w.end_terminal, c.name) && is_lead(w.start_terminal));
    if (!on_c) continue;
    const bool names_red = w.start_terminal == model::RED_LEAD || w.end_terminal == model::RED_LEAD;
    const bool names_black = w.start_terminal == model::BLACK_LEAD || w.end_terminal == model::BLACK_LEAD;
    for (const Probe lead : {PROBE_RED, PROBE_BLACK}) {
      if ((lead == PROBE_RED && !names_red) || (lead == PROBE_BLACK && !names_black)) continue;
      // When both tips share one spot, both leads are lifted and spread apart: red moves 20 right
      // and up, black 20 left and up. Otherwise only the touching lead rises 20 pixels.
      if (meter->probe1_x == meter->probe2_x && meter->probe1_y == meter->probe2_y) {
        meter->probe1_x += 20;
        meter->probe1_y -= 20;
        meter->probe2_x -= 20;
        meter->probe2_y -= 20;
      } else if (lead == PROBE_RED) {
        meter->probe1_y -= 20;
      } else {
        meter->probe2_y -= 20;
      }
      (lead == PROBE_RED ? red : black) = true;
    }
  }
  // No lead touched this component, so nothing changes.
  if (!red && !black) return false;
  // A lifted lead's contact that carried a wire stays as a free wire, its lead end loose.
  model::detach_wires(
      e,
      [&](const WireRecord& w) {
        return (red && (w.start_terminal == model::RED_LEAD || w.end_terminal == model::RED_LEAD)) ||
               (black && (w.start_terminal == model::BLACK_LEAD || w.end_terminal == model::BLACK_LEAD));
      },
      is_lead);
  // wire_list just lost entries, so a connected-wire selection and the drag's attached-wire
  // indices are no longer valid; the first is dropped and the second rebuilt.
  forget_selection_in(context.pointer, WIRE_KIND_CONNECTED);
  renumber_attached(context.pointer, e.wire_list);
  return true;
}

// First move of a drag of the multimeter: its leads let go of everything.
bool release_multimeter_contacts(CanvasContext& context, const model::ComponentRecord& meter) {
  model::Experiment& e = context.experiment;
  // The meter's own lead terminals are its name plus the positive and negative marks, and every
  // wire touching either one goes through detach_wires.
  const std::string positive = meter.name + std::string(model::MARK_POSITIVE);
  const std::string negative = meter.name + std::string(model::MARK_NEGATIVE);
  auto on_lead = [&](const std::string& id) { return id == positive || id == negative; };
  const bool any = model::detach_wires(
      e, [&](const WireRecord& w) { return on_lead(w.start_terminal) || on_lead(w.end_terminal); }, on_lead);
  if (any) forget_selection_in(context.pointer, WIRE_KIND_CONNECTED);
  return any;
}

bool remove_free_wire(CanvasContext& context, std::int32_t index) {
  auto& list = context.experiment.free_wire_list;
  // Out-of-range indices remove nothing. A successful removal clears a free-wire selection, since
  // the indices after it shift.
  if (index < 1 || index > static_cast<std::int32_t>(list.size())) return false;
  list.erase(list.begin() + (index - 1));
  forget_selection_in(context.pointer, WIRE_KIND_FREE);
  return true;
}

}  // namespace

void forget_selection_in(PointerState& pointer, std::string_view kind) {
  // The selection is cleared only when it lies in the list whose indices changed; a selection in
  // the other list stays.
  if (pointer.selected_wire_kind == kind) {
    pointer.clear_wire_selection();
    pointer.grabbed_wire_point_index = 0;
    pointer.grabbed_wire_points.clear();
    pointer.loose_end_drag_active = false;
  }
}

void select_or_grab_wire(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  if (p.selected_wire_kind == WIRE_KIND_CONNECTED) {
    if (WireRecord* w = wire_at(e.wire_list, p.selected_wire_index)) {
      const model::PathEnds ends = model::path_end_points(w->points);
      if (!w->points.empty()) {
        const bool near_start = within_box(ends.first_x, ends.first_y, x, y, END_GRAB);
        // When both ends are within END_GRAB, near_start is true, so the start end is the one torn
        // off.
        if (near_start || within_box(ends.last_x, ends.last_y, x, y, END_GRAB)) {
          tear_off(context, p.selected_wire_index, near_start);
          begin_wire_grab(p, e.free_wire_list.back(), x, y);
          // A connection was broken, so the circuit is analysed again.
          context.services.analyse_circuit();
          return;
        }
      }
      if (const std::int32_t k = grabbed_point(w->points, x, y)) {
        p.grabbed_wire_point_index = k;
        begin_wire_grab(p, *w, x, y);
        return;
      }
    }
  } else if (p.selected_wire_kind == WIRE_KIND_FREE) {
    // The loose end is checked first. A press near a connected end of a free wire deletes the
    // whole free wire, and otherwise a path point may be grabbed.
    if (WireRecord* w = wire_at(e.free_wire_list, p.selected_wire_index); w && !w->points.empty()) {
      const model::PathEnds ends = model::path_end_points(w->points);
      const bool near_first = within_box(ends.first_x, ends.first_y, x, y, END_GRAB);
      const bool near_last = within_box(ends.last_x, ends.last_y, x, y, END_GRAB);
      if ((w->start_terminal.empty() && near_first) || (w->end_terminal.empty() && near_last)) {
        p.loose_end_drag_active = true;
        begin_wire_grab(p, *w, x, y);
        return;
      }
      if ((!w->start_terminal.empty() && near_first) || (!w->end_terminal.empty() && near_last)) {
        remove_free_wire(context, p.selected_wire_index);
        p.clear_wire_selection();
        p.loose_end_drag_active = false;
        e.experiment_modified = true;
        context.services.reset_unwired_dual_range_meters();
        context.services.redraw_experiment(0);
        return;
      }
      if (const std::int32_t k = grabbed_point(w->points, x, y)) {
        p.grabbed_wire_point_index = k;
        begin_wire_grab(p, *w, x, y);
        return;
      }
    }
  }
  // No grab on the selected wire, or no selection at all: pick whichever wire lies under the press
  // instead.
  select_wire_under(context, x, y);
}

void collect_wires_of_component(const model::Experiment& e, const model::ComponentRecord& component,
                                PointerState& p) {
  p.clear_attached_wires();
  const std::string& name = component.name;
  for (std::size_t i = 0; i < e.wire_list.size(); ++i) {
    const WireRecord& w = e.wire_list[i];
    // Lead contacts are skipped; on the first drag move they are lifted or released instead of
    // being dragged along.
    if (w.points.empty() && (is_lead(w.start_terminal) || is_lead(w.end_terminal))) continue;
    const auto index = static_cast<std::int32_t>(i + 1);
    const bool start = terminal_belongs_to(w.start_terminal, name);
    const bool end = terminal_belongs_to(w.end_terminal, name);
    AttachedWireRecord record{index, w.start_terminal, w.end_terminal, w.points};
    // Wires with both ends on the component later move rigidly; wires with one end on it bend with
    // falloff from the moved end.
    if (start && end)
      p.attached_wires_both_ends.push_back(std::move(record));
    else if (start)
      p.attached_wires_at_start.push_back(std::move(record));
    else if (end)
      p.attached_wires_at_end.push_back(std::move(record));
  }
  for (std::size_t j = 0; j < e.free_wire_list.size(); ++j) {
    const WireRecord& w = e.free_wire_list[j];
    // A free wire counts if either of its terminals belongs to the component, and it is later
    // moved rigidly.
    if (terminal_belongs_to(w.start_terminal, name) || terminal_belongs_to(w.end_terminal, name))
      p.attached_free_wires.push_back({static_cast<std::int32_t>(j + 1), w.start_terminal, w.end_terminal, w.points});
  }
}

void selection_press(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  select_or_grab_wire(context, x, y);
  // A wire grab takes the press, so no component drag starts.
  if (p.loose_end_drag_active || p.grabbed_wire_point_index != 0) return;
  const std::int32_t index = topmost_component_at(e, BodyTable::Selection, x, y);
  if (index == 0) return;
  const model::ComponentRecord& c = *e.component(index);
  // The slider's grab area starts 36 pixels after c.x plus the state and is 20 rows tall. For
  // example, c.x = 100 and state 50 give x from 186 to 219.
  if (c.type_key == model::TYPE_RHEOSTAT && x >= c.x + c.state + 36 && x <= c.x + c.state + 69 && y >= c.y &&
      y <= c.y + 20) {
    p.slider_drag_active = true;
    p.slider_position_at_grab = c.state;
    p.drag_press_x = x;
    p.drag_press_y = y;
    show_settings(context, index);
    return;
  }
  show_settings(context, index);
  p.component_drag_active = true;
  p.first_drag_move_pending = true;
  // The grab offset keeps the pressed spot of the component under the pointer throughout the drag.
  p.grab_offset_x = x - c.x;
  p.grab_offset_y = y - c.y;
  p.drag_press_x = x;
  p.drag_press_y = y;
  p.clear_attached_wires();
  // The multimeter collects no wires; its leads are handled by put_leads_at_rest and
  // release_multimeter_contacts.
  if (c.name != model::MULTIMETER_NAME) collect_wires_of_component(e, c, p);
}

void move_slider(CanvasContext& context, std::int32_t x) {
  model::ComponentRecord* c = context.experiment.selected_component();
  // Only a rheostat's slider is dragged; anything else means the drag is stale.
  if (!c || c->type_key != model::TYPE_RHEOSTAT) {
    context.pointer.slider_drag_active = false;
    return;
  }
  // The slider follows the pointer's offset from the press, clamped to 0–100. For example, a grab
  // at state 40 with a press at x = 250 gives 90 at x = 300, and 130 at x = 330, which is clamped
  // to 100.
  const std::int32_t v = std::clamp(x - context.pointer.drag_press_x + context.pointer.slider_position_at_grab, 0, 100);
  c->state = v;
  context.experiment.experiment_modified = true;
  context.ui.set_pole_box_text(core::format_int(v));
  context.services.analyse_circuit();
}

void drag_component(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  model::ComponentRecord* c = e.selected_component();
  if (!c) {
    p.component_drag_active = false;
    return;
  }
  const std::int32_t dx = x - p.drag_press_x;
  const std::int32_t dy = y - p.drag_press_y;
  bool analyse = false;
  if (c->type_key == model::TYPE_MOTOR) {
    // A motor also has a record in motor_list, matched by name, and that record is moved with it.
    for (model::MotorRecord& motor : e.motor_list) {
      if (motor.component_name == c->name) {
        motor.x = x - p.grab_offset_x;
        motor.y = y - p.grab_offset_y;
        break;
      }
    }
  }
  c->x = x - p.grab_offset_x;
  c->y = y - p.grab_offset_y;
  e.experiment_modified = true;
  const bool multimeter = c->name == model::MULTIMETER_NAME;
  // Leads are lifted off only on the first move; later moves only reposition.
  if (!multimeter && p.first_drag_move_pending) {
    analyse = lift_leads_off(context, *c);
  } else if (multimeter) {
    // The multimeter's leads return to rest on every move, and its contacts are released on the
    // first move only.
    model::put_leads_at_rest(*c);
    if (p.first_drag_move_pending) analyse = release_multimeter_contacts(context, *c);
  }
  p.first_drag_move_pending = false;

  // Each path is rebuilt from the copy taken at the press, shifted by the total offset, so the
  // moves do not add up.
  for (const AttachedWireRecord& r : p.attached_free_wires)
    if (WireRecord* w = wire_at(e.free_wire_list, r.wire_index)) w->points = move_rigidly(r.points, dx, dy);
  for (const AttachedWireRecord& r : p.attached_wires_both_ends)
    if (WireRecord* w = wire_at(e.wire_list, r.wire_index)) w->points = move_rigidly(r.points, dx, dy);
  // Falloff::Start is used for wires whose start is on the component and Falloff::End for those
  // whose end is; both results are then smoothed.
  for (const AttachedWireRecord& r : p.attached_wires_at_start)
    if (WireRecord* w = wire_at(e.wire_list, r.wire_index))
      w->points = smooth_path(move_with_falloff(r.points, dx, dy, Falloff::Start));
  for (const AttachedWireRecord& r : p.attached_wires_at_end)
    if (WireRecord* w = wire_at(e.wire_list, r.wire_index))
      w->points = smooth_path(move_with_falloff(r.points, dx, dy, Falloff::End));

  // Analysis runs only when lead contacts changed; otherwise the move is just redrawn.
  if (analyse)
    context.services.analyse_circuit();
  else
    context.services.redraw_experiment(0);
}

void drag_loose_end(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  WireRecord* w = wire_at(context.experiment.free_wire_list, p.selected_wire_index);
  if (!w) {
    p.loose_end_drag_active = false;
    return;
  }
  const std::int32_t dx = x - p.drag_press_x;
  const std::int32_t dy = y - p.drag_press_y;
  // The empty terminal decides which end follows the pointer. A wire with both terminals set keeps
  // its path.
  if (w->start_terminal.empty())
    w->points = smooth_path(move_with_falloff(p.grabbed_wire_points, dx, dy, Falloff::Start));
  else if (w->end_terminal.empty())
    w->points = smooth_path(move_with_falloff(p.grabbed_wire_points, dx, dy, Falloff::End));
  context.experiment.experiment_modified = true;
  context.services.redraw_experiment(0);
}

void reshape_wire(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  model::Experiment& e = context.experiment;
  WireRecord* w = p.selected_wire_kind == WIRE_KIND_CONNECTED ? wire_at(e.wire_list, p.selected_wire_index)
                  : p.selected_wire_kind == WIRE_KIND_FREE    ? wire_at(e.free_wire_list, p.selected_wire_index)
                                                              : nullptr;
  if (!w) return;
  // wire_moved records that a reshape happened; the path is recomputed around the grabbed point
  // from the snapshot.
  p.wire_moved = true;
  w->points = smooth_path(move_with_falloff(p.grabbed_wire_points, x - p.drag_press_x, y - p.drag_press_y,
                                            Falloff::Reshape, p.grabbed_wire_point_index));
  e.experiment_modified = true;
  context.services.redraw_experiment(0);
}

void trim_path_around(WireRecord& wire, std::int32_t cx, std::int32_t cy, std::int32_t half_width) {
  if (wire.points.empty()) return;
  // The fixed end stays on its terminal whatever the box covers.
  const std::size_t fixed = !wire.start_terminal.empty() ? 0
                            : !wire.end_terminal.empty() ? wire.points.size() - 1
                                                         : wire.points.size();
  Path kept;
  bool any_outside = false;
  for (std::size_t i = 0; i < wire.points.size(); ++i) {
    const bool outside = !within_box(wire.points[i].x, wire.points[i].y, cx, cy, half_width);
    any_outside = any_outside || outside;
    if (outside || i == fixed) kept.push_back(wire.points[i]);
  }
  // If every point lies inside the box, the path is left unchanged rather than emptied.
  if (any_outside) wire.points = std::move(kept);
}

DropResult find_drop_terminal(CanvasContext& context, std::int32_t end_x, std::int32_t end_y,
                              std::int32_t pointer_x, std::int32_t pointer_y, const std::string& fixed_terminal,
                              std::int32_t free_wire_index) {
  model::Experiment& e = context.experiment;
  DropResult result;
  // Components are tested in placement order, and the first box that holds the point decides the
  // result; the function returns there. The double-throw switch's boxes test the pointer rather
  // than the wire end.
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    model::ComponentRecord& c = e.component_list[i];
    const auto index = static_cast<std::int32_t>(i + 1);
    for (const TerminalBox& box : drop_terminal_boxes(c)) {
      const bool inside = box.tested_at_pointer ? box.holds(pointer_x, pointer_y) : box.holds(end_x, end_y);
      if (!inside) continue;
      result.hit = true;
      const std::string id = c.name + box.mark;
      // A drop is refused on the wire's own fixed terminal, or on a terminal that
      // model::terminals_already_wired reports as already wired to it.
      const bool refused = id == fixed_terminal || model::terminals_already_wired(e, fixed_terminal, id);
      if (box.range != MeterRange::None) {
        const bool small = box.range == MeterRange::Small;
        const std::int32_t wanted = small ? model::METER_RANGE_SMALL : model::METER_RANGE_LARGE;
        // A meter already set to the other range refuses the box: the dropped free wire is trimmed
        // around the connection point and stays loose, without being marked refused.
        if (c.state != model::METER_RANGE_NONE && c.state != wanted) {
          if (WireRecord* w = wire_at(e.free_wire_list, free_wire_index))
            trim_path_around(*w, box.connect_x, box.connect_y, RANGE_BLOCK_TRIM);
        } else if (refused) {
          result.refused = true;
        } else {
          model::set_meter_range(c, wanted);
          result.component_index = index;
        }
        // A small-range box opens the meter's settings whatever the outcome.
        if (small) show_settings(context, index);
      } else if (refused) {
        result.refused = true;
      } else {
        result.component_index = index;
      }
      if (result.component_index > 0) {
        result.terminal_id = id;
        result.connect_x = box.connect_x;
        result.connect_y = box.connect_y;
      }
      return result;
    }
  }
  return result;
}

void drop_loose_end(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  const std::int32_t index = p.selected_wire_index;
  WireRecord* w = p.selected_wire_kind == WIRE_KIND_FREE ? wire_at(e.free_wire_list, index) : nullptr;
  bool connected = false;
  bool lead_hint = false;
  if (w && !w->points.empty()) {
    const model::PathEnds ends = model::path_end_points(w->points);
    const bool loose_first = w->start_terminal.empty();
    const std::int32_t lx = loose_first ? ends.first_x : ends.last_x;
    const std::int32_t ly = loose_first ? ends.first_y : ends.last_y;
    const std::string fixed = loose_first ? w->end_terminal : w->start_terminal;
    const Path dropped_points = w->points;
    const DropResult r = find_drop_terminal(context, lx, ly, x, y, fixed, index);
    // The free wire is looked up again after find_drop_terminal, which may have trimmed its
    // points.
    w = wire_at(e.free_wire_list, index);
    bool removed = false;
    if (r.component_index > 0) {
      WireRecord joined;
      joined.colour = w->colour;
      joined.points = w->points;
      if (loose_first) {
        joined.start_terminal = r.terminal_id;
        joined.end_terminal = fixed;
        // The connection point is added at the loose end, so the path now reaches the terminal.
        joined.points.insert(joined.points.begin(), {r.connect_x, r.connect_y});
      } else {
        joined.start_terminal = fixed;
        joined.end_terminal = r.terminal_id;
        joined.points.push_back({r.connect_x, r.connect_y});
      }
      e.wire_list.push_back(std::move(joined));
      e.free_wire_list.erase(e.free_wire_list.begin() + (index - 1));
      e.experiment_modified = true;
      connected = true;
      show_settings(context, r.component_index);
    } else if (r.refused || fixed.find(model::TYPE_MULTIMETER) != std::string::npos) {
      e.free_wire_list.erase(e.free_wire_list.begin() + (index - 1));
      e.experiment_modified = true;
      removed = true;
    }
    // The lead tips are checked only when no terminal box was hit at all. A loose end dropped near
    // a tip is trimmed back and a hint is shown.
    if (!connected && !removed && e.multimeter_index > 0 && !r.hit) {
      const model::ComponentRecord& meter = *e.multimeter();
      for (const auto& [tx, ty] : {std::pair{meter.probe1_x, meter.probe1_y}, std::pair{meter.probe2_x, meter.probe2_y}}) {
        if (within_box(lx, ly, tx, ty, PROBE_TIP_TOLERANCE)) {
          trim_path_around(*w, tx, ty, PROBE_REFUSAL_TRIM);
          lead_hint = true;
          break;
        }
      }
    }
    // A blocked range or a lead tip trims the wire that stays: a change to save.
    if (!connected && !removed && w->points != dropped_points) e.experiment_modified = true;
  }
  p.loose_end_drag_active = false;
  p.clear_wire_selection();
  p.grabbed_wire_points.clear();

  const std::size_t before = e.free_wire_list.size();
  // Free wires whose two ends are closer than FREE_WIRE_PURGE_SPAN on both axes are removed; wires
  // with empty paths are kept.
  std::erase_if(e.free_wire_list, [](const WireRecord& wire) {
    if (wire.points.empty()) return false;
    const model::PathEnds ends = model::path_end_points(wire.points);
    return std::abs(ends.first_x - ends.last_x) < FREE_WIRE_PURGE_SPAN &&
           std::abs(ends.first_y - ends.last_y) < FREE_WIRE_PURGE_SPAN;
  });
  // Removing free wires can leave dual-range meters unwired, so those are reset.
  if (e.free_wire_list.size() != before) {
    e.experiment_modified = true;
    context.services.reset_unwired_dual_range_meters();
  }
  if (connected)
    context.services.analyse_circuit();
  else
    context.services.redraw_experiment(0);
  // The hint is set after the redraw.
  if (lead_hint) context.services.set_hint_text(std::string(LEAD_DROP_HINT));
}

}  // namespace brelvane::interaction
