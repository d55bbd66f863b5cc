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

// The tick pattern of the single-range meters: ticks every 3 steps, longer
// every 6, longest every 12 (five divisions of the range).
inline constexpr int SINGLE_RANGE_MINOR_STEP = 3;
inline constexpr int SINGLE_RANGE_MEDIUM_STEP = 6;
inline constexpr int SINGLE_RANGE_MAJOR_STEP = 12;

struct ScaleNumber {
  int deflection = 0;  // the needle step the number stands at, 0..60
  std::string text;    // the value, at most three significant digits
};

// The numbers a single-range meter prints for its range: five divisions when
// their texts are short, else the middle and the ends, else the ends alone.
std::vector<ScaleNumber> single_range_numbers(double range);

// The characters of the number glyph picture, each in a cell of
// SCALE_GLYPH_WIDTH x the picture's height, dark on white.
inline constexpr char SCALE_GLYPHS[] = "0123456789.-+e";
inline constexpr int SCALE_GLYPH_WIDTH = 8;

// Prints the numbers, each centred on its needle line in the first row, on a
// meter picture at (x, y), with the glyphs combined by AND so that the dial's
// shade shows round them. Characters without a glyph are skipped.
void draw_scale_numbers(core::Canvas& canvas, const core::Bitmap& glyphs, int x, int y,
                        const std::vector<ScaleNumber>& numbers);

}  // namespace brelvane::view
