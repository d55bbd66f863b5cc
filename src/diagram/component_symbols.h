#pragma once
// The schematic symbols of the real components, with their name labels.
#include <string_view>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// Draws the symbol of the component whose entry terminal is `terminal`, centred
// on (cx, cy) between the leads that end 15 px either side of the centre. A
// meter's kind comes from its record's type (from its name only where the
// experiment holds no record of it), every other part's from its name; switch
// positions, cell counts and the multimeter's range from the experiment, a
// rheostat's or double-throw switch's use from the context. Leaves the pen
// black, 0 wide (3 or 2 after a battery), and the font Arial 9 (10 after a "G"
// or "Ω").
void draw_component_symbol(const RenderContext& context, std::string_view terminal, int cx, int cy, int slider_below,
                           std::string_view side_word);

}  // namespace brelvane::diagram
