#pragma once
// Seeded random circuits for the circuit diagram, built as the editor builds
// them: components named by their type's counter, wires between terminal ids.
// A circuit is a source (with a switch next to either terminal at times) driving
// a nest of series and parallel blocks and bridges of lamps, resistors, boxes,
// motors, open and closed switches and meters, with shorted elements, bundles of
// parts that lead nowhere and dangling chains hung on its nodes.
#include <cstdint>
#include <string>

#include "model/experiment.h"

namespace brelvane::testing {

// What went into a random circuit, so that a run can tell which kinds it drew.
struct RandomCircuitKinds {
  bool series = false;
  bool parallel = false;
  bool bridge = false;
  bool source_switch = false;
  bool shorted = false;
  bool bundle = false;
  bool dangling = false;
  bool open_switch = false;
  bool meter = false;
};

struct RandomCircuit {
  model::Experiment experiment;
  RandomCircuitKinds kinds;
};

RandomCircuit make_random_circuit(std::uint32_t seed);

// A source across two opposite rim nodes of a wheel of four resistors around a
// hub: no series, parallel or bridge rule reduces it.
model::Experiment wheel_of_four();

}  // namespace brelvane::testing
