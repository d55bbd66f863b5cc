/*
 * Handles the delete and recolour tools and the double and right clicks on the canvas. Components
 * and wires are addressed by one-based indices into their lists, with 0 meaning none, as the hit
 * tests return them. After changing a connected wire or a component, a handler marks the
 * experiment modified and asks the services to analyse the circuit. After changing only free wires
 * or colours, it asks for a redraw instead. Double and right clicks act only while the select tool
 * is current, its button is checked and no wire is being drawn.
 */
#include "interaction/editing.h"

#include "interaction/hit_tests.h"
#include "interaction/selection.h"
#include "interaction/tools.h"
#include "interaction/wiring.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"
#include "model/reset.h"
#include "model/terminals.h"

namespace brelvane::interaction {

namespace {

// Reaches are the distances passed to within_box when a press looks for a wire point; deletion
// uses a tighter reach than recolouring.
constexpr std::int32_t DELETE_REACH = 10;
constexpr std::int32_t RECOLOUR_REACH = 15;

// Both edges are inclusive: at c.x = 100 with w = 153, x from 100 to 253 hits.
bool in_box(const model::ComponentRecord& c, std::int32_t x, std::int32_t y, int w, int h) {
  return x >= c.x && x <= c.x + w && y >= c.y && y <= c.y + h;
}

// These meter types open the meter face window on a right release.
bool is_panel_meter(std::string_view t) {
  return t == model::TYPE_GALVANOMETER || t == model::TYPE_DUAL_AMMETER || t == model::TYPE_DUAL_VOLTMETER;
}

// Swaps ammeter and dual ammeter, or voltmeter and dual voltmeter. Each test reads old_type, not
// c.type_key, so a type just set is not swapped back by a later test. The name gains the ideal
// prefix; resistance and state are reset; the full scale is taken from a freshly made component of
// the new type.
void swap_meter(CanvasContext& context, model::ComponentRecord& c, std::int32_t index) {
  model::Experiment& e = context.experiment;
  const std::string old_type = c.type_key;
  const std::string old_name = c.name;
  c.name = std::string(model::IDEAL_PREFIX) + model::display_name(c.name);
  if (old_type == model::TYPE_AMMETER) c.type_key = std::string(model::TYPE_DUAL_AMMETER);
  if (old_type == model::TYPE_DUAL_AMMETER) c.type_key = std::string(model::TYPE_AMMETER);
  if (old_type == model::TYPE_VOLTMETER) c.type_key = std::string(model::TYPE_DUAL_VOLTMETER);
  if (old_type == model::TYPE_DUAL_VOLTMETER) c.type_key = std::string(model::TYPE_VOLTMETER);
  c.resistance = 0.0;
  c.state = 0;
  // The new type's full scale as placed.
  const model::ComponentRecord placed = model::make_component(c.type_key, 0, 0);
  if (c.type_key == model::TYPE_DUAL_AMMETER || c.type_key == model::TYPE_AMMETER) c.rated_current = placed.rated_current;
  if (c.type_key == model::TYPE_DUAL_VOLTMETER || c.type_key == model::TYPE_VOLTMETER) c.rated_voltage = placed.rated_voltage;
  // values_hidden is kept only when the meter was a dual voltmeter.
  if (old_type != model::TYPE_DUAL_VOLTMETER) c.values_hidden = false;
  context.ui.draw_meter_afresh(c);
  // The old name is compared because c.name was rebuilt above, and the face window still names the
  // meter as it was.
  if ((old_type == model::TYPE_DUAL_AMMETER || old_type == model::TYPE_DUAL_VOLTMETER) && e.face_window_open &&
      e.face_window_meter == old_name) {
    e.face_window_meter.clear();
    e.face_window_open = false;
    context.services.close_face_window();
  }
  show_settings(context, index);
}

// Toggles a source between the adjustable supply and the most-cells state. The pole swap is reset,
// voltage becomes 6.0 and resistance 0. The old rectangle is computed before the state changes:
// the supply is 75 by 110, otherwise 72 pixels per state step by 34, so state 3 clears 216 by 34.
void swap_source(CanvasContext& context, model::ComponentRecord& c, std::int32_t index) {
  model::Experiment& e = context.experiment;
  const bool supply = c.state == model::SOURCE_ADJUSTABLE_SUPPLY;
  const int old_width = supply ? 75 : 72 * c.state;
  const int old_height = supply ? 110 : 34;
  c.state = supply ? model::SOURCE_MOST_CELLS : model::SOURCE_ADJUSTABLE_SUPPLY;
  c.aux_state = 0;
  c.voltage = 6.0;
  c.resistance = 0.0;
  // The source globals are updated before drawing, so the redraw and the settings panel see the
  // new state.
  model::update_source_globals(e);
  context.ui.draw_source_afresh(c, old_width, old_height);
  show_settings(context, index);
}

}  // namespace

void delete_press(CanvasContext& context, std::int32_t x, std::int32_t y) {
  // A component body under the press, chosen by the deletion table and topmost first, is deleted
  // in preference to any wire there.
  if (const std::int32_t index = topmost_component_at(context.experiment, BodyTable::Deletion, x, y))
    delete_component(context, index);
  else
    delete_wire_at(context, x, y);
}

void delete_component(CanvasContext& context, std::int32_t k) {
  model::Experiment& e = context.experiment;
  PointerState& p = context.pointer;
  // An index with no component does nothing.
  if (!e.component(k)) return;
  const model::ComponentRemoval removal = model::remove_component(e, context.services, k);
  // The removal reports which wire lists lost wires, so only selections in those lists are
  // forgotten; removing the multimeter also drops any held probe.
  if (removal.wires_removed) forget_selection_in(p, WIRE_KIND_CONNECTED);
  if (removal.free_wires_removed) forget_selection_in(p, WIRE_KIND_FREE);
  if (removal.multimeter) p.held_probe = PROBE_NONE;
  // Deleting the last component resets the whole experiment instead of re-analysing an empty
  // circuit.
  if (e.component_list.empty()) {
    model::reset_experiment(e, context.services);
  } else {
    context.services.reset_unwired_dual_range_meters();
    context.services.analyse_circuit();
  }
}

void delete_wire_at(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  // At most one wire goes: the first connected wire with a point in reach, otherwise the first
  // free wire; i - 1 turns the one-based index into a list position.
  if (const std::int32_t i = first_wire_near(e.wire_list, x, y, DELETE_REACH)) {
    e.wire_list.erase(e.wire_list.begin() + (i - 1));
    e.experiment_modified = true;
    forget_selection_in(context.pointer, WIRE_KIND_CONNECTED);
    context.services.reset_unwired_dual_range_meters();
    context.services.analyse_circuit();
    return;
  }
  if (const std::int32_t j = first_wire_near(e.free_wire_list, x, y, DELETE_REACH)) {
    e.free_wire_list.erase(e.free_wire_list.begin() + (j - 1));
    e.experiment_modified = true;
    forget_selection_in(context.pointer, WIRE_KIND_FREE);
    context.services.reset_unwired_dual_range_meters();
    // A free-wire deletion redraws without analysing the circuit.
    context.services.redraw_experiment(0);
  }
}

void recolour_wire_at(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  // Free wires are searched before connected ones, so where both lie in reach only the free wire
  // is recoloured.
  for (auto* list : {&e.free_wire_list, &e.wire_list}) {
    if (const std::int32_t i = first_wire_near(*list, x, y, RECOLOUR_REACH)) {
      (*list)[static_cast<std::size_t>(i - 1)].colour = e.current_wire_colour;
      // The colour is saved with the wire, so a save must be offered.
      e.experiment_modified = true;
      context.services.redraw_experiment(0);
      return;
    }
  }
}

void double_click_component(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  if (e.current_tool != model::TOOL_SELECT || context.pointer.wire_drawing_active ||
      !context.ui.is_button_checked(BUTTON_SELECT))
    return;
  // Components are tried in list order and the first whose box holds the point is acted on, not
  // the topmost.
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    model::ComponentRecord& c = e.component_list[i];
    const auto index = static_cast<std::int32_t>(i + 1);
    const std::string& t = c.type_key;
    bool toggled = false;
    if (t == model::TYPE_SWITCH && in_box(c, x, y, 153, 80)) {
      c.state = c.state == model::SWITCH_OPEN ? model::SWITCH_CLOSED : model::SWITCH_OPEN;
      toggled = true;
    } else if (t == model::TYPE_DOUBLE_THROW && in_box(c, x, y, 206, 80)) {
      // The double throw's left half toggles the left contact, the right half the right one: at
      // c.x = 50, a click at x = 153 is still left.
      if (x <= c.x + 103)
        c.state = c.state == model::DOUBLE_THROW_LEFT_CLOSED ? model::DOUBLE_THROW_LEFT_OPEN
                                                             : model::DOUBLE_THROW_LEFT_CLOSED;
      else
        c.state = c.state == model::DOUBLE_THROW_RIGHT_CLOSED ? model::DOUBLE_THROW_RIGHT_OPEN
                                                              : model::DOUBLE_THROW_RIGHT_CLOSED;
      toggled = true;
    } else if (t == model::TYPE_LAMP && e.lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT &&
               c.state == model::LAMP_BURNT_OUT && in_box(c, x, y, 153, 113)) {
      c.state = model::LAMP_DARK;
      toggled = true;
    } else if ((t == model::TYPE_AMMETER || t == model::TYPE_DUAL_AMMETER || t == model::TYPE_VOLTMETER ||
                t == model::TYPE_DUAL_VOLTMETER) &&
               in_box(c, x, y, 177, 165) && !model::component_has_wire(e, c.name)) {
      e.experiment_modified = true;
      swap_meter(context, c, index);
      return;
    } else if (t == model::TYPE_SOURCE && !model::component_has_wire(e, c.name) &&
               (c.state == 0 ? in_box(c, x, y, 75, 110) : in_box(c, x, y, 72 * c.state, 34))) {
      e.experiment_modified = true;
      swap_source(context, c, index);
      return;
    }
    if (toggled) {
      e.experiment_modified = true;
      show_settings(context, index);
      context.services.analyse_circuit();
      return;
    }
  }
}

void right_press(CanvasContext& context) {
  PointerState& p = context.pointer;
  // Right-pressing during wire drawing with the wire tool abandons the unfinished wire and
  // redraws; any other right press switches to the selection tool.
  if (p.wire_drawing_active && context.experiment.current_tool == model::TOOL_WIRE) {
    p.wire_drawing_active = false;
    p.wire_start_terminal.clear();
    p.wire_drawing_path.clear();
    context.services.reset_unwired_dual_range_meters();
    context.services.redraw_experiment(0);
    return;
  }
  select_selection_tool(context);
}

void right_release(CanvasContext& context, std::int32_t x, std::int32_t y) {
  model::Experiment& e = context.experiment;
  if (e.current_tool != model::TOOL_SELECT || context.pointer.wire_drawing_active ||
      !context.ui.is_button_checked(BUTTON_SELECT))
    return;
  // The first component in list order whose box holds the point opens its window; other types are
  // ignored.
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    const model::ComponentRecord& c = e.component_list[i];
    const auto index = static_cast<std::int32_t>(i + 1);
    if (c.type_key == model::TYPE_RESISTANCE_BOX && in_box(c, x, y, 175, 112)) {
      show_settings(context, index);
      e.resistance_box_window_component = c.name;
      // If the resistance box window is already open, its dials are set to this box's resistance
      // before it is opened for this component.
      if (e.resistance_box_window_open) context.services.show_resistance_box_dials(c.resistance);
      context.services.open_resistance_box_window(index);
      return;
    }
    if (is_panel_meter(c.type_key) && in_box(c, x, y, 177, 165)) {
      show_settings(context, index);
      e.face_window_meter = c.name;
      context.services.open_meter_face_window(index);
      // A dual voltmeter's face shows its rated voltage and voltage reading; the galvanometer and
      // dual ammeter show current values.
      const bool volts = c.type_key == model::TYPE_DUAL_VOLTMETER;
      context.services.draw_meter_face_window(c.type_key, volts ? c.rated_voltage : c.rated_current,
                                              volts ? c.voltage_reading : c.current_reading);
      return;
    }
    if (c.type_key == model::TYPE_MULTIMETER && in_box(c, x, y, 140, 251)) {
      show_settings(context, index);
      context.services.open_multimeter_window();
      return;
    }
  }
}

}  // namespace brelvane::interaction
