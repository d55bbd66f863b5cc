#pragma once
// Draws a planned page on a recording canvas and checks what it connects
// against the experiment's own wiring: the model's wires merged into nodes,
// restricted to the terminals the page shows.
#include "core/text.h"
#include "diagram/circuit_diagram.h"
#include "diagram/terminal_resolution.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::testing {

// The id a model terminal has on the page: the two slider-bar terminals are one.
inline std::string diagram_id(std::string_view id) { return core::replace_all(id, "右∧", "左∨"); }

// The free sub-circuits: number i + 1 is entered at the left end of its row,
// at mid-height, where the real terminal its name resolves to is drawn.
inline std::vector<test::FreeSubcircuitEntry> free_entries(const diagram::DiagramPage& page) {
  std::vector<test::FreeSubcircuitEntry> entries;
  int top = page.layout == diagram::PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const double hp = static_cast<double>(page.free_circuits[i].layout_height) * diagram::DIAGRAM_UNIT_HEIGHT;
    entries.push_back({static_cast<int>(i + 1),
                       diagram::resolve_real_terminal(page.free_circuits[i].name, page.composites), 40,
                       static_cast<int>(top + hp / 2)});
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
  expected.free_subcircuits = free_entries(page);
  return test::check_connections(recording, expected);
}

}  // namespace brelvane::testing
