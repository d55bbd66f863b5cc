#pragma once
// The built-in pictures that the experiment view draws.
#include <array>

#include "core/canvas.h"

namespace brelvane::view {

// The component pictures by number: the files component_NN are numbered so,
// one-based. Runs of pictures for one type start at its *_FIRST number.
enum ComponentPicture : int {
  PICTURE_SUPPLY = 1,
  PICTURE_SUPPLY_SWAPPED = 2,             // poles swapped
  PICTURE_SWITCH_OPEN = 3,
  PICTURE_SWITCH_CLOSED = 4,
  PICTURE_LAMP_FIRST = 5,                 // 5..10: the lamp states dark .. burnt out
  PICTURE_LAMP_BURNT_OUT = 10,
  PICTURE_RESISTOR = 11,
  PICTURE_RHEOSTAT = 12,
  PICTURE_RHEOSTAT_SLIDER = 13,
  PICTURE_MOTOR_FIRST = 14,               // 14..17: the motor's frames 1..4
  PICTURE_MOTOR_LAST = 17,
  PICTURE_GALVANOMETER = 18,
  PICTURE_AMMETER = 19,
  PICTURE_VOLTMETER = 20,
  PICTURE_DUAL_AMMETER = 21,
  PICTURE_DUAL_VOLTMETER = 22,
  PICTURE_BATTERY_FIRST = 23,             // 23..26: batteries of 1..4 cells
  PICTURE_BATTERY_SWAPPED_FIRST = 27,     // 27..30: the same, poles swapped
  PICTURE_BATTERY_LAST = 30,
  PICTURE_RESISTANCE_BOX = 31,
  PICTURE_MULTIMETER = 32,
  PICTURE_DOUBLE_THROW_FIRST = 33,        // 33..36: the double-throw switch's states 0..3
  PICTURE_DOUBLE_THROW_LAST = 36,
  COMPONENT_PICTURE_COUNT = 36,
};
inline constexpr int MULTIMETER_SWITCH_PICTURE_COUNT = 20;  // one per switch position
inline constexpr int MULTIMETER_ZERO_PICTURE_COUNT = 10;    // one per zero-screw step

// Loaded once at first activation; a picture that is missing stays empty and
// draws nothing.
struct PictureSet {
  std::array<core::Bitmap, COMPONENT_PICTURE_COUNT> picture_list;              // one-based through picture()
  std::array<core::Bitmap, MULTIMETER_SWITCH_PICTURE_COUNT> switch_pictures;   // the range switch, positions 1..20
  std::array<core::Bitmap, MULTIMETER_ZERO_PICTURE_COUNT> zero_knob_pictures;  // the zero screw, steps 1..10
  core::Bitmap scale_glyphs;  // the characters of meter_scale.h's SCALE_GLYPHS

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
