#pragma once
// The circuits of a school electricity chapter, built through the model as the
// editor builds them: the diagram benchmark plans and draws each.
#include <span>
#include <string_view>

#include "model/experiment.h"

namespace brelvane::bench {

struct LessonCircuit {
  std::string_view name;  // the benchmark's argument label
  model::Experiment (*build)();
};

// Series lamps with a switch, parallel lamps with a switch, a rheostat as a
// variable resistor and as a potentiometer with a voltmeter on its slider, a
// staircase light of two double-throw switches, a Wheatstone bridge with a
// galvanometer, the ammeter and voltmeter of a resistance measurement, and a
// lamp circuit with a dangling branch.
std::span<const LessonCircuit> lesson_circuits();

// Registers the planning and the drawing of each as benchmark cases
// (lesson_diagram_bench.cpp).
void register_lesson_benchmarks();

}  // namespace brelvane::bench
