#pragma once
// The pointer handlers of the experiment canvas 显示画板, in canvas pixels. A
// double click arrives as press, release, double click, release: the second
// press is not delivered as a press.
#include <cstdint>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

void on_left_press(CanvasContext& context, std::int32_t x, std::int32_t y);
// `left_held`: whether the left button is down during this move; a drag whose
// release was lost ends here as if released.
void on_mouse_move(CanvasContext& context, std::int32_t x, std::int32_t y, bool left_held = true);
void on_left_release(CanvasContext& context, std::int32_t x, std::int32_t y);
void on_double_click(CanvasContext& context, std::int32_t x, std::int32_t y);
void on_right_press(CanvasContext& context);
void on_right_release(CanvasContext& context, std::int32_t x, std::int32_t y);

}  // namespace brelvane::interaction
