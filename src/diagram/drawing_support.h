#pragma once
// Number rules and small drawing steps that every composite's drawing shares.
// Layout sizes are 32-bit reals; canvas coordinates truncate toward zero.
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// Pen width of a junction dot: a segment from a point to itself.
inline constexpr int JUNCTION_DOT_PEN_WIDTH = 5;
// Grey of the free sub-circuits' numbers on the leads.
inline constexpr std::uint32_t ANCHOR_MARK_COLOUR = 0xC0C0C0;

// A real as a canvas coordinate: truncated toward zero, clamped to the range of
// int (a non-finite value gives 0).
int truncate_px(double v);
// The leaf's centre and its number marks: the integer part, or one more when the
// fraction is within 1e-12 of the next integer.
int floor_px(double v);
// Rounds to a 32-bit real, as the layout sizes are held; beyond its range it
// stays at the largest value.
inline float to_float32(double v) {
  if (v > static_cast<double>(FLT_MAX)) return FLT_MAX;
  if (v < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
  return static_cast<float>(v);
}

// A fault of the structures that the reduction built (an empty structure, too few
// operands, a record that is not there, a zero layout size, a letter that nothing
// draws): stops a debug build with the message; a release build draws nothing of
// the element concerned and goes on.
void structure_fault(const char* what);

// A pattern's kind "左+右" split at "+". A kind without "+" is a structure fault;
// it gives itself as the first word and the empty text as the second.
struct KindWords {
  std::string first;
  std::string second;
};
KindWords split_kind_words(std::string_view kind);

// A segment between two real points, each coordinate truncated.
void draw_segment(core::Canvas& canvas, double x1, double y1, double x2, double y2);
// A junction dot at a real point, drawn with the current pen (a rule sets
// JUNCTION_DOT_PEN_WIDTH before a run of dots and 0 after it).
void draw_junction_dot(core::Canvas& canvas, double x, double y);

// Draws an operand in a box of reals, the sizes rounded to 32 bits.
void draw_operand(const RenderContext& context, std::string_view terminal, double x, double y, double w, double h,
                  int anchor_mark_style, int slider_below, std::string_view side_word);

}  // namespace brelvane::diagram
