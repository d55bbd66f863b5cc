/*
 * Pixel rounding and small drawing helpers for the diagram renderer. Doubles are truncated or
 * floored to ints clamped to int range, with non-finite values becoming 0. Segments and dots go to
 * the canvas at those pixels, a pattern's kind splits at its first "+", and draw_operand forwards
 * to render_diagram_element with w and h narrowed to float.
 */
#include "diagram/drawing_support.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/canvas.h"
#include "diagram/renderer.h"

namespace brelvane::diagram {

namespace {

int clamp_to_int(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

int truncate_px(double v) { return clamp_to_int(std::trunc(v)); }

int floor_px(double v) {
  double whole = std::floor(v);
  // A value within 1e-12 below the next integer counts as that integer: 2.9999999999999 gives 3,
  // while 2.99 gives 2.
  if (v - whole > 0.999999999999) whole += 1.0;
  return clamp_to_int(whole);
}

// Debug builds print the message and abort; with NDEBUG this does nothing and the caller continues
// with its fallback.
void structure_fault([[maybe_unused]] const char* what) {
#ifndef NDEBUG
  std::fprintf(stderr, "diagram structure fault: %s\n", what);
  std::abort();
#endif
}

KindWords split_kind_words(std::string_view kind) {
  const std::size_t plus = kind.find('+');
  if (plus == std::string_view::npos) {
    structure_fault("a pattern's kind without \"+\"");
    // The fallback keeps the whole kind as the first word and leaves the second empty.
    return {std::string(kind), {}};
  }
  return {std::string(kind.substr(0, plus)), std::string(kind.substr(plus + 1))};
}

void draw_segment(core::Canvas& canvas, double x1, double y1, double x2, double y2) {
  canvas.line(truncate_px(x1), truncate_px(y1), truncate_px(x2), truncate_px(y2));
}

void draw_junction_dot(core::Canvas& canvas, double x, double y) {
  const int px = truncate_px(x), py = truncate_px(y);
  // A zero-length line marks the junction as a single point.
  canvas.line(px, py, px, py);
}

void draw_operand(const RenderContext& context, std::string_view terminal, double x, double y, double w, double h,
                  int anchor_mark_style, int slider_below, std::string_view side_word) {
  render_diagram_element(context, terminal, x, y, to_float32(w), to_float32(h),
                         anchor_mark_style, slider_below, side_word);
}

}  // namespace brelvane::diagram
