#pragma once
// Adding and removing components. Some fields of the experiment follow
// component_list and must change with it: the source's globals (source_emf,
// source_internal_resistance), multimeter_index, motor_list (one record per
// motor, in list order), the name counters and selected_component_index. These
// functions are the only ones that add to or take from component_list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::model {

// The name of a new component of the type: its name word and the raised
// counter (电灯3); once the counter has reached COUNTER_LIMIT, the lowest number
// that no part of that counter holds. The source and the multimeter exist once;
// for them the counter is a presence flag, and nullopt means one is placed already.
std::optional<std::string> next_component_name(Experiment& experiment, std::string_view type_key);

// Appends a named component and brings the fields that follow the list up to
// date; the one-based index it got. The name counters are the caller's (a new
// name comes from next_component_name, a file's names raise them as read).
std::int32_t add_component(Experiment& experiment, ComponentRecord component);

// Copies the values of "电源1" into source_emf and source_internal_resistance
// (0 without a source): after any change to the source's voltage or resistance.
void update_source_globals(Experiment& experiment);

// What remove_component took besides the component.
struct ComponentRemoval {
  bool wires_removed = false;       // some of wire_list went with it
  bool free_wires_removed = false;  // some of free_wire_list went with it
  bool multimeter = false;          // it was the multimeter (its leads go with it)
};

// Deletes the component (one-based index) with every wire at one of its
// terminals, closes the instrument windows that showed it and empties the
// settings panel when it was selected; the fields that follow the list are kept
// in step. Marks the experiment modified.
ComponentRemoval remove_component(Experiment& experiment, Services& services, std::int32_t index);

}  // namespace brelvane::model
