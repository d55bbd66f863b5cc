// Time of one analysis run on circuits of growing size, and of a slider drag.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analyse.h"
#include "model/component_types.h"
#include "model/components.h"

namespace {

using namespace brelvane;

void add(model::Experiment& e, const std::string& name, std::string_view type, double ohms, int state = 0) {
  model::ComponentRecord c = model::make_component(type, 0, 0);
  c.name = name;
  c.resistance = ohms;
  c.state = state;
  c.rated_voltage = 1e6;
  model::add_component(e, std::move(c));
}

void wire(model::Experiment& e, std::string a, std::string b) {
  e.wire_list.push_back({std::move(a), std::move(b), {{0, 0}}, 0});
}

model::Experiment with_source() {
  model::Experiment e;
  add(e, "电源1", model::TYPE_SOURCE, 0.5);  // 6 V from an internal 0.5 ohms
  return e;
}

// A ladder of `parts` resistors: a series resistor, then a shunt to the return
// rail, again and again; the last rung closes the loop. Its first series part is a
// rheostat, used end to slider.
model::Experiment ladder(int parts) {
  model::Experiment e = with_source();
  add(e, "变阻器1", model::TYPE_RHEOSTAT, 100, 50);
  wire(e, "电源1∧", "变阻器1左∧");
  std::string top = "变阻器1左∨";
  for (int i = 1; i < parts; ++i) {
    const std::string r = "电阻" + std::to_string(i);
    add(e, r, model::TYPE_RESISTOR, 10.0 + i);
    if (i % 2 == 1) {  // a rung down to the return rail
      wire(e, top, r + "∧");
      wire(e, r + "∨", "电源1∨");
    } else {  // the next series part
      wire(e, top, r + "∧");
      top = r + "∨";
    }
  }
  wire(e, top, "电源1∨");
  return e;
}

// A bridge of five resistors whose arms are short ladders.
model::Experiment bridge() {
  model::Experiment e = with_source();
  int n = 0;
  auto arm = [&](const std::string& from, const std::string& to) {
    std::string at = from;
    for (int k = 0; k < 3; ++k) {
      const std::string r = "电阻" + std::to_string(++n);
      add(e, r, model::TYPE_RESISTOR, 10.0 + n);
      wire(e, at, r + "∧");
      at = r + "∨";
    }
    wire(e, at, to);
  };
  add(e, "电阻100", model::TYPE_RESISTOR, 1);  // node A marker
  add(e, "电阻101", model::TYPE_RESISTOR, 1);  // node B marker
  arm("电源1∧", "电阻100∧");
  arm("电阻100∧", "电源1∨");
  arm("电源1∧", "电阻101∧");
  arm("电阻101∧", "电源1∨");
  wire(e, "电阻100∨", "电阻101∨");
  return e;
}

void BM_AnalyseLadder(benchmark::State& state) {
  model::Experiment e = ladder(static_cast<int>(state.range(0)));
  model::Services services;
  for (auto _ : state) {
    analysis::analyse_circuit(e, services);
    benchmark::DoNotOptimize(e.component_list.data());
  }
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("ladder not solved");
}
BENCHMARK(BM_AnalyseLadder)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_AnalyseBridge(benchmark::State& state) {
  model::Experiment e = bridge();
  model::Services services;
  for (auto _ : state) analysis::analyse_circuit(e, services);
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("bridge not solved");
}
BENCHMARK(BM_AnalyseBridge)->Unit(benchmark::kMicrosecond);

// Dragging a rheostat's slider analyses on every move: 100 moves on 50 parts.
void BM_SliderDrag(benchmark::State& state) {
  model::Experiment e = ladder(50);
  model::Services services;
  for (auto _ : state)
    for (int move = 1; move <= 100; ++move) {
      e.component_list[1].state = move % 99 + 1;
      analysis::analyse_circuit(e, services);
    }
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("ladder not solved");
}
BENCHMARK(BM_SliderDrag)->Unit(benchmark::kMillisecond);

}  // namespace
