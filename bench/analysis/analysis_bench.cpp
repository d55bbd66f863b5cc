// Time of one analysis run on circuits of growing size, and of a slider drag;
// beside them ngspice's operating point of the same ladders, where its shared
// library is present, so that both are measured on one machine at one time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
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
// Mixed, every third part is a lamp instead.
std::pair<std::string, std::string> tree(model::Experiment& e, int parts, int level, int& count, bool mixed) {
  if (parts == 1) {
    ++count;
    const bool lamp = mixed && count % 3 == 0;
    const std::string r = (lamp ? "电灯" : "电阻") + std::to_string(count);
    add(e, r, lamp ? model::TYPE_LAMP : model::TYPE_RESISTOR, 10.0 + count % 90);
    return {r + "∧", r + "∨"};
  }
  const auto first = tree(e, parts / 2, level + 1, count, mixed);
  const auto second = tree(e, parts - parts / 2, level + 1, count, mixed);
  if (level % 2 == 0) {
    wire(e, first.second, second.first);
    return {first.first, second.second};
  }
  wire(e, first.first, second.first);
  wire(e, first.second, second.second);
  return first;
}

model::Experiment series_parallel_tree(int parts, bool mixed = false) {
  model::Experiment e = with_source();
  int count = 0;
  const auto [start, end] = tree(e, parts, 0, count, mixed);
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

// The shapes again as a file written by hand or by another program could hold
// them: resistors and lamps mixed (every third part a lamp, rated high enough
// never to burn), the components and the wires in a random order of their own,
// each wire's two ends swapped by chance. The seed fixes the order.
model::Experiment mixed_ladder(int parts) {
  model::Experiment e = with_source();
  auto part = [&](int i) {
    const bool lamp = i % 3 == 0;
    const std::string name = (lamp ? "电灯" : "电阻") + std::to_string(i);
    add(e, name, lamp ? model::TYPE_LAMP : model::TYPE_RESISTOR, 10.0 + i % 90);
    return name;
  };
  std::string top = "电源1∧";
  for (int i = 1; i <= parts; ++i) {
    const std::string r = part(i);
    wire(e, top, r + "∧");
    if (i % 2 == 0 || i == parts)  // a rung down to the return rail
      wire(e, r + "∨", "电源1∨");
    else  // the next series part
      top = r + "∨";
  }
  return e;
}

void shuffle(model::Experiment& e, unsigned seed) {
  std::mt19937 random(seed);
  std::shuffle(e.component_list.begin(), e.component_list.end(), random);
  std::shuffle(e.wire_list.begin(), e.wire_list.end(), random);
  for (model::WireRecord& w : e.wire_list)
    if (random() % 2) std::swap(w.start_terminal, w.end_terminal);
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

// The shuffled shapes, each analysed on a fresh copy of the experiment as a file
// just opened gives it (the copy made with the clock paused); ngspice's operating
// point of the same circuit beside it in the same family (below).
enum Shape { SHUFFLED_LADDER, SHUFFLED_TREE };
constexpr unsigned SHUFFLE_SEED = 20261213;

model::Experiment shuffled_shape(int shape, int parts) {
  model::Experiment e = shape == SHUFFLED_LADDER ? mixed_ladder(parts) : series_parallel_tree(parts, true);
  shuffle(e, SHUFFLE_SEED + static_cast<unsigned>(parts));
  return e;
}

// Pages the process has touched for the first time (minor faults) so far.
long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Also counts the pages that the analysis itself faults in: a run that gives its
// memory back to the system takes it again, page by page, on the next run.
void analyse_shuffled(benchmark::State& state, int shape) {
  const model::Experiment e = shuffled_shape(shape, static_cast<int>(state.range(0)));
  model::Services services;
  std::optional<model::Experiment> fresh;
  analysis::AnalysisOutcome outcome = analysis::AnalysisOutcome::NoWire;
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh.reset();
    fresh.emplace(e);
    const long before = minor_faults();
    state.ResumeTiming();
    outcome = analysis::analyse_circuit_with_report(*fresh, services).outcome;
    state.PauseTiming();
    faults += minor_faults() - before;
    state.ResumeTiming();
  }
  if (outcome != analysis::AnalysisOutcome::Solved) state.SkipWithError("circuit not solved");
  state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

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

// ngspice's operating point of a loaded circuit, the circuit read in once.
void run_ngspice(benchmark::State& state, std::vector<std::string> lines) {
  static const bool ready = ngSpice_Init(quiet_text, quiet_status, quiet_exit, nullptr, nullptr, nullptr, nullptr) == 0;
  if (!ready) {
    state.SkipWithError("ngspice did not start");
    return;
  }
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

void BM_NgspiceOperatingPointLadder(benchmark::State& state) {
  run_ngspice(state, spice_ladder(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_NgspiceOperatingPointLadder)
    ->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

// Any experiment of sources, resistors and lamps as a netlist, its elements in
// the components' order: the wires merged into nodes, the source's "∨" the ground.
std::vector<std::string> spice_netlist(const model::Experiment& e) {
  std::map<std::string, std::string> parent;
  auto root = [&](std::string id) {
    while (parent.contains(id) && parent[id] != id) id = parent[id];
    return id;
  };
  for (const model::WireRecord& w : e.wire_list) {
    for (const std::string* end : {&w.start_terminal, &w.end_terminal}) parent.try_emplace(*end, *end);
    const std::string a = root(w.start_terminal), b = root(w.end_terminal);
    if (a != b) parent[a] = b;
  }
  std::map<std::string, std::string> names = {{root("电源1∨"), "0"}};
  auto node = [&](const std::string& id) {
    const auto [at, added] = names.try_emplace(root(id), "n" + std::to_string(names.size()));
    return at->second;
  };
  std::vector<std::string> lines = {"shuffled"};
  int n = 0;
  for (const model::ComponentRecord& c : e.component_list) {
    const std::string plus = node(c.name + "∧"), minus = node(c.name + "∨");
    const std::string element = std::to_string(++n);
    if (c.type_key == model::TYPE_SOURCE) {
      lines.push_back("v" + element + " s" + element + " " + minus + " dc " + std::to_string(e.source_emf));
      lines.push_back("r" + element + " s" + element + " " + plus + " " + std::to_string(c.resistance));
    } else {
      lines.push_back("r" + element + " " + plus + " " + minus + " " + std::to_string(c.resistance));
    }
  }
  lines.push_back(".end");
  return lines;
}

void ngspice_shuffled(benchmark::State& state, int shape) {
  run_ngspice(state, spice_netlist(shuffled_shape(shape, static_cast<int>(state.range(0)))));
}

#else

void BM_NgspiceOperatingPointLadder(benchmark::State& state) {
  state.SkipWithError("built without ngspice's shared library (libngspice0-dev): no comparison");
}
BENCHMARK(BM_NgspiceOperatingPointLadder)->Arg(200);

void ngspice_shuffled(benchmark::State& state, int) { BM_NgspiceOperatingPointLadder(state); }

#endif

// One family, so that an interleaved run puts the analysis and ngspice side by side.
const bool shuffled_registered = [] {
  for (const auto& [shape, shape_name] : {std::pair{SHUFFLED_LADDER, "ladder"}, std::pair{SHUFFLED_TREE, "tree"}}) {
    for (const auto& [engine, engine_name] : {std::pair{0, "analysis"}, std::pair{1, "ngspice"}}) {
      const std::string name = std::string("BM_Shuffled/") + shape_name + "/" + engine_name;
      auto* b = benchmark::RegisterBenchmark(name.c_str(), [shape = shape, engine = engine](benchmark::State& state) {
        if (engine == 0)
          analyse_shuffled(state, shape);
        else
          ngspice_shuffled(state, shape);
      });
      b->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
