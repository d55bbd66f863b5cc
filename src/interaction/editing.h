#pragma once
// The delete and recolour tools, and the double and right clicks on the canvas.
#include <cstdint>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

void delete_press(CanvasContext& context, std::int32_t x, std::int32_t y);
// Deletes the component at the one-based index with every wire on it and all
// the bookkeeping that names or counts it.
void delete_component(CanvasContext& context, std::int32_t index);
void delete_wire_at(CanvasContext& context, std::int32_t x, std::int32_t y);
void recolour_wire_at(CanvasContext& context, std::int32_t x, std::int32_t y);

void double_click_component(CanvasContext& context, std::int32_t x, std::int32_t y);
void right_press(CanvasContext& context);
void right_release(CanvasContext& context, std::int32_t x, std::int32_t y);

}  // namespace brelvane::interaction
