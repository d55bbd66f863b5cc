/*
 * Handles the multimeter's test leads, whose contacts are stored in wire_list as wire records with
 * no points and RED_LEAD or BLACK_LEAD at one end. pick_up_probe records in held_probe which lead
 * a press hit. On the next press, put_down_probe first hands over or detaches every contact of the
 * held lead. It then places the tip on the other lead, a terminal, a loose free-wire end or the
 * bare point, adds the matching record, and finally analyses the circuit or only redraws.
 */
#include "interaction/probes.h"

#include "interaction/hit_tests.h"
#include "interaction/selection.h"
#include "interaction/wiring.h"
#include "model/component_types.h"
#include "model/terminals.h"
#include "model/wires.h"

namespace brelvane::interaction {

namespace {

// Half-width of the box around the other lead's tip that counts as touching it; this is tested
// before the general lead hit test.
constexpr std::int32_t OTHER_TIP_BOX = 6;
// Half-width of the box around a loose free-wire end that a dropped tip snaps onto.
constexpr std::int32_t WIRE_END_BOX = 20;

}  // namespace

bool pick_up_probe(CanvasContext& context, std::int32_t x, std::int32_t y) {
  PointerState& p = context.pointer;
  // With no multimeter in the experiment, no lead can be picked up.
  if (context.experiment.multimeter_index <= 0) return false;
  p.held_probe = hit_test_multimeter_probes(context.experiment, context.experiment.multimeter_index, x, y);
  if (p.held_probe == PROBE_NONE) return false;
  // Holding a lead ends any wire selection as well as loose-end and component drags.
  p.clear_wire_selection();
  p.loose_end_drag_active = false;
  p.component_drag_active = false;
  return true;
}

void put_down_probe(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  model::ComponentRecord* meter = e.multimeter();
  if (!meter) {
    // The meter is gone, so the held state is simply dropped.
    p.held_probe = PROBE_NONE;
    return;
  }
  const bool red_held = p.held_probe == PROBE_RED;
  const std::string held(red_held ? model::RED_LEAD : model::BLACK_LEAD);
  const std::string other(red_held ? model::BLACK_LEAD : model::RED_LEAD);
  // These are references, so assigning tip_x and tip_y moves the held lead's tip on the meter
  // record itself.
  std::int32_t& tip_x = red_held ? meter->probe1_x : meter->probe2_x;
  std::int32_t& tip_y = red_held ? meter->probe1_y : meter->probe2_y;
  const std::int32_t other_x = red_held ? meter->probe2_x : meter->probe1_x;
  const std::int32_t other_y = red_held ? meter->probe2_y : meter->probe1_y;

  // Two tips at one place: what the held lead touched stays touched by the other.
  if (meter->probe1_x == meter->probe2_x && meter->probe1_y == meter->probe2_y) {
    for (model::WireRecord& w : e.wire_list) {
      // A wire that already runs to the other lead is skipped, because renaming it would join the
      // other lead to itself; that wire is detached below instead.
      if (w.start_terminal == held && w.end_terminal != other)
        w.start_terminal = other;
      else if (w.end_terminal == held && w.start_terminal != other)
        w.end_terminal = other;
    }
  }
  auto is_held = [&](const std::string& id) { return id == held; };
  // Every wire with an end on the held lead goes through model::detach_wires; the result is taken
  // as whether any contact changed.
  const bool contacts_changed = model::detach_wires(
      e, [&](const model::WireRecord& w) { return is_held(w.start_terminal) || is_held(w.end_terminal); }, is_held);
  if (contacts_changed) {
    e.experiment_modified = true;
    forget_selection_in(p, WIRE_KIND_CONNECTED);
  }
  context.services.reset_unwired_dual_range_meters();

  const Probe other_number = red_held ? PROBE_BLACK : PROBE_RED;
  // The other tip is tested first. For example, with red held and the black tip at (300, 400), a
  // press at (305, 396) is within 6 on both axes, so it joins the leads.
  const Probe target = within_box(x, y, other_x, other_y, OTHER_TIP_BOX)
                   ? other_number
                   : hit_test_multimeter_probes(e, e.multimeter_index, x, y);
  // The leads touch: the held tip moves onto the other tip and a RED_LEAD–BLACK_LEAD record is
  // added.
  if (target == other_number) {
    tip_x = other_x;
    tip_y = other_y;
    e.wire_list.push_back({std::string(model::RED_LEAD), std::string(model::BLACK_LEAD), {}, 0});
    e.experiment_modified = true;
    p.held_probe = PROBE_NONE;
    context.services.analyse_circuit();
    return;
  }
  // The press landed on the held lead itself.
  if (target == p.held_probe) {
    // The lead stays held; contacts it let go of are analysed at once.
    if (contacts_changed) context.services.analyse_circuit();
    return;
  }

  bool found = false;
  const TerminalFound terminal = find_terminal_at(context, x, y);
  if (terminal.kind == TerminalFound::Kind::Refused) {
    // A refused terminal still takes the tip, 30 pixels above its connection point, but no contact
    // record is added.
    found = true;
    tip_x = terminal.connect_x;
    tip_y = terminal.connect_y - 30;
  } else if (terminal.kind == TerminalFound::Kind::Terminal) {
    found = true;
    tip_x = terminal.connect_x;
    tip_y = terminal.connect_y;
    e.wire_list.push_back({held, terminal.terminal_id, {}, 0});
  } else {
    // The first free wire, in list order, with a loose end within WIRE_END_BOX becomes a connected
    // wire. The lead replaces that loose end, and the path and colour are kept.
    for (std::size_t i = 0; i < e.free_wire_list.size(); ++i) {
      const model::WireRecord& w = e.free_wire_list[i];
      if (w.points.empty()) continue;
      const model::PathEnds ends = model::path_end_points(w.points);
      if (w.start_terminal.empty() && within_box(x, y, ends.first_x, ends.first_y, WIRE_END_BOX)) {
        tip_x = ends.first_x;
        tip_y = ends.first_y;
        e.wire_list.push_back({held, w.end_terminal, w.points, w.colour});
      } else if (w.end_terminal.empty() && within_box(x, y, ends.last_x, ends.last_y, WIRE_END_BOX)) {
        tip_x = ends.last_x;
        tip_y = ends.last_y;
        e.wire_list.push_back({w.start_terminal, held, w.points, w.colour});
      } else {
        continue;
      }
      // The loop breaks right after this erase, so removing an entry by index does not disturb the
      // iteration.
      e.free_wire_list.erase(e.free_wire_list.begin() + static_cast<std::ptrdiff_t>(i));
      forget_selection_in(p, WIRE_KIND_FREE);
      found = true;
      break;
    }
    if (!found) {
      // Nothing was hit, so the tip rests at the press point with no contact.
      tip_x = x;
      tip_y = y;
    }
  }
  e.experiment_modified = true;
  p.held_probe = PROBE_NONE;
  // Analysis runs only when a contact was made or lost; otherwise a redraw is enough.
  if (found || contacts_changed)
    context.services.analyse_circuit();
  else
    context.services.redraw_experiment(0);
}

}  // namespace brelvane::interaction
