// Time of one analysis run on circuits of growing size, and of a slider drag;
// beside them ngspice's operating point of the same ladders, where its shared
// library is present, so that both are measured on one machine at one time.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/analyse.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"

#ifdef BRELVANE_HAVE_NGSPICE
#include <ngspice/sharedspice.h>
#endif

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

// A ladder like the one above whose rungs are a resistor and a switch to the
// return rail, every other switch open: `parts` components besides the supply.
model::Experiment switch_ladder(int parts) {
  model::Experiment e = with_source();
  add(e, "变阻器1", model::TYPE_RHEOSTAT, 100, 50);
  wire(e, "电源1∧", "变阻器1左∧");
  std::string top = "变阻器1左∨";
  int made = 1, rungs = 0;
  for (int i = 1; made < parts; ++i) {
    const std::string r = "电阻" + std::to_string(i);
    add(e, r, model::TYPE_RESISTOR, 10.0 + i);
    wire(e, top, r + "∧");
    ++made;
    if (i % 2 == 1 && made < parts) {  // a rung through a switch
      const std::string s = "开关" + std::to_string(i);
      add(e, s, model::TYPE_SWITCH, 0, rungs++ % 2 == 0 ? model::SWITCH_CLOSED : model::SWITCH_OPEN);
      wire(e, r + "∨", s + "∧");
      wire(e, s + "∨", "电源1∨");
      ++made;
    } else {
      top = r + "∨";
    }
  }
  wire(e, top, "电源1∨");
  return e;
}

// A ladder of series resistors whose rungs are lamps, every other lamp rated so
// low that it burns out: the analysis solves, burns them and solves again. The
// series parts are small beside the lamps, so that the potentials fall slowly
// along the ladder and every low-rated lamp burns (steep falls would also end in
// subnormal numbers, whose arithmetic is slow and would be timed instead).
model::Experiment lamp_ladder(int parts) {
  model::Experiment e = with_source();
  add(e, "变阻器1", model::TYPE_RHEOSTAT, 100, 50);
  wire(e, "电源1∧", "变阻器1左∧");
  std::string top = "变阻器1左∨";
  for (int i = 1; i < parts; ++i) {
    if (i % 2 == 1) {  // a lamp rung down to the return rail
      const std::string l = "电灯" + std::to_string(i);
      add(e, l, model::TYPE_LAMP, 1e5 + i);
      if (i % 4 == 1) e.component_list.back().rated_voltage = 1e-6;
      wire(e, top, l + "∧");
      wire(e, l + "∨", "电源1∨");
    } else {  // the next series part
      const std::string r = "电阻" + std::to_string(i);
      add(e, r, model::TYPE_RESISTOR, 1.0);
      wire(e, top, r + "∧");
      top = r + "∨";
    }
  }
  wire(e, top, "电源1∨");
  return e;
}

// A balanced series-parallel tree of `parts` resistors: halves alternately in
// series and in parallel, level by level. Gives the tree's two end terminals.
std::pair<std::string, std::string> tree(model::Experiment& e, int parts, int level, int& count) {
  if (parts == 1) {
    const std::string r = "电阻" + std::to_string(++count);
    add(e, r, model::TYPE_RESISTOR, 10.0 + count % 90);
    return {r + "∧", r + "∨"};
  }
  const auto first = tree(e, parts / 2, level + 1, count);
  const auto second = tree(e, parts - parts / 2, level + 1, count);
  if (level % 2 == 0) {
    wire(e, first.second, second.first);
    return {first.first, second.second};
  }
  wire(e, first.first, second.first);
  wire(e, first.second, second.second);
  return first;
}

model::Experiment series_parallel_tree(int parts) {
  model::Experiment e = with_source();
  int count = 0;
  const auto [start, end] = tree(e, parts, 0, count);
  wire(e, "电源1∧", start);
  wire(e, end, "电源1∨");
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

void run_analysis(benchmark::State& state, model::Experiment e) {
  model::Services services;
  for (auto _ : state) {
    analysis::analyse_circuit(e, services);
    benchmark::DoNotOptimize(e.component_list.data());
  }
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("circuit not solved");
  state.SetComplexityN(state.range(0));
}

void BM_AnalyseLadder(benchmark::State& state) { run_analysis(state, ladder(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_AnalyseLadder)
    ->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

void BM_AnalyseTree(benchmark::State& state) {
  run_analysis(state, series_parallel_tree(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AnalyseTree)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_AnalyseSwitchLadder(benchmark::State& state) {
  run_analysis(state, switch_ladder(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AnalyseSwitchLadder)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// Each run starts with every lamp whole again (restoring the states is a pass
// over the list, inside the timing).
void BM_AnalyseBurningLamps(benchmark::State& state) {
  model::Experiment e = lamp_ladder(static_cast<int>(state.range(0)));
  const std::vector<model::ComponentRecord> whole = e.component_list;
  model::Services services;
  int burnt = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < whole.size(); ++i) e.component_list[i].state = whole[i].state;
    analysis::analyse_circuit(e, services);
    benchmark::DoNotOptimize(e.component_list.data());
  }
  for (const model::ComponentRecord& c : e.component_list) burnt += c.state == model::LAMP_BURNT_OUT;
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("lamp ladder not solved");
  if (burnt == 0) state.SkipWithError("no lamp burnt out");
  state.counters["burnt"] = burnt;
}
BENCHMARK(BM_AnalyseBurningLamps)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The ladder with an ideal voltmeter across the supply: its reading is found
// after the solution, from the records and the nodes.
void BM_AnalyseLadderWithVoltmeter(benchmark::State& state) {
  model::Experiment e = ladder(static_cast<int>(state.range(0)));
  add(e, "理想电压表1", model::TYPE_VOLTMETER, 0);
  wire(e, "电源1∧", "理想电压表1∧");
  wire(e, "理想电压表1∨", "电源1∨");
  run_analysis(state, std::move(e));
}
BENCHMARK(BM_AnalyseLadderWithVoltmeter)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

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

#ifdef BRELVANE_HAVE_NGSPICE

int quiet_text(char*, int, void*) { return 0; }
int quiet_status(char*, int, void*) { return 0; }
int quiet_exit(int, NG_BOOL, NG_BOOL, int, void*) { return 0; }

// The same ladder as a netlist: the source with its internal resistance, the
// rheostat's half in use, then the resistors (the idle half has no circuit).
std::vector<std::string> spice_ladder(int parts) {
  std::vector<std::string> lines = {"ladder", "v1 p 0 dc 6", "rint p n0 0.5", "rrh n0 t0 50"};
  int top = 0;
  auto node = [](int n) { return n == 0 ? std::string("t0") : std::string("t").append(std::to_string(n)); };
  for (int i = 1; i < parts; ++i) {
    std::string line = std::string("r").append(std::to_string(i)).append(" ").append(node(top)).append(" ");
    line.append(i % 2 == 1 ? std::string("0") : node(i)).append(" ").append(std::to_string(10.0 + i));
    lines.push_back(std::move(line));
    if (i % 2 == 0) top = i;
  }
  // The closing wire ties the last series part's end to the return rail.
  lines.push_back(std::string("vclose ").append(node(top)).append(" 0 dc 0"));
  lines.push_back(".end");
  return lines;
}

// ngspice's operating point of the loaded ladder, the circuit read in once.
void BM_NgspiceOperatingPointLadder(benchmark::State& state) {
  static const bool ready = ngSpice_Init(quiet_text, quiet_status, quiet_exit, nullptr, nullptr, nullptr, nullptr) == 0;
  if (!ready) {
    state.SkipWithError("ngspice did not start");
    return;
  }
  std::vector<std::string> lines = spice_ladder(static_cast<int>(state.range(0)));
  std::vector<char*> circuit;
  for (std::string& line : lines) circuit.push_back(line.data());
  circuit.push_back(nullptr);
  ngSpice_Command(const_cast<char*>("remcirc"));
  ngSpice_Circ(circuit.data());
  char op[] = "op";
  char destroy[] = "destroy all";
  for (auto _ : state) {
    ngSpice_Command(op);
    // Every run leaves a plot of results behind, and later runs slow down as
    // they pile up: each run starts from none, the clearing left out of the time.
    state.PauseTiming();
    ngSpice_Command(destroy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NgspiceOperatingPointLadder)
    ->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

#else

void BM_NgspiceOperatingPointLadder(benchmark::State& state) {
  state.SkipWithError("built without ngspice's shared library (libngspice0-dev): no comparison");
}
BENCHMARK(BM_NgspiceOperatingPointLadder)->Arg(200);

#endif

}  // namespace
