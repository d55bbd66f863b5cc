// The circuit diagrams of the lessons' circuits (lesson_circuits.h): each
// analysed once as the window finds it, then its page planned, and planned and
// drawn on an offscreen page. A circuit the diagram refuses fails its case.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analyse.h"
#include "diagram/circuit_diagram.h"
#include "lesson_circuits.h"
#include "platform/image_canvas.h"

namespace brelvane::bench {

namespace {

model::Experiment analysed(const LessonCircuit& lesson) {
  model::Experiment e = lesson.build();
  model::Services services;
  analysis::analyse_circuit(e, services);
  return e;
}

// Whether the lesson gets a page; otherwise the case reports the refusal.
bool planned(benchmark::State& state, const diagram::DiagramPage& page) {
  if (page.result == 0) return true;
  state.SkipWithError(("refused: " + page.refusal_message).c_str());
  return false;
}

void plan_lesson(benchmark::State& state, const LessonCircuit& lesson) {
  const model::Experiment e = analysed(lesson);
  if (!planned(state, diagram::plan_circuit_diagram(e))) return;
  for (auto _ : state) {
    diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
    benchmark::DoNotOptimize(page.width);
  }
}

void build_and_draw_lesson(benchmark::State& state, const LessonCircuit& lesson) {
  const model::Experiment e = analysed(lesson);
  const diagram::DiagramPage first = diagram::plan_circuit_diagram(e);
  if (!planned(state, first)) return;
  platform::ImageCanvas page_canvas(1, 1);
  for (auto _ : state) {
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
    page_canvas.resize(page.width, page.height);
    diagram::draw_circuit_diagram(page, e, page_canvas);
    benchmark::DoNotOptimize(page_canvas.image().constBits());
  }
  state.counters["components"] = static_cast<double>(e.component_list.size() - 1);  // the source not counted
  state.counters["page_width"] = first.width;
  state.counters["page_height"] = first.height;
}

}  // namespace

void register_lesson_benchmarks() {
  for (const LessonCircuit& lesson : lesson_circuits()) {
    const std::string label(lesson.name);
    benchmark::RegisterBenchmark(("BM_PlanLesson/" + label).c_str(), plan_lesson, lesson)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_BuildAndDrawLesson/" + label).c_str(), build_and_draw_lesson, lesson)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace brelvane::bench
