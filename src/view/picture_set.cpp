#include "view/picture_set.h"

namespace brelvane::view {

namespace {

template <std::size_t N>
const core::Bitmap& one_based(const std::array<core::Bitmap, N>& list, int index) {
  static const core::Bitmap none;
  if (index < 1 || index > static_cast<int>(N)) return none;
  return list[static_cast<std::size_t>(index - 1)];
}

}  // namespace

const core::Bitmap& PictureSet::picture(int index) const { return one_based(picture_list, index); }
const core::Bitmap& PictureSet::switch_picture(int position) const { return one_based(switch_pictures, position); }
const core::Bitmap& PictureSet::zero_knob_picture(int step) const { return one_based(zero_knob_pictures, step); }

PictureSize component_picture_size(int index) {
  if (index == 1 || index == 2) return {75, 110};  // adjustable supply
  if (index == 3 || index == 4) return {153, 80};  // switch
  if (index >= 5 && index <= 10) return {153, 113};  // lamp
  if (index == 11) return {119, 24};                 // resistor
  if (index == 12) return {208, 74};                 // rheostat body
  if (index == 13) return {33, 32};                  // rheostat slider
  if (index >= 14 && index <= 17) return {165, 118};  // motor frames
  if (index >= 18 && index <= 22) return {177, 165};  // panel meters
  if (index >= 23 && index <= 30) return {72 * ((index - 23) % 4 + 1), 34};  // batteries of 1..4 cells
  if (index == 31) return {175, 112};                // resistance box
  if (index == 32) return {140, 251};                // multimeter body
  if (index >= 33 && index <= 36) return {206, 80};  // double-throw switch
  return {};
}

void draw_component_picture(core::Canvas& canvas, const PictureSet& pictures, int index, int x, int y) {
  const PictureSize size = component_picture_size(index);
  if (size.width == 0) return;
  canvas.picture(x, y, pictures.picture(index), size.width, size.height);
}

}  // namespace brelvane::view
