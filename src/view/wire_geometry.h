#pragma once
// The shape of wire paths: the resampling of a drawn trace, the smoothing spline
// that a stretched wire is passed through, and the drag falloff that stretches it.
// Plain C++: every coordinate written into a point is truncated toward zero.
#include <vector>

#include "model/records.h"

namespace brelvane::view {

using Path = std::vector<model::PointRecord>;

// The drawn trace as points 5 to about 7 pixels apart. The first and last points
// are kept unchanged; a longer step is filled with points every 5 pixels.
Path resample_path_5px(const Path& input);

// Key points more than 20 pixels apart (the first and last always among them)
// with a smooth cubic Bezier spline laid through them, sampled every 5 pixels.
Path smooth_drawn_path(const Path& input);

// Replaces `output` by the spline through the key points sampled every `step`
// pixels; leaves it unchanged for a step below 0.1 or no key points.
void sample_bezier_spline(const Path& key_points, double step, Path& output);

// The two inner control points of each segment between neighbouring key points.
struct ControlPoints {
  Path first;   // C1, one per segment
  Path second;  // C2, one per segment
};
ControlPoints compute_spline_control_points(const Path& key_points);

// Solves the spline's tridiagonal system (2 first on the diagonal, 3.5 last,
// 4 between, 1 beside it) for one coordinate; one value per segment.
std::vector<double> solve_spline_tridiagonal(const std::vector<double>& right_hand_sides);

double point_distance(const model::PointRecord& a, const model::PointRecord& b);

// How the points of a dragged path follow the pointer.
enum class Falloff {
  Start,    // the first point follows fully, the last stays
  End,      // the last point follows fully, the first stays
  Reshape,  // the grabbed point (and the one after it) follows fully, both ends stay
};

// The path with point i moved by (floor(dx * a / b), floor(dy * a / b)), the
// weight a / b given by the falloff (0 / 0 counting as 0). `grabbed_index` is the
// one-based index of the grabbed point, read only for Reshape.
Path apply_falloff(const Path& points, int dx, int dy, Falloff falloff, int grabbed_index = 0);

// The path moved rigidly by (dx, dy).
Path translate_path(const Path& points, int dx, int dy);

}  // namespace brelvane::view
