#pragma once
// The drawer of the letter tables, with the drawing of operands handed in, so
// that tests can see each operand's box without the renderer.
#include <functional>
#include <string>
#include <string_view>

#include "diagram/composite_drawing.h"

namespace brelvane::diagram::patterns {

struct OperandCall {
  std::string id;  // the operand's terminal, or its partner
  double x = 0;    // the box's corner, not truncated
  double y = 0;
  float w = 0;
  float h = 0;
  int slider_below = 0;
  std::string side_word;
};
using OperandDrawer = std::function<void(const OperandCall&)>;

// Draws the record by the first letter of the tables that its structure holds;
// false when it holds none.
bool draw_pattern_letter(core::Canvas& canvas, const CompositeList& composites,
                         const analysis::VirtualComponent& record, std::string_view entry, const ElementBox& box,
                         std::string_view side_word, const OperandDrawer& draw_operand);

}  // namespace brelvane::diagram::patterns
