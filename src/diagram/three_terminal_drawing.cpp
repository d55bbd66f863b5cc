/*
 * Sorts a composite into one of three letter families by the first family letter its structure
 * holds. It then builds a PlanFrame that scales the record's layout units into the element's box
 * and passes it to that family's planner, which fills a DrawPlan. run_draw_plan replays the steps
 * on the canvas and hands each operand to a callback. draw_three_terminal_composite joins the two
 * stages and first sends structures holding 〓 to the pattern drawer.
 */
#include "diagram/three_terminal_drawing.h"

#include <cmath>

#include "core/canvas.h"
#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/renderer.h"

namespace brelvane::diagram {

namespace {

// The family's letters in the order the renderer tests them.
constexpr std::string_view BRIDGED_LETTERS[] = {"┾", "╆", "┿", "╁", "╉", "╀", "╂"};
// The tables are searched bridged first, then group, then dangling. The first letter found in that
// order decides the family.
constexpr std::string_view GROUP_LETTERS[] = {"≡", "\\", "/", "∴", "∵"};
constexpr std::string_view DANGLING_LETTERS[] = {"$", "!", "^", "~"};

// Truncates toward zero: 3.9 gives 3 and -2.7 gives -2.
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// The index is 1-based. 0 or anything past the operand count gives 0. With two operands,
// width_units(2) reads operands[1].
float PlanFrame::width_units(std::size_t i) const {
  if (i < 1 || i > operands.size()) return 0.0f;
  return analysis::virtual_part_layout_width(analysis::part_view(operands[i - 1]), *composites);
}

float PlanFrame::height_units(std::size_t i) const {
  if (i < 1 || i > operands.size()) return 0.0f;
  return analysis::virtual_part_layout_height(analysis::part_view(operands[i - 1]), *composites);
}

void add_pen(DrawPlan& plan, int width) {
  DrawStep step;
  step.kind = DrawStep::Kind::Pen;
  step.pen_width = width;
  plan.push_back(step);
}

void add_segment(DrawPlan& plan, double x1, double y1, double x2, double y2) {
  DrawStep step;
  step.kind = DrawStep::Kind::Segment;
  step.x1 = x1, step.y1 = y1, step.x2 = x2, step.y2 = y2;
  plan.push_back(step);
}

void add_dot(DrawPlan& plan, double x, double y) {
  DrawStep step;
  step.kind = DrawStep::Kind::Dot;
  step.x1 = x, step.y1 = y;
  plan.push_back(step);
}

void add_operand(DrawPlan& plan, std::string_view id, double x, double y, double w, double h, int slider_below,
                 std::string_view side_word) {
  DrawStep step;
  step.kind = DrawStep::Kind::Operand;
  step.operand = std::string(id);
  step.x1 = x, step.y1 = y;
  // The operand's size goes through float before it is stored in the double fields, so it keeps
  // only 32-bit precision.
  step.x2 = static_cast<float>(w), step.y2 = static_cast<float>(h);
  step.slider_below = slider_below;
  step.side_word = std::string(side_word);
  plan.push_back(step);
}

std::string_view flipped_side(std::string_view side_word) {
  if (side_word == "左") return "右";
  if (side_word == "右") return "左";
  return {};
}

bool plan_three_terminal_composite(const analysis::VirtualComponent& record, std::string_view entry,
                                   const ElementBox& box, std::string_view side_word, const CompositeList& composites,
                                   DrawPlan& plan) {
  // The plan is cleared first, so a false return or an early true return leaves it empty.
  plan.clear();
  enum class Family { Bridged, Group, Dangling };
  std::string_view letter;
  Family family = Family::Group;
  // Nothing is recorded once `letter` is set, so across all three calls the earliest letter in
  // scan order wins. A structure holding both "┿" and "≡" is therefore treated as Bridged.
  const auto find = [&](const auto& letters, Family f) {
    for (const std::string_view l : letters) {
      if (letter.empty() && text_holds(record.structure, l)) letter = l, family = f;
    }
  };
  find(BRIDGED_LETTERS, Family::Bridged);
  find(GROUP_LETTERS, Family::Group);
  find(DANGLING_LETTERS, Family::Dangling);
  // False tells the caller the structure is not of this family.
  if (letter.empty()) return false;
  // A record without a size cannot be scaled into its box: draw nothing.
  if (!(record.layout_width > 0.0f) || !(record.layout_height > 0.0f)) return true;

  PlanFrame frame;
  frame.x = box.x;
  frame.y = box.y;
  frame.w = box.w;
  frame.h = box.h;
  // Pixels per layout unit, computed in double and narrowed to float. For example, a box 100 wide
  // with layout_width 2.5 gives ux = 40.
  frame.ux = static_cast<float>(double(box.w) / double(record.layout_width));
  frame.uy = static_cast<float>(double(box.h) / double(record.layout_height));
  frame.cy = frame.y + frame.h / 2;
  // The last character of the entry id is the terminal mark the composite is entered at.
  frame.entry_mark = core::last_char(entry);
  frame.side_word = side_word;
  frame.slider_below = box.slider_below;
  frame.record = &record;
  frame.composites = &composites;
  // The planners index these pieces through width_units and height_units.
  frame.operands = core::split_pieces(record.structure, letter);
  switch (family) {
    case Family::Bridged:
      plan_bridged(frame, letter, plan);
      break;
    case Family::Group:
      plan_group(frame, letter, plan);
      break;
    case Family::Dangling:
      plan_dangling(frame, letter, plan);
      break;
  }
  return true;
}

void run_draw_plan(core::Canvas& canvas, const DrawPlan& plan, const OperandDrawer& draw_operand) {
  for (const DrawStep& step : plan) {
    switch (step.kind) {
      case DrawStep::Kind::Pen:
        canvas.set_pen(core::BLACK, step.pen_width);
        break;
      case DrawStep::Kind::Segment:
        canvas.line(truncated(step.x1), truncated(step.y1), truncated(step.x2), truncated(step.y2));
        break;
      case DrawStep::Kind::Dot:
        // A dot is drawn as a zero-length line at one truncated point.
        canvas.line(truncated(step.x1), truncated(step.y1), truncated(step.x1), truncated(step.y1));
        break;
      case DrawStep::Kind::Operand:
        // The size is narrowed back to float for the callback. The corner stays double.
        draw_operand(step.operand, step.x1, step.y1, static_cast<float>(step.x2),
                     static_cast<float>(step.y2), step.slider_below, step.side_word);
        break;
    }
  }
}

bool draw_three_terminal_composite(const RenderContext& context, const analysis::VirtualComponent& record,
                                   std::string& entry, const ElementBox& box, std::string& side_word) {
  // The renderer tests 〓 among this family's letters, but it belongs to the
  // pattern sets.
  if (text_holds(record.structure, "〓")) return draw_pattern_composite(context, record, entry, box, side_word);
  DrawPlan plan;
  // False propagates, so the caller can try other drawers when no family letter is present.
  if (!plan_three_terminal_composite(record, entry, box, side_word, context.composites, plan)) return false;
  run_draw_plan(context.canvas, plan,
                [&](std::string_view id, double x, double y, float w, float h, int slider_below,
                    std::string_view side) {
                  render_diagram_element(context, id, x, y, w, h, box.no_anchor_marks, slider_below, side);
                });
  return true;
}

}  // namespace brelvane::diagram
