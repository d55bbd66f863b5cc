/*
 * Implements the canvas on a 32-bit RGB QImage and converts colours and bitmaps between the core
 * types and Qt's. Drawing primitives go through painter(), which opens a QPainter on first use and
 * keeps it open across calls. Any method that reads or writes pixels directly, or replaces the
 * image, calls end_painting() first, so strokes so far are in the pixels and the image is never
 * changed under an open painter. Pen, text colour and font are state that the set_ methods hold
 * and each primitive applies. picture() and copy_from() combine pixels through blend(), which
 * clips to the image and picks a specialised row loop for the raster operation and colour key.
 */
#include "platform/image_canvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <cmath>
#include <numbers>

namespace brelvane::platform {

QColor to_qcolor(core::Colour colour) {
  return QColor(core::red_of(colour), core::green_of(colour), core::blue_of(colour));
}

// The alpha byte of the QRgb is dropped; only red, green and blue reach the core colour.
core::Colour from_qrgb(QRgb rgb) { return core::rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// No pixels are copied: the QImage reads the bitmap's words with a stride of width * 4 bytes, and
// Format_RGB32 ignores their top byte. An empty bitmap gives a null image.
QImage image_view(const core::Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                bitmap.width * 4, QImage::Format_RGB32);
}

// Converting to RGB32 first means each scanline is width 32-bit words in the same layout as
// Bitmap::pixels, so rows can be copied word for word. Row y lands at index y * width.
core::Bitmap bitmap_from_image(const QImage& image) {
  core::Bitmap bitmap;
  if (image.isNull()) return bitmap;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  bitmap.width = rgb.width();
  bitmap.height = rgb.height();
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::copy(line, line + bitmap.width, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width);
  }
  return bitmap;
}

namespace {

// Orders the corners so callers may give them either way round. QRect(QPoint, QPoint) includes
// both corners, so box(0, 0, 10, 10) is 11 x 11 pixels.
QRect box(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// Combines source rows into the destination image. `source_row(y, x0)` points
// at the source pixel for the destination pixel (x0, y); the row goes on from there.
template <core::RasterOp op, bool keyed>
void blend_rows(QImage& dest, int x0, int y0, int x1, int y1, QRgb key, auto source_row) {
  // `from` points at the source pixel for column x0, hence the x - x0 offset.
  for (int y = y0; y < y1; ++y) {
    const QRgb* from = source_row(y, x0);
    auto* to = reinterpret_cast<QRgb*>(dest.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      // Forcing the alpha byte to 0xFF makes the key comparison independent of the source's top
      // byte and keeps written pixels opaque. And and Or then leave the alpha at 0xFF, because the
      // destination also has it.
      const QRgb s = from[x - x0] | 0xFF000000u;
      if constexpr (keyed) {
        // A keyed pixel is skipped entirely, so the destination shows through whatever the
        // operation.
        if (s == key) continue;
      }
      if constexpr (op == core::RasterOp::Copy) to[x] = s;
      if constexpr (op == core::RasterOp::And) to[x] &= s;
      if constexpr (op == core::RasterOp::Or) to[x] |= s;
    }
  }
}

// Lays a w x h source at (dx, dy) over the destination, clipped to it; the
// loops are chosen once per call, not per pixel.
template <typename SourceRow>
void blend(QImage& dest, int dx, int dy, int w, int h, core::RasterOp op, std::optional<QRgb> transparent,
           SourceRow source_row) {
  // Clips the w x h source rectangle to the destination: with dx = -3, w = 10 and a destination 5
  // wide, x0 = 0 and x1 = min(5, 7) = 5.
  const int x0 = std::max(0, dx), y0 = std::max(0, dy);
  const int x1 = std::min(dest.width(), dx + w), y1 = std::min(dest.height(), dy + h);
  if (x0 >= x1 || y0 >= y1) return;
  // The key is only read when `transparent` is set; 0 fills the argument otherwise.
  const QRgb key = transparent.value_or(0);
  // The switch turns the runtime operation into a template argument, so the per-pixel loop has
  // neither an operation test nor a key test unless the key is used.
  auto run = [&]<core::RasterOp o>() {
    if (transparent)
      blend_rows<o, true>(dest, x0, y0, x1, y1, key, source_row);
    else
      blend_rows<o, false>(dest, x0, y0, x1, y1, key, source_row);
  };
  switch (op) {
    case core::RasterOp::Copy: run.template operator()<core::RasterOp::Copy>(); break;
    case core::RasterOp::And: run.template operator()<core::RasterOp::And>(); break;
    case core::RasterOp::Or: run.template operator()<core::RasterOp::Or>(); break;
  }
}

}  // namespace

// Sizes below 1 are raised to 1 so the image is never null. The pen starts black and 1 pixel wide,
// and the content starts white.
ImageCanvas::ImageCanvas(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32),
      font_(QGuiApplication::font()) {
  pen_.setColor(Qt::black);
  pen_.setWidth(1);
  clear();
}

// The painter is bound to the current image_. Anything that replaces image_ ends it first so the
// next primitive opens a new one on the new image.
QPainter& ImageCanvas::painter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

// Destroying the QPainter ends painting. It is const, through the mutable pointer, so const
// readers such as pixel() can end it too.
void ImageCanvas::end_painting() const { painter_.reset(); }

// The painter is ended before the old image is dropped. A failed allocation leaves a null image,
// whose width and height are 0, and the call returns false.
bool ImageCanvas::resize(int width, int height) {
  release();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  clear();
  return !image_.isNull();
}

void ImageCanvas::release() {
  end_painting();
  image_ = QImage();
}

void ImageCanvas::assign(const QImage& picture) {
  end_painting();
  // An RGB32 picture is shared through QImage's implicit sharing; any other format is converted,
  // so image_ is always RGB32 for the raw-pixel paths.
  image_ = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

void ImageCanvas::clear() {
  end_painting();
  // fill() writes the pixels directly, so any open painter is ended first.
  image_.fill(Qt::white);
}

void ImageCanvas::clear_rect(int x1, int y1, int x2, int y2) {
  // The rectangle includes both corners, unlike rectangle() and ellipse(), which shrink the box by
  // one pixel.
  painter().fillRect(box(x1, y1, x2, y2), Qt::white);
}

void ImageCanvas::set_pen(core::Colour colour, int width, core::PenStyle style) {
  pen_ = QPen(to_qcolor(colour));
  // A width below 1 becomes 1.
  pen_.setWidth(std::max(1, width));
  pen_.setCapStyle(Qt::RoundCap);
  pen_.setJoinStyle(Qt::RoundJoin);
  // Only DashDotDot gives a dashed pen; every other style draws solid.
  pen_.setStyle(style == core::PenStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
}

void ImageCanvas::set_text_colour(core::Colour colour) { text_colour_ = to_qcolor(colour); }

void ImageCanvas::set_font(const core::Font& font) {
  // Labels set the same font before every text; building a QFont each time is
  // not free.
  if (font_key_ && font.family == font_key_->family && font.point_size == font_key_->point_size &&
      font.bold == font_key_->bold)
    return;
  // Resetting the ascent to -1 makes the next text() measure the new font.
  font_key_ = font;
  // An empty family keeps the application's font, with the requested point size and boldness
  // applied on top.
  font_ = font.family.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.family));
  font_.setPointSize(font.point_size);
  font_.setBold(font.bold);
  font_ascent_ = -1;
}

void ImageCanvas::line(int x1, int y1, int x2, int y2) {
  QPainter& p = painter();
  p.setPen(pen_);
  // A segment of no length is a dot of the pen's width (the diagram's junctions).
  if (x1 == x2 && y1 == y2) {
    p.drawPoint(x1, y1);
    return;
  }
  p.drawLine(x1, y1, x2, y2);
}

void ImageCanvas::polyline(std::span<const core::CanvasPoint> points) {
  // Fewer than two points draw nothing, not even a dot.
  if (points.size() < 2) return;
  // One stroke with round joins covers what round-capped segments would, at a
  // fraction of the cost of stroking each segment apart.
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const core::CanvasPoint& p : points) polygon << QPoint(p.x, p.y);
  QPainter& p = painter();
  p.setPen(pen_);
  p.drawPolyline(polygon);
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
  QPainter& p = painter();
  p.setPen(pen_);
  p.setBrush(Qt::NoBrush);
  // Shrinking the box by one pixel keeps the 1-pixel outline inside the given corners: box(0, 0,
  // 10, 10) is drawn from 0 to 9.
  p.drawRect(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
  QPainter& p = painter();
  p.setPen(pen_);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void ImageCanvas::arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) {
  const QRectF r = QRectF(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
  const double cx = r.center().x(), cy = r.center().y();
  // Radii of at least 0.5 keep angle_of from dividing by zero when the box is flat.
  const double rx = std::max(r.width() / 2.0, 0.5), ry = std::max(r.height() / 2.0, 0.5);
  // Qt measures arc angles counter-clockwise on the screen, on the ellipse's
  // parameter; the radial through a point gives that parameter after scaling.
  auto angle_of = [&](int px, int py) {
    // The y difference is negated because screen y grows downward. For box(0, 0, 10, 10) the
    // centre is (5, 5) and both radii are 5: the point (10, 5) gives 0 degrees and (5, 0) gives
    // 90.
    return std::atan2(-(py - cy) / ry, (px - cx) / rx) * 180.0 / std::numbers::pi;
  };
  const double start = angle_of(sx, sy);
  // The span is counter-clockwise from start to end. A negative one gains 360, and equal end
  // points give 360, a whole ellipse. Following the example, the span is 90 and drawArc gets 0 and
  // 1440 sixteenths of a degree.
  double span = angle_of(ex, ey) - start;
  while (span <= 0.0) span += 360.0;
  QPainter& p = painter();
  p.setPen(pen_);
  p.drawArc(r, static_cast<int>(std::lround(start * 16.0)), static_cast<int>(std::lround(span * 16.0)));
}

void ImageCanvas::fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) {
  painter().fillRect(box(x1, y1, x2, y2), to_qcolor(colour));
}

void ImageCanvas::text(int x, int y, std::string_view utf8) {
  // The ascent is measured once per font and cached until set_font changes it.
  if (font_ascent_ < 0) font_ascent_ = QFontMetrics(font_).ascent();
  QPainter& p = painter();
  p.setFont(font_);
  p.setPen(text_colour_);
  // The y coordinate names the top of the text, while drawText takes the baseline. With an ascent
  // of 12, y = 20 puts the baseline at 32.
  p.drawText(x, y + font_ascent_, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void ImageCanvas::picture(int x, int y, const core::Bitmap& bitmap, int w, int h,
                          std::optional<core::Colour> transparent, core::RasterOp op) {
  if (bitmap.empty()) return;
  QImage source = image_view(bitmap);
  // A width or height of 0 or less, or the bitmap's own size, draws at natural size. Otherwise the
  // picture is stretched with nearest-pixel sampling, keeping hard edges.
  if (w > 0 && h > 0 && (w != bitmap.width || h != bitmap.height))
    source = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // A plain copy stays on the painter. A key or an And/Or operation works on the raw pixels, so
  // the painter is ended first.
  if (!transparent && op == core::RasterOp::Copy) {
    painter().drawImage(x, y, source);
    return;
  }
  end_painting();
  std::optional<QRgb> key;
  // QColor::rgb() sets alpha to 0xFF, matching the alpha that blend_rows forces on each source
  // pixel.
  if (transparent) key = to_qcolor(*transparent).rgb();
  blend(image_, x, y, source.width(), source.height(), op, key,
        [&](int row, int x0) { return reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + (x0 - x); });
}

void ImageCanvas::copy_from(const core::Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                            core::RasterOp op) {
  // Both painters are ended so both images hold every stroke before any pixel is read or written.
  end_painting();
  if (const auto* other = dynamic_cast<const ImageCanvas*>(&source)) {
    other->end_painting();
    const QImage& src = other->image_;
    const int src_width = src.width(), src_height = src.height();
    // The view composes whole layers on every redraw and motor tick: a source
    // rectangle inside the source image goes row by row without per-pixel checks.
    if (sx >= 0 && sy >= 0 && sx + w <= src_width && sy + h <= src_height && other != this) {
      // With sx = 10 and dx = 4 the shift is 6, so destination column 4 reads source column 10.
      // Rows map the same way, through sy + row - dy.
      const int shift = sx - dx;  // source column of destination column x is x + shift
      blend(image_, dx, dy, w, h, op, std::nullopt, [&](int row, int x0) {
        return reinterpret_cast<const QRgb*>(src.constScanLine(sy + row - dy)) + (x0 + shift);
      });
      return;
    }
  }
  // Anything else (a rectangle that leaves the source, the canvas itself, another
  // kind of canvas) goes pixel by pixel in reading order, white outside the source.
  const int x0 = std::max(0, dx), y0 = std::max(0, dy);
  // The slow path is clipped to this canvas only. The source's pixel() decides what lies outside
  // it; ImageCanvas::pixel answers white.
  const int x1 = std::min(image_.width(), dx + w), y1 = std::min(image_.height(), dy + h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const core::Colour c = source.pixel(sx + x - dx, sy + y - dy);
      // The core colour is rebuilt as an opaque QRgb so And and Or keep the destination's alpha at
      // 0xFF.
      const QRgb s = qRgb(core::red_of(c), core::green_of(c), core::blue_of(c));
      auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y)) + x;
      switch (op) {
        case core::RasterOp::Copy: *to = s; break;
        case core::RasterOp::And: *to &= s; break;
        case core::RasterOp::Or: *to |= s; break;
      }
    }
}

core::Colour ImageCanvas::pixel(int x, int y) const {
  end_painting();
  // Coordinates outside the image read as white rather than failing.
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return core::WHITE;
  return from_qrgb(image_.pixel(x, y));
}

std::vector<std::uint8_t> ImageCanvas::bmp_bytes() const {
  end_painting();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The image is saved as 24-bit RGB. If saving fails, the buffer stays empty and so does the
  // returned vector, which encode_canvas_for_file treats as failure.
  image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace brelvane::platform
