/*
 * One-based lookups into component_list, where 0 means none, matching the stored multimeter_index
 * and selected_component_index.
 */
#include "model/experiment.h"

namespace brelvane::model {

ComponentRecord* Experiment::component(std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) > component_list.size()) return nullptr;
  return &component_list[static_cast<std::size_t>(index - 1)];
}

const ComponentRecord* Experiment::component(std::int32_t index) const {
  return const_cast<Experiment*>(this)->component(index);
}

std::int32_t Experiment::find_component(std::string_view name) const {
  for (std::size_t i = 0; i < component_list.size(); ++i)
    if (component_list[i].name == name) return static_cast<std::int32_t>(i + 1);
  return 0;
}

}  // namespace brelvane::model
