#pragma once
// The multimeter's test leads: picked up by a press on a lead, put down by the
// next press, touching a terminal, the other lead, a loose wire end or nothing.
#include <cstdint>

#include "interaction/canvas_context.h"

namespace brelvane::interaction {

// Picks up the lead under the press; false when the press is on neither lead.
bool pick_up_probe(CanvasContext& context, std::int32_t x, std::int32_t y);
// Puts the held lead down at the press.
void put_down_probe(CanvasContext& context, std::int32_t x, std::int32_t y);

}  // namespace brelvane::interaction
