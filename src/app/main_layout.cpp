#include "app/main_layout.h"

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
  layout.canvas_width = width - 226;
  layout.canvas_height = height - 148 - c;
  layout.hint_top = height - 77 - c;
  layout.hint_width = width - 15;
  return layout;
}

}  // namespace brelvane::app
