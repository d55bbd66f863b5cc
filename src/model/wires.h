#pragma once
// Taking wires off terminals: what happens to the connected wires when a test
// lead is picked up or lifted and when the multimeter moves.
#include <functional>
#include <string>

#include "model/experiment.h"

namespace brelvane::model {

// Takes every connected wire that `taken` picks out of wire_list. A wire with a
// path goes on as a free wire with one end loose: its start when
// `loose_end(start)` holds, else its end; a test-lead contact without a path is
// simply gone. Order is kept in both lists. Whether any wire was taken.
bool detach_wires(Experiment& experiment, const std::function<bool(const WireRecord&)>& taken,
                  const std::function<bool(const std::string&)>& loose_end);

}  // namespace brelvane::model
