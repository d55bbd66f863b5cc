#pragma once
// The families of composites that the renderer hands a record to when its code is
// not one of the operators. Each draws the record in the box and returns true, or
// returns false when the code is not one of its own.
#include <string>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// The box an element is drawn in, and how (see render_diagram_element).
struct ElementBox {
  double x = 0;  // pixels, not truncated
  double y = 0;
  float w = 0;  // pixels
  float h = 0;  // pixels
  int no_anchor_marks = 0;
  int slider_below = 0;
};

// Rheostats and double-throw switches in groups, with dangling pieces, bridged.
bool draw_three_terminal_composite(const RenderContext& context, const analysis::VirtualComponent& record,
                                   std::string& entry, const ElementBox& box, std::string& side_word);
// The letters of the pattern sets.
bool draw_pattern_composite(const RenderContext& context, const analysis::VirtualComponent& record,
                            std::string& entry, const ElementBox& box, std::string& side_word);

}  // namespace brelvane::diagram
