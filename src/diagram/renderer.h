#pragma once
// Draws a reduced circuit: the symbol of a real component, or a composite laid
// out by its structure with its operands drawn recursively.
#include <string>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// Draws the element whose entry terminal is `entry` inside the box with top-left
// (x, y), width w and height h (pixels); its two leads run at mid-height to the
// box's left and right edges. With no_anchor_marks 0 it marks, with the free
// sub-circuits' numbers, each place where an anchor node holds a drawn terminal.
void render_diagram_element(const RenderContext& context, std::string& entry, int x, int y, float w, float h,
                            int no_anchor_marks, int slider_below, std::string& side_word);

}  // namespace brelvane::diagram
