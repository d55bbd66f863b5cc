#pragma once
// Queries over terminal ids and wire paths.
#include <string>
#include <string_view>
#include <vector>

#include "model/experiment.h"

namespace brelvane::model {

// The id less its last mark: 电灯1∧ gives 电灯1, 变阻器1左∧ gives 变阻器1左.
std::string terminal_component_name(std::string_view terminal_id);
// The id less its last mark and every "左" and "右": the owning component's name.
std::string terminal_component_name_bare(std::string_view terminal_id);
// The id with its final "∧" and "∨" swapped; PARTNER_NONE for an id ending in neither.
std::string partner_terminal_name(std::string_view terminal_id);
inline constexpr std::string_view PARTNER_NONE = "※§※";

// Whether the terminal id is one of the named component's (an empty id never is).
bool is_terminal_of(std::string_view terminal_id, std::string_view component_name);

// Whether some wire (connected first, then free) has an end whose
// terminal_component_name is the name. Test-lead contacts count.
bool component_has_wire(const Experiment& experiment, std::string_view component_name);
// Whether some connected or free wire ends at exactly this id.
bool terminal_has_wire(const Experiment& experiment, std::string_view terminal_id);
// Whether a connected wire joins p and q in either direction.
bool terminals_already_wired(const Experiment& experiment, std::string_view p, std::string_view q);

struct PathEnds {
  std::int32_t first_x = 0, first_y = 0, last_x = 0, last_y = 0;
};
// The first and last point of a path that holds at least one point.
PathEnds path_end_points(const std::vector<PointRecord>& points);

// Appends to `found`, in order, every point within t of (x, y) on both axes.
void collect_points_in_box(const std::vector<PointRecord>& points, std::int32_t x, std::int32_t y,
                           std::int32_t t, std::vector<PointRecord>& found);
// Appends every point farther than t from (x, y) on either axis: what is left of a
// path when the box is cleared.
void collect_points_outside_box(const std::vector<PointRecord>& points, std::int32_t x,
                                std::int32_t y, std::int32_t t, std::vector<PointRecord>& found);

}  // namespace brelvane::model
