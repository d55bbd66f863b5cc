// A component drag bends every wire on the component at each pointer move: the
// move must keep up with the pointer also for a crowded bench.
#include <benchmark/benchmark.h>

#include "interaction/canvas_events.h"
#include "model/components.h"
#include "support/quiet_ui.h"

namespace {

using namespace brelvane;
using bench::NullUi;
using bench::QuietServices;

void BM_DragComponentWithWires(benchmark::State& state) {
  const int wire_count = static_cast<int>(state.range(0));
  model::Experiment e;
  model::ComponentRecord resistor = model::make_component(model::TYPE_RESISTOR, 100, 100);
  resistor.name = "电阻1";
  model::add_component(e, std::move(resistor));
  for (int w = 0; w < wire_count; ++w) {
    model::WireRecord wire{"电阻1∨", "电灯" + std::to_string(w) + "∧", {}, 0};
    for (int i = 0; i < 100; ++i) wire.points.push_back({218 + i * 5, 110 + w});
    e.wire_list.push_back(wire);
  }
  QuietServices services;
  NullUi ui;
  interaction::PointerState pointer;
  interaction::CanvasContext context{e, services, ui, pointer};
  e.current_tool = "";
  interaction::on_left_press(context, 150, 110);
  int step = 0;
  for (auto _ : state) {
    interaction::on_mouse_move(context, 150 + step % 200, 110 + step % 50);
    ++step;
  }
  state.SetItemsProcessed(state.iterations() * wire_count);
}
BENCHMARK(BM_DragComponentWithWires)->Arg(1)->Arg(20)->Arg(100);

}  // namespace
