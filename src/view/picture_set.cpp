/*
 * Gives one-based access to the loaded pictures and maps each component picture number to the box
 * it is drawn in. An index outside a list or the size table yields an empty bitmap or a 0 x 0
 * size, and draw_component_picture then draws nothing.
 */
#include "view/picture_set.h"

namespace brelvane::view {

namespace {

template <std::size_t N>
const core::Bitmap& one_based(const std::array<core::Bitmap, N>& list, int index) {
  // One shared empty bitmap for each array size lets a bad index still return a reference that
  // outlives the call.
  static const core::Bitmap none;
  if (index < 1 || index > static_cast<int>(N)) return none;
  return list[static_cast<std::size_t>(index - 1)];
}

}  // namespace

const core::Bitmap& PictureSet::picture(int index) const { return one_based(picture_list, index); }
const core::Bitmap& PictureSet::switch_picture(int position) const { return one_based(switch_pictures, position); }
const core::Bitmap& PictureSet::zero_knob_picture(int step) const { return one_based(zero_knob_pictures, step); }

PictureSize component_picture_size(int index) {
  auto in = [index](int first, int last) { return index >= first && index <= last; };
  if (in(PICTURE_SUPPLY, PICTURE_SUPPLY_SWAPPED)) return {75, 110};
  if (in(PICTURE_SWITCH_OPEN, PICTURE_SWITCH_CLOSED)) return {153, 80};
  if (in(PICTURE_LAMP_FIRST, PICTURE_LAMP_BURNT_OUT)) return {153, 113};
  if (index == PICTURE_RESISTOR) return {119, 24};
  if (index == PICTURE_RHEOSTAT) return {208, 74};
  if (index == PICTURE_RHEOSTAT_SLIDER) return {33, 32};
  if (in(PICTURE_MOTOR_FIRST, PICTURE_MOTOR_LAST)) return {165, 118};
  if (in(PICTURE_GALVANOMETER, PICTURE_DUAL_VOLTMETER)) return {177, 165};  // panel meters
  if (in(PICTURE_BATTERY_FIRST, PICTURE_BATTERY_LAST))
    return {72 * ((index - PICTURE_BATTERY_FIRST) % 4 + 1), 34};  // 1..4 cells
  if (index == PICTURE_RESISTANCE_BOX) return {175, 112};
  if (index == PICTURE_MULTIMETER) return {140, 251};
  if (in(PICTURE_DOUBLE_THROW_FIRST, PICTURE_DOUBLE_THROW_LAST)) return {206, 80};
  return {};
}

void draw_component_picture(core::Canvas& canvas, const PictureSet& pictures, int index, int x, int y) {
  const PictureSize size = component_picture_size(index);
  if (size.width == 0) return;
  canvas.picture(x, y, pictures.picture(index), size.width, size.height);
}

}  // namespace brelvane::view
