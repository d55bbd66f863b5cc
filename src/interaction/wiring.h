#pragma once
// The wire tool: terminals under the pointer, the wire in progress and its end.
#include <cstdint>
#include <string>

#include "interaction/canvas_context.h"
#include "interaction/hit_tests.h"

namespace brelvane::interaction {

inline constexpr std::int32_t FREE_WIRE_MIN_SPAN = 50;
inline constexpr std::int32_t PROBE_TIP_TOLERANCE = 20;
inline constexpr std::string_view LEAD_WIRE_MESSAGE = "程序只允许用表笔去接触导线端头，不支持用导线去连接表笔。";

// Shows the component in the settings panel; it becomes the selected component.
void show_settings(CanvasContext& context, std::int32_t index);

struct TerminalFound {
  enum class Kind { None, Terminal, Refused } kind = Kind::None;
  std::int32_t component_index = 0;  // one-based
  std::string terminal_id;
  std::int32_t connect_x = 0, connect_y = 0;
  MeterRange range = MeterRange::None;  // the dual-range "∧" pressed
};

// The terminal under a press. A dual-range meter's "∧" chooses its range, or is
// refused while the other range is in use. A found terminal's component is shown
// in the settings panel, and the source's pole box is disabled.
TerminalFound find_terminal_at(CanvasContext& context, std::int32_t x, std::int32_t y);

// The wire tool's press.
void wire_tool_press(CanvasContext& context, std::int32_t x, std::int32_t y);
void finish_wire_at_terminal(CanvasContext& context, const std::string& terminal_id, std::int32_t x,
                             std::int32_t y);
void finish_free_wire(CanvasContext& context, std::int32_t x, std::int32_t y);
void cancel_wire_drawing(CanvasContext& context);

}  // namespace brelvane::interaction
