#pragma once
// Small helpers that build experiments for the analysis tests.
#include <cmath>
#include <string>

#include "model/component_types.h"
#include "model/components.h"
#include "model/experiment.h"

namespace brelvane::testing {

// Appends a component with the given name, type and values; the model keeps
// the source's globals, the multimeter index and the motor records in step.
inline model::ComponentRecord& add_part(model::Experiment& e, std::string name, std::string_view type_key,
                                        double resistance = 0.0, int state = 0) {
  model::ComponentRecord c = model::make_component(type_key, 0, 0);
  c.name = std::move(name);
  c.resistance = resistance;
  c.state = state;
  return *e.component(model::add_component(e, std::move(c)));
}

inline void add_source(model::Experiment& e, double emf, double internal_resistance) {
  model::ComponentRecord& c = add_part(e, "电源1", model::TYPE_SOURCE, internal_resistance);
  c.voltage = emf;
  model::update_source_globals(e);
}

// The multimeter's battery and range resistance on an ohm range.
struct OhmRange {
  double emf = 0.0;       // volts
  double internal = 0.0;  // ohms
};

// Empties the experiment and places the multimeter alone, on ohm range
// `position` (2 to 6): no source, the meter drives its own circuit.
inline OhmRange make_ohmmeter_alone(model::Experiment& e, int position) {
  e.component_list.clear();
  e.source_emf = 0;
  e.source_internal_resistance = 0;
  add_part(e, "多用表1", model::TYPE_MULTIMETER, 90.0, position);
  e.multimeter_index = e.find_component(model::MULTIMETER_NAME);
  return {position == 2 ? 9.0 : 1.5, 200000.0 / std::pow(10.0, position - 2)};
}

inline void add_wire(model::Experiment& e, std::string a, std::string b) {
  e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
}

}  // namespace brelvane::testing
