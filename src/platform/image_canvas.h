#pragma once
// A Canvas backed by a 32-bit image. Lines are not antialiased: drawing is
// pixel-exact, as the layouts of the program assume.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <memory>
#include <optional>

#include "core/canvas.h"

namespace brelvane::platform {

// Drawing goes through one QPainter that is opened on the first primitive and
// kept open across calls (opening one per primitive cost more than most
// primitives); it is ended before anything touches the pixels directly.
class ImageCanvas final : public core::Canvas {
 public:
  ImageCanvas(int width, int height);
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  // Resizes to w x h; the content is cleared to white. False when the pixels
  // could not be had: the canvas is then empty (0 x 0) and draws nothing.
  bool resize(int width, int height);
  // Lets the pixels go: the canvas is empty until the next resize.
  void release();
  // Takes `picture` as the content, sharing its pixels until either is drawn on.
  void assign(const QImage& picture);

  void clear() override;
  void clear_rect(int x1, int y1, int x2, int y2) override;
  void set_pen(core::Colour colour, int width, core::PenStyle style = core::PenStyle::Solid) override;
  void set_text_colour(core::Colour colour) override;
  void set_font(const core::Font& font) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polyline(std::span<const core::CanvasPoint> points) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) override;
  void fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) override;
  void text(int x, int y, std::string_view utf8) override;
  void picture(int x, int y, const core::Bitmap& bitmap, int w = 0, int h = 0,
               std::optional<core::Colour> transparent = std::nullopt,
               core::RasterOp op = core::RasterOp::Copy) override;
  void copy_from(const core::Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                 core::RasterOp op) override;
  core::Colour pixel(int x, int y) const override;
  std::vector<std::uint8_t> bmp_bytes() const override;

  // The pixels; any open painter is ended first.
  const QImage& image() const {
    end_painting();
    return image_;
  }

 private:
  QPainter& painter();
  void end_painting() const;

  QImage image_;
  QPen pen_;
  QColor text_colour_{Qt::black};
  std::optional<core::Font> font_key_;  // what set_font last built font_ from
  QFont font_;
  int font_ascent_ = -1;  // of font_, measured on first use; -1 not yet
  // Declared after image_ so that it ends before the image goes.
  mutable std::unique_ptr<QPainter> painter_;
};

// Conversions between 0x00BBGGRR colours and Qt's.
QColor to_qcolor(core::Colour colour);
core::Colour from_qrgb(QRgb rgb);

// A QImage that shares the bitmap's pixels (valid while the bitmap lives), and a
// bitmap copied from any image.
QImage image_view(const core::Bitmap& bitmap);
core::Bitmap bitmap_from_image(const QImage& image);

}  // namespace brelvane::platform
