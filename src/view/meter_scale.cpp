#include "view/meter_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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

namespace {

std::string short_number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3).ptr;
  return std::string(text, end);
}

// The numbers at `divisions` equal steps; empty when one is longer than
// `longest` characters.
std::vector<ScaleNumber> numbers_at(double range, int divisions, std::size_t longest) {
  std::vector<ScaleNumber> numbers;
  for (int k = 0; k <= divisions; ++k) {
    std::string text = short_number(range * k / divisions);
    if (text.size() > longest) return {};
    numbers.push_back({60 * k / divisions, std::move(text)});
  }
  return numbers;
}

struct GlyphSpan {
  int left = 0;   // first inked column in the picture
  int width = 0;  // inked columns; 0 for a missing glyph
};

GlyphSpan glyph_span(const core::Bitmap& glyphs, char c) {
  const char* found = std::strchr(SCALE_GLYPHS, c);
  if (c == '\0' || !found) return {};
  const int cell = static_cast<int>(found - SCALE_GLYPHS) * SCALE_GLYPH_WIDTH;
  int first = -1, last = -1;
  for (int x = cell; x < std::min(cell + SCALE_GLYPH_WIDTH, glyphs.width); ++x)
    for (int y = 0; y < glyphs.height; ++y) {
      const std::uint32_t p = glyphs.pixels[static_cast<std::size_t>(y * glyphs.width + x)];
      if (std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 200) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? GlyphSpan{} : GlyphSpan{first, last - first + 1};
}

}  // namespace

std::vector<ScaleNumber> single_range_numbers(double range) {
  if (!(range > 0) || !std::isfinite(range)) return {};
  if (auto numbers = numbers_at(range, 5, 3); !numbers.empty()) return numbers;
  if (auto numbers = numbers_at(range, 2, 4); !numbers.empty()) return numbers;
  return numbers_at(range, 1, 32);
}

void draw_scale_numbers(core::Canvas& canvas, const core::Bitmap& glyphs, int x, int y,
                        const std::vector<ScaleNumber>& numbers) {
  if (glyphs.empty() || glyphs.pixels.size() != static_cast<std::size_t>(glyphs.width * glyphs.height)) return;
  for (const ScaleNumber& number : numbers) {
    std::vector<GlyphSpan> spans;
    int width = 0;
    for (const char c : number.text) {
      const GlyphSpan span = glyph_span(glyphs, c);
      if (span.width == 0) continue;
      width += (spans.empty() ? 0 : 1) + span.width;
      spans.push_back(span);
    }
    const ScalePoint centre = scale_point(number.deflection, FIRST_NUMBER_ROW);
    // Pixel indexes: a run of n pixels from i has its middle at i + (n - 1) / 2.
    int left = x + core::round_half_away_to_int(centre.x - (width - 1) / 2.0);
    const int top = y + core::round_half_away_to_int(centre.y - (glyphs.height - 1) / 2.0);
    for (const GlyphSpan& span : spans) {
      core::Bitmap glyph{span.width, glyphs.height, {}};
      for (int row = 0; row < glyphs.height; ++row)
        for (int column = 0; column < span.width; ++column)
          glyph.pixels.push_back(glyphs.pixels[static_cast<std::size_t>(row * glyphs.width + span.left + column)]);
      canvas.picture(left, top, glyph, 0, 0, std::nullopt, core::RasterOp::And);
      left += span.width + 1;
    }
  }
}

}  // namespace brelvane::view
