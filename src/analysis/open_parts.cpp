/*
 * Finds the components that act as open circuits for a run and strips their terminal ids from a
 * node list. is_open covers open switches, ideal voltmeters, and burnt-out lamps when the damage
 * mode burns lamps out. list_open_part_ids turns each such part, and each open side of a
 * double-throw switch, into its two marked terminal ids. take_out_open_parts collects those ids
 * and removes them in one call.
 */
#include "analysis/open_parts.h"

#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

bool is_open(const model::ComponentRecord& c, int lamp_damage_mode) {
  return (c.type_key == model::TYPE_SWITCH && c.state == model::SWITCH_OPEN) ||
         (c.type_key == model::TYPE_LAMP && lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT &&
          c.state == model::LAMP_BURNT_OUT) ||
         is_ideal_voltmeter(c);
}

}  // namespace

bool has_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode) {
  // Any double-throw switch counts whatever its state, so true may overstate, but false means no
  // ids would be listed.
  for (const model::ComponentRecord& c : components)
    if (is_open(c, lamp_damage_mode) || c.type_key == model::TYPE_DOUBLE_THROW) return true;
  return false;
}

void list_open_part_ids(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode,
                        std::vector<std::string>& ids) {
  using model::MARK_NEGATIVE;
  using model::MARK_POSITIVE;
  using model::SIDE_LEFT;
  using model::SIDE_RIGHT;
  for (const model::ComponentRecord& c : components) {
    const std::string& x = c.name;
    if (is_open(c, lamp_damage_mode)) {
      // Both terminals go, so the part leaves no dangling end for the reduction to see.
      ids.push_back(x + std::string(MARK_POSITIVE));
      ids.push_back(x + std::string(MARK_NEGATIVE));
    }
    if (c.type_key != model::TYPE_DOUBLE_THROW) continue;
    const std::string left(x + std::string(SIDE_LEFT)), right(x + std::string(SIDE_RIGHT));
    // In either open state both sides are removed; a closed side keeps its ids while its opposite
    // side's are removed.
    const bool both = c.state == model::DOUBLE_THROW_LEFT_OPEN || c.state == model::DOUBLE_THROW_RIGHT_OPEN;
    if (both || c.state == model::DOUBLE_THROW_RIGHT_CLOSED) {
      ids.push_back(left + std::string(MARK_POSITIVE));
      ids.push_back(left + std::string(MARK_NEGATIVE));
    }
    if (both || c.state == model::DOUBLE_THROW_LEFT_CLOSED) {
      ids.push_back(right + std::string(MARK_POSITIVE));
      ids.push_back(right + std::string(MARK_NEGATIVE));
    }
  }
}

void take_out_open_parts(const std::vector<model::ComponentRecord>& components, int lamp_damage_mode,
                         NodeList& nodes) {
  // One pass over the nodes for all of them: a pass per part would be quadratic
  // when many switches are open.
  std::vector<std::string> ids;
  list_open_part_ids(components, lamp_damage_mode, ids);
  remove_id_set_from_nodes(nodes, ids);
}

}  // namespace brelvane::analysis
