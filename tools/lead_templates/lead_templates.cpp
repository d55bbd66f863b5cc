// Draws the rest shapes of the multimeter's two coiled test-lead cords and writes
// them as C++ tables. Each cord is a gentle sweep from its socket to its probe's
// handle end with a telephone-cord coil laid along it; the coil's radius swells
// from nothing at the socket to its full size and back to nothing at the probe, so
// the ends stay exactly where they belong. The sweep is sampled at equal steps of
// arc length and rounded to whole pixels, and every constraint on the table is
// checked before anything is written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Point {
  int x = 0, y = 0;
};

struct CordShape {
  const char* name;     // the table's name
  int count;            // number of points
  int end_x, end_y;     // the last point, relative to the socket
  int min_x, max_x;     // bounds of every point
  int min_y, max_y;
  double bend_x, bend_y;  // control point of the quadratic curve the cord hangs along
  double coil_radius;     // full radius of the coil's loops
  double loops;           // number of turns of the coil
};

// The cord at parameter t in 0..1: a point of the hanging curve plus the coil,
// laid in the curve's own frame (along its normal, and back and forth along its
// tangent, which makes the loops of a telephone cord).
void cord_at(const CordShape& s, double t, double& x, double& y) {
  const double u = 1.0 - t;
  const double base_x = 2.0 * u * t * s.bend_x + t * t * s.end_x;
  const double base_y = 2.0 * u * t * s.bend_y + t * t * s.end_y;
  double tx = 2.0 * u * s.bend_x + 2.0 * t * (s.end_x - s.bend_x);
  double ty = 2.0 * u * s.bend_y + 2.0 * t * (s.end_y - s.bend_y);
  const double norm = std::hypot(tx, ty);
  tx /= norm;
  ty /= norm;
  const double swell = std::pow(std::sin(std::numbers::pi * t), 1.2);
  const double radius = s.coil_radius * swell;
  const double phase = 2.0 * std::numbers::pi * s.loops * t;
  const double across = radius * std::sin(phase), along = radius * (std::cos(phase) - 1.0) * 0.8;
  x = base_x + across * -ty + along * tx;
  y = base_y + across * tx + along * ty;
}

std::vector<Point> trace(const CordShape& s) {
  // Dense samples and their running arc length.
  const int dense = 20000;
  std::vector<double> xs(dense + 1), ys(dense + 1), length(dense + 1, 0.0);
  for (int i = 0; i <= dense; ++i) {
    cord_at(s, static_cast<double>(i) / dense, xs[i], ys[i]);
    if (i > 0) length[i] = length[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
  }
  std::vector<Point> points;
  int j = 0;
  for (int k = 0; k < s.count; ++k) {
    const double target = length[dense] * k / (s.count - 1);
    while (j < dense && length[j + 1] < target) ++j;
    const int i = std::min(j, dense - 1);
    const double span = length[i + 1] - length[i];
    const double f = span > 0.0 ? (target - length[i]) / span : 0.0;
    const double x = xs[i] + (xs[i + 1] - xs[i]) * f, y = ys[i] + (ys[i + 1] - ys[i]) * f;
    points.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  }
  points.front() = {0, 0};
  points.back() = {s.end_x, s.end_y};
  return points;
}

bool check(const CordShape& s, const std::vector<Point>& points) {
  bool ok = static_cast<int>(points.size()) == s.count;
  ok = ok && points.front().x == 0 && points.front().y == 0;
  ok = ok && points.back().x == s.end_x && points.back().y == s.end_y;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    if (p.x < s.min_x || p.x > s.max_x || p.y < s.min_y || p.y > s.max_y) {
      std::fprintf(stderr, "%s: point %zu (%d, %d) out of bounds\n", s.name, i + 1, p.x, p.y);
      ok = false;
    }
    if (i > 0) {
      const int dx = p.x - points[i - 1].x, dy = p.y - points[i - 1].y;
      if (dx * dx + dy * dy > 9) {
        std::fprintf(stderr, "%s: step %zu too long\n", s.name, i);
        ok = false;
      }
    }
  }
  return ok;
}

void write_table(const CordShape& s, const std::vector<Point>& points) {
  std::printf("const std::array<LeadPoint, %d> %s = {{\n", s.count, s.name);
  std::string line = "   ";
  for (const Point& p : points) {
    const std::string cell = " {" + std::to_string(p.x) + ", " + std::to_string(p.y) + "},";
    if (line.size() + cell.size() > 100) {
      std::printf("%s\n", line.c_str());
      line = "   ";
    }
    line += cell;
  }
  std::printf("%s\n}};\n", line.c_str());
}

}  // namespace

int main() {
  // The black cord coils down and to the left of its socket; the red one swings
  // down to the right and comes back under the meter.
  const CordShape black{"black_lead_template", 295, -40, 83, -74, 0, -3, 83, -85.0, 35.0, 5.5, 11.0};
  const CordShape red{"red_lead_template", 285, -23, 86, -23, 45, -1, 86, 75.0, 40.0, 5.5, 11.0};
  const std::vector<Point> black_points = trace(black);
  const std::vector<Point> red_points = trace(red);
  if (!check(black, black_points) || !check(red, red_points)) return EXIT_FAILURE;
  std::printf("// Generated by tools/lead_templates; do not edit by hand.\n");
  std::printf("#include \"view/lead_templates.h\"\n\nnamespace brelvane::view {\n\n");
  write_table(black, black_points);
  std::printf("\n");
  write_table(red, red_points);
  std::printf("\n}  // namespace brelvane::view\n");
  return EXIT_SUCCESS;
}
