#pragma once
// The multimeter as an ohmmeter and the ideal ammeters and voltmeters, whose
// readings the main solution does not give directly.
#include <vector>

#include "analysis/loop_solution.h"
#include "analysis/node_texts.h"
#include "model/experiment.h"

namespace brelvane::analysis {

// The multimeter on an ohm range: solves its own circuit between the leads in
// `circuit_nodes` and appends its results (circuit id 1). Lifts the leads off a
// network that holds the power source.
void measure_resistance_with_multimeter(model::Experiment& experiment, const NodeList& circuit_nodes,
                                        std::vector<PartResult>& results);

// Readings of the ideal current meters from the currents at their nodes.
void measure_ideal_ammeter_currents(model::Experiment& experiment, const NodeList& meter_nodes,
                                    const std::vector<PartResult>& results);

// The circuit's nodes with the two terminals of every conducting part that
// carries no current joined (they are at one potential).
NodeList join_nodes_without_results(const model::Experiment& experiment, const std::vector<PartResult>& results,
                                    const NodeList& circuit_nodes);

// Readings of the ideal voltmeters from the potentials of their nodes.
void set_voltmeter_readings(model::Experiment& experiment, const NodeList& joined_nodes,
                            const std::vector<PartResult>& results);

}  // namespace brelvane::analysis
