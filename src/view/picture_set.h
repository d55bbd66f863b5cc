#pragma once
// The built-in pictures that the experiment view draws.
#include <array>

#include "core/canvas.h"

namespace brelvane::view {

// Loaded once at first activation; a picture that is missing stays empty and
// draws nothing.
struct PictureSet {
  std::array<core::Bitmap, 36> picture_list;       // component pictures, one-based through picture()
  std::array<core::Bitmap, 20> switch_pictures;    // the multimeter's range switch, positions 1..20
  std::array<core::Bitmap, 10> zero_knob_pictures; // the multimeter's zero screw, steps 1..10
  core::Bitmap scale_glyphs;                       // the characters of meter_scale.h's SCALE_GLYPHS

  // One-based; an empty bitmap for an index out of range.
  const core::Bitmap& picture(int index) const;
  const core::Bitmap& switch_picture(int position) const;
  const core::Bitmap& zero_knob_picture(int step) const;
};

// Loads every picture of the set from the program's resources.
PictureSet load_pictures();

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size in which component picture `index` (1..36) is drawn; 0 x 0 outside.
PictureSize component_picture_size(int index);

// Draws component picture `index` with its top-left at (x, y) in its size.
void draw_component_picture(core::Canvas& canvas, const PictureSet& pictures, int index, int x, int y);

}  // namespace brelvane::view
