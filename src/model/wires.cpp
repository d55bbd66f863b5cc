#include "model/wires.h"

#include <utility>

#include "model/component_types.h"

namespace brelvane::model {

bool detach_wires(Experiment& e, const std::function<bool(const WireRecord&)>& taken,
                  const std::function<bool(const std::string&)>& loose_end) {
  std::vector<WireRecord> kept;
  bool any = false;
  for (const WireRecord& w : e.wire_list) {
    if (!taken(w)) {
      kept.push_back(w);
      continue;
    }
    any = true;
    if (w.points.empty()) continue;
    WireRecord freed = w;
    (loose_end(freed.start_terminal) ? freed.start_terminal : freed.end_terminal).clear();
    e.free_wire_list.push_back(std::move(freed));
  }
  if (any) e.wire_list = std::move(kept);
  return any;
}

void rename_wire_ends(WireRecord& wire, std::string_view old_name, std::string_view new_name) {
  for (std::string* end : {&wire.start_terminal, &wire.end_terminal})
    for (const std::string_view mark : {MARK_POSITIVE, MARK_NEGATIVE})
      if (end->size() == old_name.size() + mark.size() && end->starts_with(old_name) && end->ends_with(mark)) {
        *end = std::string(new_name) + std::string(mark);
        break;
      }
}

}  // namespace brelvane::model
