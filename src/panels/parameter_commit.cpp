#include "panels/parameter_commit.h"

#include <string>

#include "core/numbers.h"
#include "model/component_types.h"
#include "model/components.h"

namespace brelvane::panels {

namespace {

void rename_end(std::string& terminal, const std::string& old_name, std::string_view new_name) {
  for (std::string_view mark : {model::MARK_POSITIVE, model::MARK_NEGATIVE}) {
    if (terminal == old_name + std::string(mark)) {
      terminal = std::string(new_name) + std::string(mark);
      return;
    }
  }
}

void rename_in(std::vector<model::WireRecord>& wires, const std::string& old_name, std::string_view new_name) {
  for (model::WireRecord& wire : wires) {
    rename_end(wire.start_terminal, old_name, new_name);
    rename_end(wire.end_terminal, old_name, new_name);
  }
}

void write_resistance_box(PanelControls& panel, std::string_view text, core::Colour colour) {
  panel.set_resistance_colour(colour);
  panel.set_text(PanelBox::Resistance, text);
}

// A motor's resistance, its rated voltage squared over its rated power, as the
// file keeps it: the value a reopened experiment reads.
double motor_resistance(double rated_voltage, double rated_power) {
  return core::as_saved(rated_voltage * rated_voltage / rated_power);
}

// The internal resistance of a meter: ideal makes it 0 with the symbol, a value
// makes the meter real.
void commit_meter_resistance(model::Experiment& e, model::ComponentRecord& meter, PanelControls& panel,
                             EntryOutcome outcome, double number, std::string_view ideal_text,
                             std::string_view value_text) {
  if (outcome == EntryOutcome::Ideal) {
    set_meter_ideal(e, meter, true);
    write_resistance_box(panel, ideal_text, RESISTANCE_BLACK);
    meter.resistance = 0.0;
  } else {
    set_meter_ideal(e, meter, false);
    write_resistance_box(panel, value_text, RESISTANCE_RED);
    meter.resistance = number;
  }
}

}  // namespace

void rename_terminals_in_wires(model::Experiment& e, const model::ComponentRecord& component,
                               std::string_view new_name) {
  // A copy: the component may live in the list the caller renames next.
  const std::string old_name = component.name;
  rename_in(e.wire_list, old_name, new_name);
  rename_in(e.free_wire_list, old_name, new_name);
}

void set_meter_ideal(model::Experiment& e, model::ComponentRecord& meter, bool ideal) {
  const bool is_ideal = model::is_ideal_meter(meter);
  std::string new_name;
  if (ideal && !is_ideal) new_name = std::string(model::IDEAL_PREFIX) + meter.name;
  else if (!ideal && is_ideal) new_name = meter.name.substr(model::IDEAL_PREFIX.size());  // the leading mark only
  else return;
  rename_terminals_in_wires(e, meter, new_name);
  if (e.face_window_open && e.face_window_meter == meter.name) e.face_window_meter = new_name;
  meter.name = std::move(new_name);
}

EntryCheck check_entry_for(const model::ComponentRecord* selected, std::string_view mode, std::string_view entry,
                           std::string_view displayed_name) {
  EntryCheck check = check_parameter_entry(mode, entry, displayed_name);
  const bool derives = mode == MODE_RATED_VOLTAGE || mode == MODE_RATED_POWER;
  if (check.outcome != EntryOutcome::Value || !derives || !selected || selected->type_key != model::TYPE_MOTOR)
    return check;
  // Judged as it will be stored: from the rating as the file keeps it.
  const double v = core::as_saved(check.number);
  const double resistance = mode == MODE_RATED_VOLTAGE ? motor_resistance(v, selected->rated_power)
                                                       : motor_resistance(selected->rated_voltage, v);
  if (core::is_value_in_range(resistance)) return check;
  return {EntryOutcome::Refused, 0.0, std::string(INCORRECT_INPUT), "提示", true};
}

void commit_parameter_value(model::Experiment& e, PanelControls& panel, model::Services& services,
                            std::string_view mode, EntryOutcome outcome, double number, std::string_view typed) {
  model::ComponentRecord* selected = e.selected_component();
  if (!selected || outcome == EntryOutcome::Refused) return;
  model::ComponentRecord& c = *selected;
  const model::ComponentRecord before = c;
  // The value as the file keeps it, so that a saved and reopened experiment
  // reads as this one; the boxes still show the entry.
  const double value = core::as_saved(number);
  const std::string trimmed = trimmed_entry(typed);
  const bool is_source = c.name == model::SOURCE_NAME;

  if (mode == MODE_SOURCE_VOLTAGE) {
    panel.set_text(PanelBox::Voltage, typed);
    c.voltage = value;
  } else if (mode == MODE_CELL_COUNT) {
    // The count is a whole number 1..4 (the dialog refuses anything else); the
    // voltage follows from it.
    const std::int32_t cells = core::truncate_to_int(number);
    panel.set_text(PanelBox::Voltage, typed);
    c.state = cells;
    c.voltage = 1.5 * cells;
  } else if (mode == MODE_RESISTANCE) {
    panel.set_text(PanelBox::Resistance, trimmed);
    c.resistance = value;
  } else if (mode == MODE_SOURCE_RESISTANCE) {
    const bool zero = outcome == EntryOutcome::Zero;
    write_resistance_box(panel, zero ? std::string_view("0") : std::string_view(trimmed),
                         zero ? RESISTANCE_BLACK : RESISTANCE_RED);
    c.resistance = zero ? 0.0 : value;
  } else if (mode == MODE_GALVANOMETER_RESISTANCE || mode == MODE_AMMETER_RESISTANCE) {
    commit_meter_resistance(e, c, panel, outcome, value, "≈0", trimmed);
  } else if (mode == MODE_VOLTMETER_RESISTANCE) {
    commit_meter_resistance(e, c, panel, outcome, value, "∞", typed);
  } else if (mode == MODE_RATED_VOLTAGE) {
    panel.set_text(PanelBox::RatedVoltage, trimmed);
    c.rated_voltage = value;
    if (c.type_key == model::TYPE_MOTOR) c.resistance = motor_resistance(c.rated_voltage, c.rated_power);
  } else if (mode == MODE_RATED_CURRENT) {
    panel.set_text(PanelBox::RatedCurrent, trimmed);
    c.rated_current = value;
  } else if (mode == MODE_RATED_POWER) {
    panel.set_text(PanelBox::RatedCurrent, trimmed);
    c.rated_power = value;
    c.resistance = motor_resistance(c.rated_voltage, c.rated_power);
  } else {
    return;
  }

  if (is_source) model::update_source_globals(e);
  if (!(c == before)) e.experiment_modified = true;
  if (mode == MODE_CELL_COUNT) services.redraw_experiment(0);
  else services.analyse_circuit();
}

}  // namespace brelvane::panels
