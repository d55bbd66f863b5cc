#pragma once
// The drawing surface that the experiment view and the diagram renderer draw on.
// Plain C++: the platform layer implements it over an image.
#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace brelvane::core {

// A colour as 0x00BBGGRR (255 is red).
using Colour = std::uint32_t;

inline constexpr Colour BLACK = 0x000000;
inline constexpr Colour WHITE = 0xFFFFFF;

constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// A decoded picture: row-major pixels as 0xFFRRGGBB (the byte order of a 32-bit
// RGB image), so that the platform can draw it without conversion.
struct Bitmap {
  int width = 0;   // in pixels
  int height = 0;  // in pixels
  std::vector<std::uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
};

enum class RasterOp { Copy, And, Or };

// A point of a polyline, in canvas pixels.
struct CanvasPoint {
  int x = 0;
  int y = 0;
};
enum class PenStyle { Solid, DashDotDot };

struct Font {
  std::string family;  // empty: the default user-interface font
  int point_size = 9;
  bool bold = false;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  // Fills the whole canvas, or a rectangle of it (corners inclusive), with white.
  virtual void clear() = 0;
  virtual void clear_rect(int x1, int y1, int x2, int y2) = 0;

  // Pen width 0 and 1 both draw the thinnest, one-pixel line.
  virtual void set_pen(Colour colour, int width, PenStyle style = PenStyle::Solid) = 0;
  virtual void set_text_colour(Colour colour) = 0;
  virtual void set_font(const Font& font) = 0;

  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // A line from each point to the next: the same pixels as one line() per
  // segment, drawn in one pass where the canvas can.
  virtual void polyline(std::span<const CanvasPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  }
  // Outlines with the current pen, in the box with the given corners.
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  // An arc of the ellipse in the box, counter-clockwise on the screen (y points
  // down) from the radial through (sx, sy) to the radial through (ex, ey).
  virtual void arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) = 0;
  virtual void fill_rect(int x1, int y1, int x2, int y2, Colour colour) = 0;

  // Text with its top-left corner at (x, y), transparent background.
  virtual void text(int x, int y, std::string_view utf8) = 0;

  // A picture with its top-left at (x, y); scaled to w x h when both are given
  // (> 0); pixels of the transparent colour are skipped; combined by `op`.
  virtual void picture(int x, int y, const Bitmap& bitmap, int w = 0, int h = 0,
                       std::optional<Colour> transparent = std::nullopt,
                       RasterOp op = RasterOp::Copy) = 0;

  // Copies a w x h rectangle of another canvas at (sx, sy) to (dx, dy).
  virtual void copy_from(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                         RasterOp op) = 0;

  // The pixel at (x, y) as 0x00BBGGRR; white outside the canvas.
  virtual Colour pixel(int x, int y) const = 0;

  // The whole canvas as the bytes of a 24-bit BMP file.
  virtual std::vector<std::uint8_t> bmp_bytes() const = 0;

  // Notes on what a circuit diagram's strokes mean, for tests that check what
  // the drawing connects; a canvas that only draws ignores them.
  // The line just drawn is a lead of `terminal`, with its outer end at (x, y).
  virtual void note_lead_end(int /*x*/, int /*y*/, std::string_view /*terminal*/) {}
  // What is drawn from here to note_end() is not wiring: the symbol of the named
  // component, or the mark of free sub-circuit `number` standing at (x, y).
  virtual void note_symbol_begin(std::string_view /*name*/) {}
  virtual void note_anchor_mark_begin(int /*number*/, int /*x*/, int /*y*/) {}
  virtual void note_end() {}
};

}  // namespace brelvane::core
