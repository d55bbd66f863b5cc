/*
 * Defines the four meter steps declared in meters.h; as written, each one marks its arguments as
 * unused and leaves the experiment and the result list unchanged.
 */
#include "analysis/meters.h"

namespace brelvane::analysis {

void measure_resistance_with_multimeter(model::Experiment& experiment, const NodeList& circuit_nodes,
                                        std::vector<PartResult>& results) {
  (void)experiment;
  (void)circuit_nodes;
  (void)results;
}

void measure_ideal_ammeter_currents(model::Experiment& experiment, const NodeList& meter_nodes,
                                    const std::vector<PartResult>& results) {
  (void)experiment;
  (void)meter_nodes;
  (void)results;
}

NodeList join_nodes_without_results(const model::Experiment& experiment, const std::vector<PartResult>& results,
                                    const NodeList& circuit_nodes) {
  (void)experiment;
  (void)results;
  // A copy of the circuit's nodes, in the same order, with no terminals joined, whatever the
  // results hold.
  return circuit_nodes;
}

void set_voltmeter_readings(model::Experiment& experiment, const NodeList& joined_nodes,
                            const std::vector<PartResult>& results) {
  (void)experiment;
  (void)joined_nodes;
  (void)results;
}

}  // namespace brelvane::analysis
