#include "view/meter_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "view/meter_readings.h"

namespace brelvane::view {

ScalePoint scale_point(int deflection, double offset) {
  const NeedleRow row = *needle_for_deflection(std::clamp(deflection, -1, 61));
  double ux = row.x2 - row.x1, uy = row.y2 - row.y1;
  const double length = std::hypot(ux, uy);
  ux /= length;
  uy /= length;
  const double wx = row.x1 - SCALE_CENTRE_X, wy = row.y1 - SCALE_CENTRE_Y;
  const double wu = wx * ux + wy * uy;
  const double radius = SCALE_RADIUS + offset;
  // The needle starts inside the circle, so it crosses it once going outward.
  const double t = -wu + std::sqrt(std::max(0.0, wu * wu - (wx * wx + wy * wy) + radius * radius));
  return {row.x1 + t * ux, row.y1 + t * uy};
}

ScalePoint second_row_point(int deflection) {
  const ScalePoint p = scale_point(deflection, SECOND_NUMBER_ROW);
  if (deflection != 0) return p;
  const NeedleRow row = *needle_for_deflection(0);
  const double dx = row.x2 - row.x1, dy = row.y2 - row.y1, length = std::hypot(dx, dy);
  // Square to the needle, towards the scale: (-dy, dx) turns the upward needle right.
  return {p.x - dy / length * SECOND_ROW_ZERO_SHIFT, p.y + dx / length * SECOND_ROW_ZERO_SHIFT};
}

namespace {

constexpr int MOST_SIGNIFICANT_DIGITS = 6;
constexpr std::size_t LONGEST_PLAIN_NUMBER = 8;

// Drops the zeros that end a fraction, and its point when nothing is left of it.
std::string without_trailing_zeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string plain_number(double value) {
  const int exponent = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = std::max(0, MOST_SIGNIFICANT_DIGITS - 1 - exponent);
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return {};
  std::string plain = without_trailing_zeros(std::string(text, result.ptr));
  return plain == "-0" ? "0" : plain;
}

// 1.5e12, 2e-9: three significant digits, no "+" and no leading zeros in the exponent.
std::string exponent_number(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 2).ptr;
  const std::string full(text, end);
  const std::size_t e = full.find('e');
  std::string power = full.substr(e + 1);
  const bool negative = power.front() == '-';
  power.erase(0, power.find_first_not_of("+-"));
  power.erase(0, std::min(power.find_first_not_of('0'), power.size() - 1));
  return without_trailing_zeros(full.substr(0, e)) + "e" + (negative ? "-" : "") + power;
}

// The numbers at `divisions` equal steps; empty when one is longer than
// `longest` characters or does not say its value exactly.
std::vector<ScaleNumber> numbers_at(double range, int divisions, std::size_t longest) {
  std::vector<ScaleNumber> numbers;
  for (int k = 0; k <= divisions; ++k) {
    const double value = range * k / divisions;
    std::string text = scale_number_text(value);
    if (text.size() > longest || std::fabs(core::read_number(text) - value) > 1e-9 * value) return {};
    numbers.push_back({60 * k / divisions, std::move(text)});
  }
  return numbers;
}

struct GlyphSpan {
  int left = 0;    // first copied column in the picture
  int width = 0;   // copied columns; 0 for a missing glyph
  int top = 0;     // first and last rows of their ink
  int bottom = 0;
};

std::uint32_t glyph_pixel(const core::Bitmap& glyphs, int x, int y) {
  return glyphs.pixels[static_cast<std::size_t>(y * glyphs.width + x)] & 0xFFFFFF;
}

// A glyph is copied by its columns that hold solid ink; a column of faint
// antialiasing alone (the tip of the "1"'s flag) is left behind, as it would
// widen the glyph by a pixel where the top of the scale has none to spare.
// Under AND every copied pixel short of white darkens the dial, so the glyph's
// rows are those of every such pixel: the box that is placed holds what shows.
GlyphSpan glyph_span(const core::Bitmap& glyphs, char c) {
  const char* found = std::strchr(SCALE_GLYPHS, c);
  if (c == '\0' || !found) return {};
  const int cell = static_cast<int>(found - SCALE_GLYPHS) * SCALE_GLYPH_WIDTH;
  const int cell_end = std::min(cell + SCALE_GLYPH_WIDTH, glyphs.width);
  constexpr std::uint32_t SOLID = 200;  // channels below this are solid ink
  int first = -1, last = -1;
  for (int x = cell; x < cell_end; ++x)
    for (int y = 0; y < glyphs.height; ++y) {
      const std::uint32_t p = glyph_pixel(glyphs, x, y);
      if (std::min({p >> 16, (p >> 8) & 0xFF, p & 0xFF}) >= SOLID) continue;
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return {};
  int top = glyphs.height, bottom = -1;
  for (int x = first; x <= last; ++x)
    for (int y = 0; y < glyphs.height; ++y)
      if (glyph_pixel(glyphs, x, y) != 0xFFFFFF) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {first, last - first + 1, top, bottom};
}

}  // namespace

std::string scale_number_text(double value) {
  if (!std::isfinite(value)) return {};
  std::string plain = plain_number(value);
  return !plain.empty() && plain.size() <= LONGEST_PLAIN_NUMBER ? plain : exponent_number(value);
}

std::vector<ScaleNumber> single_range_numbers(double range) {
  if (!(range > 0) || !std::isfinite(range)) return {};
  if (auto numbers = numbers_at(range, 5, 3); !numbers.empty()) return numbers;
  if (auto numbers = numbers_at(range, 2, 4); !numbers.empty()) return numbers;
  return {{0, "0"}, {60, scale_number_text(range)}};
}

namespace {

// A rectangle of pixel indexes, inclusive.
struct PixelBox {
  double left, top, right, bottom;
};

double point_box_distance(double x, double y, const PixelBox& b) {
  const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.top - y, 0.0, y - b.bottom});
  return std::hypot(dx, dy);
}

// The distance between a tick and a box, sampled along the tick; 0 when they meet.
double segment_box_distance(ScalePoint a, ScalePoint b, const PixelBox& box) {
  const int samples = 1 + static_cast<int>(std::ceil(4.0 * std::hypot(b.x - a.x, b.y - a.y)));
  double d = point_box_distance(a.x, a.y, box);
  for (int i = 1; i <= samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    d = std::min(d, point_box_distance(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), box));
  }
  return d;
}

// The difference of pixel indexes across the gap between two boxes: 1 when
// they touch, so n clear pixels between them make n + 1.
double box_gap(const PixelBox& a, const PixelBox& b) {
  const double dx = std::max({a.left - b.right, 0.0, b.left - a.right});
  const double dy = std::max({a.top - b.bottom, 0.0, b.top - a.bottom});
  return std::max(dx, dy);
}

// From a number's ink to a tick's line. The tick's pixels reach about a pixel
// beyond its line, so this leaves one clear pixel. Three would leave no place at
// the top of the scale: the dial's edge stands 8 rows over the long ticks there,
// room for a number and the clear rows above it and no more.
constexpr double TICK_CLEARANCE = 2.0;
// Clear pixels between a number's ink and another number's or the dial's edge:
// the glyphs of a number stand 1 apart, so 3 keeps two numbers from reading as one.
constexpr int CLEAR_PIXELS = 3;

// What a number must stand clear of, besides the ticks and the dial's edge.
struct Surroundings {
  ScalePoint own;                   // the number's place on its needle line
  std::vector<ScalePoint> others;   // the places a reader could take it for
  std::vector<PixelBox> placed;     // the ink of the numbers placed so far
};

// Whether a number's inked box stands clear where numbers may go, and nearer
// its own place than any it could be taken for, so that it names its own tick.
bool box_is_clear(const PixelBox& box, const Surroundings& around) {
  if (box.left < DIAL_LEFT + CLEAR_PIXELS || box.right > DIAL_RIGHT - CLEAR_PIXELS ||
      box.top < DIAL_TOP + CLEAR_PIXELS || box.bottom > NUMBER_BAND_BOTTOM)
    return false;
  for (const PixelBox& other : around.placed)
    if (box_gap(box, other) <= CLEAR_PIXELS) return false;
  const double own = point_box_distance(around.own.x, around.own.y, box);
  for (const ScalePoint& other : around.others)
    if (point_box_distance(other.x, other.y, box) <= own) return false;
  // Outside the ticks' inner ends, so clear of the scale's line and mirror.
  if (point_box_distance(SCALE_CENTRE_X, SCALE_CENTRE_Y, box) < SCALE_RADIUS + MINOR_TICK_END) return false;
  for (int d = 0; d <= 60; d += SINGLE_RANGE_MINOR_STEP) {
    const double end = d % SINGLE_RANGE_MAJOR_STEP == 0    ? MAJOR_TICK_END
                       : d % SINGLE_RANGE_MEDIUM_STEP == 0 ? MEDIUM_TICK_END
                                                           : MINOR_TICK_END;
    if (segment_box_distance(scale_point(d, SCALE_LINE), scale_point(d, end), box) < TICK_CLEARANCE) return false;
  }
  return true;
}

// The shift of a number's box from its place on the needle line: none when it
// stands clear there, else the smallest that clears it; nothing when none does.
std::optional<std::pair<int, int>> clearing_shift(const PixelBox& box, const Surroundings& around) {
  static const std::vector<std::pair<int, int>> shifts = [] {
    constexpr int REACH_X = 40, REACH_Y = 16;
    std::vector<std::pair<int, int>> all;
    for (int dy = -REACH_Y; dy <= REACH_Y; ++dy)
      for (int dx = -REACH_X; dx <= REACH_X; ++dx) all.emplace_back(dx, dy);
    // Nearest first; of equal ones, the higher, then the further left.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return all;
  }();
  for (const auto& [dx, dy] : shifts)
    if (box_is_clear({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}, around)) return std::pair{dx, dy};
  return std::nullopt;
}

// A number and where its glyphs go, in pixels of the meter picture.
struct PlacedNumber {
  ScaleNumber number;
  std::vector<GlyphSpan> spans;
  int left = 0;  // the first glyph's first column
  int top = 0;   // the glyph picture's first row
  PixelBox ink;
};

// Places the numbers one after another, each at the clear place nearest its
// own; a number that finds none is left out.
std::vector<PlacedNumber> lay_out(const core::Bitmap& glyphs, const std::vector<ScaleNumber>& numbers) {
  std::vector<PlacedNumber> placed;
  Surroundings around;
  for (const ScaleNumber& number : numbers) {
    PlacedNumber p{number, {}, 0, 0, {}};
    int width = 0;
    int ink_top = glyphs.height, ink_bottom = -1;
    for (const char c : number.text) {
      const GlyphSpan span = glyph_span(glyphs, c);
      if (span.width == 0) continue;
      width += (p.spans.empty() ? 0 : 1) + span.width;
      p.spans.push_back(span);
      ink_top = std::min(ink_top, span.top);
      ink_bottom = std::max(ink_bottom, span.bottom);
    }
    if (p.spans.empty()) continue;
    const ScalePoint centre = scale_point(number.deflection, FIRST_NUMBER_ROW);
    around.own = centre;
    around.others.clear();
    for (const ScaleNumber& other : numbers)
      if (&other != &number) around.others.push_back(scale_point(other.deflection, FIRST_NUMBER_ROW));
    // Inside the scale a number is read against the long ticks too; the ends are unmistakable.
    if (number.deflection > 0 && number.deflection < 60)
      for (int d = 0; d <= 60; d += SINGLE_RANGE_MAJOR_STEP)
        if (d != number.deflection) around.others.push_back(scale_point(d, FIRST_NUMBER_ROW));
    // Pixel indexes: a run of n pixels from i has its middle at i + (n - 1) / 2.
    const int left = core::round_half_away_to_int(centre.x - (width - 1) / 2.0);
    const int top = core::round_half_away_to_int(centre.y - (glyphs.height - 1) / 2.0);
    const PixelBox ink{static_cast<double>(left), static_cast<double>(top + ink_top),
                       static_cast<double>(left + width - 1), static_cast<double>(top + ink_bottom)};
    const auto shift = clearing_shift(ink, around);
    if (!shift) continue;
    const auto [dx, dy] = *shift;
    p.left = left + dx;
    p.top = top + dy;
    p.ink = {ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy};
    around.placed.push_back(p.ink);
    placed.push_back(std::move(p));
  }
  return placed;
}

// The fullest set of numbers that stands clear whole: the range's own, else its
// middle and ends, else what of its ends finds a place.
std::vector<PlacedNumber> placed_numbers(const core::Bitmap& glyphs, double range) {
  if (glyphs.empty() || glyphs.pixels.size() != static_cast<std::size_t>(glyphs.width * glyphs.height)) return {};
  std::vector<ScaleNumber> numbers = single_range_numbers(range);
  if (numbers.empty()) return {};
  std::vector<std::vector<ScaleNumber>> sets{numbers};
  if (numbers.size() > 3)
    if (auto middle = numbers_at(range, 2, 4); !middle.empty()) sets.push_back(std::move(middle));
  if (sets.back().size() > 2) sets.push_back({numbers.front(), numbers.back()});
  for (const std::vector<ScaleNumber>& set : sets) {
    std::vector<PlacedNumber> placed = lay_out(glyphs, set);
    if (placed.size() == set.size() || &set == &sets.back()) return placed;
  }
  return {};
}

}  // namespace

std::vector<ScaleNumber> printed_scale_numbers(const core::Bitmap& glyphs, double range) {
  std::vector<ScaleNumber> numbers;
  for (PlacedNumber& placed : placed_numbers(glyphs, range)) numbers.push_back(std::move(placed.number));
  return numbers;
}

void draw_scale_numbers(core::Canvas& canvas, const core::Bitmap& glyphs, int x, int y, double range) {
  for (const PlacedNumber& placed : placed_numbers(glyphs, range)) {
    int left = x + placed.left;
    for (const GlyphSpan& span : placed.spans) {
      core::Bitmap glyph{span.width, glyphs.height, {}};
      for (int row = 0; row < glyphs.height; ++row)
        for (int column = 0; column < span.width; ++column)
          glyph.pixels.push_back(glyphs.pixels[static_cast<std::size_t>(row * glyphs.width + span.left + column)]);
      canvas.picture(left, y + placed.top, glyph, 0, 0, std::nullopt, core::RasterOp::And);
      left += span.width + 1;
    }
  }
}

}  // namespace brelvane::view
