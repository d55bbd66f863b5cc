/*
 * Hit tests in canvas pixels: terminal boxes for each component type, body rectangles, wire points
 * near a press, and the multimeter's probe leads. Terminal boxes are built from a single table of
 * offsets from the component's top-left corner. A few rows in that table differ between the press
 * table and the drop table. Component and wire results are one-based indices into their lists,
 * with 0 meaning none.
 */
#include "interaction/hit_tests.h"

#include <cmath>

#include "core/real.h"
#include "model/component_types.h"
#include "model/terminals.h"

namespace brelvane::interaction {

namespace {

using model::ComponentRecord;

// One terminal's mark, its box edges and its connection point, all given as offsets from the
// component's x and y; range is set only on the dual meters' two positive terminals.
struct Row {
  const char* mark;
  int left, right, top, bottom, cx, cy;
  MeterRange range = MeterRange::None;
};

// A resistor at (200, 100) turns its first row into the box x 181..221, y 92..132, with the point
// (201, 112).
TerminalBox place(const ComponentRecord& c, const Row& row, bool at_pointer = false) {
  return {row.mark,       c.x + row.left, c.x + row.right, c.y + row.top, c.y + row.bottom,
          c.x + row.cx,   c.y + row.cy,   row.range,       at_pointer};
}

// The boxes shared by both tables, with the two rows that differ given by the caller.
std::vector<TerminalBox> boxes(const ComponentRecord& c, bool for_drop) {
  const std::string& t = c.type_key;
  std::vector<TerminalBox> out;
  // for_drop is passed as at_pointer only for the double throw's three terminals; every other box
  // has it false.
  auto add = [&](const Row& row, bool at_pointer = false) { out.push_back(place(c, row, at_pointer)); };
  if (t == model::TYPE_SOURCE) {
    // The pole swap exchanges the marks; the boxes and points stay.
    const char* left_mark = c.aux_state != 0 ? "∨" : "∧";
    const char* right_mark = c.aux_state != 0 ? "∧" : "∨";
    // State 0 gives the large shape. States 1 to 4 put a terminal at each end of a row 72 pixels
    // per step long, so state 2 has its right point at x + 144. Any other state gives no boxes.
    if (c.state == 0) {
      add({left_mark, 1, 37, -15, 25, 21, 5});
      add({right_mark, 38, 74, -15, 25, 54, 5});
    } else if (c.state >= 1 && c.state <= 4) {
      const int n = 72 * c.state;
      add({left_mark, -20, 20, -3, 37, 0, 17});
      add({right_mark, n - 20, n + 20, -3, 37, n, 17});
    }
  } else if (t == model::TYPE_SWITCH) {
    add({"∧", 3, 43, 42, 82, 23, 62});
    add({"∨", 109, 149, 42, 82, 129, 62});
  } else if (t == model::TYPE_DOUBLE_THROW) {
    add({"左∧", 3, 43, 42, 82, 23, 62}, for_drop);
    add({"左∨", 74, 114, 47, 87, 94, 67}, for_drop);
    add({"右∨", 162, 202, 42, 82, 182, 62}, for_drop);
  } else if (t == model::TYPE_LAMP) {
    // The lamp's first box is 10 pixels shorter for a drop than for a press.
    add({"∧", 2, 42, 76, for_drop ? 106 : 116, 22, 96});
    add({"∨", 108, 148, 76, 116, 128, 96});
  } else if (t == model::TYPE_RESISTOR) {
    add({"∧", -19, 21, -8, 32, 1, 12});
    add({"∨", 98, 138, -10, 30, 118, 10});
  } else if (t == model::TYPE_RESISTANCE_BOX) {
    add({"∧", 0, 40, 28, 68, 20, 48});
    add({"∨", 134, 174, 28, 68, 154, 48});
  } else if (t == model::TYPE_RHEOSTAT) {
    add({"左∧", 39, 79, 20, 60, 59, 40});
    add({"左∨", -11, 29, -8, 32, 9, 12});
    add({"右∧", 180, 220, -8, 32, 200, 12});
    add({"右∨", 144, 184, 21, 60, 164, 40});  // begins one row below "左∧"
  } else if (t == model::TYPE_MOTOR) {
    add({"∨", 8, 48, 69, 109, 28, 89});
    add({"∧", 84, 124, 83, 123, 104, 103});
  } else if (t == model::TYPE_GALVANOMETER || t == model::TYPE_AMMETER || t == model::TYPE_VOLTMETER) {
    add({"∨", 18, 58, 108, 151, 38, 131});
    // For a drop, the single-range meters' positive box reaches 10 pixels further left.
    add({"∧", for_drop ? 67 : 77, 117, 108, 151, 97, 131});
  } else if (t == model::TYPE_DUAL_AMMETER || t == model::TYPE_DUAL_VOLTMETER) {
    add({"∨", 18, 52, 108, 151, 38, 131});
    add({"∧", 53, 82, 108, 151, 67, 131, MeterRange::Small});
    add({"∧", 83, 117, 108, 151, 97, 131, MeterRange::Large});
  }
  return out;
}

struct Size {
  int width, height;
};

// The five meter types are 160 tall for selection and 165 for other tables. A type with no entry
// has no body and is never hit.
std::optional<Size> body_size(const ComponentRecord& c, BodyTable table) {
  const std::string& t = c.type_key;
  if (t == model::TYPE_SOURCE) return c.state == 0 ? Size{75, 110} : Size{72 * c.state, 34};
  if (t == model::TYPE_SWITCH) return Size{153, 80};
  if (t == model::TYPE_DOUBLE_THROW) return Size{206, 80};
  if (t == model::TYPE_LAMP) return Size{153, 113};
  if (t == model::TYPE_RESISTOR) return Size{119, 24};
  if (t == model::TYPE_RESISTANCE_BOX) return Size{175, 112};
  if (t == model::TYPE_RHEOSTAT) return Size{208, 74};
  if (t == model::TYPE_MOTOR) return Size{165, 118};
  if (t == model::TYPE_GALVANOMETER || t == model::TYPE_AMMETER || t == model::TYPE_VOLTMETER ||
      t == model::TYPE_DUAL_AMMETER || t == model::TYPE_DUAL_VOLTMETER)
    return Size{177, table == BodyTable::Selection ? 160 : 165};
  if (t == model::TYPE_MULTIMETER) return Size{140, 251};
  return std::nullopt;
}

// The lead's band between the far corner a and the near corner b, with the
// tolerance on each of the four 45-degree sides.
bool in_band(double x, double y, double ax, double ay, double bx, double by) {
  // The four tests keep the point on the far side of the two diagonals through a and the near side
  // of the two through b, each with the epsilon tolerance.
  return (y - ay) - (x - ax) >= -core::EPSILON && (y - ay) + (x - ax) >= -core::EPSILON &&
         (y - by) - (x - bx) <= core::EPSILON && (y - by) + (x - bx) <= core::EPSILON;
}

}  // namespace

std::vector<TerminalBox> press_terminal_boxes(const ComponentRecord& component) { return boxes(component, false); }
std::vector<TerminalBox> drop_terminal_boxes(const ComponentRecord& component) { return boxes(component, true); }

std::optional<BoxHit> locate_press_terminal(const model::Experiment& experiment, std::int32_t x, std::int32_t y) {
  const auto& list = experiment.component_list;
  // Components are searched from the start of the list and the first box found wins, unlike
  // topmost_component_at.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (const TerminalBox& box : press_terminal_boxes(list[i]))
      if (box.holds(x, y)) return BoxHit{static_cast<std::int32_t>(i + 1), box};
  return std::nullopt;
}

bool body_holds(const ComponentRecord& component, BodyTable table, std::int32_t x, std::int32_t y) {
  const std::optional<Size> size = body_size(component, table);
  // Edges are inclusive, as in the editing tests.
  return size && x >= component.x && x <= component.x + size->width && y >= component.y &&
         y <= component.y + size->height;
}

std::int32_t topmost_component_at(const model::Experiment& experiment, BodyTable table, std::int32_t x,
                                  std::int32_t y) {
  const auto& list = experiment.component_list;
  // Searching from the end makes the component latest in the list win where bodies overlap.
  for (std::size_t i = list.size(); i > 0; --i)
    if (body_holds(list[i - 1], table, x, y)) return static_cast<std::int32_t>(i);
  return 0;
}

std::int32_t first_wire_near(const std::vector<model::WireRecord>& list, std::int32_t x, std::int32_t y,
                             std::int32_t d) {
  // Only the wire's stored points are tested, not the segments between them.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (const model::PointRecord& pt : list[i].points)
      if (within_box(pt.x, pt.y, x, y, d)) return static_cast<std::int32_t>(i + 1);
  return 0;
}

bool terminal_belongs_to(std::string_view terminal_id, std::string_view component_name) {
  return model::is_terminal_of(terminal_id, component_name);
}

// The red lead is tested first, so it wins where the two bands overlap. The red band runs up and
// right from probe1, the black one up and left from probe2, each widened by e of about 3.54. With
// probe1 at (300, 400), a becomes (376, 316) and b becomes (315, 391), and the point (345, 350)
// returns PROBE_RED.
Probe hit_test_multimeter_probes(const model::Experiment& experiment, std::int32_t multimeter_index,
                               std::int32_t x, std::int32_t y) {
  const ComponentRecord* meter = experiment.component(multimeter_index);
  // An index with no component gives no probe.
  if (!meter) return PROBE_NONE;
  // The stored approximation of a quarter of pi, as the band was measured with it.
  const double e = 5.0 * std::cos(0.785398163375);
  const double px = x, py = y;
  {
    const double tx = meter->probe1_x, ty = meter->probe1_y;
    if (in_band(px, py, std::floor(tx + 80 - e), std::floor(ty - 80 - e), std::floor(tx + 12 + e),
                std::floor(ty - 12 + e)))
      return PROBE_RED;
  }
  {
    const double tx = meter->probe2_x, ty = meter->probe2_y;
    if (in_band(px, py, std::floor(tx - 80 + e), std::floor(ty - 80 - e), std::floor(tx - 12 - e),
                std::floor(ty - 12 + e)))
      return PROBE_BLACK;
  }
  return PROBE_NONE;
}

}  // namespace brelvane::interaction
