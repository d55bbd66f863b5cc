#pragma once
// Where the pointer is: terminal boxes with their connection points (one table
// for presses, another for dropped wire ends), component bodies and the test
// leads of the multimeter. Pure queries; no state changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interaction/pointer_state.h"
#include "model/experiment.h"

namespace brelvane::interaction {

// Which positive terminal of a dual-range meter a box is.
enum class MeterRange { None, Small, Large };

// One terminal box in canvas pixels (bounds inclusive) with its connection point.
struct TerminalBox {
  std::string mark;  // "∧", "左∨", …: appended to the component's name
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  std::int32_t connect_x = 0, connect_y = 0;
  MeterRange range = MeterRange::None;
  bool tested_at_pointer = false;  // drop table: the double-throw switch tests the pointer, not the wire end

  bool holds(std::int32_t x, std::int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The boxes of a component in test order: those of a press (wire tool, test
// lead) or those of a dropped loose wire end. They differ on purpose: the
// lamp's "∧" and the single-range meters' "∧" are smaller for a drop.
std::vector<TerminalBox> press_terminal_boxes(const model::ComponentRecord& component);
std::vector<TerminalBox> drop_terminal_boxes(const model::ComponentRecord& component);

// The first box of the first component (placement order) that holds the point.
struct BoxHit {
  std::int32_t component_index = 0;  // one-based
  TerminalBox box;
};
std::optional<BoxHit> locate_press_terminal(const model::Experiment& experiment, std::int32_t x, std::int32_t y);

// Which body table a hit test uses.
enum class BodyTable {
  Selection,  // meters 177 x 160
  Deletion,   // meters 177 x 165
};
bool body_holds(const model::ComponentRecord& component, BodyTable table, std::int32_t x, std::int32_t y);
// The top-most component (last placed first) whose body holds the point; 0 for none.
std::int32_t topmost_component_at(const model::Experiment& experiment, BodyTable table, std::int32_t x,
                                  std::int32_t y);

// PROBE_RED when the point lies on the red lead, else PROBE_BLACK on the black
// lead, else PROBE_NONE.
Probe hit_test_multimeter_probes(const model::Experiment& experiment, std::int32_t multimeter_index,
                               std::int32_t x, std::int32_t y);

// One-based index of the first wire of the list, in list order, with a path point
// within d of (x, y) on both axes; 0 for none. Wires without points never count.
std::int32_t first_wire_near(const std::vector<model::WireRecord>& list, std::int32_t x, std::int32_t y,
                             std::int32_t d);
// Whether the terminal id is one of the named component's (an empty id never is).
bool terminal_belongs_to(std::string_view terminal_id, std::string_view component_name);

// Whether (px, py) lies within d of (x, y) on both axes, bounds included.
constexpr bool within_box(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, std::int32_t d) {
  return px - x <= d && x - px <= d && py - y <= d && y - py <= d;
}

}  // namespace brelvane::interaction
