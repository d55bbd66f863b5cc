/*
 * Draws a composite by its structure's operator letter. * is a virtual source, @ a shorted
 * element, - a series run, | a parallel stack, # a five-operand bridge and & a one-sided bundle.
 * draw_operator_composite splits the structure into operands, has operands_sound check every
 * composite they name, and dispatches. Each drawer scales operand sizes by the unit sizes and adds
 * up offsets in 32-bit reals. Wires are drawn with pen 0, and junction dots are drawn between a
 * switch to JUNCTION_DOT_PEN_WIDTH and a switch back to 0. An entry mark of ∧ draws operands as
 * named; ∨ draws them by their partner terminals.
 */
#include "diagram/operator_drawing.h"

#include <string>
#include <vector>

#include "analysis/node_texts.h"
#include "core/canvas.h"
#include "core/text.h"
#include "diagram/drawing_support.h"

namespace brelvane::diagram {

namespace {

constexpr std::string_view MARK_POS = "∧";
constexpr std::string_view MARK_NEG = "∨";

// An operand's size in layout units, before it is scaled by the unit sizes.
struct Size {
  float w = 0;  // layout units
  float h = 0;
};

Size size_of(const CompositeCall& c, std::string_view terminal) {
  // The size is looked up in the composite list by part name, so any terminal of a composite gives
  // the same size.
  const std::string name = analysis::part_name_of(terminal);
  return {analysis::virtual_part_layout_width(name, c.context.composites),
          analysis::virtual_part_layout_height(name, c.context.composites)};
}

// Every operand that names a composite must name one that is there and has a
// size; otherwise the structure is at fault and the composite is not drawn.
bool operands_sound(const CompositeCall& c, const std::vector<std::string>& operands, bool may_be_empty = false) {
  // Ids that do not start with a virtual prefix name plain elements and pass unchecked. With
  // MAY_BE_EMPTY, an empty operand is skipped rather than reported.
  for (const std::string& op : operands) {
    if (op.empty()) {
      if (may_be_empty) continue;
      structure_fault("an empty operand");
      return false;
    }
    const std::string name = analysis::part_name_of(op);
    if (!name.starts_with(analysis::VIRTUAL_PREFIX) && !name.starts_with(analysis::VIRTUAL_SOURCE_PREFIX)) continue;
    const Size s = size_of(c, op);
    // Written as a negated test so that a NaN size fails as well.
    if (!(s.w > 0.0f) || !(s.h > 0.0f)) {
      structure_fault("an operand names a composite that is not in the list, or has no size");
      return false;
    }
  }
  return true;
}

void pen(const CompositeCall& c, int width) { c.context.canvas.set_pen(core::BLACK, width); }

void operand(const CompositeCall& c, std::string_view terminal, double x, double y, double w, double h) {
  // Operands of these composites get no slider offset and no side word; only the anchor mark style
  // is passed on from the call.
  draw_operand(c.context, terminal, x, y, w, h, c.anchor_mark_style, 0, {});
}

void draw_series(const CompositeCall& c, const std::vector<std::string>& ops) {
  // A mark other than ∧ or ∨ draws nothing. Under ∨ the operands go in reverse order, each by its
  // partner. Example with widths of 2 and 1 units and ux 40: ∧ gives a at x (80 wide) and b at
  // x+80; ∨ gives partner(b) at x (40 wide) and partner(a) at x+40.
  const bool a = c.mark == MARK_POS;
  if (!a && c.mark != MARK_NEG) return;
  float acc = 0.0f;
  for (std::size_t n = 0; n < ops.size(); ++n) {
    const std::string& op = a ? ops[n] : ops[ops.size() - 1 - n];
    const float wi = to_float32(static_cast<double>(c.ux) * size_of(c, op).w);
    operand(c, a ? op : analysis::partner_terminal_name(op), c.x + static_cast<double>(acc), c.y, wi, c.h);
    acc = to_float32(static_cast<double>(acc) + wi);
  }
}

void draw_parallel(const CompositeCall& c, const std::vector<std::string>& ops) {
  // Operands stack top to bottom, inset a quarter unit on each side. The rails run from the first
  // operand's mid-height to the last's. With one operand h_last stays 0, so the rails reach y+h.
  // The wires and dots are drawn whatever the mark.
  const double x = c.x, y = c.y, w = c.w, h = c.h, q = static_cast<double>(c.ux) / 4, cy = y + h / 2;
  float acc = 0.0f, h_first = 0.0f, h_last = 0.0f;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const float hi = to_float32(static_cast<double>(c.uy) * size_of(c, ops[i]).h);
    if (i == 0) h_first = hi;
    if (i + 1 == ops.size() && i > 0) h_last = hi;
    const double top = y + static_cast<double>(acc);
    if (c.mark == MARK_POS)
      operand(c, ops[i], x + q, top, w - 2 * q, hi);
    else if (c.mark == MARK_NEG)
      operand(c, analysis::partner_terminal_name(ops[i]), x + q, top, w - 2 * q, hi);
    acc = to_float32(static_cast<double>(acc) + hi);
  }
  core::Canvas& canvas = c.context.canvas;
  pen(c, 0);
  draw_segment(canvas, x, cy, x + q, cy);
  draw_segment(canvas, x + w - q, cy, x + w + 1, cy);
  draw_segment(canvas, x + q, y + h_first / 2.0, x + q, y + h - h_last / 2.0);
  draw_segment(canvas, x + w - q, y + h_first / 2.0, x + w - q, y + h - h_last / 2.0);
  pen(c, JUNCTION_DOT_PEN_WIDTH);
  draw_junction_dot(canvas, x + q, cy);
  draw_junction_dot(canvas, x + w - q, cy);
  pen(c, 0);
}

void draw_bridge(const CompositeCall& c, const std::vector<std::string>& ops) {
  const bool a = c.mark == MARK_POS;
  if (!a && c.mark != MARK_NEG) return;
  const double x = c.x, y = c.y, w = c.w, h = c.h, ux = c.ux, uy = c.uy, cy = y + h / 2;
  const double width_units = c.record.layout_width, height_units = c.record.layout_height;
  Size s[5];
  for (int i = 0; i < 5; ++i) s[i] = size_of(c, ops[static_cast<std::size_t>(i)]);
  // Variant B exchanges the columns and draws the outer operands by their partners.
  const std::size_t top_left = a ? 0 : 1, top_right = a ? 1 : 0, bottom_left = a ? 3 : 4, bottom_right = a ? 4 : 3;
  const auto outer = [&](std::size_t i) {
    return a ? ops[i] : analysis::partner_terminal_name(ops[i]);
  };
  // Columns are as wide as their wider operand and rows as tall as their taller one. HB uses
  // operands 3 and 4 directly, because a maximum does not depend on the exchange.
  const double WL = analysis::max_float(s[top_left].w, s[bottom_left].w) * ux;
  const double WR = analysis::max_float(s[top_right].w, s[bottom_right].w) * ux;
  const double HT = analysis::max_float(s[top_left].h, s[top_right].h) * uy;
  const double HB = analysis::max_float(s[3].h, s[4].h) * uy;
  // The right column is placed from the record's layout width, a quarter unit in from that edge.
  const double XR = x + width_units * ux - ux / 4 - WR;
  const int YB = truncate_px(y + height_units * uy - HB);
  // The cross operand's top lies half a unit below the top row's mid-height; its left end rises to
  // the top row's wire at XB, and its right end drops to the bottom row's wire.
  const int Y3 = truncate_px(y + HT / 2 + uy / 2);
  const double XB = x + ux / 2 + WL;
  const double w3 = s[2].w * ux, h3 = s[2].h * uy;
  core::Canvas& canvas = c.context.canvas;

  operand(c, outer(top_left), x + ux / 4, y, WL, HT);
  operand(c, outer(top_right), XR, y, WR, HT);
  pen(c, 0);
  draw_segment(canvas, x + ux / 4 + WL, y + HT / 2, XR, y + HT / 2);
  operand(c, ops[2], XB, Y3, w3, h3);
  pen(c, 0);
  draw_segment(canvas, XB, y + HT / 2, XB, Y3 + h3 / 2);
  draw_segment(canvas, XB + w3, Y3 + h3 / 2, XB + w3, y + height_units * uy - HB / 2);
  operand(c, outer(bottom_left), x + ux / 4, YB, WL, HB);
  operand(c, outer(bottom_right), XR, YB, WR, HB);
  pen(c, 0);
  draw_segment(canvas, x + ux / 4 + WL, YB + HB / 2, XR, YB + HB / 2);
  if (a) pen(c, 0);
  draw_segment(canvas, x, cy, x + ux / 4, cy);
  draw_segment(canvas, x + w - ux / 4, cy, x + w, cy);
  draw_segment(canvas, x + ux / 4, y + HT / 2, x + ux / 4, y + h - HB / 2);
  draw_segment(canvas, x + w - ux / 4, y + HT / 2, x + w - ux / 4, y + h - HB / 2);
  pen(c, JUNCTION_DOT_PEN_WIDTH);
  draw_junction_dot(canvas, x + ux / 4, cy);
  draw_junction_dot(canvas, x + w - ux / 4, cy);
  draw_junction_dot(canvas, XB, y + HT / 2);
  draw_junction_dot(canvas, XB + w3, y + height_units * uy - HB / 2);
  pen(c, 0);
}

void draw_shorted(const CompositeCall& c, const std::string& op) {
  const double x = c.x, y = c.y, w = c.w, h = c.h, ux = c.ux, uy = c.uy, cy = y + h / 2;
  // Example with uy 32: the operand spans y+2 to y+h−2, and the loop under it runs at y+h−1.
  const double bottom = y + h - uy / 32;
  core::Canvas& canvas = c.context.canvas;
  operand(c, op, x + ux / 4, y + uy / 16, w - ux / 4, h - uy / 8);
  pen(c, 0);
  draw_segment(canvas, x, cy, x + ux / 4, cy);
  // The left lead turns down, runs under the operand and climbs the right edge back to mid-height,
  // joining the two ends.
  draw_segment(canvas, x + ux / 4, cy, x + ux / 4, bottom);
  draw_segment(canvas, x + w, cy, x + w, bottom);
  draw_segment(canvas, x + ux / 4, bottom, x + w, bottom);
  pen(c, JUNCTION_DOT_PEN_WIDTH);
  draw_junction_dot(canvas, x + ux / 4, cy);
  pen(c, 0);
}

void draw_bundle(const CompositeCall& c, const std::vector<std::string>& ops) {
  // Only the left rail and lead are drawn; operands appear only under ∧.
  const double x = c.x, y = c.y, w = c.w, h = c.h, q = static_cast<double>(c.ux) / 4, cy = y + h / 2;
  float acc = 0.0f, h_first = 0.0f, h_last = 0.0f;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const float hi = to_float32(static_cast<double>(c.uy) * size_of(c, ops[i]).h);
    if (i == 0) h_first = hi;
    if (i + 1 == ops.size() && i > 0) h_last = hi;
    // Only the hanging ends are drawn, and only from the bus's side.
    if (c.mark == MARK_POS) operand(c, ops[i], x + q, y + static_cast<double>(acc), w - q, hi);
    acc = to_float32(static_cast<double>(acc) + hi);
  }
  core::Canvas& canvas = c.context.canvas;
  pen(c, 0);
  draw_segment(canvas, x, cy, x + q, cy);
  draw_segment(canvas, x + q, y + h_first / 2.0, x + q, y + h - h_last / 2.0);
  pen(c, JUNCTION_DOT_PEN_WIDTH);
  draw_junction_dot(canvas, x + q, cy);
  pen(c, 0);
}

void draw_virtual_source(const CompositeCall& c) {
  static constexpr std::string_view SOURCE = "电源1∧";
  const std::string& s = c.record.structure;
  // Text before the first '*' sits left of the source and text after the last one sits right of
  // it; either may be empty.
  const std::string left = s.substr(0, s.find('*'));
  const std::string right = s.substr(s.rfind('*') + 1);
  if (!operands_sound(c, {left, right}, true)) return;
  if (left.empty() && right.empty()) {
    operand(c, SOURCE, c.x, c.y, c.w, c.h);
    return;
  }
  std::vector<std::string_view> row;
  if (!left.empty()) row.push_back(left);
  row.push_back(SOURCE);
  if (!right.empty()) row.push_back(right);
  float acc = 0.0f;
  for (std::string_view part : row) {
    // Each part gets one unit of width. Example: "R1∧*R2∨" draws R1∧, 电源1∧ and R2∨ side by side,
    // each ux wide.
    operand(c, part, c.x + static_cast<double>(acc), c.y, c.ux, c.h);
    acc = to_float32(static_cast<double>(acc) + c.ux);
  }
}

}  // namespace

void draw_operator_composite(const CompositeCall& c, std::string_view letter) {
  if (letter == "*") {
    draw_virtual_source(c);
    return;
  }
  if (letter == "@") {
    // The element's one end: the structure less its final "@".
    const std::string op(core::drop_last_char(c.record.structure));
    if (op.empty()) {
      structure_fault("an \"@\" composite names no element");
      return;
    }
    if (operands_sound(c, {op})) draw_shorted(c, op);
    return;
  }
  // A structure may end in its operator ("a|b|"); that last empty piece is no operand.
  const std::vector<std::string> ops = core::split_pieces(c.record.structure, letter);
  // The bridge reads operands 0 to 4 without further checks, so it needs at least five.
  const std::size_t needed = letter == "#" ? 5 : 1;
  if (ops.size() < needed) {
    structure_fault("too few operands for the composite's letter");
    return;
  }
  if (!operands_sound(c, ops)) return;
  // A letter not listed here draws nothing.
  if (letter == "-")
    draw_series(c, ops);
  else if (letter == "|")
    draw_parallel(c, ops);
  else if (letter == "#")
    draw_bridge(c, ops);
  else if (letter == "&")
    draw_bundle(c, ops);
}

}  // namespace brelvane::diagram
