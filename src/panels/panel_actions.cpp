/*
 * Decides what presses on the settings panel's value boxes, its pole box and its mark do for the
 * selected component, reaching the panel only through PanelControls. value_box_pressed checks the
 * edit gate and returns a BoxPress naming a dialog mode or the resistance-box window for the
 * caller to open. The two toggles change the record directly, set experiment_modified and rewrite
 * only the boxes that governed_boxes lists for the component's type.
 */
#include "panels/panel_actions.h"

#include "model/component_types.h"
#include "panels/parameter_entry.h"
#include "panels/settings_contents.h"

namespace brelvane::panels {

namespace {

using model::ComponentRecord;

BoxPress open_dialog(std::string_view mode) { return {BoxPress::Action::OpenDialog, std::string(mode)}; }

// A dual-range ammeter gets the ammeter's internal-resistance mode, and any type not listed falls
// back to plain resistance.
std::string_view resistance_mode(std::string_view type) {
  if (type == model::TYPE_GALVANOMETER) return MODE_GALVANOMETER_RESISTANCE;
  if (type == model::TYPE_AMMETER || type == model::TYPE_DUAL_AMMETER) return MODE_AMMETER_RESISTANCE;
  if (type == model::TYPE_VOLTMETER || type == model::TYPE_DUAL_VOLTMETER) return MODE_VOLTMETER_RESISTANCE;
  if (type == model::TYPE_SOURCE) return MODE_SOURCE_RESISTANCE;
  return MODE_RESISTANCE;
}

// Which boxes the hidden flag governs for a type, so that hiding or showing
// rewrites only those.
struct Governed {
  bool voltage = false, resistance = false, rated_voltage = false, rated_current = false;
  bool rated_voltage_enabled_only = false;  // a dual-range voltmeter keeps its range text
};

Governed governed_boxes(const ComponentRecord& c) {
  const std::string_view type = c.type_key;
  // A source with state above 0 has its cell count in the voltage box, which a hide or show leaves
  // alone.
  if (type == model::TYPE_SOURCE) return {c.state == 0, true, false, false, false};
  if (type == model::TYPE_LAMP) return {false, true, true, false, false};
  if (type == model::TYPE_RESISTOR || type == model::TYPE_RHEOSTAT) return {false, true, false, false, false};
  if (type == model::TYPE_MOTOR) return {false, false, true, true, false};
  if (type == model::TYPE_GALVANOMETER || type == model::TYPE_AMMETER) return {false, true, false, true, false};
  if (type == model::TYPE_DUAL_AMMETER) return {false, true, false, false, false};
  if (type == model::TYPE_VOLTMETER) return {false, true, true, false, false};
  if (type == model::TYPE_DUAL_VOLTMETER) return {false, true, false, false, true};
  // Any other type governs no box, so hiding only changes the mark.
  return {};
}

}  // namespace

bool panel_accepts_edits(const model::Experiment& e, const PanelControls& panel) {
  // An index below 1 counts as no selection; a question mark or an empty mark refuses edits.
  return e.selected_component_index >= 1 && panel.mark() == ValueMark::Tick;
}

BoxPress value_box_pressed(model::Experiment& e, const PanelControls& panel, ValueBox box) {
  const ComponentRecord* c = e.selected_component();
  if (!c) return {};
  const bool gate = panel_accepts_edits(e, panel);
  switch (box) {
    case ValueBox::RatedVoltage:
      return gate ? open_dialog(MODE_RATED_VOLTAGE) : BoxPress{};
    case ValueBox::RatedCurrent:
      if (!gate) return {};
      // Only the rated-current caption opens the rated-current mode; any other caption on that
      // label opens the rated-power mode.
      return open_dialog(panel.caption(PanelCaption::RatedCurrent) == CAPTION_RATED_CURRENT ? MODE_RATED_CURRENT
                                                                                            : MODE_RATED_POWER);
    case ValueBox::Voltage:
      // Only the power source's voltage box opens a dialog.
      if (c->type_key != model::TYPE_SOURCE) return {};
      // The cell count stays editable while the other values are hidden.
      if (c->state > 0) return open_dialog(MODE_CELL_COUNT);
      return gate ? open_dialog(MODE_SOURCE_VOLTAGE) : BoxPress{};
    case ValueBox::Resistance:
      if (!gate) return {};
      if (c->type_key == model::TYPE_RESISTANCE_BOX) {
        // The window's component travels on the experiment, since the BoxPress carries no mode for
        // this action.
        e.resistance_box_window_component = c->name;
        return {BoxPress::Action::OpenResistanceBoxWindow, {}};
      }
      return open_dialog(resistance_mode(c->type_key));
  }
  // Reached only for a ValueBox outside the four enumerators.
  return {};
}

void toggle_source_pole(model::Experiment& e, PanelControls& panel, model::Services& services) {
  ComponentRecord* c = e.selected_component();
  if (!c || c->type_key != model::TYPE_SOURCE) return;
  // Kept so that experiment_modified is set only when the pole really changes; the box text
  // decides the new pole, and any text other than POLE_NORMAL switches back to normal (aux_state
  // 0).
  const std::int32_t before = c->aux_state;
  if (panel.text(PanelBox::Contact) == POLE_NORMAL) {
    panel.set_text(PanelBox::Contact, POLE_SWAPPED);
    c->aux_state = 1;
  } else {
    panel.set_text(PanelBox::Contact, POLE_NORMAL);
    c->aux_state = 0;
  }
  if (c->aux_state != before) e.experiment_modified = true;
  panel.give_focus_away();
  services.redraw_experiment(0);
}

void toggle_values_hidden(model::Experiment& e, PanelControls& panel) {
  ComponentRecord* c = e.selected_component();
  if (!c) return;
  const std::string_view type = c->type_key;
  if (type == model::TYPE_SWITCH || type == model::TYPE_DOUBLE_THROW) {
    // A switch never hides anything.
    panel.set_mark(ValueMark::Tick);
    // The experiment counts as modified only if the switch had been hidden.
    if (c->values_hidden) e.experiment_modified = true;
    c->values_hidden = false;
    return;
  }
  if (type == model::TYPE_RESISTANCE_BOX) {
    // The box is re-enabled and ticked without touching values_hidden or the modified flag.
    panel.set_enabled(PanelBox::Resistance, true);
    panel.set_mark(ValueMark::Tick);
    return;
  }
  if (!can_hide_values(type)) return;

  // Flipped before value_boxes so that the texts it returns follow the new state; this path always
  // marks the experiment modified.
  c->values_hidden = !c->values_hidden;
  e.experiment_modified = true;
  const auto boxes = value_boxes(e, *c, c->values_hidden);
  // With no boxes the flag stays flipped and the panel unchanged.
  if (!boxes) return;
  const Governed governed = governed_boxes(*c);
  if (governed.voltage) write_box(panel, PanelBox::Voltage, boxes->voltage);
  if (governed.resistance) {
    write_box(panel, PanelBox::Resistance, boxes->resistance);
    panel.set_resistance_colour(boxes->resistance_colour);
  }
  if (governed.rated_voltage) write_box(panel, PanelBox::RatedVoltage, boxes->rated_voltage);
  // Disabled rather than rewritten, so the dual voltmeter's range text stays.
  if (governed.rated_voltage_enabled_only) panel.set_enabled(PanelBox::RatedVoltage, false);
  if (governed.rated_current) write_box(panel, PanelBox::RatedCurrent, boxes->rated_current);
  panel.set_mark(boxes->mark);
}

}  // namespace brelvane::panels
