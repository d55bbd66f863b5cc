/*
 * Geometry for wire paths of integer points: resampling to about 5-pixel steps, smoothing a
 * hand-drawn path into a cubic Bezier spline through its widely spaced points, and moving a path
 * whole or with a linear falloff. Double results are truncated toward zero into points. Integer
 * sums are formed in 64 bits and passed through clamp_to_int.
 */
#include "view/wire_geometry.h"

#include <cmath>
#include <cstdint>

#include "core/numbers.h"
#include "core/real.h"

namespace brelvane::view {

using model::PointRecord;

namespace {

PointRecord truncated(double x, double y) { return {core::truncate_to_int(x), core::truncate_to_int(y)}; }

// floor(sqrt(d)) exactly, for a non-negative integer d.
std::int64_t integer_sqrt(std::int64_t d) {
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(d)));
  while (r > 0 && r * r > d) --r;
  while ((r + 1) * (r + 1) <= d) ++r;
  return r;
}

// a / b rounded toward minus infinity; 0 when b is 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  if (b == 0) return 0;
  std::int64_t q = a / b;
  // Example: floor_div(7, -2) gets q = -3 and remainder 1 with opposite signs, so it gives -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

// The first and last points are always kept. Each interior point is measured from the last emitted
// point r: under 5 px it is skipped, up to 7 px it is kept, and farther it is replaced by floor(f
// / 5) points 5 px apart toward it. For r = (0,0) and p = (23,0) these are (5,0) to (20,0), and
// the 3 px left over count toward the next point.
Path resample_path_5px(const Path& input) {
  Path output;
  if (input.empty()) return output;
  output.push_back(input.front());
  if (input.size() == 1) return output;
  PointRecord r = input.front();
  for (std::size_t k = 1; k + 1 < input.size(); ++k) {
    const PointRecord& p = input[k];
    const std::int64_t ex = std::int64_t{p.x} - r.x, ey = std::int64_t{p.y} - r.y;
    const std::int64_t d = ex * ex + ey * ey;
    if (d < 25) continue;
    if (d <= 49) {
      output.push_back(p);
      r = p;
      continue;
    }
    const std::int64_t f = integer_sqrt(d);
    const std::int64_t g = std::max<std::int64_t>(1, f / 5);
    const PointRecord from = r;
    for (std::int64_t j = 1; j <= g; ++j) {
      const double fd = static_cast<double>(f);
      r = truncated(from.x + static_cast<double>(ex * 5 * j) / fd, from.y + static_cast<double>(ey * 5 * j) / fd);
      output.push_back(r);
    }
  }
  output.push_back(input.back());
  return output;
}

// Interior points become keys only when more than 20 px from the last key; the end points are keys
// however close.
Path smooth_drawn_path(const Path& input) {
  Path keys;
  for (std::size_t b = 0; b < input.size(); ++b) {
    if (b == 0 || b + 1 == input.size()) {
      keys.push_back(input[b]);
      continue;
    }
    const double ex = static_cast<double>(input[b].x) - keys.back().x;
    const double ey = static_cast<double>(input[b].y) - keys.back().y;
    if (ex * ex + ey * ey - 400.0 > core::EPSILON) keys.push_back(input[b]);
  }
  Path output;
  sample_bezier_spline(keys, 5.0, output);
  return output;
}

void sample_bezier_spline(const Path& key_points, double step, Path& output) {
  // A step under 0.1 or no keys leaves output untouched.
  if (step - 0.1 < -core::EPSILON || key_points.empty()) return;
  const ControlPoints control = compute_spline_control_points(key_points);
  output.clear();
  for (std::size_t i = 0; i + 1 < key_points.size(); ++i) {
    const PointRecord& p0 = key_points[i];
    const PointRecord& p1 = key_points[i + 1];
    const PointRecord& c1 = control.first[i];
    const PointRecord& c2 = control.second[i];
    output.push_back(p0);
    // Each segment emits its start and count - 1 inner points at t = 1/count to (count - 1)/count.
    // A 12 px segment at step 5 gets one point at t = 0.5; a segment under 10 px gets none.
    const std::int32_t count = core::truncate_to_int(point_distance(p0, p1) / step);
    for (std::int32_t j = 2; j <= count; ++j) {
      const double t = static_cast<double>(j - 1) / count, u = 1.0 - t;
      const double a = u * u * u, b = 3.0 * t * u * u, c = 3.0 * u * t * t, d = t * t * t;
      output.push_back(truncated(a * p0.x + b * c1.x + c * c2.x + d * p1.x,
                                 a * p0.y + b * c1.y + c * c2.y + d * p1.y));
    }
  }
  output.push_back(key_points.back());
}

// First controls come from the tridiagonal solve. Each second control mirrors the next first
// control through their shared key, which keeps the tangent continuous; the last lies halfway
// between the end and its first control.
ControlPoints compute_spline_control_points(const Path& key_points) {
  ControlPoints control;
  const std::size_t m = key_points.empty() ? 0 : key_points.size() - 1;
  if (m == 0) return control;
  const Path& p = key_points;
  if (m == 1) {
    // Example: (0,0) to (9,3) gets controls (3,1) and (6,2), a straight line.
    const PointRecord c1 = truncated((2.0 * p[0].x + p[1].x) / 3.0, (2.0 * p[0].y + p[1].y) / 3.0);
    control.first.push_back(c1);
    control.second.push_back({2 * c1.x - p[0].x, 2 * c1.y - p[0].y});
    return control;
  }
  // One coordinate at a time: x, then y.
  auto solve = [&](auto coordinate) {
    std::vector<double> rhs(m);
    rhs[0] = coordinate(p[0]) + 2.0 * coordinate(p[1]);
    for (std::size_t i = 1; i + 1 < m; ++i) rhs[i] = 4.0 * coordinate(p[i]) + 2.0 * coordinate(p[i + 1]);
    rhs[m - 1] = (8.0 * coordinate(p[m - 1]) + coordinate(p[m])) / 2.0;
    return solve_spline_tridiagonal(rhs);
  };
  const std::vector<double> vx = solve([](const PointRecord& q) { return static_cast<double>(q.x); });
  const std::vector<double> vy = solve([](const PointRecord& q) { return static_cast<double>(q.y); });
  for (std::size_t i = 0; i < m; ++i) {
    control.first.push_back(truncated(vx[i], vy[i]));
    if (i + 1 < m)
      control.second.push_back(truncated(2.0 * p[i + 1].x - vx[i + 1], 2.0 * p[i + 1].y - vy[i + 1]));
    else
      control.second.push_back(truncated((p[m].x + vx[i]) / 2.0, (p[m].y + vy[i]) / 2.0));
  }
  return control;
}

// Thomas elimination for a matrix with 1 on both off-diagonals and 2, 4, ..., 4, 3.5 on its
// diagonal; t keeps the factors for the back pass.
std::vector<double> solve_spline_tridiagonal(const std::vector<double>& rhs) {
  const std::size_t m = rhs.size();
  std::vector<double> v(m), t(m);
  if (m == 0) return v;
  double b = 2.0;
  v[0] = rhs[0] / b;
  for (std::size_t i = 1; i < m; ++i) {
    t[i] = 1.0 / b;
    b = (i + 1 < m ? 4.0 : 3.5) - t[i];
    v[i] = (rhs[i] - v[i - 1]) / b;
  }
  for (std::size_t i = 1; i < m; ++i) v[m - i - 1] -= t[m - i] * v[m - i];
  return v;
}

double point_distance(const PointRecord& a, const PointRecord& b) {
  const double ex = static_cast<double>(a.x) - b.x, ey = static_cast<double>(a.y) - b.y;
  return std::pow(ex * ex + ey * ey, 0.5);
}

// Point i (1-based) moves by floor(d * a / b). With End, five points and dx = 10 move 0, 2, 5, 7,
// 10; Start is the reverse. Reshape ramps up to point k and down after it, so points k and k + 1
// both move fully. Where b is 0, the point stays.
Path apply_falloff(const Path& points, int dx, int dy, Falloff falloff, int grabbed_index) {
  const std::int64_t n = static_cast<std::int64_t>(points.size());
  const std::int64_t k = grabbed_index;
  Path moved;
  moved.reserve(points.size());
  for (std::int64_t i = 1; i <= n; ++i) {
    std::int64_t a = 0, b = 0;
    switch (falloff) {
      case Falloff::Start: a = n - i; b = n - 1; break;
      case Falloff::End: a = i - 1; b = n - 1; break;
      case Falloff::Reshape:
        if (i <= k) {
          a = i - 1;
          b = k - 1;
        } else {
          a = n - i;
          b = n - k - 1;
        }
        break;
    }
    const PointRecord& p = points[static_cast<std::size_t>(i - 1)];
    moved.push_back({core::clamp_to_int(p.x + floor_div(dx * a, b)), core::clamp_to_int(p.y + floor_div(dy * a, b))});
  }
  return moved;
}

Path translate_path(const Path& points, int dx, int dy) {
  Path moved;
  moved.reserve(points.size());
  for (const PointRecord& p : points)
    moved.push_back({core::clamp_to_int(std::int64_t{p.x} + dx), core::clamp_to_int(std::int64_t{p.y} + dy)});
  return moved;
}

}  // namespace brelvane::view
