#pragma once
// Small helpers that build experiments for the analysis tests.
#include <string>

#include "model/component_types.h"
#include "model/experiment.h"

namespace brelvane::testing {

// Appends a component with the given name, type and values; keeps the source's
// globals and the multimeter index as the editor does.
inline model::ComponentRecord& add_part(model::Experiment& e, std::string name, std::string_view type_key,
                                        double resistance = 0.0, int state = 0) {
  model::ComponentRecord c = model::make_component(type_key, 0, 0);
  c.name = std::move(name);
  c.resistance = resistance;
  c.state = state;
  e.component_list.push_back(c);
  if (type_key == model::TYPE_MULTIMETER) e.multimeter_index = static_cast<std::int32_t>(e.component_list.size());
  if (type_key == model::TYPE_MOTOR) e.motor_list.push_back(model::MotorRecord{e.component_list.back().name});
  return e.component_list.back();
}

inline void add_source(model::Experiment& e, double emf, double internal_resistance) {
  model::ComponentRecord& c = add_part(e, "电源1", model::TYPE_SOURCE, internal_resistance);
  c.voltage = emf;
  e.source_emf = emf;
  e.source_internal_resistance = internal_resistance;
}

inline void add_wire(model::Experiment& e, std::string a, std::string b) {
  e.wire_list.push_back(model::WireRecord{std::move(a), std::move(b), {{0, 0}, {5, 5}}, 0});
}

}  // namespace brelvane::testing
