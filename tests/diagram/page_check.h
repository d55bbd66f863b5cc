#pragma once
// Draws a planned page on a recording canvas and checks what it connects
// against the experiment's own wiring: the model's wires merged into nodes,
// restricted to the terminals the page shows.
#include <cmath>
#include <cstdlib>

#include "core/text.h"
#include "diagram/circuit_diagram.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::testing {

// The id a model terminal has on the page: the two slider-bar terminals are one.
inline std::string diagram_id(std::string_view id) { return core::replace_all(id, "右∧", "左∨"); }

// The free sub-circuits as drawn: number i + 1 is entered at the lead whose
// outer end lies at the left of its row.
inline std::vector<test::FreeSubcircuitEntry> free_entries(const diagram::DiagramPage& page,
                                                           const test::Recording& recording) {
  std::vector<test::FreeSubcircuitEntry> entries;
  int top = page.layout == diagram::PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const double hp = static_cast<double>(page.free_circuits[i].layout_height) * diagram::DIAGRAM_UNIT_HEIGHT;
    const int y = static_cast<int>(top + hp / 2);
    std::string entry;
    for (const test::RecordedLine& line : recording.lines)
      if (line.is_lead() && std::abs(line.outer_x - 40) <= test::CONNECTION_TOLERANCE &&
          std::abs(line.outer_y - y) <= test::CONNECTION_TOLERANCE) {
        entry = line.lead_terminal;
        break;
      }
    entries.push_back({static_cast<int>(i + 1), entry});
    top = static_cast<int>(top + hp + 20);
  }
  return entries;
}

inline test::ConnectionResult check_page(const model::Experiment& experiment, const diagram::DiagramPage& page,
                                         test::RecordingCanvas& canvas) {
  diagram::draw_circuit_diagram(page, experiment, canvas);
  const test::Recording& recording = canvas.recording();
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording), diagram_id);
  expected.free_subcircuits = free_entries(page, recording);
  return test::check_connections(recording, expected);
}

}  // namespace brelvane::testing
