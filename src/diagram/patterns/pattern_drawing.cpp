#include "diagram/composite_drawing.h"

namespace brelvane::diagram {

bool draw_pattern_composite(const RenderContext&, const analysis::VirtualComponent&, std::string&,
                            const ElementBox&, std::string&) {
  return false;
}

}  // namespace brelvane::diagram
