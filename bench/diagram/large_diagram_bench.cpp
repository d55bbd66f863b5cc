// The circuit diagram of very large circuits, 10 ohm resistors on the 6 V
// source, in the shapes that cost the planner and the page most:
//  - parallel: every resistor directly across the source (the page grows both
//    ways);
//  - ladder: a series resistor, then a shunt from its far end to the source's
//    negative pole, again and again; the size counts resistors, so a ladder of
//    200 is 100 rungs (each rung takes the reduction one more pass);
//  - series: every resistor in one loop;
//  - rheostats: a chain of rheostats by their coils, each slider to the
//    negative pole (each pass weighs every pair of them);
//  - rheostats_and_ladder: as many such rheostats as the planner's bounds let
//    a circuit of this size hold, then a ladder: the slowest shape found within
//    the bounds.
// BM_PlanLargeDiagram/<shape>/<parts> plans the page; BM_PlanAndDrawLargeDiagram
// also makes the page's picture and draws it, as the window does. Past the
// bounds both answer with the refusal (the counter `refused`).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "diagram/circuit_diagram.h"
#include "model/component_types.h"
#include "model/components.h"
#include "platform/image_canvas.h"

namespace {

using namespace brelvane;

enum class Shape { Parallel, Ladder, Series, Rheostats, RheostatsAndLadder };

struct Case {
  Shape shape;
  std::string_view name;
  int parts;  // besides the source
};

constexpr Case CASES[] = {
    {Shape::Parallel, "parallel", 60},   {Shape::Parallel, "parallel", 200},   {Shape::Parallel, "parallel", 1000},
    {Shape::Parallel, "parallel", 1600}, {Shape::Parallel, "parallel", 5000},  {Shape::Ladder, "ladder", 60},
    {Shape::Ladder, "ladder", 200},      {Shape::Ladder, "ladder", 1000},      {Shape::Ladder, "ladder", 1600},
    {Shape::Ladder, "ladder", 5000},     {Shape::Series, "series", 60},        {Shape::Series, "series", 200},
    {Shape::Series, "series", 1000},     {Shape::Series, "series", 1600},      {Shape::Series, "series", 5000},
    {Shape::Rheostats, "rheostats", 100}, {Shape::Rheostats, "rheostats", 150},
    {Shape::RheostatsAndLadder, "rheostats_and_ladder", diagram::MAX_DIAGRAM_PARTS - 1},
};

const std::string PLUS = "电源1∧";
const std::string MINUS = "电源1∨";

// Adds resistors by the editor's naming and joins terminals by wires.
class Builder {
 public:
  Builder() {
    model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
    source.name = *model::next_component_name(e_, model::TYPE_SOURCE);
    model::add_component(e_, std::move(source));
  }
  std::string part(std::string_view type) {
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = *model::next_component_name(e_, type);
    std::string name = c.name;
    model::add_component(e_, std::move(c));
    return name;
  }
  std::string resistor() {
    std::string name = part(model::TYPE_RESISTOR);
    e_.component_list.back().resistance = 10.0;
    return name;
  }
  void wire(const std::string& a, const std::string& b) {
    e_.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  }
  model::Experiment done() { return std::move(e_); }

 private:
  model::Experiment e_;
};

// A ladder from `top`: a series resistor, then a shunt from its far end to the
// negative pole, `parts` / 2 times; where it ends.
std::string ladder(Builder& b, std::string top, int parts) {
  for (int i = 0; i < parts / 2; ++i) {
    const std::string series = b.resistor();
    b.wire(top, series + "∧");
    top = series + "∨";
    const std::string shunt = b.resistor();
    b.wire(top, shunt + "∧");
    b.wire(shunt + "∨", MINUS);
  }
  return top;
}

// Rheostats whose coils run in series from `at`, each slider to the negative
// pole; where the chain ends.
std::string rheostat_chain(Builder& b, std::string at, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string r = b.part(model::TYPE_RHEOSTAT);
    b.wire(at, r + "左∧");
    b.wire(r + "左∨", MINUS);
    at = r + "右∨";
  }
  return at;
}

model::Experiment large_circuit(Shape shape, int parts) {
  Builder b;
  switch (shape) {
    case Shape::Parallel:
      for (int i = 0; i < parts; ++i) {
        const std::string r = b.resistor();
        b.wire(PLUS, r + "∧");
        b.wire(r + "∨", MINUS);
      }
      break;
    case Shape::Ladder:
      ladder(b, PLUS, parts);
      break;
    case Shape::Series: {
      std::string at = PLUS;
      for (int i = 0; i < parts; ++i) {
        const std::string r = b.resistor();
        b.wire(at, r + "∧");
        at = r + "∨";
      }
      b.wire(at, MINUS);
      break;
    }
    case Shape::Rheostats:
      b.wire(rheostat_chain(b, PLUS, parts), MINUS);
      break;
    case Shape::RheostatsAndLadder:
      // As many rheostats as the bounds let a circuit of this size hold, then the ladder.
      {
        const auto rheostats = static_cast<int>(diagram::MAX_PARTS_SQUARED_TIMES_THREE_TERMINAL /
                                                (std::int64_t{parts + 1} * (parts + 1)));
        ladder(b, rheostat_chain(b, PLUS, rheostats), parts - rheostats);
      }
      break;
  }
  return b.done();
}

void report_page(benchmark::State& state, const diagram::DiagramPage& page) {
  state.counters["page_width"] = page.width;
  state.counters["page_height"] = page.height;
  state.counters["page_bytes"] = static_cast<double>(std::int64_t{page.width} * page.height * 4);
  state.counters["refused"] = page.result != 0;
}

void plan_large(benchmark::State& state, Shape shape, int parts) {
  const model::Experiment e = large_circuit(shape, parts);
  diagram::DiagramPage page;
  for (auto _ : state) {
    page = diagram::plan_circuit_diagram(e);
    benchmark::DoNotOptimize(page.width);
  }
  report_page(state, page);
}

void plan_and_draw_large(benchmark::State& state, Shape shape, int parts) {
  const model::Experiment e = large_circuit(shape, parts);
  // The first text drawn in a process loads the fonts; not this case's cost.
  static const bool fonts_loaded = [] {
    const model::Experiment small = large_circuit(Shape::Series, 2);
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(small);
    platform::ImageCanvas canvas(page.width, page.height);
    diagram::draw_circuit_diagram(page, small, canvas);
    return !canvas.image().isNull();
  }();
  benchmark::DoNotOptimize(fonts_loaded);
  platform::ImageCanvas canvas(1, 1);
  diagram::DiagramPage page;
  for (auto _ : state) {
    page = diagram::plan_circuit_diagram(e);
    if (page.result != 0) continue;
    canvas.release();  // as the window lets the last page go first
    canvas.resize(page.width, page.height);
    diagram::draw_circuit_diagram(page, e, canvas);
    benchmark::DoNotOptimize(canvas.image().constBits());
  }
  report_page(state, page);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : CASES) {
    const std::string label = std::string(c.name) + "/" + std::to_string(c.parts);
    benchmark::RegisterBenchmark(("BM_PlanLargeDiagram/" + label).c_str(), plan_large, c.shape, c.parts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_PlanAndDrawLargeDiagram/" + label).c_str(), plan_and_draw_large, c.shape,
                                 c.parts)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
