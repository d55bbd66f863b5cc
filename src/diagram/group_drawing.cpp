// Groups of three-terminal elements with joined middle terminals (≡ \ / ∴ ∵),
// drawn one unit each on a diagonal between two end buses and a middle bus, and
// one three-terminal element with dangling pieces ($ ! ^ ~).
#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/three_terminal_drawing.h"

namespace brelvane::diagram {

namespace {

// Rounds to a 32-bit real so that sizes and running offsets are held the way the layout holds
// them; unlike to_float32 it does not clamp.
float f32(double v) { return static_cast<float>(v); }

// Where a group's operands go and where their wires end.
struct GroupLayout {
  // Top-left corner of the first operand's box; each later operand sits one unit to the right and
  // one unit down from the one before.
  double x0 = 0, y0 = 0;  // the first operand's box
  int slider_below = 0;   // handed to the operands
  // When set, each operand's riser to the middle bus leaves from its box's bottom edge instead of
  // its top edge.
  bool riser_from_bottom = false;
  double bus = 0;  // the middle bus's y
  // x of the vertical buses that every operand's left and right ends are led to, at that operand's
  // mid-height.
  double left_bus = 0, right_bus = 0;
};

// The side word of one operand by the rule's table; S is carried over when the
// table sets none.
void choose_side(std::string_view letter, const PlanFrame& f, std::string_view operand, std::string& s) {
  // Only an operand ending in ○ or ● is given a side word. Any other operand, and any case the
  // table leaves open, keeps S as the previous operand left it, because the caller passes one S
  // through the whole loop. Example for ≡ with side word 左: R1○ gets 左, R2● gets the flipped word,
  // and a following R3◎ keeps that flipped word.
  const std::string_view mark = core::last_char(operand);
  const bool first = mark == FIRST_END, second = mark == SECOND_END;
  if (!first && !second) return;
  const std::string_view kind = f.record->kind;
  // Only a kind of exactly 左 or 右 is copied; a joined kind such as 左+右 sets nothing here.
  const bool kind_known = kind == "左" || kind == "右";
  if (letter == "≡") {
    if (f.side_word == "左" || f.side_word == "右") s = first ? f.side_word : flipped_side(f.side_word);
  } else if (letter == "\\") {
    if (kind != "左") return;
    if (f.entry_mark == "∧") s = first ? "左" : "右";
    if (f.entry_mark == "∨") s = first ? "右" : "左";
  } else if (letter == "/" && f.entry_mark == "∨") {
    s = first ? flipped_side(kind) : kind;
  } else if (kind_known) {
    // Any remaining letter, including / entered at ∧, gives the first end the kind and the second
    // end the kind flipped.
    s = first ? kind : flipped_side(kind);
  }
}

void plan_group_operands(const PlanFrame& f, std::string_view letter, const GroupLayout& g, DrawPlan& plan) {
  // Offsets build up in 32-bit reals and each box corner is truncated to a whole pixel, so a box
  // and the wires from it share one corner. Example with whole x0 and y0, ux 40, uy 30 and three
  // operands: boxes at (x0, y0), (x0+40, y0+30) and (x0+80, y0+60).
  const double ux = f.ux, uy = f.uy;
  const std::size_t n = f.operands.size();
  float ax = 0, ay = 0;
  std::string s;
  for (std::size_t i = 1; i <= n; ++i) {
    const std::string& op = f.operands[i - 1];
    const double xi = static_cast<int>(g.x0 + ax), yi = static_cast<int>(g.y0 + ay);
    ax = f32(double(ax) + ux);
    ay = f32(double(ay) + uy);
    choose_side(letter, f, op, s);
    add_operand(plan, op, xi, yi, ux, uy, g.slider_below, s);
    // The riser runs from the box's horizontal centre to the middle bus; the two leads run from
    // the box's left and right mid-height to the side buses.
    add_segment(plan, xi + ux / 2, g.riser_from_bottom ? yi + uy : yi, xi + ux / 2, g.bus);
    add_segment(plan, xi, yi + uy / 2, g.left_bus, yi + uy / 2);
    add_segment(plan, xi + ux, yi + uy / 2, g.right_bus, yi + uy / 2);
    // The first and last operands meet the buses at the buses' ends, where the wire only turns a
    // corner. Only the operands in between make tee junctions that need dots, so three operands
    // give dots only for the second, and two give none.
    if (i >= 2 && i + 1 <= n) {
      add_pen(plan, 5);
      add_dot(plan, xi + ux / 2, g.bus);
      add_dot(plan, g.left_bus, yi + uy / 2);
      add_dot(plan, g.right_bus, yi + uy / 2);
      add_pen(plan, 0);
    }
  }
}

}  // namespace

void plan_group(const PlanFrame& f, std::string_view letter, DrawPlan& plan) {
  // Picks a layout by letter, and then by slider_below for ≡ or by the entry mark for ∴, ∵ and /;
  // a combination not listed here draws nothing. The side buses default to a quarter unit inside
  // the box's left and right edges.
  const double x = f.x, y = f.y, w = f.w, h = f.h, ux = f.ux, uy = f.uy, cy = f.cy;
  const double n = static_cast<double>(f.operands.size());
  const bool at_positive = f.entry_mark == "∧";
  GroupLayout g;
  g.left_bus = x + ux / 4;
  g.right_bus = x + w - ux / 4;

  // The top layouts of ≡ (middle lead up), \ and ∴; ∴ has no right lead. A lone
  // middle (\ and ∴) gets no lead to the box's edge, where nothing would meet it.
  const auto top_layout = [&](bool right_lead, bool middle_lead) {
    // The side buses run from the first box's mid-height to the last box's. On the left that is
    // y+3uy/4 (y+uy/4 plus half a unit) down to y+n·uy−uy/4. With uy 20 and three operands, that
    // is y+15 to y+55.
    g.x0 = x + ux / 4, g.y0 = y + uy / 4, g.bus = y + uy / 4;
    add_pen(plan, 0);
    add_segment(plan, x, cy, x + ux / 4, cy);
    if (right_lead) add_segment(plan, x + w, cy, x + w - ux / 4, cy);
    if (middle_lead) add_segment(plan, x + w / 2, y, x + w / 2, y + uy / 4);
    // The middle bus starts at x+3ux/4, the first box's centre (x+ux/4 plus half a unit).
    add_segment(plan, x + 3 * ux / 4, y + uy / 4, x + w - 3 * ux / 4, y + uy / 4);
    add_segment(plan, x + ux / 4, y + 3 * uy / 4, x + ux / 4, y + n * uy - uy / 4);
    add_segment(plan, x + w - ux / 4, y + 3 * uy / 4, x + w - ux / 4, y + n * uy - uy / 4);
    plan_group_operands(f, letter, g, plan);
    add_pen(plan, 5);
    // Dots go where a lead meets a bus partway along it.
    if (middle_lead) add_dot(plan, x + w / 2, y + uy / 4);
    add_dot(plan, x + ux / 4, cy);
    if (right_lead) add_dot(plan, x + w - ux / 4, cy);
    add_pen(plan, 0);
  };
  // "/" entered at ∧, and ∵: the middle bus is led round to the left lead.
  const auto slash_a = [&](bool right_lead) {
    // The boxes move half a unit in from the left, and the left bus lies on their left edge, so
    // the first operand's left lead has no length. The outer left lead instead climbs to y+uy/8,
    // runs above the boxes to COLUMN, and drops onto the middle bus.
    g.x0 = x + ux / 2, g.y0 = y + 3 * uy / 8, g.bus = y + 3 * uy / 8, g.left_bus = x + ux / 2;
    // x+ux(n+1)/2: with three operands this is x+2ux, the centre of the second box
    // (x+ux/2+ux+ux/2).
    const double column = x + ux * (n + 1) / 2;
    add_pen(plan, 0);
    add_segment(plan, x, cy, x + ux / 4, cy);
    add_segment(plan, x + ux / 4, cy, x + ux / 4, y + uy / 8);
    add_segment(plan, x + ux / 4, y + uy / 8, column, y + uy / 8);
    if (right_lead) add_segment(plan, x + w, cy, x + w - ux / 4, cy);
    add_segment(plan, column, y + uy / 8, column, y + 3 * uy / 8);
    // The middle bus starts at x+ux, the centre of the first box.
    add_segment(plan, x + ux, y + 3 * uy / 8, x + w - 3 * ux / 4, y + 3 * uy / 8);
    add_segment(plan, x + ux / 2, y + 7 * uy / 8, x + ux / 2, y + n * uy - uy / 8);
    add_segment(plan, x + w - ux / 4, y + 7 * uy / 8, x + w - ux / 4, y + n * uy - uy / 8);
    plan_group_operands(f, letter, g, plan);
    add_pen(plan, 5);
    // Only the drop from the left lead meets the middle bus partway along it; the left bus takes
    // no lead, so it gets no dot.
    add_dot(plan, column, y + 3 * uy / 8);
    if (right_lead) add_dot(plan, x + w - ux / 4, cy);
    add_pen(plan, 0);
  };

  if (letter == "≡") {
    if (f.slider_below == 0) {
      top_layout(true, true);
    } else if (f.slider_below == 1) {
      // The top layout turned upside down: boxes start at the top edge, risers leave each box's
      // bottom, and the middle bus lies a quarter unit above the bottom edge, where the middle
      // lead enters.
      g.x0 = x + ux / 4, g.y0 = y, g.slider_below = 1, g.riser_from_bottom = true, g.bus = y + h - uy / 4;
      add_pen(plan, 0);
      add_segment(plan, x, cy, x + ux / 4, cy);
      add_segment(plan, x + w, cy, x + w - ux / 4, cy);
      add_segment(plan, x + w / 2, y + h, x + w / 2, y + h - uy / 4);
      add_segment(plan, x + 3 * ux / 4, y + h - uy / 4, x + w - 3 * ux / 4, y + h - uy / 4);
      // The side buses start at y+uy/2, the first box's mid-height, since y0 is y here.
      add_segment(plan, x + ux / 4, y + uy / 2, x + ux / 4, y + h - 3 * uy / 4);
      add_segment(plan, x + w - ux / 4, y + uy / 2, x + w - ux / 4, y + h - 3 * uy / 4);
      plan_group_operands(f, letter, g, plan);
      add_pen(plan, 5);
      add_dot(plan, x + w / 2, y + h - uy / 4);
      add_dot(plan, x + ux / 4, cy);
      add_dot(plan, x + w - ux / 4, cy);
      add_pen(plan, 0);
    }
  } else if (letter == "\\") {
    top_layout(true, false);
  } else if (letter == "∴") {
    if (at_positive) top_layout(false, false);
  } else if (letter == "∵") {
    if (at_positive) slash_a(false);
  } else if (letter == "/") {
    if (at_positive) {
      slash_a(true);
    } else if (f.entry_mark == "∨") {
      g.x0 = x + ux / 4, g.y0 = y + 3 * uy / 8, g.bus = y + 3 * uy / 8, g.right_bus = x + w - ux / 2;
      // The mirror of slash_a: the right bus moves half a unit in, and the right lead is the one
      // led over the top to COLUMN. With three operands, x+ux/4+3ux/2 is x+7ux/4, the centre of
      // the second box.
      const double column = x + ux / 4 + ux * n / 2;
      add_pen(plan, 0);
      add_segment(plan, x, cy, x + ux / 4, cy);
      add_segment(plan, x + w, cy, x + w - ux / 4, cy);
      add_segment(plan, x + w - ux / 4, cy, x + w - ux / 4, y + uy / 8);
      add_segment(plan, x + w - ux / 4, y + uy / 8, column, y + uy / 8);
      add_segment(plan, column, y + uy / 8, column, y + 3 * uy / 8);
      add_segment(plan, x + 3 * ux / 4, y + 3 * uy / 8, x + w - ux, y + 3 * uy / 8);
      add_segment(plan, x + ux / 4, y + 7 * uy / 8, x + ux / 4, y + n * uy - uy / 8);
      add_segment(plan, x + w - ux / 2, y + 7 * uy / 8, x + w - ux / 2, y + n * uy - uy / 8);
      plan_group_operands(f, letter, g, plan);
      add_pen(plan, 5);
      add_dot(plan, column, y + 3 * uy / 8);
      // The left lead meets the left bus partway along it, so it gets the dot.
      add_dot(plan, x + ux / 4, cy);
      add_pen(plan, 0);
    }
  }
}

void plan_dangling(const PlanFrame& f, std::string_view letter, DrawPlan& plan) {
  // Draws one three-terminal element, which is always operand 1, with the other operands as pieces
  // wired to it. Only operand 1 gets a side word: the kind when entered at ∧ and the kind flipped
  // at ∨. Sizes come from width_units and height_units by one-based operand number, scaled and
  // rounded to 32 bits. Too few operands draws nothing, and so does an entry mark that !, ^ or ~
  // does not take.
  const double x = f.x, y = f.y, w = f.w, ux = f.ux, uy = f.uy, cy = f.cy;
  const std::vector<std::string>& op = f.operands;
  const std::string_view kind = f.record->kind;
  const auto need = [&](std::size_t count) { return op.size() >= count; };

  if (letter == "$") {
    if (!need(2)) return;
    const double w1 = f32(f.width_units(1) * ux), h1 = f32(f.height_units(1) * uy);
    const double h2 = f32(f.height_units(2) * uy);
    // $: operand 2 sits at the top right, and the element sits below it, starting at h2, in a box
    // truncated to whole pixels; both side leads reach the element's mid-height.
    const double x1 = static_cast<int>(x + ux / 4), y1 = static_cast<int>(y + h2);
    add_pen(plan, 0);
    add_segment(plan, x, cy, x + ux / 4, cy);
    add_segment(plan, x + w, cy, x + w - ux / 4, cy);
    add_segment(plan, x + ux / 4, cy, x + ux / 4, y + h2 + h1 / 2);
    add_segment(plan, x + w - ux / 4, cy, x + w - ux / 4, y + h2 + h1 / 2);
    if (f.entry_mark == "∧" || f.entry_mark == "∨")
      add_operand(plan, op[0], x1, y1, w1, h1, 0, f.entry_mark == "∧" ? kind : flipped_side(kind));
    // A wire climbs from the top centre of the element's box to half of h2 and runs right to the
    // element's right edge; the element's right end leads to the right riser.
    add_segment(plan, x1 + w1 / 2, y + h2, x1 + w1 / 2, y + h2 / 2);
    add_segment(plan, x1 + w1 / 2, y + h2 / 2, x1 + w1, y + h2 / 2);
    add_segment(plan, x1 + w1, y1 + h1 / 2, x + w - ux / 4, y1 + h1 / 2);
    add_operand(plan, op[1], x + ux / 4 + w1, y, f.width_units(2) * ux, h2, 0, {});
  } else if (letter == "!") {
    if (!need(2)) return;
    const double wm = f32(analysis::max_float(f.width_units(1), f.width_units(2)) * ux);
    const double h1 = f32(f.height_units(1) * uy), h2 = f32(f.height_units(2) * uy);
    // !: the element on top and the piece under it, both as wide as the wider of the two.
    if (f.entry_mark == "∧") {
      add_pen(plan, 0);
      add_segment(plan, x, cy, x + ux / 4, cy);
      add_segment(plan, x + w, cy, x + w - ux / 4, cy);
      // At ∧ the left lead climbs to the element's top edge and enters at its top centre. The
      // element's right end goes to the right riser, and its left end drops to the piece's left
      // mid-height.
      add_segment(plan, x + ux / 4, cy, x + ux / 4, y + uy / 8);
      add_segment(plan, x + ux / 4, y + uy / 8, x + ux / 2 + wm / 2, y + uy / 8);
      add_operand(plan, op[0], x + ux / 2, y + uy / 8, wm, h1, 0, kind);
      add_segment(plan, x + ux / 2 + wm, y + uy / 8 + h1 / 2, x + w - ux / 4, y + uy / 8 + h1 / 2);
      add_segment(plan, x + w - ux / 4, y + uy / 8 + h1 / 2, x + w - ux / 4, cy);
      add_operand(plan, op[1], x + ux / 2, y + uy / 8 + h1, wm, h2, 0, {});
      add_segment(plan, x + ux / 2, y + uy / 8 + h1 / 2, x + ux / 2, y + uy / 8 + h1 + h2 / 2);
    } else if (f.entry_mark == "∨") {
      add_pen(plan, 0);
      add_segment(plan, x, cy, x + ux / 4, cy);
      add_segment(plan, x + w, cy, x + w - ux / 4, cy);
      // At ∨ the left lead enters the element's left end, and the element's top centre goes to the
      // right riser. The last wires drop at x+w−ux/2 to the element's bottom edge and run left
      // along it before dropping to the piece.
      add_segment(plan, x + ux / 4, cy, x + ux / 4, y + uy / 8 + h1 / 2);
      add_segment(plan, x + ux / 4, y + uy / 8 + h1 / 2, x + ux / 2, y + uy / 8 + h1 / 2);
      add_operand(plan, op[0], x + ux / 2, y + uy / 8, wm, h1, 0, flipped_side(kind));
      add_segment(plan, x + ux / 2 + wm / 2, y + uy / 8, x + w - ux / 4, y + uy / 8);
      add_segment(plan, x + w - ux / 4, y + uy / 8, x + w - ux / 4, cy);
      // The piece keeps a margin under it, as in variant A, so that a wire the
      // letter around runs along this box's bottom edge stays clear of what
      // the piece draws near its own (a loop under a shorted element): the
      // wire from the element's far end runs on the element's bottom edge.
      add_operand(plan, op[1], x + ux / 2, y + 3 * uy / 16 + h1, wm, h2, 0, {});
      add_segment(plan, x + w - ux / 2, y + uy / 8 + h1 / 2, x + w - ux / 2, y + uy / 8 + h1);
      add_segment(plan, x + ux / 2, y + uy / 8 + h1, x + w - ux / 2, y + uy / 8 + h1);
      add_segment(plan, x + ux / 2, y + uy / 8 + h1, x + ux / 2, y + 3 * uy / 16 + h1 + h2 / 2);
    }
  } else if (letter == "^") {
    // ^: the element and operand 3 side by side in one row, as tall as the taller of them. Operand
    // 2 lies beneath, as wide as the wider of its own width and the row's. There is no right lead.
    if (!need(3) || f.entry_mark != "∧") return;
    const double hm = f32(analysis::max_float(f.height_units(1), f.height_units(3)) * uy);
    const double w1 = f32(f.width_units(1) * ux), w3 = f32(f.width_units(3) * ux);
    const double h2 = f32(f.height_units(2) * uy);
    add_pen(plan, 0);
    add_segment(plan, x, cy, x + ux / 4, cy);
    add_segment(plan, x + ux / 4, cy, x + ux / 4, y + uy / 8);
    add_segment(plan, x + ux / 4, y + uy / 8, x + ux / 2 + w1 / 2, y + uy / 8);
    add_operand(plan, op[0], x + ux / 2, y + uy / 8, w1, hm, 0, kind);
    add_operand(plan, op[2], x + ux / 2 + w1, y + uy / 8, w3, hm, 0, {});
    // The element's left end drops to operand 2's left mid-height.
    add_segment(plan, x + ux / 2, y + uy / 8 + hm / 2, x + ux / 2, y + uy / 8 + hm + h2 / 2);
    add_operand(plan, op[1], x + ux / 2, y + uy / 8 + hm, analysis::max_float(f32(f.width_units(2) * ux), f32(w1 + w3)),
                h2, 0, {});
  } else if (letter == "~") {
    // ~: operands 2 and 3 are stacked to the element's right, both as wide as the wider of them,
    // and the element sits level with operand 3. The left lead lands straight on the element's
    // left end.
    if (!need(3) || f.entry_mark != "∧") return;
    const double hm = f32(analysis::max_float(f.height_units(1), f.height_units(3)) * uy);
    const double w1 = f32(f.width_units(1) * ux), h2 = f32(f.height_units(2) * uy);
    const double wm = f32(analysis::max_float(f.width_units(2), f.width_units(3)) * ux);
    add_pen(plan, 0);
    add_segment(plan, x, cy, x + ux / 4, cy);
    add_segment(plan, x + ux / 4, cy, x + ux / 4, y + h2 + hm / 2);
    add_operand(plan, op[0], x + ux / 4, y + h2, w1, hm, 0, kind);
    // The top centre of the element's box is wired up and then right to operand 2's left
    // mid-height.
    add_segment(plan, x + ux / 4 + w1 / 2, y + h2 / 2, x + ux / 4 + w1 / 2, y + h2);
    add_segment(plan, x + ux / 4 + w1 / 2, y + h2 / 2, x + ux / 4 + w1, y + h2 / 2);
    add_operand(plan, op[1], x + ux / 4 + w1, y, wm, h2, 0, {});
    add_operand(plan, op[2], x + ux / 4 + w1, y + h2, wm, hm, 0, {});
  }
}

}  // namespace brelvane::diagram
