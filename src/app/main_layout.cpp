#include "app/main_layout.h"

#include <algorithm>

namespace brelvane::app {

SizeAction size_action(int width, int height) {
  if (height < MIN_WINDOW_HEIGHT) return SizeAction::RaiseHeight;
  if (width < MIN_WINDOW_WIDTH) return SizeAction::RaiseWidth;
  return SizeAction::LayOut;
}

MainLayout main_layout(int width, int height, int c) {
  MainLayout layout{};
  layout.bar_width = width;
  layout.settings_left = width - 140;
  layout.settings_height = height - 144 - c;
  layout.colour_bar_top = height - 144 - c - 24;
  // The longer descriptions (the multimeter's) need more than the designed
  // 224 pixels; a taller window gives the label the room above the colour bar.
  layout.description_height = std::max(DESCRIPTION_TOP + 224, layout.colour_bar_top - 4) - DESCRIPTION_TOP;
  layout.canvas_width = width - 226;
  layout.canvas_height = height - 148 - c;
  layout.hint_top = height - 77 - c;
  layout.hint_width = width - 15;
  return layout;
}

}  // namespace brelvane::app
