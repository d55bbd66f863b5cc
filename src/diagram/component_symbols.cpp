/*
 * Draws the schematic symbol and name label of one component, centred on a given point of a
 * canvas. draw_component_symbol reads the terminal's part name and mark, finds the part's
 * experiment record and its three-terminal use, and picks a drawing by meter type or by the
 * terminal's leading word. Each drawing is a list of Stroke offsets, which a Painter shifts by the
 * centre and sends to the canvas. Pen widths are strokes inside those lists, so order matters:
 * every stroke after a P(3) is drawn wide until a later P stroke.
 */
#include "diagram/component_symbols.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "analysis/node_texts.h"
#include "core/canvas.h"
#include "diagram/end_marks.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/experiment.h"

namespace brelvane::diagram {

namespace {

// The terminal's mark is compared with these to tell which end of a polar part is drawn; with any
// other mark, the polar-only cases draw nothing but the label.
constexpr std::string_view MARK_POS = "∧";
constexpr std::string_view MARK_NEG = "∨";

// One stroke of a symbol as offsets from its centre.
struct Stroke {
  // Line, Ellipse and Rectangle take two corner points (a, b) and (c, d); Pen changes only the pen
  // width.
  enum Kind : char { Line, Ellipse, Rectangle, Pen } kind;
  int a = 0, b = 0, c = 0, d = 0;  // the corners; for Pen, a is the width
};
using Strokes = std::initializer_list<Stroke>;

constexpr Stroke L(int a, int b, int c, int d) { return {Stroke::Line, a, b, c, d}; }
constexpr Stroke E(int a, int b, int c, int d) { return {Stroke::Ellipse, a, b, c, d}; }
constexpr Stroke R(int a, int b, int c, int d) { return {Stroke::Rectangle, a, b, c, d}; }
// P leaves b, c and d at zero, since a Pen stroke reads only a.
constexpr Stroke P(int width) { return {Stroke::Pen, width}; }

// Shared pieces.
constexpr Strokes TWO_LEADS = {L(-15, 0, -8, 0), L(8, 0, 15, 0)};
// The body is 20 px wide and 9 px tall, one pixel lower than it is high, so its sides meet the
// leads' inner ends at x = ±8.
constexpr Strokes BODY = {R(-10, -4, 10, 5)};
// A slider arrow coming down from y = -10, with two barbs meeting at (0, -5) just above the body's
// top edge; ARROW_BELOW is its mirror below the body.
constexpr Strokes ARROW_ABOVE = {L(0, -10, 0, -4), L(-2, -7, 0, -5), L(2, -7, 0, -5)};
constexpr Strokes ARROW_BELOW = {L(0, 10, 0, 4), L(-2, 7, 0, 5), L(2, 7, 0, 5)};
// A 16 px circle whose edge meets the inner ends of TWO_LEADS at x = ±8.
constexpr Strokes CIRCLE = {E(-8, -8, 8, 8)};
constexpr Strokes LETTER_A = {L(-5, 4, 0, -6), L(0, -5, 4, 4), L(-2, 1, 2, 1)};
constexpr Strokes LEFT_CONTACT = {E(-13, -3, -7, 3)};
constexpr Strokes RIGHT_CONTACT = {E(8, -3, 14, 3)};
// The blade's pivot sits above the line of the contacts; PIVOT_BELOW is its mirror for a slider
// drawn below.
constexpr Strokes PIVOT_ABOVE = {E(-2, -10, 4, -4)};
constexpr Strokes PIVOT_BELOW = {E(-2, 11, 4, 5)};
// Only the left lead; callers add a shorter right lead that reaches RIGHT_CONTACT.
constexpr Strokes SIDE_LEADS = {L(-15, 0, -8, 0)};
// Contacts directly above and below the centre, used when a double-throw switch is drawn upright.
constexpr Strokes UPRIGHT_CONTACTS = {E(-3, -11, 3, -5), E(-3, 11, 3, 5)};

// Translates stroke offsets by the symbol's centre. It holds a reference to the canvas, so it must
// not outlive it.
class Painter {
 public:
  Painter(core::Canvas& canvas, int cx, int cy) : canvas_(canvas), cx_(cx), cy_(cy) {}

  // Strokes are applied in list order. A Pen stroke changes the canvas pen for every later stroke,
  // including those in later draw calls, until another Pen stroke comes.
  void draw(Strokes strokes) {
    for (const Stroke& s : strokes) {
      switch (s.kind) {
        case Stroke::Line: canvas_.line(cx_ + s.a, cy_ + s.b, cx_ + s.c, cy_ + s.d); break;
        case Stroke::Ellipse: canvas_.ellipse(cx_ + s.a, cy_ + s.b, cx_ + s.c, cy_ + s.d); break;
        case Stroke::Rectangle: canvas_.rectangle(cx_ + s.a, cy_ + s.b, cx_ + s.c, cy_ + s.d); break;
        // The pen is always black; only its width comes from the stroke.
        case Stroke::Pen: canvas_.set_pen(core::BLACK, s.a); break;
      }
    }
  }
  // The text is placed at (cx + dx, cy + dy) in canvas terms. A name label is always drawn before
  // any font_size call, so it stays at the caller's font.
  void text(int dx, int dy, std::string_view s) { canvas_.text(cx_ + dx, cy_ + dy, s); }
  // The font change stays in force after the symbol is drawn.
  void font_size(int size) { canvas_.set_font({"Arial", size, false}); }
  // A blade drawn with the wide pen.
  void blade(const Stroke& s) { draw({P(3), s, P(0)}); }

 private:
  core::Canvas& canvas_;
  int cx_, cy_;
};

// Linear search for the first record whose name matches exactly. It returns nullptr when there is
// none, which the caller treats as state 0 and as a reason to fall back to name-based meter
// detection.
const model::ComponentRecord* record_named(const model::Experiment& experiment, std::string_view name) {
  for (const model::ComponentRecord& c : experiment.component_list)
    if (c.name == name) return &c;
  return nullptr;
}

// None means the state is not a double-throw state, and draw_blade then draws nothing.
enum class Throw { None, Open, Left, Right };

// True for both open states, so the open blade ignores which side the switch last rested on.
bool double_throw_open(int state) {
  return state == model::DOUBLE_THROW_LEFT_OPEN || state == model::DOUBLE_THROW_RIGHT_OPEN;
}

// A double-throw switch's blade: open in either open state; closed on the left
// on the contact that `left_for_1` names, closed on the right on the other.
Throw throw_of(int state, bool left_for_1) {
  switch (state) {
    case model::DOUBLE_THROW_LEFT_OPEN:
    case model::DOUBLE_THROW_RIGHT_OPEN: return Throw::Open;
    case model::DOUBLE_THROW_LEFT_CLOSED: return left_for_1 ? Throw::Left : Throw::Right;
    case model::DOUBLE_THROW_RIGHT_CLOSED: return left_for_1 ? Throw::Right : Throw::Left;
    // Any other state, for example 0 for a part with no record, gives None, so no blade is drawn.
    default: return Throw::None;
  }
}

// from_below picks a blade hinged at PIVOT_BELOW (y 5 to 11) rather than at PIVOT_ABOVE, with the
// y coordinates roughly mirrored. Each blade is drawn with the 3 px pen and then the pen is reset
// to 0.
void draw_blade(Painter& p, Throw t, bool from_below) {
  switch (t) {
    case Throw::Open: p.blade(from_below ? L(0, 5, 0, -9) : L(0, -6, 0, 8)); break;
    case Throw::Left: p.blade(from_below ? L(-1, 4, -11, -5) : L(-1, -6, -11, 5)); break;
    case Throw::Right: p.blade(from_below ? L(2, 5, 11, -5) : L(2, -5, 11, 5)); break;
    case Throw::None: break;
  }
}

// state selects the cell count, or the adjustable supply. A single cell draws for either mark,
// with its plates mirrored. Two to four cells draw only for the positive mark, and any other state
// draws nothing.
void draw_source(Painter& p, int state, std::string_view mark) {
  const bool pos = mark == MARK_POS;
  // The adjustable supply and one cell share the single-cell symbol.
  switch (state) {
    case model::SOURCE_ADJUSTABLE_SUPPLY:
    // Positive: a long thin plate at x = -4 and a short wide plate at x = 2. Negative swaps them
    // to x = 4 and x = -2.
    case 1:
      if (pos)
        p.draw({L(-15, 0, -4, 0), L(4, 0, 15, 0), L(-4, -10, -4, 11), P(3), L(2, -5, 2, 5)});
      else if (mark == MARK_NEG)
        p.draw({L(-15, 0, -4, 0), L(4, 0, 15, 0), L(4, -11, 4, 11), P(3), L(-2, -5, -2, 5)});
      break;
    // Two cells: long plates at x = -10 and 2, short wide plates at x = -4 and 8. The leads shrink
    // to 5 px so they meet the outer plates.
    case 2:
      if (pos)
        p.draw({L(-15, 0, -10, 0), L(10, 0, 15, 0), L(-10, -10, -10, 11), L(2, -10, 2, 11), P(3), L(-4, -5, -4, 5),
                L(8, -5, 8, 5)});
      break;
    // Three cells fill the full 30 px, so no leads are drawn. The outermost plates sit at x = -15
    // and 15, where the leads would otherwise end.
    case 3:
      if (pos)
        p.draw({L(-15, -10, -15, 11), L(-3, -10, -3, 11), L(9, -10, 9, 11), P(3), L(-9, -5, -9, 5), L(3, -5, 3, 5),
                L(15, -5, 15, 5)});
      break;
    // Four cells are spaced 8 px apart instead of 12, so their short plates use a 2 px pen instead
    // of 3.
    case 4:
      if (pos)
        p.draw({L(-15, -10, -15, 11), L(-7, -10, -7, 11), L(1, -10, 1, 11), L(9, -10, 9, 11), P(2),
                L(-10, -5, -10, 5), L(-2, -5, -2, 5), L(6, -5, 6, 5), L(14, -5, 14, 5)});
      break;
    default: break;
  }
  // The plates leave the wide pen behind them.
}

// Only the open and closed states draw. Any other state, including 0 with no record, leaves only
// the label.
void draw_switch(Painter& p, int state) {
  if (state != model::SWITCH_OPEN && state != model::SWITCH_CLOSED) return;
  p.draw({L(-15, 0, -8, 0), E(-10, -3, -4, 3), L(9, 0, 15, 0), E(4, -3, 10, 3)});
  // The open blade rises to (5, -10), clear of the right contact; the closed blade ends at (8,
  // -6), on that contact's top.
  p.blade(state == model::SWITCH_OPEN ? L(-5, -3, 5, -10) : L(-5, -2, 8, -6));
}

enum class MeterLetter { G, A, V, Multimeter };

// The polarity signs go above the leads. The positive mark puts the plus (the cross centred at x =
// -15) on the left and the minus on the right; the negative mark swaps them, and any other mark
// draws no signs.
void draw_meter(Painter& p, std::string_view mark, MeterLetter letter, int multimeter_position) {
  if (mark == MARK_POS)
    p.draw({L(-17, -5, -13, -5), L(-15, -7, -15, -2), L(13, -5, 18, -5)});
  else if (mark == MARK_NEG)
    p.draw({L(-17, -5, -12, -5), L(13, -5, 17, -5), L(15, -7, 15, -2)});
  p.draw(TWO_LEADS);
  p.draw(CIRCLE);
  switch (letter) {
    case MeterLetter::G:
      p.font_size(10);
      p.text(-5, -8, "G");
      break;
    case MeterLetter::A: p.draw(LETTER_A); break;
    // The V is two lines that meet at the bottom, near (0, 5).
    case MeterLetter::V: p.draw({L(-5, -4, 0, 5), L(4, -5, 0, 4)}); break;
    case MeterLetter::Multimeter:
      // The multimeter's position picks the letter: 2 to 6 draws Ω, 7 to 16 draws the V strokes,
      // and 17 to 20 draws A. Any other position, including the 0 that callers pass when there is
      // no record, leaves just the circle and leads.
      if (multimeter_position >= 2 && multimeter_position <= 6) {
        p.font_size(10);
        p.text(-5, -8, "Ω");
      } else if (multimeter_position >= 7 && multimeter_position <= 16) {
        p.draw({L(-5, -4, 0, 5), L(0, 5, 4, -5)});
      } else if (multimeter_position >= 17 && multimeter_position <= 20) {
        p.draw(LETTER_A);
      }
      break;
  }
}

// use.mode decides which leads, extra wires and label position are drawn. The polar modes (2, 3, 5
// and 6) need the positive or negative mark, and the comma operator here just runs the draws in
// order.
void draw_rheostat(Painter& p, std::string_view name, std::string_view mark, const ThreeTerminalUse& use,
                   int slider_below) {
  const bool pos = mark == MARK_POS, neg = mark == MARK_NEG;
  switch (use.mode) {
    case 0:
      // In mode 0, slider_below chooses an arrow above or below the body and where the label goes.
      // Any value other than 0 or 1 draws nothing at all, not even the label.
      if (slider_below == 0) {
        p.text(-46, -24, name);
        p.draw(TWO_LEADS), p.draw(BODY), p.draw(ARROW_ABOVE);
      } else if (slider_below == 1) {
        p.text(-15, -24, name);
        p.draw(TWO_LEADS), p.draw(BODY), p.draw(ARROW_BELOW);
      }
      return;
    case 1:
      p.text(-15, -24, name);
      p.draw(TWO_LEADS), p.draw(BODY), p.draw(ARROW_ABOVE);
      // A bar at y = -10 joins the arrow's top to both lead ends.
      p.draw({L(-15, -10, 15, -10), L(-15, -10, -15, 0), L(15, -10, 15, 0)});
      return;
    case 2:
      p.text(-15, -24, name);
      // Without a polar mark only the label is drawn.
      if (!pos && !neg) return;
      p.draw(TWO_LEADS), p.draw(BODY), p.draw(ARROW_ABOVE);
      // The positive mark wires the arrow to the left end, the negative mark to the right end.
      if (pos)
        p.draw({L(0, -10, -15, -10), L(-15, -10, -15, 0)});
      else
        p.draw({L(0, -10, 15, -10), L(15, -10, 15, 0)});
      return;
    case 3:
      p.text(-15, -24, name);
      // The body is drawn upright (8 × 14 px). Both of its ends are wired to one side, and the
      // slider enters from the other side with its arrowhead at x = ±4. The positive mark puts the
      // slider lead on the right.
      if (pos)
        p.draw({L(4, 0, 15, 0), L(4, 0, 7, -3), L(4, 0, 7, 3), R(-4, -7, 4, 7), L(0, -10, 0, -7), L(0, 10, 0, 6),
                L(0, -10, -15, -10), L(0, 10, -15, 10), L(-15, -10, -15, 11)});
      else if (neg)
        p.draw({L(-15, 0, -4, 0), L(-5, 0, -8, -3), L(-5, 0, -8, 3), R(-4, -7, 4, 7), L(0, -10, 0, -7),
                L(0, 10, 0, 6), L(0, -10, 15, -10), L(0, 10, 15, 10), L(15, -10, 15, 11)});
      return;
    case 4:
      p.text(-15, -24, name);
      p.draw(TWO_LEADS), p.draw(BODY), p.draw(ARROW_ABOVE);
      return;
    case 5:
    case 6:
      p.text(-15, -24, name);
      if (pos) {
        // Only one lead is kept: the positive mark keeps the right lead and wires the arrow to the
        // left end, and the negative mark does the opposite.
        p.draw({L(8, 0, 15, 0)}), p.draw(BODY), p.draw(ARROW_ABOVE);
        p.draw({L(0, -10, -15, -10), L(-15, -10, -15, 1)});
      } else if (neg) {
        p.draw({L(-15, 0, -8, 0)}), p.draw(BODY), p.draw(ARROW_ABOVE);
        p.draw({L(0, -10, 15, -10), L(15, -10, 15, 1)});
      }
      return;
    default: return;
  }
}

// Mirrors draw_rheostat's modes. throw_of's left_for_1 decides which closed state lands on the
// left contact: side_word in mode 0, fixed true in mode 1, and use.flag_a in modes 2 and 4. In
// mode 2 the flag test is inverted for the negative mark.
void draw_double_throw(Painter& p, std::string_view name, std::string_view mark, int state,
                       const ThreeTerminalUse& use, int slider_below, std::string_view side_word) {
  const bool pos = mark == MARK_POS, neg = mark == MARK_NEG;
  switch (use.mode) {
    case 0:
      p.draw(SIDE_LEADS), p.draw(LEFT_CONTACT), p.draw({L(9, 0, 15, 0)}), p.draw(RIGHT_CONTACT);
      // As in draw_rheostat, a slider_below other than 0 or 1 draws only the leads and contacts,
      // with no pivot, blade or label.
      if (slider_below == 0) {
        p.draw(PIVOT_ABOVE);
        draw_blade(p, throw_of(state, side_word == SIDE_LEFT), false);
        p.text(4, -24, name);
      } else if (slider_below == 1) {
        p.draw(PIVOT_BELOW);
        draw_blade(p, throw_of(state, side_word == SIDE_LEFT), true);
        p.text(-46, -24, name);
      }
      return;
    case 1:
      p.text(-15, -24, name);
      p.draw({L(-15, 0, -13, 0)}), p.draw(LEFT_CONTACT), p.draw({L(14, 0, 15, 0)}), p.draw(RIGHT_CONTACT);
      p.draw(PIVOT_ABOVE);
      // A bar at y = -10 joins both outer leads to the pivot.
      p.draw({L(-15, -10, 15, -10), L(-15, -10, -15, 0), L(15, -10, 15, 0)});
      draw_blade(p, throw_of(state, true), false);
      return;
    case 2:
      p.text(-15, -24, name);
      p.draw(PIVOT_ABOVE);
      p.draw({L(-15, 0, -13, 0)}), p.draw(LEFT_CONTACT), p.draw({L(14, 0, 15, 0)}), p.draw(RIGHT_CONTACT);
      if (pos) {
        p.draw({L(-3, -7, -15, -7), L(-15, -7, -15, 0)});
        draw_blade(p, throw_of(state, use.flag_a == 1), false);
      } else if (neg) {
        p.draw({L(3, -7, 15, -7), L(15, -7, 15, 0)});
        draw_blade(p, throw_of(state, use.flag_a != 1), false);
      }
      return;
    case 3: {
      p.text(-15, -24, name);
      // Upright form. The blade is horizontal when open, and in every other state, including a
      // non-double-throw one, it reaches the lower contact. The positive mark puts the lead on the
      // left, and the wires from both upright contacts join at x = -12.
      const bool open = double_throw_open(state);
      if (pos) {
        p.draw({L(12, 0, 16, 0), E(5, -3, 11, 3)}), p.draw(UPRIGHT_CONTACTS);
        p.draw({L(-3, -8, -12, -8), L(-3, 7, -12, 7), L(-12, -8, -12, 7), L(-16, 0, -11, 0)});
        p.blade(open ? L(-8, -1, 6, -1) : L(-5, 6, 6, 0));
      } else if (neg) {
        p.draw({L(-12, 0, -16, 0), E(-5, -3, -11, 3)}), p.draw(UPRIGHT_CONTACTS);
        p.draw({L(3, -8, 12, -8), L(3, 7, 12, 7), L(12, -8, 12, 7), L(16, 0, 11, 0)});
        p.blade(open ? L(8, -1, -6, -1) : L(4, 6, -7, 0));
      }
      return;
    }
    case 4:
      p.text(-46, -24, name);
      p.draw(SIDE_LEADS), p.draw(LEFT_CONTACT), p.draw({L(9, 0, 15, 0)}), p.draw(RIGHT_CONTACT);
      p.draw(PIVOT_ABOVE);
      draw_blade(p, throw_of(state, use.flag_a == 1), false);
      return;
    case 5: {
      // No label in this use.
      if (!pos && !neg) return;
      if (pos) {
        p.draw({L(-12, 0, -16, 0), E(-5, -3, -11, 3)}), p.draw(UPRIGHT_CONTACTS);
        p.draw({L(3, 7, 12, 7), L(12, 0, 12, 7), L(16, 0, 11, 0)});
      } else {
        p.draw({L(12, 0, 16, 0), E(5, -3, 11, 3)}), p.draw(UPRIGHT_CONTACTS);
        p.draw({L(-3, 7, -12, 7), L(-12, 0, -12, 7), L(-16, 0, -11, 0)});
      }
      // In mode 5, flag_b picks which closed state points up. Left-closed goes up when flag_b is
      // 0, and right-closed goes up when flag_b is 1. A state outside the four draws no blade,
      // although the pen is still widened and reset.
      const Stroke open = pos ? L(7, -1, -6, -1) : L(-7, -1, 6, -1);
      const Stroke up = pos ? L(5, -7, -7, 0) : L(-6, -7, 6, -1);
      const Stroke down = pos ? L(4, 6, -7, 0) : L(-5, 6, 6, 0);
      p.draw({P(3)});
      if (double_throw_open(state))
        p.draw({open});
      else if (state == model::DOUBLE_THROW_LEFT_CLOSED)
        p.draw({use.flag_b == 0 ? up : down});
      else if (state == model::DOUBLE_THROW_RIGHT_CLOSED)
        p.draw({use.flag_b == 1 ? up : down});
      p.draw({P(0)});
      return;
    }
    case 6:
      p.text(-15, -24, name);
      // A pivot contact and two side contacts, with the pivot wired to the left end. The blade is
      // vertical when open, and in any other state it reaches the right contact.
      p.draw({E(-1, -10, 5, -4), E(-11, -3, -5, 3), E(9, -3, 15, 3), L(-1, -7, -15, -7), L(-15, -7, -15, 0)});
      p.blade(double_throw_open(state) ? L(2, -6, 2, 8) : L(3, -6, 11, 5));
      return;
    default: return;
  }
}

// Which meter the part is, if any. A record's type says it, whatever a
// hand-made file named the meter; only a part with no record goes by its name.
std::optional<MeterLetter> meter_letter(std::string_view terminal, const model::ComponentRecord* record) {
  // When a record exists its type alone decides, even if the type is no meter: nullopt then lets
  // the caller try its name checks.
  if (record) {
    if (record->type_key == model::TYPE_GALVANOMETER) return MeterLetter::G;
    if (model::is_current_meter_type(record->type_key)) return MeterLetter::A;
    if (model::is_voltmeter_type(record->type_key)) return MeterLetter::V;
    return std::nullopt;
  }
  std::string_view bare = terminal;
  // One ideal prefix is stripped before the three name heads are compared.
  if (bare.starts_with(model::IDEAL_PREFIX)) bare.remove_prefix(model::IDEAL_PREFIX.size());
  if (bare.starts_with("电流计")) return MeterLetter::G;
  if (bare.starts_with("电流表")) return MeterLetter::A;
  if (bare.starts_with("电压表")) return MeterLetter::V;
  return std::nullopt;
}

// The meter's label: its name with the first "理想" taken out.
std::string meter_label(std::string_view name) {
  std::string label(name);
  const std::size_t at = label.find("理想");
  // The length erased is the literal's byte length in its encoding, so the whole multibyte word is
  // removed.
  if (at != std::string::npos) label.erase(at, std::string_view("理想").size());
  return label;
}

}  // namespace

void draw_component_symbol(const RenderContext& context, std::string_view terminal, int cx, int cy, int slider_below,
                           std::string_view side_word) {
  core::Canvas& canvas = context.canvas;
  const std::string name = analysis::part_name_of(terminal);
  const std::string_view mark = analysis::mark_of(terminal);
  // The pen, text colour and font are reset first, so a wide pen or size-10 font left by an
  // earlier symbol does not carry over.
  canvas.set_pen(core::BLACK, 0);
  canvas.set_text_colour(core::BLACK);
  canvas.set_font({"Arial", 9, false});
  Painter p(canvas, cx, cy);

  const model::ComponentRecord* record = record_named(context.experiment, name);
  // With no record the state is 0, which draws no switch blade, no battery and no double-throw
  // blade.
  const int state = record ? record->state : 0;
  // When no use names the part, it keeps the default mode 0. The first matching entry wins.
  ThreeTerminalUse use;
  for (const ThreeTerminalUse& u : context.three_terminal_uses)
    if (u.component_name == name) {
      use = u;
      break;
    }
  // Prefixes are tested on the whole terminal text, not on the resolved part name.
  const auto begins = [terminal](std::string_view head) { return terminal.starts_with(head); };

  // Meters first: a meter's record decides, whatever word its name begins with.
  if (const std::optional<MeterLetter> letter = meter_letter(terminal, record)) {
    p.text(-20, -24, meter_label(name));
    // The position argument matters only for the multimeter, so 0 is passed here.
    draw_meter(p, mark, *letter, 0);
  } else if (begins("电源")) {
    p.text(-15, -24, name);
    draw_source(p, state, mark);
  } else if (begins("开关")) {
    p.text(-13, -24, name);
    draw_switch(p, state);
  } else if (begins("双掷")) {
    draw_double_throw(p, name, mark, state, use, slider_below, side_word);
  } else if (begins("电灯")) {
    p.text(-15, -24, name);
    p.draw(TWO_LEADS), p.draw(CIRCLE), p.draw({L(-4, 3, 4, -5), L(-4, -4, 4, 4)});
  } else if (begins("电阻") && !begins("电阻箱")) {
    p.text(-15, -24, name);
    p.draw(TWO_LEADS), p.draw(BODY);
  } else if (begins("电阻箱")) {
    p.text(-15, -24, name);
    p.draw(TWO_LEADS), p.draw(BODY), p.draw({L(-8, 8, 9, -9), L(6, -8, 9, -8), L(8, -6, 8, -9)});
  } else if (begins("变阻器")) {
    draw_rheostat(p, name, mark, use, slider_below);
  } else if (begins("电动机")) {
    p.text(-20, -24, name);
    p.draw(TWO_LEADS), p.draw(CIRCLE);
    p.draw({L(-4, -5, -4, 4), L(3, -5, 3, 4), L(-4, -5, 0, 0), L(3, -5, -1, 0)});
  } else if (begins("多用表")) {
    p.text(-20, -24, meter_label(name));
    // The range comes from the record at experiment.multimeter_index, not from the record found by
    // name. With no such record the position is 0 and no letter is drawn.
    const model::ComponentRecord* multimeter = context.experiment.component(context.experiment.multimeter_index);
    draw_meter(p, mark, MeterLetter::Multimeter, multimeter ? multimeter->state : 0);
  }
}

}  // namespace brelvane::diagram
