#pragma once
// Taking the terminals of open components out of a node list.
#include "analysis/node_texts.h"
#include "model/component_types.h"
#include "model/records.h"

namespace brelvane::analysis {

// Removes the ids of an open switch's, a burnt-out lamp's (when burnt lamps are
// open) and an ideal voltmeter's two terminals, and of the open sides of a
// double-throw switch.
void take_out_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode,
                         NodeList& nodes);
// The ids that take_out_open_parts removes, appended to `ids` in list order.
void list_open_part_ids(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode,
                        std::vector<std::string>& ids);
// Whether take_out_open_parts may remove something (false: it leaves any list as it is).
bool has_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode);

// The ideal meters by kind (model::is_ideal_meter): an ideal ammeter or
// galvanometer is a short, an ideal voltmeter an open.
// Inline: asked of every component on every run.
inline bool is_ideal_current_meter(const model::ComponentRecord& c) {
  return model::is_current_meter_type(c.type_key) && model::is_ideal_meter(c);
}
inline bool is_ideal_voltmeter(const model::ComponentRecord& c) {
  return model::is_voltmeter_type(c.type_key) && model::is_ideal_meter(c);
}

}  // namespace brelvane::analysis
