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

core::Colour from_qrgb(QRgb rgb) { return core::rgb(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QImage image_view(const core::Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                bitmap.width * 4, QImage::Format_RGB32);
}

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

QRect box(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// Combines source pixels into the destination image pixel by pixel.
template <typename PixelAt>
void blend(QImage& dest, int dx, int dy, int w, int h, core::RasterOp op,
           std::optional<QRgb> transparent, PixelAt source_pixel) {
  const int x0 = std::max(0, dx), y0 = std::max(0, dy);
  const int x1 = std::min(dest.width(), dx + w), y1 = std::min(dest.height(), dy + h);
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(dest.scanLine(y));
    for (int x = x0; x < x1; ++x) {
      const QRgb s = source_pixel(x - dx, y - dy) | 0xFF000000u;
      if (transparent && s == *transparent) continue;
      switch (op) {
        case core::RasterOp::Copy: line[x] = s; break;
        case core::RasterOp::And: line[x] = line[x] & s; break;
        case core::RasterOp::Or: line[x] = line[x] | s; break;
      }
    }
  }
}

}  // namespace

ImageCanvas::ImageCanvas(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32),
      font_(QGuiApplication::font()) {
  pen_.setColor(Qt::black);
  pen_.setWidth(1);
  clear();
}

void ImageCanvas::resize(int width, int height) {
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  clear();
}

void ImageCanvas::clear() { image_.fill(Qt::white); }

void ImageCanvas::clear_rect(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.fillRect(box(x1, y1, x2, y2), Qt::white);
}

void ImageCanvas::set_pen(core::Colour colour, int width, core::PenStyle style) {
  pen_ = QPen(to_qcolor(colour));
  pen_.setWidth(std::max(1, width));
  pen_.setCapStyle(Qt::RoundCap);
  pen_.setJoinStyle(Qt::RoundJoin);
  pen_.setStyle(style == core::PenStyle::DashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
}

void ImageCanvas::set_text_colour(core::Colour colour) { text_colour_ = to_qcolor(colour); }

void ImageCanvas::set_font(const core::Font& font) {
  font_ = font.family.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.family));
  font_.setPointSize(font.point_size);
  font_.setBold(font.bold);
}

void ImageCanvas::line(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(pen_);
  p.drawLine(x1, y1, x2, y2);
}

void ImageCanvas::polyline(std::span<const core::CanvasPoint> points) {
  if (points.size() < 2) return;
  // One stroke with round joins covers what round-capped segments would, at a
  // fraction of the cost of stroking each segment apart.
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const core::CanvasPoint& p : points) polygon << QPoint(p.x, p.y);
  QPainter painter(&image_);
  painter.setPen(pen_);
  painter.drawPolyline(polygon);
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(pen_);
  p.drawRect(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(pen_);
  p.drawEllipse(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void ImageCanvas::arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) {
  const QRectF r = QRectF(box(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
  const double cx = r.center().x(), cy = r.center().y();
  const double rx = std::max(r.width() / 2.0, 0.5), ry = std::max(r.height() / 2.0, 0.5);
  // Qt measures arc angles counter-clockwise on the screen, on the ellipse's
  // parameter; the radial through a point gives that parameter after scaling.
  auto angle_of = [&](int px, int py) {
    return std::atan2(-(py - cy) / ry, (px - cx) / rx) * 180.0 / std::numbers::pi;
  };
  const double start = angle_of(sx, sy);
  double span = angle_of(ex, ey) - start;
  while (span <= 0.0) span += 360.0;
  QPainter p(&image_);
  p.setPen(pen_);
  p.drawArc(r, static_cast<int>(std::lround(start * 16.0)), static_cast<int>(std::lround(span * 16.0)));
}

void ImageCanvas::fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) {
  QPainter p(&image_);
  p.fillRect(box(x1, y1, x2, y2), to_qcolor(colour));
}

void ImageCanvas::text(int x, int y, std::string_view utf8) {
  QPainter p(&image_);
  p.setFont(font_);
  p.setPen(text_colour_);
  const QFontMetrics metrics(font_);
  p.drawText(x, y + metrics.ascent(), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void ImageCanvas::picture(int x, int y, const core::Bitmap& bitmap, int w, int h,
                          std::optional<core::Colour> transparent, core::RasterOp op) {
  if (bitmap.empty()) return;
  QImage source = image_view(bitmap);
  if (w > 0 && h > 0 && (w != bitmap.width || h != bitmap.height))
    source = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!transparent && op == core::RasterOp::Copy) {
    QPainter p(&image_);
    p.drawImage(x, y, source);
    return;
  }
  std::optional<QRgb> key;
  if (transparent) key = to_qcolor(*transparent).rgb();
  blend(image_, x, y, source.width(), source.height(), op, key,
        [&](int sx, int sy) { return reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx]; });
}

void ImageCanvas::copy_from(const core::Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                            core::RasterOp op) {
  if (const auto* other = dynamic_cast<const ImageCanvas*>(&source)) {
    const QImage& src = other->image_;
    const QRgb white = qRgb(255, 255, 255);
    const int src_width = src.width(), src_height = src.height();
    // The view composes whole layers on every redraw and motor tick: a source
    // rectangle inside the source image goes row by row without per-pixel checks.
    if (sx >= 0 && sy >= 0 && sx + w <= src_width && sy + h <= src_height && other != this) {
      const int x0 = std::max(0, dx), y0 = std::max(0, dy);
      const int x1 = std::min(image_.width(), dx + w), y1 = std::min(image_.height(), dy + h);
      for (int y = y0; y < y1; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(sy + y - dy));
        auto* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const int shift = sx - dx;  // source column of destination column x is x + shift
        switch (op) {
          case core::RasterOp::Copy:
            for (int x = x0; x < x1; ++x) to[x] = from[x + shift] | 0xFF000000u;
            break;
          case core::RasterOp::And:
            for (int x = x0; x < x1; ++x) to[x] &= from[x + shift] | 0xFF000000u;
            break;
          case core::RasterOp::Or:
            for (int x = x0; x < x1; ++x) to[x] |= from[x + shift] | 0xFF000000u;
            break;
        }
      }
      return;
    }
    // The source row is looked up once per row: the view composes whole layers.
    const QRgb* row = nullptr;
    int row_y = -1;
    blend(image_, dx, dy, w, h, op, std::nullopt, [&](int x, int y) {
      const int px = sx + x, py = sy + y;
      if (px < 0 || py < 0 || px >= src_width || py >= src_height) return white;
      if (py != row_y) {
        row = reinterpret_cast<const QRgb*>(src.constScanLine(py));
        row_y = py;
      }
      return row[px];
    });
    return;
  }
  blend(image_, dx, dy, w, h, op, std::nullopt, [&](int x, int y) {
    const core::Colour c = source.pixel(sx + x, sy + y);
    return qRgb(core::red_of(c), core::green_of(c), core::blue_of(c));
  });
}

core::Colour ImageCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return core::WHITE;
  return from_qrgb(image_.pixel(x, y));
}

std::vector<std::uint8_t> ImageCanvas::bmp_bytes() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace brelvane::platform
