#include "diagram/renderer.h"

namespace brelvane::diagram {

// Draws nothing until the renderer's leaf and operators are in.
void render_diagram_element(const RenderContext&, std::string&, int, int, float, float, int, int, std::string&) {}

}  // namespace brelvane::diagram
