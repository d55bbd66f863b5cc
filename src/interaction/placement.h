#pragma once
// Placing a component with its type's button chosen.
#include <cstdint>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

inline constexpr std::string_view SECOND_SOURCE_MESSAGE =
    "程序目前只支持一套电源的实验，您可以随意更改电源类型或设置参数。";
inline constexpr std::string_view SECOND_MULTIMETER_MESSAGE = "程序目前只支持一个多用表的实验。";

// Whether the tool is a type key that the press places.
bool is_placement_tool(std::string_view tool);

// Places a component of the current tool's type centred near (x, y), or refuses a
// second power source or multimeter.
void place_component(CanvasContext& context, std::int32_t x, std::int32_t y);

}  // namespace brelvane::interaction
