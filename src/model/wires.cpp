/*
 * Detaches the connected wires that a predicate selects, moving each one that has a path to the
 * free list with one end cleared.
 */
#include "model/wires.h"

#include <utility>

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
  // wire_list is reassigned only when something was taken.
  if (any) e.wire_list = std::move(kept);
  return any;
}

}  // namespace brelvane::model
