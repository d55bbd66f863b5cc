#pragma once
// Pixel queries over a canvas for the instrument-window tests.
#include "core/canvas.h"

namespace brelvane::testing {

// Whether some pixel of the rectangle (corners inclusive) has the colour.
inline bool has_colour(const core::Canvas& canvas, int x1, int y1, int x2, int y2, core::Colour colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (canvas.pixel(x, y) == colour) return true;
  return false;
}

// A bitmap of one colour.
inline core::Bitmap solid_bitmap(int width, int height, core::Colour colour) {
  core::Bitmap b;
  b.width = width;
  b.height = height;
  const std::uint32_t argb = 0xFF000000u | (static_cast<std::uint32_t>(core::red_of(colour)) << 16) |
                             (static_cast<std::uint32_t>(core::green_of(colour)) << 8) |
                             static_cast<std::uint32_t>(core::blue_of(colour));
  b.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb);
  return b;
}

}  // namespace brelvane::testing
