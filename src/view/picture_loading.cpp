/*
 * Fills a PictureSet from program resources named by a stem and a one-based index, storing each
 * picture at index - 1. A resource that fails to load becomes an empty bitmap, so loading always
 * carries on.
 */
#include <string>

#include "platform/pictures.h"
#include "view/picture_set.h"

namespace brelvane::view {

namespace {

// ":/pictures/<stem>_NN.<extension>", NN the two-digit index.
core::Bitmap load(const std::string& stem, int index, const char* extension = "png") {
  std::string path = ":/pictures/";
  // Example: stem component, index 7 gives ":/pictures/component_07.png"; index 32 gives
  // component_32 with the jpg extension.
  path.append(stem).append(index < 10 ? "_0" : "_").append(std::to_string(index)).append(".").append(extension);
  return platform::load_resource_picture(path).value_or(core::Bitmap{});
}

}  // namespace

PictureSet load_pictures() {
  PictureSet set;
  for (int i = 1; i <= COMPONENT_PICTURE_COUNT; ++i)
    // The multimeter body is a photograph-like JPEG; the others are PNG.
    set.picture_list[static_cast<std::size_t>(i - 1)] = load("component", i, i == PICTURE_MULTIMETER ? "jpg" : "png");
  for (int i = 1; i <= MULTIMETER_SWITCH_PICTURE_COUNT; ++i)
    set.switch_pictures[static_cast<std::size_t>(i - 1)] = load("multimeter_switch", i);
  for (int i = 1; i <= MULTIMETER_ZERO_PICTURE_COUNT; ++i)
    set.zero_knob_pictures[static_cast<std::size_t>(i - 1)] = load("multimeter_zero", i);
  set.scale_glyphs = platform::load_resource_picture(":/pictures/meter_scale_glyphs.png").value_or(core::Bitmap{});
  return set;
}

}  // namespace brelvane::view
