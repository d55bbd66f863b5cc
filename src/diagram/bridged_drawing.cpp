// Bridged three-terminal elements (┾ ╆ ┿ ╁ ╉ ╀ ╂). Each letter's rows are given
// for the middle lead at the top with the first end on the left (and, for ╁ ╉ ╂,
// the first end on the right); the other variants are their mirror and flipped
// images, drawn in the orders listed per letter.
#include <array>

#include "diagram/three_terminal_drawing.h"

namespace brelvane::diagram {

namespace {

// Rounds a size to float precision; every pixel size below passes through it, so the layout
// arithmetic works on float-rounded values.
float f32(double v) { return static_cast<float>(v); }

// The box, its units and the operands' pixel sizes, from index 1.
struct Sizes {
  // The box origin and size, the units ux and uy, and cy, the height at which both end leads run
  // in from the box sides.
  double x = 0, y = 0, w = 0, h = 0, ux = 0, uy = 0, cy = 0;
  // Indexed by operand number from 1 to 4; index 0 is never filled. plan_bridged fills each entry
  // as the operand's unit count times ux or uy, rounded to float.
  std::array<double, 5> wi{}, hi{};
  // wA is the width shared by a column (┿, ╁, ╉, ╂) and hA the height shared by the top band (╀,
  // ╂); both stay zero for the letters that do not set them.
  double wA = 0, hA = 0;
  // measure always makes exactly one of the two true; only the ╁ and ╉ rows read them, to choose
  // which inner vertical and which dot to draw on the element's far side.
  bool d_small = false, d_big = false;  // X's centre line at or above cy, or below it
};

// One numbered drawing step. The step number, not the row's position in `rows`, is what the order
// lists in LETTERS name.
struct Row {
  int step = 0;
  DrawStep::Kind kind = DrawStep::Kind::Pen;
  int pen = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // segment ends, dot, or box
  int operand = 0;                        // 1: the element; 2 … 4: bridging elements
  // Set only for bridging operands; the element (operand 1) ignores it when the plan is built.
  bool partner = false;
  bool middle_lead = false;  // the composite's own middle lead
};

// Collects rows in the order a rows_* function emits them; plan_bridged later replays them by step
// number, so emission order matters only when no order list applies.
class Steps {
 public:
  // Each letter sets width 5 before its junction dots and returns to 0 after them.
  void pen(int step, int width) { rows.push_back({step, DrawStep::Kind::Pen, width}); }
  void segment(int step, double x1, double y1, double x2, double y2, bool middle_lead = false) {
    Row r{step, DrawStep::Kind::Segment};
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.middle_lead = middle_lead;
    rows.push_back(r);
  }
  void dot(int step, double x, double y) {
    Row r{step, DrawStep::Kind::Dot};
    r.x1 = x, r.y1 = y;
    rows.push_back(r);
  }
  void operand(int step, int index, bool partner, double x, double y, double w, double h) {
    Row r{step, DrawStep::Kind::Operand};
    r.operand = index, r.partner = partner;
    // The box's width and height travel in x2 and y2, rounded to float; mirroring and flipping
    // read them there to reflect the box by its far edge.
    r.x1 = x, r.y1 = y, r.x2 = f32(w), r.y2 = f32(h);
    rows.push_back(r);
  }
  std::vector<Row> rows;
};

// ┾ with the first end on the left.
void rows_f_left(Steps& s, const Sizes& v) {
  // Operand 2 sits at the top left of the band that starts at y + 3uy/8, with the element below it
  // and to its right. The middle lead drops from the top at x + w/2 to uy/4 and then runs across
  // to the element's centre column.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], w2 = v.wi[2], h1 = v.hi[1], h2 = v.hi[2];
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + 3 * uy / 8 + h2 / 2, x + ux / 4, y + h - h1 / 2);
  s.segment(5, x + w - ux / 4, y + h - h1 / 2, x + w - ux / 4, cy);
  s.operand(6, 2, false, x + ux / 4, y + 3 * uy / 8, w2, h2);
  s.segment(7, x + ux / 4 + w2, y + 3 * uy / 8 + h2 / 2, x + ux / 4 + w2 + w1 / 2, y + 3 * uy / 8 + h2 / 2);
  s.operand(8, 1, false, x + ux / 4 + w2, y + 3 * uy / 8 + h2, w1, h1);
  s.segment(9, x + ux / 4, y + 3 * uy / 8 + h2 + h1 / 2, x + ux / 4 + w2, y + 3 * uy / 8 + h2 + h1 / 2);
  s.segment(10, x + ux / 4 + w2 + w1 / 2, y + uy / 4, x + ux / 4 + w2 + w1 / 2, y + 3 * uy / 8 + h2);
  s.segment(11, x + w / 2, y + uy / 4, x + ux / 4 + w2 + w1 / 2, y + uy / 4);
  s.segment(12, x + w / 2, y, x + w / 2, y + uy / 4, true);
  s.pen(13, 5);
  s.dot(14, x + ux / 4, cy);
  s.dot(15, x + ux / 4 + w2 + w1 / 2, y + 3 * uy / 8 + h2 / 2);
  s.pen(16, 0);
}

// ╆ with the first end on the left.
void rows_g_left(Steps& s, const Sizes& v) {
  // The element sits at the left below the band, with operand 2 to its right in the band. The
  // middle lead meets the element's centre column at x + ux/4 + w1/2, and the junction dot on the
  // end leads is on the right side.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], w2 = v.wi[2], h1 = v.hi[1], h2 = v.hi[2];
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + h - h1 / 2, x + ux / 4, cy);
  s.segment(5, x + w - ux / 4, y + 3 * uy / 8 + h2 / 2, x + w - ux / 4, y + h - h1 / 2);
  s.operand(6, 1, false, x + ux / 4, y + 3 * uy / 8 + h2, w1, h1);
  s.segment(7, x + ux / 4 + w1, y + 3 * uy / 8 + h2 + h1 / 2, x + ux / 4 + w1 + w2, y + 3 * uy / 8 + h2 + h1 / 2);
  s.operand(8, 2, false, x + ux / 4 + w1, y + 3 * uy / 8, w2, h2);
  s.segment(9, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h2 / 2, x + ux / 4 + w1, y + 3 * uy / 8 + h2 / 2);
  s.segment(10, x + ux / 4 + w1 / 2, y + uy / 4, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h2);
  s.segment(11, x + w / 2, y + uy / 4, x + ux / 4 + w1 / 2, y + uy / 4);
  s.segment(12, x + w / 2, y, x + w / 2, y + uy / 4, true);
  s.pen(13, 5);
  s.dot(14, x + w - ux / 4, cy);
  s.dot(15, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h2 / 2);
  s.pen(16, 0);
}

// ┿ with the first end on the left.
void rows_e_left(Steps& s, const Sizes& v) {
  // The element and operand 2 are stacked in one column of width wA starting at y, with no bridge
  // band and no middle lead. The two inner verticals run from the element's mid-height down to
  // h2/2 above the box bottom.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, cy = v.cy;
  const double h1 = v.hi[1], h2 = v.hi[2], wA = v.wA;
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + h1 / 2, x + ux / 4, y + h - h2 / 2);
  s.segment(5, x + w - ux / 4, y + h1 / 2, x + w - ux / 4, y + h - h2 / 2);
  s.operand(6, 1, false, x + ux / 4, y, wA, h1);
  s.operand(7, 2, false, x + ux / 4, y + h1, wA, h2);
  s.pen(8, 5);
  s.dot(9, x + ux / 4, cy);
  s.dot(10, x + w - ux / 4, cy);
  s.pen(11, 0);
}

// ╁ and ╉ draw the same rows; they differ in which of the two have their
// operands 3 and 2 turned. Operand 3 at the left of the top row:
void rows_third_at_left(Steps& s, const Sizes& v, bool turned) {
  // Operand 3 is at the left of the top band, with the element below it and to its right at y +
  // 3uy/8 + h3. Operand 2 spans the column width wA beneath both of them.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], w3 = v.wi[3], h1 = v.hi[1], h2 = v.hi[2], h3 = v.hi[3], wA = v.wA;
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + 3 * uy / 8 + h3 / 2, x + ux / 4, y + h - h2 / 2);
  // Where the element's centre line falls against the box middle, as measure decided, chooses
  // which right-hand vertical is drawn; the matching dot further down is chosen the same way.
  if (v.d_small) s.segment(5, x + w - ux / 4, y + 3 * uy / 8 + h3 + h1 / 2, x + w - ux / 4, y + h - h2 / 2);
  if (v.d_big) s.segment(6, x + w - ux / 4, cy, x + w - ux / 4, y + h - h2 / 2);
  s.operand(7, 3, turned, x + ux / 4, y + 3 * uy / 8, w3, h3);
  s.operand(8, 1, false, x + ux / 4 + w3, y + 3 * uy / 8 + h3, w1, h1);
  s.segment(9, x + ux / 4, y + 3 * uy / 8 + h3 + h1 / 2, x + ux / 4 + w3, y + 3 * uy / 8 + h3 + h1 / 2);
  // A filler carries the element's centre line out to the column width when operand 3 and the
  // element together are narrower than wA by more than 1e-7; for example, w1 = 20, w3 = 30 and wA
  // = 60 draw a 10-pixel filler.
  if ((w1 + w3 - wA) < -1e-7)
    s.segment(10, x + ux / 4 + w3 + w1, y + 3 * uy / 8 + h3 + h1 / 2, x + ux / 4 + wA, y + 3 * uy / 8 + h3 + h1 / 2);
  s.operand(11, 2, turned, x + ux / 4, y + 3 * uy / 8 + h3 + h1, wA, h2);
  s.segment(12, x + ux / 4 + w3, y + 3 * uy / 8 + h3 / 2, x + ux / 4 + w3 + w1 / 2, y + 3 * uy / 8 + h3 / 2);
  s.segment(13, x + ux / 4 + w3 + w1 / 2, y + uy / 4, x + ux / 4 + w3 + w1 / 2, y + 3 * uy / 8 + h3);
  s.segment(14, x + ux / 4 + w3 + w1 / 2, y + uy / 4, x + w / 2, y + uy / 4);
  s.segment(15, x + w / 2, y + uy / 4, x + w / 2, y, true);
  s.pen(16, 5);
  s.dot(17, x + ux / 4, cy);
  if (v.d_small) s.dot(18, x + w - ux / 4, cy);
  if (v.d_big) s.dot(19, x + w - ux / 4, y + 3 * uy / 8 + h3 + h1 / 2);
  s.dot(20, x + ux / 4, y + 3 * uy / 8 + h3 + h1 / 2);
  s.dot(21, x + ux / 4 + w3 + w1 / 2, y + 3 * uy / 8 + h3 / 2);
  s.pen(22, 0);
}

// Operand 3 at the right of the top row.
void rows_third_at_right(Steps& s, const Sizes& v, bool turned) {
  // Here operand 3 is at the right of the top band, with the element below it and to its left. The
  // filler now closes the gap after operand 3 on operand 3's own centre line, and an unconditional
  // segment carries the element's centre line out to wA.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], w3 = v.wi[3], h1 = v.hi[1], h2 = v.hi[2], h3 = v.hi[3], wA = v.wA;
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + w - ux / 4, y + 3 * uy / 8 + h3 / 2, x + w - ux / 4, y + h - h2 / 2);
  if (v.d_small) s.segment(5, x + ux / 4, y + 3 * uy / 8 + h3 + h1 / 2, x + ux / 4, y + h - h2 / 2);
  if (v.d_big) s.segment(6, x + ux / 4, cy, x + ux / 4, y + h - h2 / 2);
  s.operand(7, 3, turned, x + ux / 4 + w1, y + 3 * uy / 8, w3, h3);
  if ((w1 + w3 - wA) < -1e-7)
    s.segment(8, x + ux / 4 + w3 + w1, y + 3 * uy / 8 + h3 / 2, x + ux / 4 + wA, y + 3 * uy / 8 + h3 / 2);
  s.operand(9, 1, false, x + ux / 4, y + 3 * uy / 8 + h3, w1, h1);
  s.segment(10, x + ux / 4 + w1, y + 3 * uy / 8 + h3 + h1 / 2, x + ux / 4 + wA, y + 3 * uy / 8 + h3 + h1 / 2);
  s.operand(11, 2, turned, x + ux / 4, y + 3 * uy / 8 + h3 + h1, wA, h2);
  s.segment(12, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h3 / 2, x + ux / 4 + w1, y + 3 * uy / 8 + h3 / 2);
  s.segment(13, x + ux / 4 + w1 / 2, y + uy / 4, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h3);
  s.segment(14, x + ux / 4 + w1 / 2, y + uy / 4, x + w / 2, y + uy / 4);
  s.segment(15, x + w / 2, y + uy / 4, x + w / 2, y, true);
  s.pen(16, 5);
  s.dot(17, x + w - ux / 4, cy);
  if (v.d_small) s.dot(18, x + ux / 4, cy);
  if (v.d_big) s.dot(19, x + ux / 4, y + 3 * uy / 8 + h3 + h1 / 2);
  s.dot(20, x + w - ux / 4, y + 3 * uy / 8 + h3 + h1 / 2);
  s.dot(21, x + ux / 4 + w1 / 2, y + 3 * uy / 8 + h3 / 2);
  s.pen(22, 0);
}

// ╁ with the first end on the left.
void rows_ef_left(Steps& s, const Sizes& v) { rows_third_at_left(s, v, false); }

// ╁ with the first end on the right.
void rows_ef_right(Steps& s, const Sizes& v) { rows_third_at_right(s, v, true); }

// ╉ with the first end on the left.
void rows_eg_left(Steps& s, const Sizes& v) { rows_third_at_right(s, v, false); }

// ╉ with the first end on the right.
void rows_eg_right(Steps& s, const Sizes& v) { rows_third_at_left(s, v, true); }

// ╀ with the first end on the left.
void rows_fg_left(Steps& s, const Sizes& v) {
  // Operands 2 and 3 take the left and right of the top band, both with the shared height hA, and
  // the element sits below them in between. The middle lead meets the element's centre column.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], w2 = v.wi[2], w3 = v.wi[3], h1 = v.hi[1], hA = v.hA;
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + 3 * uy / 8 + hA / 2, x + ux / 4, y + h - h1 / 2);
  s.segment(5, x + w - ux / 4, y + 3 * uy / 8 + hA / 2, x + w - ux / 4, y + h - h1 / 2);
  s.operand(6, 2, false, x + ux / 4, y + 3 * uy / 8, w2, hA);
  s.operand(7, 1, false, x + ux / 4 + w2, y + 3 * uy / 8 + hA, w1, h1);
  s.operand(8, 3, false, x + ux / 4 + w2 + w1, y + 3 * uy / 8, w3, hA);
  s.segment(9, x + ux / 4 + w2, y + 3 * uy / 8 + hA / 2, x + ux / 4 + w2 + w1, y + 3 * uy / 8 + hA / 2);
  s.segment(10, x + ux / 4, y + 3 * uy / 8 + hA + h1 / 2, x + ux / 4 + w2, y + 3 * uy / 8 + hA + h1 / 2);
  // Runs from the right inner lead inward by w3, under operand 3, at the element's centre height.
  s.segment(11, x + w - ux / 4, y + 3 * uy / 8 + hA + h1 / 2, x + w - ux / 4 - w3, y + 3 * uy / 8 + hA + h1 / 2);
  s.segment(12, x + ux / 4 + w2 + w1 / 2, y + uy / 4, x + ux / 4 + w2 + w1 / 2, y + 3 * uy / 8 + hA);
  s.segment(13, x + ux / 4 + w2 + w1 / 2, y + uy / 4, x + w / 2, y + uy / 4);
  s.segment(14, x + w / 2, y + uy / 4, x + w / 2, y, true);
  s.pen(15, 5);
  s.dot(16, x + ux / 4, cy);
  s.dot(17, x + w - ux / 4, cy);
  s.dot(18, x + ux / 4 + w2 + w1 / 2, y + 3 * uy / 8 + hA / 2);
  s.pen(19, 0);
}

// ╂'s rows: operand `a` at the left of the top row, `b` at its right; with the
// first end on the right the two swap places and they and operand 2 are turned.
void rows_efg(Steps& s, const Sizes& v, std::size_t a, std::size_t b, bool turned) {
  // Three tiers: operands a and b at the top with height hA, the element below between them, and
  // operand 2 of width wA at the bottom. rows_efg_right swaps a and b (4, 3) and turns all three
  // bridging operands.
  const double x = v.x, y = v.y, w = v.w, h = v.h, ux = v.ux, uy = v.uy, cy = v.cy;
  const double w1 = v.wi[1], wa = v.wi[a], wb = v.wi[b], h1 = v.hi[1], h2 = v.hi[2], wA = v.wA, hA = v.hA;
  s.pen(1, 0);
  s.segment(2, x, cy, x + ux / 4, cy);
  s.segment(3, x + w, cy, x + w - ux / 4, cy);
  s.segment(4, x + ux / 4, y + 3 * uy / 8 + hA / 2, x + ux / 4, y + h - h2 / 2);
  s.segment(5, x + w - ux / 4, y + 3 * uy / 8 + hA / 2, x + w - ux / 4, y + h - h2 / 2);
  s.operand(6, a, turned, x + ux / 4, y + 3 * uy / 8, wa, hA);
  s.operand(7, 1, false, x + ux / 4 + wa, y + 3 * uy / 8 + hA, w1, h1);
  s.operand(8, b, turned, x + ux / 4 + wa + w1, y + 3 * uy / 8, wb, hA);
  s.operand(9, 2, turned, x + ux / 4, y + 3 * uy / 8 + h1 + hA, wA, h2);
  s.segment(10, x + ux / 4 + wa, y + 3 * uy / 8 + hA / 2, x + ux / 4 + wa + w1, y + 3 * uy / 8 + hA / 2);
  // A filler after operand b on the top band's centre line, drawn only when a, the element and b
  // together fall short of wA by more than 1e-7.
  if ((w1 + wa + wb - wA) < -1e-7)
    s.segment(11, x + ux / 4 + wa + w1 + wb, y + 3 * uy / 8 + hA / 2, x + ux / 4 + wA, y + 3 * uy / 8 + hA / 2);
  s.segment(12, x + ux / 4, y + 3 * uy / 8 + hA + h1 / 2, x + ux / 4 + wa, y + 3 * uy / 8 + hA + h1 / 2);
  s.segment(13, x + ux / 4 + wA, y + 3 * uy / 8 + hA + h1 / 2, x + ux / 4 + w1 + wa, y + 3 * uy / 8 + hA + h1 / 2);
  s.segment(14, x + ux / 4 + wa + w1 / 2, y + uy / 4, x + ux / 4 + wa + w1 / 2, y + 3 * uy / 8 + hA);
  s.segment(15, x + ux / 4 + wa + w1 / 2, y + uy / 4, x + w / 2, y + uy / 4);
  s.segment(16, x + w / 2, y + uy / 4, x + w / 2, y, true);
  s.pen(17, 5);
  s.dot(18, x + ux / 4, cy);
  s.dot(19, x + w - ux / 4, cy);
  s.dot(20, x + ux / 4 + wa + w1 / 2, y + 3 * uy / 8 + hA / 2);
  s.dot(21, x + ux / 4, y + 3 * uy / 8 + hA + h1 / 2);
  s.dot(22, x + w - ux / 4, y + 3 * uy / 8 + hA + h1 / 2);
  s.pen(23, 0);
}

// ╂ with the first end on the left.
void rows_efg_left(Steps& s, const Sizes& v) { rows_efg(s, v, 3, 4, false); }

// ╂ with the first end on the right.
void rows_efg_right(Steps& s, const Sizes& v) { rows_efg(s, v, 4, 3, true); }

using RowsFn = void (*)(Steps&, const Sizes&);

// One entry per letter: the operand count plan_bridged requires, the row builders, and the step
// orders of the right, left-flipped and right-flipped variants.
struct BridgedLetter {
  std::string_view letter;
  std::size_t operands;
  RowsFn left;
  RowsFn right;  // nullptr: the mirror image of `left`
  // Step orders of the derived variants; empty: the rows' own order.
  std::vector<int> right_order;
  std::vector<int> left_flipped_order;
  std::vector<int> right_flipped_order;
};

// Each non-empty order list names every step of its letter exactly once; a listed step that the
// rows did not emit, such as a conditional ╁ or ╉ step, matches no row and draws nothing. An empty
// list keeps emission order, as in ╆'s left-flipped form and the right forms of ╁, ╉ and ╂.
const BridgedLetter LETTERS[] = {
    {"┾",
     2,
     rows_f_left,
     nullptr,
     {1, 2, 3, 5, 4, 8, 9, 6, 7, 10, 11, 12, 13, 14, 15, 16},
     {1, 2, 3, 4, 5, 8, 9, 6, 7, 10, 11, 12, 13, 14, 15, 16},
     {1, 2, 3, 5, 4, 8, 9, 6, 7, 10, 11, 12, 13, 14, 15, 16}},
    {"╆",
     2,
     rows_g_left,
     nullptr,
     {1, 2, 3, 5, 4, 8, 9, 6, 7, 10, 11, 12, 13, 14, 15, 16},
     {},
     {1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"┿",
     2,
     rows_e_left,
     nullptr,
     {1, 2, 3, 5, 4, 6, 7, 8, 10, 9, 11},
     {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11},
     {1, 2, 3, 5, 4, 7, 6, 8, 10, 9, 11}},
    {"╁",
     3,
     rows_ef_left,
     rows_ef_right,
     {},
     {1, 2, 3, 4, 5, 6, 11, 8, 9, 10, 7, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
     {1, 2, 3, 4, 5, 6, 11, 9, 10, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    {"╉",
     3,
     rows_eg_left,
     rows_eg_right,
     {},
     {1, 2, 3, 4, 5, 6, 11, 9, 10, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
     {1, 2, 3, 4, 5, 6, 11, 8, 9, 10, 7, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
    {"╀",
     3,
     rows_fg_left,
     nullptr,
     {1, 2, 3, 5, 4, 8, 7, 6, 9, 11, 10, 12, 13, 14, 15, 17, 16, 18, 19},
     {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
     {1, 2, 3, 5, 4, 8, 7, 6, 9, 11, 10, 12, 13, 14, 15, 17, 16, 18, 19}},
    {"╂",
     4,
     rows_efg_left,
     rows_efg_right,
     {},
     {1, 2, 3, 4, 5, 9, 7, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
     {1, 2, 3, 4, 5, 9, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
};

// The shared widths and heights of rows and columns, and where X's centre line
// lies against cy, as each letter measures them.
void measure(std::string_view letter, bool flipped, const PlanFrame& f, Sizes& s) {
  // Unit counts per operand come from the frame; measure scales them by ux or uy.
  const auto W = [&](std::size_t i) { return double(f.width_units(i)); };
  const auto H = [&](std::size_t i) { return double(f.height_units(i)); };
  // Takes the larger of the two values after rounding both to float, through analysis::max_float.
  const auto fmax = [](double a, double b) { return double(analysis::max_float(f32(a), f32(b))); };
  // For ┿ the column is as wide as the wider of the element and operand 2: W(1) = 3, W(2) = 5 and
  // ux = 10 give wA = 50.
  if (letter == "┿") s.wA = f32(s.ux * fmax(W(1), W(2)));
  // For ╁ and ╉ the element stands beside operand 3, so their widths add before the comparison
  // with operand 2.
  if (letter == "╁" || letter == "╉") s.wA = f32(s.ux * fmax(W(2), W(1) + W(3)));
  if (letter == "╂") s.wA = f32(s.ux * fmax(W(2), W(1) + W(3) + W(4)));
  if (letter == "╀") s.hA = f32(s.uy * fmax(H(2), H(3)));
  if (letter == "╂") s.hA = f32(s.uy * fmax(H(3), H(4)));
  // d is the element's centre height, measured from y, less h/2; a tie within 1e-7 counts as
  // d_small in both cases. For example, unflipped with uy = 8, h3 = 20, h1 = 10 and h = 60, d = 3
  // + 20 + 5 - 30 = -2, which gives d_small.
  if (flipped) {
    const double d = s.hi[2] + s.hi[1] / 2 - s.h / 2;
    s.d_small = d >= -1e-7, s.d_big = d < -1e-7;
  } else {
    const double d = 3 * s.uy / 8 + s.hi[3] + s.hi[1] / 2 - s.h / 2;
    s.d_small = d <= 1e-7, s.d_big = d > 1e-7;
  }
}

}  // namespace

// Finds the letter's entry, sizes the operands, builds the left or right rows once, and then
// replays them in the variant's step order, mirroring and/or flipping each row about the box as it
// goes.
void plan_bridged(const PlanFrame& f, std::string_view letter, DrawPlan& plan) {
  const BridgedLetter* def = nullptr;
  for (const BridgedLetter& l : LETTERS)
    if (l.letter == letter) def = &l;
  // An unknown letter, or a frame with fewer operands than the letter needs, adds nothing to the
  // plan; the check also keeps the operand lookups below inside f.operands.
  if (def == nullptr || f.operands.size() < def->operands) return;

  // Any side word other than 左 or 右 leaves both false; that, or a slider_below other than 0 or 1,
  // makes the orientation unknown.
  const bool left = f.side_word == "左", right = f.side_word == "右";
  const bool flipped = f.slider_below == 1;
  const bool known = (left || right) && (f.slider_below == 0 || f.slider_below == 1);

  Sizes s;
  s.x = f.x, s.y = f.y, s.w = f.w, s.h = f.h, s.ux = f.ux, s.uy = f.uy, s.cy = f.cy;
  // Only the letter's own operands are sized; the remaining entries of wi and hi stay zero.
  for (std::size_t i = 1; i <= def->operands; ++i) {
    s.wi[i] = f32(f.ux * f.width_units(i));
    s.hi[i] = f32(f.uy * f.height_units(i));
  }
  measure(letter, flipped, f, s);

  Steps steps;
  // Letters without a right-hand builder (┾, ╆, ┿, ╀) draw their right forms as the left rows
  // mirrored about the box's vertical centre.
  const bool mirrored = right && def->right == nullptr;
  (right && def->right != nullptr ? def->right : def->left)(steps, s);

  // The two leads stand in every variant; an unknown orientation draws no more.
  std::vector<int> sequence;
  // With an unknown orientation only the pen and the two end leads are drawn.
  if (!known) {
    sequence = {1, 2, 3};
  } else if (flipped) {
    sequence = right ? def->right_flipped_order : def->left_flipped_order;
  } else if (right) {
    sequence = def->right_order;
  }
  // An empty sequence, either from the left unflipped variant or from an empty order list, replays
  // the rows in emission order.
  if (sequence.empty())
    for (const Row& r : steps.rows) sequence.push_back(r.step);

  const double x = f.x, y = f.y, w = f.w, h = f.h;
  for (const int number : sequence) {
    // Each row is taken by value, so mirroring and flipping never change the stored rows.
    for (Row r : steps.rows) {
      if (r.step != number) continue;
      // Steps 1 to 3 are the same in every variant and are never moved.
      const bool fixed = r.step <= 3;  // the pen and the two leads
      if (mirrored && !fixed) {
        if (r.kind == DrawStep::Kind::Operand) {
          // A box is reflected by its far edge, so the new left is 2x + w - (left + width): with x
          // = 0 and w = 100, a box at 10 that is 20 wide moves to 70.
          r.x1 = 2 * x + w - r.x1 - r.x2;
          // Mirrored bridging operands switch between their own and their partner terminal names;
          // the element instead receives f.side_word and the flip flag.
          if (r.operand >= 2) r.partner = !r.partner;
        } else {
          r.x1 = 2 * x + w - r.x1;
          r.x2 = 2 * x + w - r.x2;
        }
      }
      if (flipped && !fixed) {
        if (r.kind == DrawStep::Kind::Operand) {
          r.y1 = 2 * y + h - r.y1 - r.y2;
        } else if (r.middle_lead) {
          // The middle lead is not reflected but redrawn from uy/4 above the bottom edge to one
          // pixel past it, so a flipped element's lead leaves through the bottom.
          r.y1 = y + h - f.uy / 4, r.y2 = y + h + 1;
        } else {
          r.y1 = 2 * y + h - r.y1;
          r.y2 = 2 * y + h - r.y2;
        }
      }
      switch (r.kind) {
        case DrawStep::Kind::Pen:
          add_pen(plan, r.pen);
          break;
        case DrawStep::Kind::Segment:
          add_segment(plan, r.x1, r.y1, r.x2, r.y2);
          break;
        case DrawStep::Kind::Dot:
          add_dot(plan, r.x1, r.y1);
          break;
        case DrawStep::Kind::Operand: {
          // Operand numbers count from 1, while f.operands counts from 0.
          const std::string& op = f.operands[static_cast<std::size_t>(r.operand - 1)];
          if (r.operand == 1)
            add_operand(plan, op, r.x1, r.y1, r.x2, r.y2, flipped ? 1 : 0, f.side_word);
          else
            add_operand(plan, r.partner ? analysis::partner_terminal_name(op) : op, r.x1, r.y1, r.x2, r.y2, 0, {});
          break;
        }
      }
    }
  }
}

}  // namespace brelvane::diagram
