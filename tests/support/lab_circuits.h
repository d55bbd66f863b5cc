#pragma once
// Seeded random circuits of every component type, of a chosen size, built
// through the model as the editor builds them. A source (a switch next to it at
// times) drives a nest of series and parallel blocks and bridges; besides the
// two-terminal parts there are rheostats used as a variable resistor (two of
// their terminals) and as a potentiometer (both ends and the slider, with a load
// on the slider), double-throw switches alone and in staircase pairs, parts
// shorted, bundled and dangling, and at times the multimeter with its leads on
// the circuit's terminals.
#include <cstdint>
#include <string>

#include "model/experiment.h"

namespace brelvane::testing {

// About `size` components, the source and the multimeter included; never more.
model::Experiment make_lab_circuit(std::uint32_t seed, int size);

// The wires, one a line, for a failure message.
std::string lab_wiring(const model::Experiment& experiment);

}  // namespace brelvane::testing
