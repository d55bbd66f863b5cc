// The circuit diagram of a 60-component series-parallel circuit: planning the
// page (netlist, reduction, layout) and drawing it on an offscreen page. The
// lessons' circuits are in lesson_diagram_bench.cpp.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "diagram/circuit_diagram.h"
#include "lesson_circuits.h"
#include "model/component_types.h"
#include "platform/image_canvas.h"

namespace {

using namespace brelvane;

// A source driving six groups in series, each a resistor followed by three
// parallel branches of three lamps, resistors and meters in series.
model::Experiment series_parallel_circuit() {
  model::Experiment e;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
  source.name = "电源1";
  source.voltage = 12.0;
  e.component_list.push_back(source);
  e.source_emf = 12.0;
  int count = 0;
  auto part = [&](std::string_view type) {
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = std::string(model::find_component_type(type)->name_word) + std::to_string(++count);
    e.component_list.push_back(c);
    return c.name;
  };
  auto wire = [&](const std::string& a, const std::string& b) {
    e.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  };
  constexpr std::string_view BRANCH_TYPES[] = {model::TYPE_LAMP, model::TYPE_RESISTOR, model::TYPE_AMMETER};
  std::string at = "电源1∧";
  for (int group = 0; group < 6; ++group) {
    const std::string r = part(model::TYPE_RESISTOR);
    wire(at, r + "∧");
    const std::string left = r + "∨";
    std::string right;
    for (int branch = 0; branch < 3; ++branch) {
      std::string from = left;
      for (int k = 0; k < 3; ++k) {
        const std::string p = part(BRANCH_TYPES[(branch + k) % 3]);
        wire(from, p + "∧");
        from = p + "∨";
      }
      if (right.empty())
        right = from;
      else
        wire(from, right);
    }
    at = right;
  }
  wire(at, "电源1∨");
  return e;
}

void BM_PlanDiagram(benchmark::State& state) {
  const model::Experiment e = series_parallel_circuit();
  for (auto _ : state) {
    diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
    benchmark::DoNotOptimize(page.width);
  }
}
BENCHMARK(BM_PlanDiagram)->Unit(benchmark::kMillisecond);

void BM_BuildAndDrawDiagram(benchmark::State& state) {
  const model::Experiment e = series_parallel_circuit();
  platform::ImageCanvas page_canvas(1, 1);
  for (auto _ : state) {
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
    page_canvas.resize(page.width, page.height);
    diagram::draw_circuit_diagram(page, e, page_canvas);
    benchmark::DoNotOptimize(page_canvas.image().constBits());
  }
  const diagram::DiagramPage page = diagram::plan_circuit_diagram(e);
  state.counters["components"] = static_cast<double>(e.component_list.size() - 1);
  state.counters["page_width"] = page.width;
  state.counters["page_height"] = page.height;
}
BENCHMARK(BM_BuildAndDrawDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Texts on the page need a font database, which needs an application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // The first plan in a process reads the diagram's tables (tens of
  // milliseconds, once): done here so that no case carries it.
  (void)diagram::plan_circuit_diagram(series_parallel_circuit());
  brelvane::bench::register_lesson_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
