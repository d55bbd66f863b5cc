#include "analysis/open_parts.h"

#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

bool is_ideal_current_meter(const model::ComponentRecord& c) {
  return c.name.starts_with("理想电流表") || c.name.starts_with("理想电流计");
}

bool is_ideal_voltmeter(const model::ComponentRecord& c) { return c.name.starts_with("理想电压表"); }

namespace {

bool is_open(const model::ComponentRecord& c, int lamp_damage_mode) {
  return (c.type_key == model::TYPE_SWITCH && c.state == model::SWITCH_OPEN) ||
         (c.type_key == model::TYPE_LAMP && lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT &&
          c.state == model::LAMP_BURNT_OUT) ||
         is_ideal_voltmeter(c);
}

}  // namespace

bool has_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode) {
  for (const model::ComponentRecord& c : components)
    if (is_open(c, lamp_damage_mode) || c.type_key == model::TYPE_DOUBLE_THROW) return true;
  return false;
}

void take_out_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode,
                         NodeList& nodes) {
  using model::MARK_NEGATIVE;
  using model::MARK_POSITIVE;
  using model::SIDE_LEFT;
  using model::SIDE_RIGHT;
  for (const model::ComponentRecord& c : components) {
    const std::string& x = c.name;
    if (is_open(c, lamp_damage_mode)) remove_ids_from_nodes(nodes, {x + std::string(MARK_POSITIVE), x + std::string(MARK_NEGATIVE)});
    if (c.type_key != model::TYPE_DOUBLE_THROW) continue;
    const std::string left(x + std::string(SIDE_LEFT)), right(x + std::string(SIDE_RIGHT));
    const std::string lp = left + std::string(MARK_POSITIVE), ln = left + std::string(MARK_NEGATIVE);
    const std::string rp = right + std::string(MARK_POSITIVE), rn = right + std::string(MARK_NEGATIVE);
    if (c.state == model::DOUBLE_THROW_LEFT_OPEN || c.state == model::DOUBLE_THROW_RIGHT_OPEN)
      remove_ids_from_nodes(nodes, {lp, ln, rp, rn});
    else if (c.state == model::DOUBLE_THROW_LEFT_CLOSED)
      remove_ids_from_nodes(nodes, {rp, rn});
    else if (c.state == model::DOUBLE_THROW_RIGHT_CLOSED)
      remove_ids_from_nodes(nodes, {lp, ln});
  }
}

}  // namespace brelvane::analysis
