#pragma once
#include <vector>

#include "analysis/loop_solution.h"
#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::analysis {

// Status texts of a run.
inline constexpr std::string_view STATUS_OPEN_LOOP = " 提示：电源没有形成回路。";
inline constexpr std::string_view STATUS_SHORT_CIRCUIT = " 错误：电源正负极短接！";
inline constexpr std::string_view STATUS_BEYOND = " 提示：电路结构超出程序目前的运算能力，计划以后升级支持更多的电路运算。";
inline constexpr std::string_view STATUS_SOLVED = " 提示：电路畅通。";

// How a run ended.
enum class AnalysisOutcome {
  NoWire,        // nothing to solve
  NoSource,      // no "电源1"; only the ohmmeter, if any, measured
  OpenLoop,      // a pole not wired, or a pole leads nowhere
  ShortCircuit,  // the source's poles joined
  Beyond,        // the network cannot be reduced to one loop
  Solved,
};

struct AnalysisReport {
  AnalysisOutcome outcome = AnalysisOutcome::NoWire;
  std::vector<PartResult> part_results;  // the results of the run, main circuit first
};

// Solves the circuit again from the component and wire lists, writes every
// component's results, the status text and the motor speeds, and ends with the
// view's redraw through the services.
void analyse_circuit(model::Experiment& experiment, model::Services& services);

// The same, handing back how it ended and the results it computed.
AnalysisReport analyse_circuit_with_report(model::Experiment& experiment, model::Services& services);

}  // namespace brelvane::analysis
