/*
 * Draws the multimeter from its component record: the body, the switch and zero-screw pictures
 * chosen by state and aux_state, and a one-pixel red needle at the clamped angle from
 * multimeter_ranges. It then draws each cord and its probe, the black pair first. Each cord is a
 * lead template laid at its socket and stretched by cord_points toward the probe's current tip.
 */
#include "view/multimeter_drawing.h"

#include <cmath>
#include <cstdint>

#include "core/numbers.h"

namespace brelvane::view {

namespace {

constexpr core::Colour RED = 0x0000FF;
constexpr double PI = 3.1415926535;

// a / b rounded toward minus infinity, for b > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

struct ProbeStroke {
  core::Colour colour;
  int width;
  int x1, y1, x2, y2;  // from the tip
};

// Five strokes of a probe whose handle runs up to the left of its tip (the black
// one); the red probe is the mirror image, its handle up to the right.
void draw_probe(core::Canvas& canvas, int tip_x, int tip_y, int side, core::Colour handle,
                core::Colour highlight) {
  // Offsets run from the tip along the up-left diagonal. The finger guard crosses that diagonal at
  // (-22, -22), and each highlight is drawn after its stroke so it lies on top.
  const ProbeStroke strokes[] = {
      {0x808080, 3, -16, -16, -1, -1},    // metal tip
      {0xC0C0C0, 1, -16, -16, -1, -1},    // its highlight
      {handle, 10, -76, -76, -15, -15},   // handle
      {highlight, 2, -75, -77, -14, -16}, // its highlight
      {handle, 4, -16, -28, -28, -16},    // finger guard
  };
  for (const ProbeStroke& s : strokes) {
    canvas.set_pen(s.colour, s.width);
    // Only x is scaled by side, so side -1 mirrors the probe left to right while its handle still
    // rises above the tip.
    canvas.line(tip_x + side * s.x1, tip_y + s.y1, tip_x + side * s.x2, tip_y + s.y2);
  }
}

void draw_cord(core::Canvas& canvas, const std::vector<CordPoint>& points, core::Colour colour) {
  canvas.set_pen(colour, 3);
  canvas.polyline(points);
}

}  // namespace

Segment multimeter_needle(int x, int y, double angle_degrees) {
  const double theta = angle_degrees * PI / 180.0;
  const double px = x + 69, py = y + 85;
  // The start solves py + t sin(theta) = y + 73 along the needle line, giving px - 12 /
  // tan(theta). At 270 degrees the tip is (x + 69, y + 20) and the start lies straight above the
  // pivot; at the clamped 219..321 degrees tan is never 0.
  return {core::truncate_to_int(px - 12.0 / std::tan(theta)), y + 73,
          core::truncate_to_int(px + 65.0 * std::cos(theta)), core::truncate_to_int(py + 65.0 * std::sin(theta))};
}

std::vector<CordPoint> cord_points(std::span<const LeadPoint> shape, int socket_x, int socket_y, int rest_tip_x,
                                   int rest_tip_y, int tip_x, int tip_y) {
  std::vector<CordPoint> points;
  const std::int64_t n = static_cast<std::int64_t>(shape.size());
  if (n == 0) return points;
  const std::int64_t dx = std::int64_t{tip_x} - rest_tip_x, dy = std::int64_t{tip_y} - rest_tip_y;
  const std::int64_t last = std::max<std::int64_t>(1, n - 1);
  points.reserve(shape.size());
  for (std::int64_t i = 0; i < n; ++i) {
    const LeadPoint& p = shape[static_cast<std::size_t>(i)];
    // Point i (0-based) moves by floor(i * d / last): five points with dx = -10 move 0, -3, -5,
    // -8, -10. A one-point template never moves, since last is held at 1.
    points.push_back({core::clamp_to_int(socket_x + p.dx + floor_div(i * dx, last)),
                      core::clamp_to_int(socket_y + p.dy + floor_div(i * dy, last))});
  }
  return points;
}

std::vector<CordPoint> black_cord(const model::ComponentRecord& m) {
  return cord_points(black_lead_template, m.x + 41, m.y + 211, m.x + 77, m.y + 370, m.probe2_x, m.probe2_y);
}

std::vector<CordPoint> red_cord(const model::ComponentRecord& m) {
  return cord_points(red_lead_template, m.x + 98, m.y + 211, m.x - 1, m.y + 373, m.probe1_x, m.probe1_y);
}

void draw_multimeter(core::Canvas& canvas, const PictureSet& pictures, const model::ComponentRecord& m) {
  const int x = m.x, y = m.y;
  draw_component_picture(canvas, pictures, PICTURE_MULTIMETER, x, y);
  canvas.picture(x + 37, y + 126, pictures.switch_picture(m.state));
  canvas.picture(x + 61, y + 88, pictures.zero_knob_picture(m.aux_state));

  const Segment needle = multimeter_needle(x, y, multimeter_needle_angle(m));
  canvas.set_pen(RED, 1);
  canvas.line(needle.x1, needle.y1, needle.x2, needle.y2);

  draw_cord(canvas, black_cord(m), core::BLACK);
  draw_probe(canvas, m.probe2_x, m.probe2_y, 1, core::BLACK, 0x606060);
  draw_cord(canvas, red_cord(m), RED);
  draw_probe(canvas, m.probe1_x, m.probe1_y, -1, RED, 0xFFA8FF);
}

}  // namespace brelvane::view
