/*
 * Turns terminal ids into component names and partner terminals by trimming or swapping their
 * final mark, and answers wire questions against an Experiment. component_has_wire and
 * terminal_has_wire both go through any_wire_end, which checks both ends of every wire, connected
 * ones first and then free ones. terminals_already_wired looks only at connected wires. The point
 * helpers split a path's points by a square box around a position, with tolerant comparisons from
 * compare_real.
 */
#include "model/terminals.h"

#include "core/real.h"
#include "core/text.h"

namespace brelvane::model {

std::string terminal_component_name(std::string_view terminal_id) {
  return std::string(core::gbk_drop_last(terminal_id, 2));
}

std::string terminal_component_name_bare(std::string_view terminal_id) {
  // Removal covers every occurrence, not just a trailing one, so 变阻器1左∧ becomes 变阻器1左 and then
  // 变阻器1.
  std::string name = terminal_component_name(terminal_id);
  name = core::replace_all(name, SIDE_LEFT, "");
  return core::replace_all(name, SIDE_RIGHT, "");
}

std::string partner_terminal_name(std::string_view terminal_id) {
  // The mark is a single character; an id ending in anything else gets the PARTNER_NONE sentinel
  // rather than a real terminal name.
  const std::string_view mark = core::last_char(terminal_id);
  const std::string_view head = core::drop_last_char(terminal_id);
  if (mark == MARK_POSITIVE) return std::string(head) + std::string(MARK_NEGATIVE);
  if (mark == MARK_NEGATIVE) return std::string(head) + std::string(MARK_POSITIVE);
  return std::string(PARTNER_NONE);
}

namespace {

template <typename Match>
bool any_wire_end(const Experiment& experiment, Match match) {
  // Stops at the first matching end, so free wires are only searched when no connected wire
  // matches.
  for (const auto* list : {&experiment.wire_list, &experiment.free_wire_list})
    for (const WireRecord& wire : *list)
      if (match(wire.start_terminal) || match(wire.end_terminal)) return true;
  return false;
}

// Inclusive on both sides, within compare_real's tolerance: centre 100 and t 5 accept 95 through
// 105. The bounds are formed in double, so centre ± t cannot overflow an int.
bool within(std::int32_t value, std::int32_t centre, std::int32_t t) {
  return core::compare_real(value, static_cast<double>(centre) - t) >= 0 &&
         core::compare_real(value, static_cast<double>(centre) + t) <= 0;
}

}  // namespace

bool is_terminal_of(std::string_view terminal_id, std::string_view component_name) {
  // The emptiness test comes before any naming, so an empty id is rejected outright.
  return !terminal_id.empty() && terminal_component_name_bare(terminal_id) == component_name;
}

bool component_has_wire(const Experiment& experiment, std::string_view component_name) {
  return any_wire_end(experiment, [&](const std::string& id) {
    // Compares the unbare name, so a side-marked terminal like 变阻器1左∧ counts for 变阻器1左, not 变阻器1.
    // Empty ids, the loose ends of free wires, are skipped.
    return !id.empty() && terminal_component_name(id) == component_name;
  });
}

bool terminal_has_wire(const Experiment& experiment, std::string_view terminal_id) {
  return any_wire_end(experiment, [&](const std::string& id) { return id == terminal_id; });
}

bool terminals_already_wired(const Experiment& experiment, std::string_view p, std::string_view q) {
  // Free wires are not consulted, so a half-detached wire never counts as joining p and q.
  for (const WireRecord& wire : experiment.wire_list) {
    if ((wire.start_terminal == p && wire.end_terminal == q) ||
        (wire.start_terminal == q && wire.end_terminal == p))
      return true;
  }
  return false;
}

PathEnds path_end_points(const std::vector<PointRecord>& points) {
  // An empty path gives a PathEnds of all zeros.
  if (points.empty()) return {};
  return {points.front().x, points.front().y, points.back().x, points.back().y};
}

void collect_points_in_box(const std::vector<PointRecord>& points, std::int32_t x, std::int32_t y,
                           std::int32_t t, std::vector<PointRecord>& found) {
  const std::size_t count = points.size();
  // With (x, y) = (10, 10) and t = 2, the point (12, 9) is collected here and (13, 10) is not.
  for (std::size_t i = 0; i < count; ++i)
    if (within(points[i].x, x, t) && within(points[i].y, y, t)) found.push_back(points[i]);
}

void collect_points_outside_box(const std::vector<PointRecord>& points, std::int32_t x,
                                std::int32_t y, std::int32_t t, std::vector<PointRecord>& found) {
  const std::size_t count = points.size();
  // The exact negation of the in-box test, so the same arguments send each point to exactly one of
  // the two collectors.
  for (std::size_t i = 0; i < count; ++i)
    if (!within(points[i].x, x, t) || !within(points[i].y, y, t)) found.push_back(points[i]);
}

}  // namespace brelvane::model
