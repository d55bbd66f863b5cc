// The multimeter on an ohm range: a battery and a range resistance of its own,
// driving the network between its test leads.
#include <cmath>

#include "analysis/meters.h"
#include "analysis/open_parts.h"
#include "analysis/reduction.h"
#include "analysis/results.h"
#include "core/real.h"
#include "core/text.h"
#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

const std::string RED = std::string(model::RED_LEAD);
const std::string BLACK = std::string(model::BLACK_LEAD);

struct OhmRange {
  double emf = 0.0;       // volts of the meter's battery
  double internal = 0.0;  // ohms of the range
};

// By switch position; none off the ohm ranges.
std::optional<OhmRange> ohm_range(int position) {
  switch (position) {
    case 2: return OhmRange{9.0, 200000.0};
    case 3: return OhmRange{1.5, 20000.0};
    case 4: return OhmRange{1.5, 2000.0};
    case 5: return OhmRange{1.5, 200.0};
    case 6: return OhmRange{1.5, 20.0};
    default: return std::nullopt;
  }
}

// The leads come off a network that holds the power source: their contacts leave
// the wire list (a free wire that a lead had taken becomes free again) and both
// tips move up. A save stores both, so the experiment counts as modified.
void lift_leads(model::Experiment& e, model::ComponentRecord& meter) {
  e.experiment_modified = true;
  meter.in_circuit = 0;
  meter.resistance_reading = core::INFINITE_READING;
  meter.probe1_y -= 25;
  meter.probe2_y -= 25;
  std::vector<model::WireRecord> kept;
  for (model::WireRecord& w : e.wire_list) {
    const bool contact = w.start_terminal == RED || w.start_terminal == BLACK || w.end_terminal == RED ||
                         w.end_terminal == BLACK;
    if (!contact) {
      kept.push_back(std::move(w));
      continue;
    }
    if (w.points.empty()) continue;
    for (std::string* end : {&w.start_terminal, &w.end_terminal})
      if (*end == RED || *end == BLACK) end->clear();
    e.free_wire_list.push_back(std::move(w));
  }
  e.wire_list = std::move(kept);
}

// The name of the part left between the leads.
std::string measured_part(const Node& node) {
  std::string text = node_text(node);
  text = core::replace_all(text, RED, "");
  text = core::replace_all(text, BLACK, "");
  text = core::replace_all(text, "|", "");
  return std::string(core::drop_last_char(text));
}

// The measured part's terminal in the black lead's node; empty when not shown.
std::string terminal_at_black_lead(const NodeList& nodes) {
  for (std::size_t n = 0; n < 2 && n < nodes.size(); ++n)
    for (std::size_t i = 0; i < 2 && i < nodes[n].size(); ++i)
      if (nodes[n][i] == BLACK) return nodes[n].size() > 1 ? nodes[n][1 - i] : std::string();
  return {};
}

}  // namespace

void measure_resistance_with_multimeter(model::Experiment& e, const NodeList& circuit_nodes,
                                        std::vector<PartResult>& results) {
  model::ComponentRecord* meter = e.multimeter();
  if (!meter) return;
  const std::optional<OhmRange> range = ohm_range(meter->state);
  if (!range) return;
  meter->resistance_reading = core::INFINITE_READING;
  meter->in_circuit = 1;

  // The list keeps its records during a run (only lamp states change).
  const ComponentIndex components(e.component_list);
  VirtualComponentList virtuals;
  int counter = 0;
  const ReductionContext context = make_reduction_context(ReductionType::Ohmmeter, &components, virtuals, counter);
  const std::string meter_name(model::MULTIMETER_NAME);

  while (true) {
    results.clear();
    NodeList working = circuit_nodes;
    take_out_open_parts(e.component_list, e.lamp_damage_mode, working);

    const auto [shorted, open] = reduce_driven_circuit(working, context, RED, BLACK);
    if (shorted) {
      meter->resistance_reading = 0.0;
      results.push_back({meter_name, 0.0, 0.0, range->emf / range->internal, 1, 0.0});
      return;
    }
    if (open) {
      meter->resistance_reading = core::INFINITE_READING;
      results.push_back({meter_name, 0.0, range->emf, 0.0, 1, -range->emf});
      return;
    }
    if (working.size() > 2 || working.empty()) return;

    const std::string measured = measured_part(working[0]);
    bool holds_source = false;
    virtual_part_contains_source(measured, components, virtuals, holds_source);
    if (holds_source) {
      lift_leads(e, *meter);
      return;
    }

    const LoopSolution loop = solve_source_loop(range->emf, range->internal, measured, components, virtuals);
    meter->in_circuit = 1;
    meter->resistance_reading = loop.resistance;
    results.push_back({meter_name, 0.0, loop.voltage, loop.current, 1, -loop.voltage});
    // The test current leaves the meter at its black lead.
    distribute_loop(components, virtuals, measured, terminal_at_black_lead(working), loop, 1, results);

    const bool burnt = burn_out_overdriven_lamps(e, components, results);
    if (!burnt) return;
  }
}

}  // namespace brelvane::analysis
