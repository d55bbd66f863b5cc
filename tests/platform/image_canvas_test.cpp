/*
 * Checks single ImageCanvas operations against known pixel values: aliased lines, fills and
 * clears; And and Or raster ops; scaled pictures with a transparent colour; copies between
 * canvases that are clipped and offset; and whether a polyline matches its segments drawn one at a
 * time. It also checks that BMP output and JPEG input decode back through the picture functions,
 * and that short or broken bytes give no picture.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/image_canvas.h"
#include "platform/pictures.h"

namespace brelvane::platform {
namespace {

using core::rgb;

TEST(ImageCanvas, ClearLineAndRectangles) {
  ImageCanvas canvas(40, 30);
  EXPECT_EQ(canvas.pixel(5, 5), core::WHITE);
  canvas.set_pen(rgb(255, 0, 0), 1);
  canvas.line(0, 10, 39, 10);
  EXPECT_EQ(canvas.pixel(20, 10), rgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(20, 11), core::WHITE);  // aliased: no soft edge
  canvas.fill_rect(2, 2, 4, 4, rgb(0, 0, 255));
  EXPECT_EQ(canvas.pixel(4, 4), rgb(0, 0, 255));
  EXPECT_EQ(canvas.pixel(5, 5), core::WHITE);
  canvas.clear_rect(0, 0, 39, 29);
  EXPECT_EQ(canvas.pixel(4, 4), core::WHITE);
  // Reads outside the canvas return white.
  EXPECT_EQ(canvas.pixel(-1, 0), core::WHITE);
}

TEST(ImageCanvas, RasterOperations) {
  ImageCanvas wires(10, 10), components(10, 10);
  wires.fill_rect(0, 0, 9, 0, rgb(255, 0, 0));          // a red wire on row 0
  components.fill_rect(0, 0, 4, 9, core::BLACK);        // a black picture on the left half
  // And keeps the common bits: red over white stays 0xFF0000, red over black stays black, and
  // white over white stays white.
  components.copy_from(wires, 0, 0, 10, 10, 0, 0, core::RasterOp::And);
  EXPECT_EQ(components.pixel(8, 0), rgb(255, 0, 0));    // red over white shows red
  EXPECT_EQ(components.pixel(2, 0), core::BLACK);       // red over black stays black
  EXPECT_EQ(components.pixel(8, 5), core::WHITE);

  ImageCanvas target(10, 10);
  target.fill_rect(0, 0, 9, 9, core::BLACK);
  core::Bitmap knob{2, 1, {0xFFFFFFFFu, 0xFF102030u}};
  // Or with black leaves the picture's own colour: white stays white, and 0x102030 stays 0x102030.
  target.picture(3, 3, knob, 0, 0, std::nullopt, core::RasterOp::Or);
  EXPECT_EQ(target.pixel(3, 3), core::WHITE);
  EXPECT_EQ(target.pixel(4, 3), rgb(0x10, 0x20, 0x30));

  ImageCanvas sprite(10, 10);
  sprite.fill_rect(0, 0, 9, 9, rgb(0, 255, 0));
  // Scaling the 2 by 1 knob to 4 by 2 gives columns 0–1 from the white pixel, which is skipped so
  // the green shows, and columns 2–3 from 0x102030.
  sprite.picture(0, 0, knob, 4, 2, core::WHITE, core::RasterOp::Copy);  // scaled, white transparent
  EXPECT_EQ(sprite.pixel(1, 1), rgb(0, 255, 0));
  EXPECT_EQ(sprite.pixel(3, 1), rgb(0x10, 0x20, 0x30));
}

TEST(ImageCanvas, BmpBytesDecodeBack) {
  ImageCanvas canvas(7, 5);
  canvas.fill_rect(1, 1, 2, 2, rgb(10, 200, 30));
  const std::vector<std::uint8_t> bytes = canvas.bmp_bytes();
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  const auto decoded = decode_picture(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 7);
  // Pixel (1, 1) holds rgb(10, 200, 30), 0x0A, 0xC8 and 0x1E, with full alpha.
  EXPECT_EQ(decoded->pixels[1 * 7 + 1], 0xFF0AC81Eu);
}

TEST(Pictures, JpegThroughLibjpeg) {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG", 95));
  }
  const auto decoded = decode_jpeg(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  // Index 20 is row 1, column 4 of the 16-wide image; JPEG loss is allowed up to 6 in the red
  // channel.
  const std::uint32_t p = decoded->pixels[20];
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 6);
  EXPECT_FALSE(decode_jpeg({0xFF, 0xD8, 0xFF, 0x00, 0x01}).has_value());  // truncated
  EXPECT_FALSE(decode_picture({1, 2, 3}).has_value());
}

TEST(ImageCanvas, CopiesPartsOfAnotherCanvasToAnOffset) {
  ImageCanvas source(10, 10), target(10, 10);
  source.fill_rect(1, 1, 3, 2, rgb(0, 255, 0));
  target.fill_rect(0, 0, 9, 9, rgb(0, 0, 255));
  target.copy_from(source, 1, 1, 3, 2, 6, 7, core::RasterOp::Copy);
  EXPECT_EQ(target.pixel(6, 7), rgb(0, 255, 0));
  EXPECT_EQ(target.pixel(8, 8), rgb(0, 255, 0));
  EXPECT_EQ(target.pixel(5, 7), rgb(0, 0, 255));
  EXPECT_EQ(target.pixel(9, 7), rgb(0, 0, 255));
  // Clipped at the target's edge, and white where the source rectangle leaves the source.
  target.copy_from(source, 8, 0, 4, 1, 0, 0, core::RasterOp::Copy);
  EXPECT_EQ(target.pixel(1, 0), core::WHITE);
  EXPECT_EQ(target.pixel(2, 0), core::WHITE);
  // Only target (8..9, 8..9) is inside; (9, 9) gets source (1, 1), green, ANDed with blue, which
  // gives black.
  target.copy_from(source, 0, 0, 4, 4, 8, 8, core::RasterOp::And);
  EXPECT_EQ(target.pixel(9, 9), rgb(0, 0, 0));  // green AND blue
}

TEST(ImageCanvas, PolylineDrawsWhatItsSegmentsDraw) {
  const std::vector<core::CanvasPoint> path{{5, 5}, {30, 8}, {32, 25}, {10, 20}};
  ImageCanvas one(40, 30), apart(40, 30);
  one.set_pen(rgb(255, 0, 0), 3);
  apart.set_pen(rgb(255, 0, 0), 3);
  one.polyline(path);
  for (std::size_t i = 1; i < path.size(); ++i) apart.line(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y);
  int differ = 0, ink = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      differ += one.pixel(x, y) != apart.pixel(x, y);
      ink += one.pixel(x, y) != core::WHITE;
    }
  EXPECT_GT(ink, 150);
  EXPECT_EQ(differ, 0);
  one.polyline(std::vector<core::CanvasPoint>{{1, 1}});  // a single point draws nothing
  EXPECT_EQ(one.pixel(1, 1), core::WHITE);
}

}  // namespace
}  // namespace brelvane::platform
