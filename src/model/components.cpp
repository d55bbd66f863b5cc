/*
 * Keeps component_list and the experiment fields that follow it in step as components are named,
 * added and deleted. next_component_name only reads and raises the type's counter. add_component
 * appends a record that is already named and updates the source globals, multimeter_index or
 * motor_list. remove_component drops the wires at the component's terminals, closes windows
 * through Services and moves the one-based indexes past the removed slot down by one, and only
 * then erases the record. The source's and the multimeter's counters act as presence flags, and
 * removal clears them so that another can be placed.
 */
#include "model/components.h"

#include <algorithm>
#include <vector>

#include "core/numbers.h"
#include "model/component_types.h"
#include "model/part_names.h"
#include "model/terminals.h"

namespace brelvane::model {

namespace {

// The two types that are placed at most once. Their counter is a 0-or-1 flag, not a running
// number.
bool is_single(std::string_view type_key) { return type_key == TYPE_SOURCE || type_key == TYPE_MULTIMETER; }

// A wire touches the component when either end is one of its terminals, as is_terminal_of judges
// it.
bool touches(const WireRecord& wire, const std::string& component_name) {
  return is_terminal_of(wire.start_terminal, component_name) || is_terminal_of(wire.end_terminal, component_name);
}

// The lowest number that no part of the counter holds in its name.
std::int32_t lowest_free_number(const Experiment& e, int counter) {
  std::vector<std::int32_t> held;
  for (const ComponentRecord& c : e.component_list) {
    const ComponentType* type = find_component_type(c.type_key);
    if (type && type->counter == counter) held.push_back(name_number(c.name, c.type_key));
  }
  // Sorting lets a single ascending walk find the gap. Held {4,1,2} sorts to {1,2,4}, and the
  // number goes 1→2→3; 4 differs from 3, so 3 is returned. A repeated number such as {1,1,2} is
  // passed over after its first match, which gives 3.
  std::sort(held.begin(), held.end());
  std::int32_t number = 1;
  for (const std::int32_t n : held)
    if (n == number) ++number;
  return number;
}

}  // namespace

std::optional<std::string> next_component_name(Experiment& e, std::string_view type_key) {
  const ComponentType* type = find_component_type(type_key);
  if (!type) return std::nullopt;
  // This is a reference into type_counters, so raising it here records the number as given.
  std::int32_t& counter = e.type_counter(type->counter);
  if (is_single(type_key)) {
    // A nonzero flag means the one allowed instance is already placed.
    if (counter != 0) return std::nullopt;
    counter = 1;
    return std::string(type->name_word) + core::format_int(counter);
  }
  // Numbers rise and are not given twice; once they reach their end, the
  // lowest free one keeps the name in the program's form.
  if (counter < COUNTER_LIMIT) return std::string(type->name_word) + core::format_int(++counter);
  return std::string(type->name_word) + core::format_int(lowest_free_number(e, type->counter));
}

std::int32_t add_component(Experiment& e, ComponentRecord component) {
  // The record is appended first, so the new size is the one-based index of the element just
  // added.
  e.component_list.push_back(std::move(component));
  // `component` was moved from; read the values through the list's copy.
  const ComponentRecord& c = e.component_list.back();
  const auto index = static_cast<std::int32_t>(e.component_list.size());
  if (c.type_key == TYPE_SOURCE) {
    e.source_emf = c.voltage;
    e.source_internal_resistance = c.resistance;
  } else if (c.type_key == TYPE_MULTIMETER) {
    e.multimeter_index = index;
  } else if (c.type_key == TYPE_MOTOR) {
    MotorRecord motor;
    motor.component_name = c.name;
    motor.x = c.x;
    motor.y = c.y;
    // Motors are appended along with the component, so motor_list keeps the same order as the
    // motors in component_list.
    e.motor_list.push_back(motor);
  }
  return index;
}

void update_source_globals(Experiment& e) {
  // find_component gives 0 when there is no source, and component(0) gives nullptr, so both
  // globals fall back to 0.
  const ComponentRecord* source = e.component(e.find_component(SOURCE_NAME));
  e.source_emf = source ? source->voltage : 0.0;
  e.source_internal_resistance = source ? source->resistance : 0.0;
}

ComponentRemoval remove_component(Experiment& e, Services& services, std::int32_t k) {
  ComponentRemoval removal;
  const ComponentRecord* record = e.component(k);
  // An out-of-range index returns an empty removal and leaves the modified flag unset.
  if (!record) return removal;
  const std::string name = record->name;
  const std::string type = record->type_key;
  e.experiment_modified = true;

  // erase_if returns the count removed, so the flag is set only when at least one wire went.
  removal.wires_removed = std::erase_if(e.wire_list, [&](const WireRecord& w) { return touches(w, name); }) > 0;
  removal.free_wires_removed =
      std::erase_if(e.free_wire_list, [&](const WireRecord& w) { return touches(w, name); }) > 0;

  if (e.face_window_open && e.face_window_meter == name) {
    e.face_window_meter.clear();
    e.face_window_open = false;
    services.close_face_window();
  }
  if (e.resistance_box_window_open && e.resistance_box_window_component == name) {
    e.resistance_box_window_component.clear();
    e.resistance_box_window_open = false;
    services.close_resistance_box_window();
  }
  if (k == e.multimeter_index) {
    removal.multimeter = true;
    e.multimeter_index = 0;
    e.type_counter(COUNTER_MULTIMETER) = 0;
    if (e.multimeter_window_open) {
      e.multimeter_window_open = false;
      services.close_multimeter_window();
    }
  } else if (k < e.multimeter_index) {
    --e.multimeter_index;
  }
  if (k == e.selected_component_index) {
    e.selected_component_index = 0;
    services.clear_component_settings();
  } else if (k < e.selected_component_index) {
    --e.selected_component_index;
  }
  if (type == TYPE_SOURCE) {
    e.source_emf = 0.0;
    e.source_internal_resistance = 0.0;
    // Clearing the presence flag lets next_component_name hand out the source's name again.
    e.type_counter(COUNTER_SOURCE) = 0;
  } else if (type == TYPE_MOTOR) {
    const auto motor = std::find_if(e.motor_list.begin(), e.motor_list.end(),
                                    [&](const MotorRecord& m) { return m.component_name == name; });
    if (motor != e.motor_list.end()) e.motor_list.erase(motor);
    // The timer call gets 0 only once the last motor record is gone.
    if (e.motor_list.empty()) services.set_motor_timer(0);
  }
  // The erase comes last so that k still matches the stored indexes in the comparisons above; k -
  // 1 is its zero-based slot.
  e.component_list.erase(e.component_list.begin() + (k - 1));
  return removal;
}

}  // namespace brelvane::model
