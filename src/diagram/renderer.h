#pragma once
// Draws a reduced circuit: the symbol of a real component, or a composite laid
// out by its structure with its operands drawn recursively.
#include <string_view>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// Draws the element whose entry terminal is `entry` inside the box with top-left
// (x, y), width w and height h (pixels); its two leads run at mid-height to the
// box's left and right edges. The corner is real: each level of nested
// composites hands its operands their exact boxes, and only what is drawn is
// truncated, so that an operand's leads end where its composite's wires begin. Free sub-circuit numbers are drawn where a leaf's
// terminal lies in an anchor node: anchor_mark_style 0 as grey flags on the
// leads, 1 as black circles at the leads' ends. slider_below puts a rheostat's or
// double-throw switch's middle lead below (1) or above (0); side_word ("左",
// "右" or empty) says which end of a three-terminal element faces left.
void render_diagram_element(const RenderContext& context, std::string_view entry, double x, double y, float w, float h,
                            int anchor_mark_style, int slider_below, std::string_view side_word);

}  // namespace brelvane::diagram
