#include "analysis/analyse.h"

namespace brelvane::analysis {

// Placeholder until the analysis lands: only redraws.
void analyse_circuit(model::Experiment& experiment, model::Services& services) {
  (void)experiment;
  services.redraw_experiment(1);
}

}  // namespace brelvane::analysis
