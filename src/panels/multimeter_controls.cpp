/*
 * Supplies the geometry and stepping rules of the multimeter panel: range-switch labels, the
 * needle line for an angle, hit testing of three round controls, and wrap-around stepping of each
 * control's value. A click resolves to a control and a half; the step_* functions move forward for
 * the upper half and back for the lower, wrapping at both ends. draw_turn_arrows draws a control's
 * two arrows with exactly one highlighted.
 */
#include "panels/multimeter_controls.h"

#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "core/real.h"

namespace brelvane::panels {

std::string_view switch_position_label(int position) {
  static constexpr std::string_view LABELS[SWITCH_POSITION_COUNT] = {
      "OFF",     "Ω×10K",   "Ω×1K",   "Ω×100",  "Ω×10",    "Ω×1",    "AC 2.5V",
      "AC 10V",  "AC 50V",  "AC 250V", "AC 500V", "DC 500V", "DC 250V", "DC 50V",
      "DC 10V",  "DC 2.5V", "1mA",    "10mA",   "100mA",   "1000mA"};
  // Positions are one-based: 1 gives "OFF", and 0 or anything past the count gives an empty view.
  if (position < 1 || position > SWITCH_POSITION_COUNT) return {};
  return LABELS[position - 1];
}

NeedleLine multimeter_needle_line(double angle_degrees) {
  const double a = angle_degrees * NEEDLE_PI / 180.0;
  const PixelPoint pivot = MULTIMETER_NEEDLE_PIVOT;
  // Vertical distance from the top row down to the pivot.
  const double rise = pivot.y - MULTIMETER_NEEDLE_TOP_ROW;
  NeedleLine line;
  line.tip = {core::truncate_to_int(pivot.x + MULTIMETER_NEEDLE_LENGTH * std::cos(a)),
              core::truncate_to_int(pivot.y + MULTIMETER_NEEDLE_LENGTH * std::sin(a))};
  // The needle's line continued up to MULTIMETER_NEEDLE_TOP_ROW: going up by rise along the angle
  // moves x by rise / tan(a), which is near 0 for an upright needle.
  line.start = {core::truncate_to_int(pivot.x - rise / std::tan(a)), MULTIMETER_NEEDLE_TOP_ROW};
  return line;
}

namespace {

struct RoundControl {
  MultimeterControl control;
  int centre_x;
  int centre_y;
  // The squares of 93, 35 and 23 pixels.
  int radius_sq;
  // For the switch this is the centre row itself, so a click on the centre row counts as upper;
  // for the knob and screw it is the row above, so the centre row counts as lower.
  int last_upper_row;  // the upper half ends with this row
};

// Tested in this order; they do not overlap.
constexpr RoundControl ROUND_CONTROLS[3] = {
    {MultimeterControl::RangeSwitch, 210, 476, 8649, 476},
    {MultimeterControl::OhmKnob, 335, 371, 1225, 370},
    {MultimeterControl::ZeroScrew, 207, 287, 529, 286},
};

}  // namespace

ControlHit hit_test_multimeter_control(int x, int y) {
  for (const RoundControl& c : ROUND_CONTROLS) {
    const double dx = x - c.centre_x, dy = y - c.centre_y;
    // Boundary points count as inside. A click at (210, 400) gives 0 + 5776 ≤ 8649, so it hits the
    // range switch, upper half since 400 ≤ 476.
    if (dx * dx + dy * dy - c.radius_sq <= core::EPSILON) return {c.control, y <= c.last_upper_row};
  }
  // A default ControlHit when no disc contains the point.
  return {};
}

int step_switch_position(int position, bool upper_half) {
  // The step wraps: with 20 positions, stepping up from 20 gives 1, and stepping down from 1 gives
  // 20.
  if (upper_half) return position >= SWITCH_POSITION_COUNT ? 1 : position + 1;
  return position <= 1 ? SWITCH_POSITION_COUNT : position - 1;
}

double step_ohm_sweep(double sweep, bool upper_half) {
  // Wraps to the other end only once the value is within EPSILON of the limit; a value just short
  // of the limit steps past it by up to one ADJUST_STEP first.
  if (upper_half) return sweep - OHM_SWEEP_MAX >= -core::EPSILON ? OHM_SWEEP_MIN : sweep + ADJUST_STEP;
  return sweep - OHM_SWEEP_MIN <= core::EPSILON ? OHM_SWEEP_MAX : sweep - ADJUST_STEP;
}

int step_zero_screw_index(int index, bool upper_half) {
  // Same wrapping as the switch, over the zero-screw pictures.
  if (upper_half) return index >= ZERO_SCREW_PICTURE_COUNT ? 1 : index + 1;
  return index <= 1 ? ZERO_SCREW_PICTURE_COUNT : index - 1;
}

double step_rest_angle(double angle, bool upper_half) {
  // Same tolerant wrap-around as the ohm sweep, between REST_ANGLE_MIN and REST_ANGLE_MAX.
  if (upper_half) return angle - REST_ANGLE_MAX >= -core::EPSILON ? REST_ANGLE_MIN : angle + ADJUST_STEP;
  return angle - REST_ANGLE_MIN <= core::EPSILON ? REST_ANGLE_MAX : angle - ADJUST_STEP;
}

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// One arrow: an arc counter-clockwise from the radial through `from` to the
// radial through `to`, and the strokes of its head.
struct Arrow {
  Segment box;
  // The arc's endpoints only pick the radials where it starts and stops.
  Segment arc;  // from (x1, y1) to (x2, y2)
  std::vector<Segment> strokes;
};

// The arrows differ by a pixel or so between their highlighted and plain forms,
// so both are kept as drawn.
Arrow arrow_of(MultimeterControl control, bool upper, bool highlighted) {
  // The range switch and the lower zero-screw arrow ignore `highlighted`; the other arrows have a
  // separate highlighted drawing.
  switch (control) {
    case MultimeterControl::RangeSwitch:
      if (upper) return {{142, 409, 278, 544}, {271, 446, 150, 446}, {{271, 446, 271, 430}, {271, 447, 255, 440}}};
      return {{142, 409, 278, 544}, {150, 507, 271, 507}, {{271, 507, 271, 523}, {271, 506, 255, 513}}};
    case MultimeterControl::OhmKnob:
      if (upper) {
        if (highlighted) return {{310, 346, 360, 396}, {358, 361, 312, 361}, {{358, 361, 358, 351}, {358, 361, 348, 358}}};
        return {{310, 346, 360, 396}, {358, 361, 312, 361}, {{357, 361, 357, 351}, {358, 361, 348, 358}}};
      }
      if (highlighted) return {{310, 346, 360, 396}, {312, 381, 358, 381}, {{357, 381, 357, 391}, {357, 381, 348, 384}}};
      return {{310, 346, 358, 396}, {312, 381, 358, 381}, {{357, 380, 357, 390}, {357, 380, 348, 383}}};
    case MultimeterControl::ZeroScrew:
      if (upper) {
        if (highlighted) return {{189, 270, 224, 304}, {221, 277, 193, 277}, {{220, 278, 220, 272}, {220, 277, 215, 277}}};
        return {{189, 270, 224, 304}, {221, 277, 193, 277}, {{220, 278, 220, 272}, {221, 277, 215, 277}}};
      }
      return {{189, 270, 224, 304}, {193, 297, 221, 297}, {{220, 297, 220, 302}, {221, 296, 214, 296}}};
    case MultimeterControl::None: break;
  }
  // Gives an empty Arrow with no strokes; draw_turn_arrows returns early for None, so it never
  // draws this.
  return {};
}

constexpr core::Colour ARROW_HIGHLIGHT = core::rgb(0, 136, 255);
constexpr core::Colour ARROW_PLAIN = core::rgb(0, 96, 192);

void draw_arrow(core::Canvas& face, const Arrow& arrow, bool highlighted) {
  // The highlighted arrow uses a brighter 3-pixel pen; the plain one uses a 1-pixel pen; both are
  // dash-dot-dot.
  face.set_pen(highlighted ? ARROW_HIGHLIGHT : ARROW_PLAIN, highlighted ? 3 : 1, core::PenStyle::DashDotDot);
  face.arc(arrow.box.x1, arrow.box.y1, arrow.box.x2, arrow.box.y2, arrow.arc.x1, arrow.arc.y1, arrow.arc.x2,
           arrow.arc.y2);
  for (const Segment& s : arrow.strokes) face.line(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace

void draw_turn_arrows(core::Canvas& face, MultimeterControl control, bool upper_highlighted) {
  if (control == MultimeterControl::None) return;
  // The lower arrow gets the opposite flag, so exactly one of the pair is highlighted.
  draw_arrow(face, arrow_of(control, true, upper_highlighted), upper_highlighted);
  draw_arrow(face, arrow_of(control, false, !upper_highlighted), !upper_highlighted);
}

}  // namespace brelvane::panels
