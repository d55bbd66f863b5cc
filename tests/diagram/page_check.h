#pragma once
// Draws a planned page on a recording canvas and checks what it connects
// against the experiment's own wiring: the model's wires merged into nodes,
// restricted to the terminals the page shows; that no two wires run so close
// side by side that the page shows them joined; that every lead and wire
// end that joins something reaches it on the pixels; and that every meter
// shows the letter of its type.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "diagram/circuit_diagram.h"
#include "diagram/meter_letters.h"
#include "diagram/terminal_resolution.h"
#include "support/connection_check.h"
#include "support/recording_canvas.h"

namespace brelvane::testing {

// A model terminal with the rheostat's two slider-bar terminals taken as one.
inline std::string diagram_id(std::string_view id) { return core::replace_all(id, "右∧", "左∨"); }

// The id a model terminal has on the page: a rheostat's or double-throw
// switch's terminals carry the end marks ○ ◎ ● in true three-terminal use, and
// otherwise the ∧ and ∨ its use gives them (a terminal that shares a node with
// one so renamed goes with it).
inline std::string drawn_terminal_id(std::string_view id, const diagram::ThreeTerminalUseList& uses) {
  const std::string mapped = diagram_id(id);
  for (const diagram::ThreeTerminalUse& use : uses) {
    if (!mapped.starts_with(use.component_name)) continue;
    const std::string_view mark = std::string_view(mapped).substr(use.component_name.size());
    const int end = mark == "左∧" ? 0 : mark == "左∨" ? 1 : mark == "右∨" ? 2 : -1;
    if (end < 0) continue;
    // What the first end, the middle terminal and the second end become.
    static constexpr std::string_view MARKED[3] = {"○", "◎", "●"};
    const char* to[3] = {"", "", ""};
    switch (use.mode) {
      case 0: return use.component_name + std::string(MARKED[end]);
      case 1: to[0] = to[1] = to[2] = "∧"; break;
      case 2:
        if (use.flag_a == 1) to[0] = to[1] = "∧", to[2] = "∨";
        else to[0] = "∨", to[1] = to[2] = "∧";
        break;
      case 3: to[0] = to[2] = "∧", to[1] = "∨"; break;
      case 4:
        if (use.flag_a == 1) to[0] = "∧", to[2] = "∨";
        else to[2] = "∧";
        break;
      case 5:
        if (use.flag_b == 1) to[0] = "∨", to[1] = "∧";
        else to[1] = "∧", to[2] = "∨";
        break;
      default: to[1] = "∧"; break;
    }
    return use.component_name + to[end];
  }
  return mapped;
}

// Where free sub-circuit i + 1 is drawn: its box, left to right and top to
// bottom, and the height of its entry, in the page's pixels.
struct FreeBox {
  int x1, y1, x2, y2;
  int entry_y;
};
inline std::vector<FreeBox> free_boxes(const diagram::DiagramPage& page) {
  std::vector<FreeBox> boxes;
  int top = page.layout == diagram::PageLayout::LoadAndSource ? page.load_height + 115 : 115;
  for (const diagram::FreeSubcircuit& free : page.free_circuits) {
    const double hp = static_cast<double>(free.layout_height) * diagram::DIAGRAM_UNIT_HEIGHT;
    const double wp = static_cast<double>(free.layout_width) * diagram::DIAGRAM_UNIT_WIDTH;
    boxes.push_back({40, top, static_cast<int>(40 + wp), static_cast<int>(top + hp), static_cast<int>(top + hp / 2)});
    top = static_cast<int>(top + hp + 20);
  }
  return boxes;
}

// The free sub-circuits: number i + 1 is entered at the left end of its row,
// at mid-height, where the real terminal its name resolves to is drawn.
inline std::vector<test::FreeSubcircuitEntry> free_entries(const diagram::DiagramPage& page) {
  std::vector<test::FreeSubcircuitEntry> entries;
  const std::vector<FreeBox> boxes = free_boxes(page);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    entries.push_back({static_cast<int>(i + 1),
                       diagram::resolve_real_terminal(page.free_circuits[i].name, page.composites), boxes[i].x1,
                       boxes[i].entry_y});
  return entries;
}

// Upright wire strokes (leads included) that run side by side 1 to 3 px apart
// for longer than that: on the screen they read as one wire, whatever they
// join. Pieces that only meet end to end (truncation drift) are left alone.
// One sentence each. The letters' own sizes do this where a composite keeps a
// rail within a sixteenth of a unit inside its box and the letter around it
// runs a wire along that edge ("@" in "@", "@" under ㄑ's bottom wire, γ's rail
// under ь's top wire): 6 of the 9494 pages of the lab soak's seeds 1 to 12399,
// none of the lessons, letter pages or random pages.
inline std::vector<std::string> side_by_side_wires(const test::Recording& recording) {
  const std::vector<const test::RecordedLine*> wires = recording.wires();
  std::vector<std::string> found;
  const auto text = [](const test::RecordedLine& l) {
    return "(" + std::to_string(l.x1) + ", " + std::to_string(l.y1) + ")–(" + std::to_string(l.x2) + ", " +
           std::to_string(l.y2) + ")";
  };
  for (std::size_t i = 0; i < wires.size(); ++i) {
    for (std::size_t j = i + 1; j < wires.size(); ++j) {
      const test::RecordedLine& a = *wires[i];
      const test::RecordedLine& b = *wires[j];
      const bool across_x = a.y1 == a.y2 && b.y1 == b.y2;  // both horizontal
      const bool across_y = a.x1 == a.x2 && b.x1 == b.x2;  // both vertical
      if (a.is_point() || b.is_point() || across_x == across_y) continue;
      const int apart = across_x ? std::abs(a.y1 - b.y1) : std::abs(a.x1 - b.x1);
      const auto lo = [&](const test::RecordedLine& l) { return across_x ? std::min(l.x1, l.x2) : std::min(l.y1, l.y2); };
      const auto hi = [&](const test::RecordedLine& l) { return across_x ? std::max(l.x1, l.x2) : std::max(l.y1, l.y2); };
      const int shared = std::min(hi(a), hi(b)) - std::max(lo(a), lo(b));
      if (apart < 1 || apart > test::CONNECTION_TOLERANCE || shared <= test::CONNECTION_TOLERANCE) continue;
      found.push_back("wires " + text(a) + " and " + text(b) + " run side by side " + std::to_string(apart) +
                      " px apart for " + std::to_string(shared) + " px");
    }
  }
  return found;
}

// Ends that the check above joins within its tolerance but that do not reach
// what they join: no pixel of the stroke meets or neighbours a pixel of the
// stroke it is joined to, so on the page the end hangs free (a junction dot
// beside it does not make it reach). A lead's outer end, or the end of a wire
// stroke. One sentence each.
inline std::vector<std::string> ends_short_of_their_wires(const test::Recording& recording) {
  const std::vector<const test::RecordedLine*> wires = recording.wires();
  // Whether two strokes meet or lie side by side on the pixels.
  const auto touching = [](const test::RecordedLine& a, const test::RecordedLine& b) {
    const int steps = 1 + 4 * std::max(std::abs(a.x2 - a.x1), std::abs(a.y2 - a.y1));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      if (test::distance_to_stroke(a.x1 + t * (a.x2 - a.x1), a.y1 + t * (a.y2 - a.y1), b) <= 1.0) return true;
    }
    return false;
  };
  std::vector<std::string> found;
  for (const test::RecordedLine* own : wires) {
    const bool lead = own->is_lead();
    for (const auto& [x, y] : {std::pair{own->x1, own->y1}, std::pair{own->x2, own->y2}}) {
      // A lead's inner end belongs to its symbol.
      if (lead && (x != own->outer_x || y != own->outer_y)) continue;
      double nearest = test::CONNECTION_TOLERANCE + 1.0;
      bool reached = false;
      for (const test::RecordedLine* other : wires) {
        if (other == own) continue;
        const double d = test::distance_to_stroke(x, y, *other);
        if (d > test::CONNECTION_TOLERANCE) continue;
        nearest = std::min(nearest, d);
        reached = reached || d <= 1.0 || touching(*own, *other);
      }
      if (reached || nearest > test::CONNECTION_TOLERANCE) continue;
      const std::string where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      const std::string gap = std::to_string(static_cast<int>(std::ceil(nearest)) - 1) + " clear px";
      found.push_back(lead ? "lead of " + own->lead_terminal + " ends at " + where + ", " + gap + " short of its wire"
                           : "wire end at " + where + " stops " + gap + " short of the wire it meets");
    }
  }
  return found;
}

inline test::ConnectionResult check_page(const model::Experiment& experiment, const diagram::DiagramPage& page,
                                         test::RecordingCanvas& canvas) {
  diagram::draw_circuit_diagram(page, experiment, canvas);
  const test::Recording& recording = canvas.recording();
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording),
                                        [&page](std::string_view id) { return drawn_terminal_id(id, page.three_terminal_uses); });
  expected.free_subcircuits = free_entries(page);
  // A free sub-circuit leads nowhere beyond its box: a composite in it draws its
  // far ends on to the box's right side.
  for (const FreeBox& box : free_boxes(page)) expected.open_sides.push_back({box.x2, box.y1, box.y2});
  test::ConnectionResult result = test::check_connections(recording, expected);
  for (std::string& fault : side_by_side_wires(recording)) result.faults.push_back(std::move(fault));
  for (std::string& fault : ends_short_of_their_wires(recording)) result.faults.push_back(std::move(fault));
  for (std::string& fault : meters_unlike_their_types(experiment, recording)) result.faults.push_back(std::move(fault));
  return result;
}

}  // namespace brelvane::testing
