/*
 * Draws one element of a reduced circuit into its pixel box. render_diagram_element looks the
 * entry's part name up among the run's composites. A name with no record is drawn as a leaf: two
 * leads at mid-height, an optional middle lead, the component symbol and any free sub-circuit
 * numbers. A composite must have a finite positive layout size and a non-empty structure; it is
 * then passed, by its letter's family, to the operator, three-terminal or pattern drawing. Every
 * leaf on a page shares context.anchors, and a leaf empties each anchor entry it draws, so each
 * number appears at most once.
 */
#include "diagram/renderer.h"

#include <cmath>
#include <string>

#include "analysis/node_texts.h"
#include "core/canvas.h"
#include "diagram/component_symbols.h"
#include "diagram/composite_letters.h"
#include "diagram/composite_drawing.h"
#include "diagram/drawing_support.h"
#include "diagram/end_marks.h"
#include "diagram/node_utilities.h"
#include "diagram/operator_drawing.h"

namespace brelvane::diagram {

namespace {

// A terminal id of a two-terminal part is its name followed by one of these marks, as the
// comparisons in draw_anchor_marks show.
constexpr std::string_view MARK_POS = "∧";
constexpr std::string_view MARK_NEG = "∨";

// Which terminal each of a leaf's leads ends in.
struct LeadIds {
  std::string left, right, middle;
};

// Picks the terminal id for each lead. With a ∧ or ∨ mark, the left lead ends in the entry itself
// and the right lead in its partner. With an end mark, the side word decides: with no side word
// and a SECOND_END entry, first_left is false, so the left lead ends in the name plus SECOND_END.
// With any other mark, only the left lead gets an id, and draw_lead notes nothing for the right
// one.
LeadIds lead_ids(std::string_view entry, const std::string& name, std::string_view mark, std::string_view side_word) {
  LeadIds ids;
  ids.middle = name + std::string(MIDDLE_END);
  if (mark == MARK_POS || mark == MARK_NEG) {
    ids.left = std::string(entry);
    ids.right = analysis::partner_terminal_name(entry);
  } else if (mark == FIRST_END || mark == SECOND_END || mark == MIDDLE_END) {
    // The side word says which end faces left; without one, the entry end does.
    const bool first_left = side_word == SIDE_LEFT || (side_word != SIDE_RIGHT && mark != SECOND_END);
    ids.left = name + std::string(first_left ? FIRST_END : SECOND_END);
    ids.right = name + std::string(first_left ? SECOND_END : FIRST_END);
  } else {
    ids.left = std::string(entry);
  }
  return ids;
}

// Callers pass the box edge as the outer point, so the terminal is noted where the lead meets the
// composite's wire; an empty id records nothing.
void draw_lead(core::Canvas& canvas, int x1, int y1, int x2, int y2, bool outer_first, const std::string& id) {
  canvas.line(x1, y1, x2, y2);
  if (!id.empty()) canvas.note_lead_end(outer_first ? x1 : x2, outer_first ? y1 : y2, id);
}

// A grey flag standing on a lead at (x, y), up or down as its ellipse lies, with
// the number beside it.
void grey_mark(core::Canvas& canvas, int number, int x, int y, int ellipse_y1, int ellipse_y2, int line_y2,
               int text_x, int text_y) {
  // The pen and text colour go back to black at the end, so later drawing on the canvas is not
  // grey.
  canvas.note_anchor_mark_begin(number, x, y);
  canvas.set_pen(ANCHOR_MARK_COLOUR, 0);
  canvas.set_text_colour(ANCHOR_MARK_COLOUR);
  canvas.line(x, y, x, line_y2);
  canvas.ellipse(x - 2, ellipse_y1, x + 3, ellipse_y2);
  canvas.text(text_x, text_y, std::to_string(number));
  canvas.set_pen(core::BLACK, 0);
  canvas.set_text_colour(core::BLACK);
  canvas.note_end();
}

// The numbers of the free sub-circuits that hang on the leaf's terminals. Each
// number is drawn once per page: its anchor entry is emptied once drawn.
void draw_anchor_marks(const RenderContext& context, const std::string& name, std::string_view mark, int cx, int cy,
                       float w, float h, int anchor_mark_style, bool slider_lead, int slider_below,
                       std::string_view side_word) {
  core::Canvas& canvas = context.canvas;
  const double wd = w, hd = h;
  // Anchor i carries number i + 1. At most one mark is drawn per anchor per leaf, because each
  // drawn case breaks out of the id loop.
  for (std::size_t i = 0; i < context.anchors.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    bool drawn = false;
    for (const std::string& id : context.anchors[i]) {
      // Without a middle lead, only this part's ∧ and ∨ ids can place a mark; its end and middle
      // ids are passed over by the continue.
      if (!slider_lead) {
        std::string_view m;
        if (id == name + std::string(MARK_POS))
          m = MARK_POS;
        else if (id == name + std::string(MARK_NEG))
          m = MARK_NEG;
        else
          continue;
        // s is -1 when the anchor's mark is the entry's mark, which lead_ids puts on the left
        // lead. For example, with cx 100, w 80 and style 0, X = floor(100 - 30) = 70.
        const double s = mark == m ? -1.0 : 1.0;
        if (anchor_mark_style == 0) {
          const int X = floor_px(cx + s * 3.0 * wd / 8.0);
          grey_mark(canvas, number, X, cy, cy - 13, cy - 8, cy - 10, X - 2, cy - 24);
        } else if (anchor_mark_style == 1) {
          // Style 1 puts a black circle at the box edge, cx ± w/2. Any other style draws nothing
          // and leaves the anchor for another leaf.
          const int E = floor_px(cx + s * wd / 2.0);
          canvas.note_anchor_mark_begin(number, E, cy);
          canvas.set_pen(core::BLACK, 0);
          canvas.set_text_colour(core::BLACK);
          canvas.ellipse(E - 2, cy - 2, E + 3, cy + 3);
          canvas.text(E - 2, cy - 14, std::to_string(number));
          canvas.note_end();
        } else {
          continue;
        }
        drawn = true;
        break;
      }
      // A middle mark is drawn only when slider_below is 0 or 1. It sits a third of the height
      // above or below the centre: with cy 100, h 60 and slider_below 1, Y = 120.
      if (id == name + std::string(MIDDLE_END)) {
        if (slider_below != 0 && slider_below != 1) continue;
        const int Y = floor_px(slider_below == 0 ? cy - hd / 3.0 : cy + hd / 3.0);
        canvas.note_anchor_mark_begin(number, cx, Y);
        canvas.set_pen(ANCHOR_MARK_COLOUR, 0);
        canvas.set_text_colour(ANCHOR_MARK_COLOUR);
        canvas.line(cx, Y, cx + 10, Y);
        canvas.ellipse(cx + 8, Y - 2, cx + 13, Y + 3);
        canvas.text(cx + 15, Y, std::to_string(number));
        canvas.set_pen(core::BLACK, 0);
        canvas.set_text_colour(core::BLACK);
        canvas.note_end();
        drawn = true;
        break;
      }
      // An end id is placed only when the side word names a side. With an empty side word, neither
      // flag is set and the id is skipped. Left flags hang down; right flags stand up.
      const bool first = id == name + std::string(FIRST_END), second = id == name + std::string(SECOND_END);
      if (!first && !second) continue;
      const bool at_left = (first && side_word == SIDE_LEFT) || (second && side_word == SIDE_RIGHT);
      const bool at_right = (first && side_word == SIDE_RIGHT) || (second && side_word == SIDE_LEFT);
      if (at_left) {
        const int X = floor_px(cx - 3.0 * wd / 8.0);
        grey_mark(canvas, number, X, cy, cy + 13, cy + 8, cy + 10, X + 4, cy + 2);
      } else if (at_right) {
        const int X = floor_px(cx + 3.0 * wd / 8.0);
        grey_mark(canvas, number, X, cy, cy - 13, cy - 8, cy - 10, X + 4, cy - 16);
      } else {
        continue;
      }
      drawn = true;
      break;
    }
    // An anchor none of whose ids matched keeps its ids, so a later leaf on the page can still
    // draw its number.
    if (drawn) context.anchors[i].clear();
  }
}

void draw_leaf(const RenderContext& context, std::string_view entry, const std::string& name, std::string_view mark,
               double x, double y, float w, float h, int anchor_mark_style, bool slider_lead, int slider_below,
               std::string_view side_word) {
  core::Canvas& canvas = context.canvas;
  const int cx = floor_px(x + static_cast<double>(w) / 2.0);
  const int cy = floor_px(y + static_cast<double>(h) / 2.0);
  const LeadIds ids = lead_ids(entry, name, mark, side_word);
  canvas.set_pen(core::BLACK, 0);
  // The leads stop 15 px short of the centre to leave room for the symbol. For example, with x 10
  // and w 80, cx is 50, the left lead runs 10→35 and the right lead runs 65→91.
  draw_lead(canvas, truncate_px(x), cy, cx - 15, cy, true, ids.left);
  draw_lead(canvas, cx + 15, cy, truncate_px(x + static_cast<double>(w) + 1.0), cy, false, ids.right);
  // The middle lead comes down from the top edge to 10 px above the centre when slider_below is 0;
  // otherwise it comes up from the bottom edge.
  if (slider_lead) {
    if (slider_below == 0)
      draw_lead(canvas, cx, truncate_px(y), cx, cy - 10, true, ids.middle);
    else
      draw_lead(canvas, cx, truncate_px(y + static_cast<double>(h)), cx, cy + 10, true, ids.middle);
  }
  // The symbol is drawn between begin and end notes carrying the part name. Anchor marks come
  // after it, so they are drawn over the symbol.
  canvas.note_symbol_begin(name);
  draw_component_symbol(context, entry, cx, cy, slider_below, side_word);
  canvas.note_end();
  draw_anchor_marks(context, name, mark, cx, cy, w, h, anchor_mark_style, slider_lead, slider_below, side_word);
}

}  // namespace

void render_diagram_element(const RenderContext& context, std::string_view entry, double x, double y, float w, float h,
                            int anchor_mark_style, int slider_below, std::string_view side_word) {
  const std::string name = analysis::part_name_of(entry);
  const std::string_view mark = analysis::mark_of(entry);
  const analysis::VirtualComponent* record = nullptr;
  // A linear search by part name; the first record with that name is used.
  for (const analysis::VirtualComponent& v : context.composites)
    if (v.name == name) {
      record = &v;
      break;
    }

  if (!record) {
    // A real component: a leaf, with a lead to its middle terminal when it is a
    // true three-terminal element.
    bool slider_lead = false;
    // Only a three-terminal use with mode 0 gives a middle lead. No use, or another mode, draws a
    // plain two-lead leaf.
    for (const ThreeTerminalUse& u : context.three_terminal_uses)
      if (u.component_name == name) {
        slider_lead = u.mode == 0;
        break;
      }
    draw_leaf(context, entry, name, mark, x, y, w, h, anchor_mark_style, slider_lead, slider_below, side_word);
    return;
  }

  const float width_units = record->layout_width, height_units = record->layout_height;
  // The negated comparisons also reject NaN. Zero, negative, NaN or infinite sizes are reported as
  // a fault, because the scales below divide by them.
  if (!(width_units > 0.0f) || !(height_units > 0.0f) || !std::isfinite(width_units) ||
      !std::isfinite(height_units)) {
    structure_fault("a composite without a layout size");
    return;
  }
  if (record->structure.empty()) {
    structure_fault("a composite with an empty structure");
    return;
  }
  // Pixels per layout unit, rounded to float: w 120 over 3 units gives ux 40.
  const float ux = to_float32(static_cast<double>(w) / width_units);
  const float uy = to_float32(static_cast<double>(h) / height_units);

  const std::string_view letter = composite_letter(record->structure);
  if (letter.empty()) return;  // no letter: nothing to draw
  // Operator letters take the scales directly. The other families get an ElementBox and string
  // copies of the entry and side word.
  if (letter_family(letter) == LetterFamily::Operator) {
    draw_operator_composite({context, *record, mark, x, y, w, h, ux, uy, anchor_mark_style}, letter);
    return;
  }
  std::string entry_text(entry), side_text(side_word);
  const ElementBox box{x, y, w, h, anchor_mark_style, slider_below};
  // The three-terminal and pattern drawers return false for a letter they cannot draw, and that is
  // reported as a structure fault.
  const bool drawn = letter_family(letter) == LetterFamily::ThreeTerminal
                         ? draw_three_terminal_composite(context, *record, entry_text, box, side_text)
                         : draw_pattern_composite(context, *record, entry_text, box, side_text);
  if (!drawn) structure_fault("a composite letter that has no drawing yet");
}

}  // namespace brelvane::diagram
