/*
 * Checks the picture writer: choosing a format from a file name, encoding bitmaps and canvases as
 * BMP, GIF, JPEG and whatever Qt can write, and decoding the bytes with Qt to measure how far each
 * channel moved. A sparse four-colour picture and a gradient with far more than 256 colours set
 * the bounds for each format. Empty input gives no bytes, and a canvas's bytes for a name must
 * equal those of its image's bitmap.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <string>

#include "platform/image_canvas.h"
#include "platform/picture_writing.h"

namespace brelvane::platform {
namespace {

// A white picture with a few coloured shapes, as the experiment canvas is.
core::Bitmap few_colours() {
  // A white background with a red block at x 3..29 and y 5..19, a blue row 30 and one dark pixel
  // in the bottom-right corner: four colours.
  core::Bitmap b{61, 37, std::vector<std::uint32_t>(61 * 37, 0xFFFFFFFFu)};
  for (int y = 5; y < 20; ++y)
    for (int x = 3; x < 30; ++x) b.pixels[static_cast<std::size_t>(y * 61 + x)] = 0xFFFF0000u;
  for (int x = 0; x < 61; ++x) b.pixels[static_cast<std::size_t>(30 * 61 + x)] = 0xFF0000FFu;
  b.pixels[static_cast<std::size_t>(36 * 61 + 60)] = 0xFF102030u;
  return b;
}

// Smooth gradients: far more than 256 colours.
core::Bitmap many_colours() {
  // Red follows x and green follows y, each from 0 to 255, so x = 299 gives 299*255/299 = 255.
  // Blue cycles with x + y.
  core::Bitmap b{300, 200, {}};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      b.pixels.push_back(0xFF000000u | (static_cast<std::uint32_t>(x * 255 / 299) << 16) |
                         (static_cast<std::uint32_t>(y * 255 / 199) << 8) | static_cast<std::uint32_t>((x + y) % 256));
  return b;
}

// The largest absolute difference among blue, green and red, ignoring alpha; 0xFF102030 against
// 0xFF123030 gives 2.
int channel_difference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

struct Comparison {
  int worst = 0;
  double mean = 0;
};

// Decodes with Qt, which knows all three formats, and compares pixel by pixel.
Comparison decode_and_compare(const std::vector<std::uint8_t>& bytes, const core::Bitmap& original) {
  const QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.width(), original.width);
  EXPECT_EQ(decoded.height(), original.height);
  Comparison c;
  // A size mismatch returns 255 for both worst and mean so that any limit fails.
  if (decoded.size() != QSize(original.width, original.height)) return {255, 255};
  long total = 0;
  for (int y = 0; y < original.height; ++y)
    for (int x = 0; x < original.width; ++x) {
      const int d = channel_difference(decoded.pixel(x, y), original.pixels[static_cast<std::size_t>(y * original.width + x)]);
      c.worst = std::max(c.worst, d);
      total += d;
    }
  // The mean is the per-pixel worst channel difference averaged over all pixels.
  c.mean = static_cast<double>(total) / static_cast<double>(original.pixels.size());
  return c;
}

TEST(PictureWriting, FormatFollowsTheFileName) {
  const struct {
    const char* name;
    PictureFormat format;
  } cases[] = {
      {"/tmp/a.jpg", PictureFormat::Jpeg}, {"B.JPG", PictureFormat::Jpeg}, {"c.gif", PictureFormat::Gif},
      {"d.GiF", PictureFormat::Gif},       {"e.bmp", PictureFormat::Bmp},  {"f.BMP", PictureFormat::Bmp},
      {"g.png", {PictureFormat::QtWriter, "png"}}, {"G.PnG", {PictureFormat::QtWriter, "png"}},
      {"h.jpeg", PictureFormat::Jpeg},     {"jpg", PictureFormat::Bmp},    {"h.gif.txt", PictureFormat::Bmp},
      {"图片.jpg", PictureFormat::Jpeg},   {"", PictureFormat::Bmp},       {"i.xyz", PictureFormat::Bmp},
      {"a.png/picture", PictureFormat::Bmp},  // the folder's extension is not the file's
  };
  for (const auto& c : cases) EXPECT_EQ(picture_format_of(c.name), c.format) << c.name;
}

TEST(PictureWriting, EachFormatDecodesBackToThePicture) {
  const struct {
    PictureFormat format;
    std::string magic;
    int worst_few, worst_many;  // largest channel difference allowed
    double mean_many;
  } cases[] = {
      {PictureFormat::Bmp, "BM", 0, 0, 0.0},
      // Exact up to 256 colours; a whole colour cube quantised to 256 is coarse.
      {PictureFormat::Gif, "GIF8", 0, 64, 16.0},
      {PictureFormat::Jpeg, "\xFF\xD8\xFF", 60, 40, 3.0},
  };
  // Each format encodes both pictures; the magic bytes must open the output, and the decoded
  // pixels must stay within that format's limits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magic);
    for (const bool many : {false, true}) {
      const core::Bitmap picture = many ? many_colours() : few_colours();
      const auto bytes = encode_picture(picture, c.format);
      ASSERT_TRUE(bytes.has_value());
      ASSERT_GE(bytes->size(), c.magic.size());
      EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(c.magic.size())), c.magic);
      const Comparison result = decode_and_compare(*bytes, picture);
      EXPECT_LE(result.worst, many ? c.worst_many : c.worst_few) << "many colours: " << many;
      // For the few-colour picture, every format's mean must stay at or below 2.
      EXPECT_LE(result.mean, many ? c.mean_many : 2.0) << "many colours: " << many;
    }
  }
}

TEST(PictureWriting, EmptyPictureHasNoBytes) {
  for (const PictureFormat format : {PictureFormat::Bmp, PictureFormat::Jpeg, PictureFormat::Gif}) {
    EXPECT_FALSE(encode_picture(core::Bitmap{}, format).has_value());
    // Sizes without pixel data count as empty too.
    EXPECT_FALSE(encode_picture(core::Bitmap{4, 4, {}}, format).has_value());  // pixels missing
  }
  const auto one = encode_picture_for_file(core::Bitmap{1, 1, {0xFF336699u}}, "x.gif");
  ASSERT_TRUE(one.has_value());
  // One pixel written as GIF must decode to exactly its colour.
  EXPECT_EQ(QImage::fromData(one->data(), static_cast<int>(one->size())).pixel(0, 0), 0xFF336699u);
}

TEST(PictureWriting, CanvasPictureByFileName) {
  ImageCanvas canvas(61, 37);
  canvas.fill_rect(3, 5, 29, 19, core::rgb(0, 0, 255));
  canvas.set_pen(core::rgb(255, 0, 0), 1);
  canvas.line(0, 30, 60, 30);
  const auto bmp = encode_canvas_for_file(canvas, "x.BMP");
  ASSERT_TRUE(bmp.has_value());
  // BMP from a canvas is byte for byte what bmp_bytes gives.
  EXPECT_EQ(*bmp, canvas.bmp_bytes());  // as the program has always written it
  const core::Bitmap picture = bitmap_from_image(canvas.image());
  for (const char* name : {"x.gif", "x.jpg"}) {
    SCOPED_TRACE(name);
    const auto bytes = encode_canvas_for_file(canvas, name);
    ASSERT_TRUE(bytes.has_value());
    // GIF and JPEG from a canvas must match encoding the bitmap taken from its image.
    EXPECT_EQ(*bytes, *encode_picture_for_file(picture, name));
  }
}

// The bytes that a saved picture holds, by its name: what the name asks for
// where we or Qt can write it, BMP where nothing can.
TEST(PictureWriting, CanvasPictureInTheFormatItsNameAsksFor) {
  ImageCanvas canvas(61, 37);
  canvas.fill_rect(3, 5, 29, 19, core::rgb(0, 0, 255));
  canvas.set_pen(core::rgb(255, 0, 0), 1);
  canvas.line(0, 30, 60, 30);
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  // Whether TIFF is expected depends on which Qt image plugins are present; without TIFF support
  // the name falls back to BMP.
  const bool tiff = QImageWriter::supportedImageFormats().contains("tif");
  const struct {
    const char* name;
    std::string magic;
    int tolerance;  // per channel, for JPEG's loss
  } cases[] = {
      {"x.png", png, 0},
      {"x.PNG", png, 0},
      {"x.bmp", "BM", 0},
      {"x.jpg", "\xFF\xD8\xFF", 60},
      {"x.JPEG", "\xFF\xD8\xFF", 60},
      {"x.gif", "GIF8", 0},
      {"x.ppm", "P6", 0},
      {"x.tif", tiff ? std::string("II*", 3) : std::string("BM"), 0},
      {"x.xyz", "BM", 0},
      {"x", "BM", 0},
      {"x.png.xyz", "BM", 0},
  };
  const QImage original = canvas.image();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = encode_canvas_for_file(canvas, c.name);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GE(bytes->size(), c.magic.size());
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(c.magic.size())), c.magic);
    const QImage saved = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()));
    ASSERT_EQ(saved.size(), original.size());
    // The points sample the blue block (10, 10), white (1, 1), the red line on row 30 (30, 30) and
    // the far corner (60, 36).
    for (const QPoint p : {QPoint(10, 10), QPoint(1, 1), QPoint(30, 30), QPoint(60, 36)})
      EXPECT_LE(channel_difference(saved.pixel(p), original.pixel(p)), c.tolerance) << p.x() << "," << p.y();
  }
}

}  // namespace
}  // namespace brelvane::platform
