#include "diagram/renderer.h"

namespace brelvane::diagram {

// Draws nothing until the renderer's leaf and operators are in.
void render_diagram_element(const RenderContext&, std::string_view, int, int, float, float, int, int,
                            std::string_view) {}

}  // namespace brelvane::diagram
