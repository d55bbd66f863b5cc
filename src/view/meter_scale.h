#pragma once
// The printed scale of the five panel meters. It is laid out on the needle table
// itself, so that the needle's tip lies on the tick of its value: the tips of the
// table lie (within about two pixels) on one circle, and every tick runs along
// its needle line across that circle. The picture generator prints the ticks and
// fixed numbers with these functions; the view prints the numbers of a
// single-range meter, which depend on the range the pupil set. Plain C++.
#include <string>
#include <vector>

#include "core/canvas.h"

namespace brelvane::view {

// The circle through the needle tips, in pixels of the meter picture.
inline constexpr double SCALE_CENTRE_X = 100.5;
inline constexpr double SCALE_CENTRE_Y = 81.0;
inline constexpr double SCALE_RADIUS = 63.8;

// Offsets from that circle (outward positive): the scale's line just inside the
// tips, the outer ends of the ticks, and the centres of the rows of numbers:
// the first outside the ticks, clear of the needle, the second (a dual-range
// meter's small range) inside the scale.
inline constexpr double SCALE_LINE = -1.5;
inline constexpr double MINOR_TICK_END = 1.5;
inline constexpr double MEDIUM_TICK_END = 3.0;
inline constexpr double MAJOR_TICK_END = 4.5;
inline constexpr double FIRST_NUMBER_ROW = 9.0;
inline constexpr double SECOND_NUMBER_ROW = -11.0;

struct ScalePoint {
  double x = 0;
  double y = 0;
};

// Where the line of needle `deflection` (-1..61) crosses the circle `offset`
// pixels outside the tips' circle. A deflection outside the table is clamped.
ScalePoint scale_point(int deflection, double offset);

// The resting needle runs through the second row's place at step 0, so the
// small range's "0" stands this many pixels to its right, square to the needle.
inline constexpr double SECOND_ROW_ZERO_SHIFT = 5.5;

// Where a number of the second row is centred.
ScalePoint second_row_point(int deflection);

// The dial's opening in the meter picture (pixel indexes, inclusive), and the
// lowest row that printed numbers may use: the unit letter sits below it at the
// right, the plate over the pivot further down.
inline constexpr int DIAL_LEFT = 33;
inline constexpr int DIAL_TOP = 5;
inline constexpr int DIAL_RIGHT = 160;
inline constexpr int DIAL_BOTTOM = 72;
inline constexpr int NUMBER_BAND_BOTTOM = 34;

// The tick pattern of the single-range meters: ticks every 3 steps, longer
// every 6, longest every 12 (five divisions of the range).
inline constexpr int SINGLE_RANGE_MINOR_STEP = 3;
inline constexpr int SINGLE_RANGE_MEDIUM_STEP = 6;
inline constexpr int SINGLE_RANGE_MAJOR_STEP = 12;

struct ScaleNumber {
  int deflection = 0;  // the needle step the number stands at, 0..60
  std::string text;    // the value as scale_number_text writes it
};

// A number as a pupil writes it: plain decimals of up to six significant digits
// (12345, 0.001, 0.15); a value that would take more than eight characters so
// (1e12, 2.5e-9) in the short exponent form. Locale-free.
std::string scale_number_text(double value);

// The numbers a single-range scale offers for its range: five divisions when
// their texts are short and exact, else the middle and the ends, else the ends
// alone, the range written in full.
std::vector<ScaleNumber> single_range_numbers(double range);

// The characters of the number glyph picture, each in a cell of
// SCALE_GLYPH_WIDTH x the picture's height, dark on white.
inline constexpr char SCALE_GLYPHS[] = "0123456789.-+e";
inline constexpr int SCALE_GLYPH_WIDTH = 8;

// The numbers that a single-range meter prints for its range with these glyphs.
// Each stands on its needle line in the first row, or as near to that as it can
// stand clear of the ticks, 3 clear pixels from the other numbers and from the
// dial's edge, and nearer its own place than any other number's or long tick's
// (a long end number moves over or beside its tick). When the range's own
// numbers cannot all stand so, the middle and the ends are printed, else the
// ends; a number with no place at all is left out, never crowded.
std::vector<ScaleNumber> printed_scale_numbers(const core::Bitmap& glyphs, double range);

// Prints those numbers on a meter picture at (x, y), the glyphs combined by AND
// so that the dial's shade shows round them. Characters without a glyph are skipped.
void draw_scale_numbers(core::Canvas& canvas, const core::Bitmap& glyphs, int x, int y, double range);

}  // namespace brelvane::view
