// The image canvas keeps one painter open across primitives and remembers the
// strokes of wide polylines; none of that may change a pixel. A scene of every
// primitive is drawn through it and through a plain canvas that opens a fresh
// painter for each primitive, and the two must agree pixel for pixel.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

#include "platform/image_canvas.h"

namespace brelvane::platform {
namespace {

using core::CanvasPoint;
using core::RasterOp;
using core::rgb;

// Turns two corners given in either order into an inclusive QRect from the smaller to the larger
// coordinates; box(165, 95, 163, 92) spans x 163..165 and y 92..95, so 3 by 4 pixels.
QRect box(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// Every primitive the simple way: its own painter, pixel loops for the rest.
class PlainCanvas final : public core::Canvas {
 public:
  // The image starts white through clear(), the same white that out-of-range reads return, so
  // untouched pixels compare equal.
  PlainCanvas(int w, int h) : image_(w, h, QImage::Format_RGB32), font_(QGuiApplication::font()) { clear(); }

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  void clear() override { image_.fill(Qt::white); }
  void clear_rect(int x1, int y1, int x2, int y2) override {
    QPainter(&image_).fillRect(box(x1, y1, x2, y2), Qt::white);
  }
  // Widths below 1 become 1, so the scene's widths 0 and 1 draw alike; only DashDotDot gives a
  // dashed line, and every other style draws solid.
  void set_pen(core::Colour colour, int width, core::PenStyle style = core::PenStyle::Solid) override {
    pen_ = QPen(to_qcolor(colour));
    pen_.setWidth(std::max(1, width));
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
    pen_.setStyle(style == core::PenStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
  }
  void set_text_colour(core::Colour colour) override { text_colour_ = to_qcolor(colour); }
  void set_font(const core::Font& font) override {
    font_ = font.family.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.family));
    font_.setPointSize(font.point_size);
    font_.setBold(font.bold);
  }
  // A zero-length segment is drawn as a point, so the scene's dots still leave ink.
  void line(int x1, int y1, int x2, int y2) override {
    if (x1 == x2 && y1 == y2) {
      pen_painter().drawPoint(x1, y1);
    } else {
      pen_painter().drawLine(x1, y1, x2, y2);
    }
  }
  void polyline(std::span<const CanvasPoint> points) override {
    // A polyline needs at least two points; fewer draw nothing.
    if (points.size() < 2) return;
    QPolygon polygon;
    for (const CanvasPoint& p : points) polygon << QPoint(p.x, p.y);
    pen_painter().drawPolyline(polygon);
  }
  void rectangle(int x1, int y1, int x2, int y2) override {
    // The inclusive box loses one pixel on the right and bottom before Qt strokes its outline.
    pen_painter().drawRect(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    pen_painter().drawEllipse(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
  }
  // Each end point becomes an angle about the centre, scaled by the radii so that it lies on the
  // ellipse, with y negated because Qt's angles turn counter-clockwise while y grows downwards.
  // The span is pushed above zero, so the arc always runs counter-clockwise and equal angles give
  // a full turn. The radii are kept at least 0.5 so a flat box cannot divide by zero. Example:
  // arc(80, 100, 130, 150, 130, 125, 105, 100) has centre (105, 125) and radius 25; the start is
  // 0°, the end 90°, so drawArc gets 0 and 1440 sixteenths.
  void arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) override {
    const QRectF r = QRectF(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    const double cx = r.center().x(), cy = r.center().y();
    const double rx = std::max(r.width() / 2.0, 0.5), ry = std::max(r.height() / 2.0, 0.5);
    auto angle_of = [&](int px, int py) {
      return std::atan2(-(py - cy) / ry, (px - cx) / rx) * 180.0 / std::numbers::pi;
    };
    const double start = angle_of(sx, sy);
    double span = angle_of(ex, ey) - start;
    while (span <= 0.0) span += 360.0;
    pen_painter().drawArc(r, static_cast<int>(std::lround(start * 16.0)),
                          static_cast<int>(std::lround(span * 16.0)));
  }
  void fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) override {
    QPainter(&image_).fillRect(box(x1, y1, x2, y2), to_qcolor(colour));
  }
  // The caller's y is the top of the text; adding the font's ascent moves it to the baseline that
  // drawText expects.
  void text(int x, int y, std::string_view utf8) override {
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(text_colour_);
    p.drawText(x, y + QFontMetrics(font_).ascent(),
               QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
  // Scaling happens only when both sizes are positive and one of them differs, with nearest-pixel
  // sampling. An opaque copy goes through a painter. With a transparent colour or another raster
  // op, each pixel goes through put instead.
  void picture(int x, int y, const core::Bitmap& bitmap, int w, int h, std::optional<core::Colour> transparent,
               RasterOp op) override {
    if (bitmap.empty()) return;
    QImage source = image_view(bitmap);
    if (w > 0 && h > 0 && (w != bitmap.width || h != bitmap.height))
      source = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!transparent && op == RasterOp::Copy) {
      QPainter(&image_).drawImage(x, y, source);
      return;
    }
    for (int row = 0; row < source.height(); ++row)
      for (int col = 0; col < source.width(); ++col) {
        // Alpha is forced to full so the comparison with the opaque transparent colour ignores the
        // bitmap's alpha byte.
        const QRgb s = source.pixel(col, row) | 0xFF000000u;
        if (transparent && s == to_qcolor(*transparent).rgb()) continue;
        put(x + col, y + row, s, op);
      }
  }
  // Pixels are read and written one by one in row order. When the source is this canvas and the
  // areas overlap, later reads therefore see pixels that were already written. Source pixels
  // outside the source come back white from pixel().
  void copy_from(const core::Canvas& source, int sx, int sy, int w, int h, int dx, int dy, RasterOp op) override {
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const core::Colour c = source.pixel(sx + col, sy + row);
        put(dx + col, dy + row, qRgb(core::red_of(c), core::green_of(c), core::blue_of(c)), op);
      }
  }
  core::Colour pixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return core::WHITE;
    return from_qrgb(image_.pixel(x, y));
  }
  std::vector<std::uint8_t> bmp_bytes() const override { return {}; }

 private:
  // A painter with the current pen. pen_painter returns it as a prvalue, so each primitive gets
  // its own painter, and that painter ends, finishing its drawing, at the end of the statement.
  struct PenPainter : QPainter {
    PenPainter(QImage* image, const QPen& pen) : QPainter(image) { setPen(pen); }
  };
  PenPainter pen_painter() { return PenPainter(&image_, pen_); }
  // Pixels outside the image are skipped. Copy replaces the pixel, And keeps the common bits, and
  // every other op takes the Or branch.
  void put(int x, int y, QRgb s, RasterOp op) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    const QRgb d = image_.pixel(x, y);
    image_.setPixel(x, y, op == RasterOp::Copy ? s : op == RasterOp::And ? (d & s) : (d | s));
  }

  QImage image_;
  QPen pen_{Qt::black};
  QColor text_colour_{Qt::black};
  QFont font_;
};

// A pixel is white where x + y is a multiple of 5, so the white-transparent calls skip a diagonal
// pattern. Elsewhere red is x*20, green y*30 and blue 0x40. At 12 by 9 these stay within a byte:
// the largest are 220 and 240.
core::Bitmap gradient(int w, int h) {
  core::Bitmap b{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.pixels[static_cast<std::size_t>(y * w + x)] =
          (x + y) % 5 == 0 ? 0xFFFFFFFFu : 0xFF000000u | static_cast<std::uint32_t>(x * 20 << 16 | y * 30 << 8 | 0x40);
  return b;
}

// Everything the view and the panels draw, with direct pixel reads and copies
// in between, and the same wires twice so that remembered strokes are used.
void draw_scene(core::Canvas& c, core::Canvas& other) {
  // The second canvas is the source for the copies at the end of the scene.
  other.fill_rect(0, 0, 59, 39, rgb(200, 220, 90));
  other.set_pen(rgb(0, 0, 255), 3);
  other.line(2, 30, 55, 5);

  const std::vector<CanvasPoint> wire{{10, 10}, {40, 12}, {70, 40}, {70, 90}, {30, 95}, {33, 99}, {20, 60}};
  const std::vector<CanvasPoint> zigzag{{-5, 130}, {15, 110}, {35, 131}, {55, 112}, {75, 133}, {250, 140}};
  const core::Colour colours[] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(0, 0, 255), rgb(255, 255, 0)};
  // The second round clears and then repeats every polyline with the same pens and points, so
  // strokes remembered in the first round are drawn again onto a blank image.
  for (int round = 0; round < 2; ++round) {
    c.clear();
    for (int width = 0; width <= 3; ++width) {
      c.set_pen(colours[width], width);
      c.polyline(wire);
      c.polyline(zigzag);
      c.line(100 + width * 20, 5, 110 + width * 20, 45);  // steep
      c.line(100, 50 + width * 6, 190, 53 + width * 6);   // shallow
      c.line(100 + width * 10, 100, 103 + width * 10, 104);  // a 3-4-5 slope
      c.line(150, 120 + width * 5, 150, 120 + width * 5);    // a dot
      const std::vector<CanvasPoint> moved{{10 + width, 10}, {40, 12 + width}, {70, 40}};
      c.polyline(moved);
    }
    // The value is discarded; only the read between strokes matters.
    c.pixel(0, 0);  // a direct read between strokes
    c.set_pen(rgb(128, 0, 128), 2, core::PenStyle::DashDotDot);
    c.polyline(std::vector<CanvasPoint>{{5, 150}, {190, 150}, {190, 100}});
  }

  c.set_pen(rgb(10, 20, 30), 1);
  c.rectangle(120, 60, 160, 90);
  c.rectangle(165, 95, 163, 92);  // corners in either order
  c.set_pen(rgb(0, 160, 160), 2);
  c.ellipse(80, 60, 118, 88);
  c.arc(80, 100, 130, 150, 130, 125, 105, 100);
  c.set_pen(rgb(200, 0, 0), 3);
  c.arc(140, 100, 180, 140, 160, 140, 180, 120);
  c.fill_rect(170, 60, 190, 70, rgb(90, 90, 255));
  c.clear_rect(175, 62, 180, 66);

  c.set_text_colour(core::BLACK);
  c.set_font(core::Font{});
  c.text(5, 40, "电源1 R2");
  c.set_font(core::Font{});
  c.text(5, 55, "V3");
  c.set_font(core::Font{"", 12, true});
  c.set_text_colour(rgb(255, 0, 0));
  c.text(120, 2, "0.15A");
  c.set_font(core::Font{});
  c.text(40, 140, "mA");

  const core::Bitmap picture = gradient(12, 9);
  c.picture(2, 100, picture);
  // At (190, 150) the 12 by 9 picture runs past the right and bottom edges; at (-4, -3) it runs
  // past the top and left.
  c.picture(190, 150, picture);  // cut off at the edges
  c.picture(-4, -3, picture);
  // Scaled to 24 by 13. The next call keeps the size (0, 0) and makes white transparent; the one
  // after it both scales and uses transparency.
  c.picture(20, 100, picture, 24, 13);
  c.picture(50, 100, picture, 0, 0, core::WHITE);
  c.picture(65, 100, picture, 30, 20, core::WHITE);
  c.line(0, 0, 199, 159);  // a stroke after a direct blend
  c.picture(90, 140, picture, 0, 0, std::nullopt, RasterOp::And);
  c.picture(105, 140, picture, 0, 0, core::WHITE, RasterOp::Or);

  c.copy_from(other, 0, 0, 60, 40, 130, 110, RasterOp::And);
  c.copy_from(other, 10, 5, 30, 20, 5, 70, RasterOp::Or);
  // The source area 40..79 by 20..59 runs past the 60 by 40 source, which reads white there. The
  // target area 170..209 runs past the 200-wide canvas, which drops those pixels.
  c.copy_from(other, 40, 20, 40, 40, 170, 130, RasterOp::Copy);  // leaves the source and the target
  c.copy_from(c, 0, 0, 30, 30, 10, 10, RasterOp::Copy);           // overlapping itself
  c.set_pen(rgb(0, 0, 0), 3);
  c.polyline(wire);  // a remembered stroke over copied pixels
}

TEST(ImageCanvasScene, DrawsWhatAFreshPainterPerPrimitiveDraws) {
  ImageCanvas fast(200, 160), fast_other(60, 40);
  PlainCanvas plain(200, 160), plain_other(60, 40);
  draw_scene(fast, fast_other);
  draw_scene(plain, plain_other);
  // differ counts pixels where the two canvases disagree; ink counts the non-white pixels of the
  // image canvas.
  int differ = 0, ink = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      differ += fast.pixel(x, y) != plain.pixel(x, y);
      ink += fast.pixel(x, y) != core::WHITE;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(ink, 4000);  // the scene really drew

  // The image handed to widgets is the finished one.
  const QImage image = fast.image();
  // (150, 120) lies in the area that the first And copy covers, 130..189 by 110..149.
  EXPECT_EQ(from_qrgb(image.pixel(150, 120)), plain.pixel(150, 120));
}

// Wires that cross the edges and a canvas resized between redraws.
TEST(ImageCanvasScene, RememberedStrokesFollowResizesAndEdges) {
  const std::vector<CanvasPoint> wire{{-20, 5}, {30, 25}, {90, -10}, {50, 70}};
  ImageCanvas fast(80, 60);
  // The same 60 by 40 size comes twice, so the last pass resizes to an unchanged size. The fast
  // canvas is reused across passes while expected is new each time; the wire and pen never change.
  for (const auto& [w, h] : {std::pair{80, 60}, std::pair{60, 40}, std::pair{60, 40}}) {
    fast.resize(w, h);
    PlainCanvas expected(w, h);
    fast.set_pen(rgb(0, 0, 255), 3);
    expected.set_pen(rgb(0, 0, 255), 3);
    fast.polyline(wire);
    expected.polyline(wire);
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differ += fast.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differ, 0) << w << "x" << h;
  }
}

}  // namespace
}  // namespace brelvane::platform
