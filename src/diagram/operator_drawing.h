#pragma once
// The composites of the plain reductions: series "-", parallel "|", bridge "#",
// an element on one node "@", a bundle of dangling elements "&" and the virtual
// source "*".
#include <string_view>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// One composite as the renderer has resolved it.
struct CompositeCall {
  const RenderContext& context;
  const analysis::VirtualComponent& record;
  std::string_view mark;  // the entry mark
  double x = 0, y = 0;  // pixels, not truncated
  float w = 0, h = 0;    // pixels
  float ux = 0, uy = 0;  // pixels per layout unit
  int anchor_mark_style = 0;
};

// Draws the composite by the operator `letter`.
void draw_operator_composite(const CompositeCall& call, std::string_view letter);

}  // namespace brelvane::diagram
