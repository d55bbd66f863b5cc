#include "analysis/analyse.h"

#include <optional>
#include <string>
#include <utility>

#include "analysis/meters.h"
#include "analysis/node_texts.h"
#include "analysis/open_parts.h"
#include "analysis/reduction.h"
#include "analysis/results.h"
#include "core/real.h"
#include "core/text.h"
#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

using model::ComponentRecord;
using model::MARK_NEGATIVE;
using model::MARK_POSITIVE;

const std::string SOURCE_POSITIVE = std::string(model::SOURCE_NAME) + std::string(MARK_POSITIVE);
const std::string SOURCE_NEGATIVE = std::string(model::SOURCE_NAME) + std::string(MARK_NEGATIVE);

std::string id(const std::string& name, std::string_view mark) { return name + std::string(mark); }
std::string id(const std::string& name, std::string_view side, std::string_view mark) {
  return name + std::string(side) + std::string(mark);
}

bool is_multimeter(const ComponentRecord& c) { return c.type_key == model::TYPE_MULTIMETER; }
bool in_range(int v, int low, int high) { return v >= low && v <= high; }

// The node that the driver seeds for a component of zero resistance or a joint;
// empty for none.
Node seed_of(const ComponentRecord& c) {
  const std::string& x = c.name;
  using model::SIDE_LEFT;
  using model::SIDE_RIGHT;
  if (c.type_key == model::TYPE_RHEOSTAT || c.type_key == model::TYPE_DOUBLE_THROW) {
    const bool rheostat = c.type_key == model::TYPE_RHEOSTAT;
    const int low = rheostat ? model::RHEOSTAT_SLIDER_LEFT_END : model::DOUBLE_THROW_LEFT_CLOSED;  // the left half shorted
    const int high = rheostat ? model::RHEOSTAT_SLIDER_RIGHT_END : model::DOUBLE_THROW_RIGHT_CLOSED;  // the right half shorted
    if (c.state == low) return {id(x, SIDE_LEFT, MARK_POSITIVE), id(x, SIDE_LEFT, MARK_NEGATIVE), id(x, SIDE_RIGHT, MARK_POSITIVE)};
    if (c.state == high) return {id(x, SIDE_LEFT, MARK_NEGATIVE), id(x, SIDE_RIGHT, MARK_POSITIVE), id(x, SIDE_RIGHT, MARK_NEGATIVE)};
    const bool joined = rheostat ? in_range(c.state, model::RHEOSTAT_SLIDER_LEFT_END + 1, model::RHEOSTAT_SLIDER_RIGHT_END - 1)
                                  : (c.state == model::DOUBLE_THROW_LEFT_OPEN || c.state == model::DOUBLE_THROW_RIGHT_OPEN);
    if (joined) return {id(x, SIDE_LEFT, MARK_NEGATIVE), id(x, SIDE_RIGHT, MARK_POSITIVE)};
    return {};
  }
  const bool shorted = (c.type_key == model::TYPE_SWITCH && c.state == model::SWITCH_CLOSED) ||
                       (c.type_key == model::TYPE_RESISTANCE_BOX && c.resistance == 0.0) ||
                       is_ideal_current_meter(c) || (is_multimeter(c) && model::multimeter_on_dc_amperes(c.state));
  if (shorted) return {id(x, MARK_POSITIVE), id(x, MARK_NEGATIVE)};
  return {};
}

// Whether the main circuit has parts that take_out_open_parts removes.
bool has_open_parts(const model::Experiment& e) {
  if (analysis::has_open_parts(e.component_list, e.lamp_damage_mode)) return true;
  for (const ComponentRecord& c : e.component_list)
    if (is_multimeter(c) && c.state < model::MULTIMETER_DC_AMPERES_FIRST) return true;
  return false;
}

// The main circuit also opens the multimeter on every range but the current ones.
void take_out_open_parts(const model::Experiment& e, NodeList& nodes) {
  std::vector<std::string> ids;
  list_open_part_ids(e.component_list, e.lamp_damage_mode, ids);
  for (const ComponentRecord& c : e.component_list)
    if (is_multimeter(c) && c.state < model::MULTIMETER_DC_AMPERES_FIRST) {
      ids.push_back(id(c.name, MARK_POSITIVE));
      ids.push_back(id(c.name, MARK_NEGATIVE));
    }
  remove_id_set_from_nodes(nodes, ids);
}

// One run's local state.
struct Run {
  model::Experiment& e;
  model::Services& services;
  AnalysisReport report;
  NodeList circuit_nodes;
  NodeList meter_nodes;
  bool ammeter_flag = false;
  bool voltmeter_flag = false;
  bool ohmmeter_measuring = false;
  std::optional<ComponentIndex> components = std::nullopt;  // the main pass's

  void set_status(std::string_view text) {
    e.message_text = std::string(text);
    services.set_hint_text(e.message_text);
  }

  void end_without_results(int compose) {
    update_motor_timer(e, services);
    services.redraw_experiment(compose);
    e.solving_busy = false;
  }

  void fixed_tail() {
    std::vector<PartResult>& results = report.part_results;
    apply_results_to_parts(e, results, components ? &*components : nullptr);
    if (ammeter_flag) measure_ideal_ammeter_currents(e, meter_nodes, results);
    if (voltmeter_flag) set_voltmeter_readings(e, join_nodes_without_results(e, results, circuit_nodes), results);
    update_motor_timer(e, services);
    services.redraw_experiment(1);
    e.solving_busy = false;
  }

  void measure_ohmmeter_after_main() {
    if (!ohmmeter_measuring) return;
    std::vector<PartResult> ohmmeter_results;
    measure_resistance_with_multimeter(e, circuit_nodes, ohmmeter_results);
    report.part_results.insert(report.part_results.end(), ohmmeter_results.begin(), ohmmeter_results.end());
  }

  void main_pass();
};

// The name of the part left between the source's two nodes.
std::string final_component_name(const Node& node) {
  std::string text = node_text(node);
  text = core::replace_all(text, SOURCE_POSITIVE, "");
  text = core::replace_all(text, SOURCE_NEGATIVE, "");
  text = core::replace_all(text, "|", "");
  return std::string(core::drop_last_char(text));
}

// The final component's terminal that shares a node with the source's "∧";
// empty when the two nodes do not show one.
std::string terminal_at_positive_pole(const NodeList& nodes) {
  for (std::size_t n = 0; n < 2 && n < nodes.size(); ++n) {
    const Node& node = nodes[n];
    for (std::size_t i = 0; i < 2 && i < node.size(); ++i)
      if (node[i] == SOURCE_POSITIVE) return node.size() > 1 ? node[1 - i] : std::string();
  }
  return {};
}

// The main pass's virtual components and their member lists. A large circuit
// makes a record for nearly every part; lists made afresh on every run would take
// their pages from the system again on every run (the allocator gives large
// freed blocks back to it), so a thread keeps one set and empties it for each run.
struct MainPassRecords {
  VirtualComponentList virtuals;
  VirtualMembers members;
  bool in_use = false;
};

// The thread's kept records, emptied; a pass started while they are in use (an
// analysis called back from inside one) gets records of its own.
class RecordLease {
 public:
  RecordLease() {
    static thread_local MainPassRecords kept;
    records_ = kept.in_use ? &own_ : &kept;
    records_->in_use = true;
    records_->virtuals.clear();
    records_->members.ranges.clear();
    records_->members.members.clear();
    records_->members.leaves.clear();
  }
  ~RecordLease() { records_->in_use = false; }
  RecordLease(const RecordLease&) = delete;
  RecordLease& operator=(const RecordLease&) = delete;
  MainPassRecords& records() { return *records_; }

 private:
  MainPassRecords own_;
  MainPassRecords* records_;
};

void Run::main_pass() {
  // The list keeps its records during a run (only lamp states change).
  const ComponentIndex& components = this->components.emplace(e.component_list);
  RecordLease lease;
  VirtualComponentList& virtuals = lease.records().virtuals;
  int counter = 0;
  // Only the hand-down below reads the records: the indexed loop lists their
  // members instead of writing structure texts.
  VirtualMembers& members = lease.records().members;
  ReductionContext context = make_reduction_context(ReductionType::MainCircuit, &components, virtuals, counter);
  context.members = &members;
  std::vector<PartResult>& results = report.part_results;
  results.reserve(e.component_list.size() + 1);

  while (true) {
    results.clear();
    e.message_text.clear();
    NodeList working;
    LoopReduction reduction;
    if (has_open_parts(e)) {
      working = circuit_nodes;
      take_out_open_parts(e, working);
      reduction = reduce_driven_circuit(working, context, SOURCE_POSITIVE, SOURCE_NEGATIVE);
    } else {
      // Nothing to take out: the reduction reads the circuit's nodes in place.
      reduction = reduce_driven_circuit(circuit_nodes, working, context, SOURCE_POSITIVE, SOURCE_NEGATIVE);
    }
    const auto [shorted, open] = reduction;

    if (shorted) {
      report.outcome = AnalysisOutcome::ShortCircuit;
      set_status(STATUS_SHORT_CIRCUIT);
      const double current = -guarded_divide(e.source_emf, e.source_internal_resistance);
      results.push_back({std::string(model::SOURCE_NAME), 0.0, 0.0, current, 0, 0.0});
      measure_ohmmeter_after_main();
      fixed_tail();
      return;
    }
    if (open) {
      report.outcome = AnalysisOutcome::OpenLoop;
      set_status(STATUS_OPEN_LOOP);
      results.push_back({std::string(model::SOURCE_NAME), e.source_emf, 0.0, 0.0, 0, e.source_emf});
      measure_ohmmeter_after_main();
      fixed_tail();
      return;
    }
    if (working.size() > 2) {
      report.outcome = AnalysisOutcome::Beyond;
      report.part_results.clear();
      set_status(STATUS_BEYOND);
      end_without_results(0);
      return;
    }

    const std::string final_name = working.empty() ? std::string() : final_component_name(working[0]);
    const LoopSolution loop =
        solve_source_loop(e.source_emf, e.source_internal_resistance, final_name, components, virtuals);
    results.push_back({std::string(model::SOURCE_NAME), loop.voltage, 0.0, -loop.current, 0, loop.voltage});
    distribute_loop(components, virtuals, final_name, terminal_at_positive_pole(working), loop, 0, results, &members);

    // An over-driven lamp burns out and the circuit is solved again without it.
    const bool burnt = burn_out_overdriven_lamps(e, components, results);
    if (burnt) continue;

    report.outcome = AnalysisOutcome::Solved;
    e.message_text = std::string(STATUS_SOLVED);
    measure_ohmmeter_after_main();
    fixed_tail();
    return;
  }
}

}  // namespace

AnalysisReport analyse_circuit_with_report(model::Experiment& e, model::Services& services) {
  Run run{e, services, {}, {}, {}};
  e.solving_busy = true;
  services.set_hint_text("");
  e.message_text.clear();
  services.set_motor_timer(0);
  for (model::MotorRecord& m : e.motor_list) m.period = 0;

  bool source_present = false, ohm_range = false;
  for (ComponentRecord& c : e.component_list) {
    c.in_circuit = 0;
    c.current_reading = 0.0;
    c.voltage_reading = 0.0;
    c.resistance_reading = core::INFINITE_READING;
    if (c.name == model::SOURCE_NAME) source_present = true;
    if (is_ideal_current_meter(c) || (is_multimeter(c) && model::multimeter_on_dc_amperes(c.state))) run.ammeter_flag = true;
    if (is_ideal_voltmeter(c) || (is_multimeter(c) && model::multimeter_on_dc_volts(c.state))) run.voltmeter_flag = true;
    if (is_multimeter(c) && model::multimeter_on_ohms(c.state)) ohm_range = true;
  }

  if (e.wire_list.empty()) {
    run.report.outcome = AnalysisOutcome::NoWire;
    services.redraw_experiment(1);
    e.solving_busy = false;
    return std::move(run.report);
  }

  bool positive = false, negative = false, red = false, black = false;
  for (const model::WireRecord& w : e.wire_list)
    for (const std::string* end : {&w.start_terminal, &w.end_terminal}) {
      if (*end == SOURCE_POSITIVE) positive = true;
      if (*end == SOURCE_NEGATIVE) negative = true;
      if (ohm_range && *end == model::RED_LEAD) red = true;
      if (ohm_range && *end == model::BLACK_LEAD) black = true;
    }

  if ((positive && negative) || (red && black)) {
    for (const ComponentRecord& c : e.component_list) {
      Node seed = seed_of(c);
      if (seed.empty()) continue;
      if (run.ammeter_flag && !is_ideal_current_meter(c) && !is_multimeter(c)) run.meter_nodes.push_back(seed);
      run.circuit_nodes.push_back(std::move(seed));
    }
    merge_wires_into_nodes(e.wire_list, run.circuit_nodes);
    if (run.ammeter_flag) merge_wires_into_nodes(e.wire_list, run.meter_nodes);
  }

  if (ohm_range && red && black) {
    if (model::ComponentRecord* meter = e.multimeter()) meter->in_circuit = 1;
    run.ohmmeter_measuring = true;
  }

  if (!source_present || !(positive && negative)) {
    if (source_present) {
      run.report.outcome = AnalysisOutcome::OpenLoop;
      run.set_status(STATUS_OPEN_LOOP);
    } else {
      run.report.outcome = AnalysisOutcome::NoSource;
    }
    if (run.ohmmeter_measuring) {
      measure_resistance_with_multimeter(e, run.circuit_nodes, run.report.part_results);
      run.fixed_tail();
    } else {
      run.end_without_results(1);
    }
    return std::move(run.report);
  }

  run.main_pass();
  return std::move(run.report);
}

void analyse_circuit(model::Experiment& experiment, model::Services& services) {
  analyse_circuit_with_report(experiment, services);
}

}  // namespace brelvane::analysis
