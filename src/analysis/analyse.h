#pragma once
#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::analysis {

// Solves the circuit again from the component and wire lists, writes every
// component's results, the status text and the motor speeds, and ends with the
// view's redraw through the services.
void analyse_circuit(model::Experiment& experiment, model::Services& services);

}  // namespace brelvane::analysis
