#pragma once
// The drawings of three-terminal groups, dangling pieces and bridged
// three-terminal elements, planned as a list of steps and then run on the canvas.
// The plan is the letter's drawing table row by row: pen changes, segments and dots with
// real coordinates, and operands with their boxes; running it truncates.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/composite_drawing.h"

namespace brelvane::diagram {

struct DrawStep {
  enum class Kind { Pen, Segment, Dot, Operand };
  Kind kind = Kind::Pen;
  int pen_width = 0;
  // A segment from (x1, y1) to (x2, y2); a dot at (x1, y1); an operand's box at
  // (x1, y1), x2 wide and y2 high. Pixels, before truncation.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string operand;  // the terminal id the operand is entered at
  int slider_below = 0;
  std::string side_word;
};
using DrawPlan = std::vector<DrawStep>;

// The plan of a composite whose structure holds one of this family's letters;
// false when it holds none. A plan may be empty (nothing is drawn for that entry).
bool plan_three_terminal_composite(const analysis::VirtualComponent& record, std::string_view entry,
                                   const ElementBox& box, std::string_view side_word, const CompositeList& composites,
                                   DrawPlan& plan);

// Draws a plan: pens, segments and dots on the canvas with coordinates
// truncated, each operand through `draw_operand` with its box's real corner and
// 32-bit sizes.
using OperandDrawer = std::function<void(std::string_view id, double x, double y, float w, float h,
                                         int slider_below, std::string_view side_word)>;
void run_draw_plan(core::Canvas& canvas, const DrawPlan& plan, const OperandDrawer& draw_operand);

// What every plan of the family works from: the box and its units.
struct PlanFrame {
  double x = 0, y = 0;    // the box's top-left
  double w = 0, h = 0;    // the box's size (32-bit values)
  double ux = 0, uy = 0;  // pixels per layout unit (32-bit values)
  double cy = 0;          // y + h / 2
  std::string_view entry_mark;
  std::string_view side_word;
  int slider_below = 0;
  const analysis::VirtualComponent* record = nullptr;
  const CompositeList* composites = nullptr;
  std::vector<std::string> operands;  // the structure cut at the letter
  // Layout size of each operand's element, in units, from index 1.
  float width_units(std::size_t i) const;
  float height_units(std::size_t i) const;
};

// The families' planners, each for its own letters.
void plan_group(const PlanFrame& frame, std::string_view letter, DrawPlan& plan);
void plan_dangling(const PlanFrame& frame, std::string_view letter, DrawPlan& plan);
void plan_bridged(const PlanFrame& frame, std::string_view letter, DrawPlan& plan);

// Plan-building helpers.
void add_pen(DrawPlan& plan, int width);
void add_segment(DrawPlan& plan, double x1, double y1, double x2, double y2);
void add_dot(DrawPlan& plan, double x, double y);
void add_operand(DrawPlan& plan, std::string_view id, double x, double y, double w, double h, int slider_below,
                 std::string_view side_word);
// "右" for "左", "左" for "右", empty for anything else.
std::string_view flipped_side(std::string_view side_word);

}  // namespace brelvane::diagram
