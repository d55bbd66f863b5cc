// The pictures compiled into the program: every one present at its exact size,
// white round the object (the view combines layers with AND), and every terminal's
// connection point on a binding post of its picture, so that art and hit areas
// cannot drift apart.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "platform/pictures.h"
#include "view/meter_scale.h"

using brelvane::core::Bitmap;
using brelvane::platform::load_resource_picture;

namespace {

struct Point {
  int x, y;
};

struct Expected {
  std::string file;
  int width, height;
  std::vector<Point> terminals;  // connection points, picture pixels
  bool white_corners = true;
};

std::string numbered(const char* stem, int n, const char* extension = ".png") {
  return stem + std::string(n < 10 ? "0" : "") + std::to_string(n) + extension;
}

// The component pictures with the connection points of their terminals.
std::vector<Expected> component_pictures() {
  const std::vector<Point> supply = {{21, 5}, {54, 5}};
  const std::vector<Point> knife = {{23, 62}, {129, 62}};
  const std::vector<Point> lamp = {{22, 96}, {128, 96}};
  const std::vector<Point> motor = {{28, 89}, {104, 103}};
  const std::vector<Point> single_meter = {{38, 131}, {97, 131}};
  const std::vector<Point> dual_meter = {{38, 131}, {67, 131}, {97, 131}};
  const std::vector<Point> double_throw = {{23, 62}, {94, 67}, {182, 62}};
  std::vector<Expected> list = {
      {"component_01.png", 75, 110, supply},
      {"component_02.png", 75, 110, supply},
      {"component_03.png", 153, 80, knife},
      {"component_04.png", 153, 80, knife},
      {"component_11.png", 119, 24, {{1, 12}, {118, 10}}},
      {"component_12.png", 208, 74, {{9, 12}, {200, 12}, {59, 40}, {164, 40}}},
      {"component_13.png", 33, 32, {}},
      {"component_18.png", 177, 165, single_meter},
      {"component_19.png", 177, 165, single_meter},
      {"component_20.png", 177, 165, single_meter},
      {"component_21.png", 177, 165, dual_meter},
      {"component_22.png", 177, 165, dual_meter},
      {"component_31.png", 175, 112, {{20, 48}, {154, 48}}},
      {"component_32.jpg", 140, 251, {}},
  };
  for (int n = 5; n <= 10; ++n) list.push_back({numbered("component_", n), 153, 113, lamp});
  for (int n = 14; n <= 17; ++n) list.push_back({numbered("component_", n), 165, 118, motor});
  for (int cells = 1; cells <= 4; ++cells) {
    // The right terminal lies on the picture's right edge, one pixel outside it.
    const std::vector<Point> ends = {{0, 17}, {72 * cells, 17}};
    list.push_back({numbered("component_", 22 + cells), 72 * cells, 34, ends});
    list.push_back({numbered("component_", 26 + cells), 72 * cells, 34, ends});
  }
  for (int n = 33; n <= 36; ++n) list.push_back({numbered("component_", n), 206, 80, double_throw});
  return list;
}

bool is_white(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

std::uint32_t pixel_at(const Bitmap& b, int x, int y) {
  x = std::clamp(x, 0, b.width - 1);
  y = std::clamp(y, 0, b.height - 1);
  return b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)];
}

int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST(Pictures, ComponentPicturesHaveTheirSizeWhiteSurroundAndPostsOnTheTerminals) {
  const std::vector<Expected> expected = component_pictures();
  ASSERT_EQ(expected.size(), 36u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file);
    const std::optional<Bitmap> picture = load_resource_picture(":/pictures/" + e.file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, e.width);
    EXPECT_EQ(picture->height, e.height);
    if (picture->width != e.width || picture->height != e.height) continue;
    for (const Point corner : {Point{0, 0}, Point{e.width - 1, 0}, Point{0, e.height - 1},
                               Point{e.width - 1, e.height - 1}}) {
      EXPECT_TRUE(is_white(pixel_at(*picture, corner.x, corner.y))) << corner.x << "," << corner.y;
    }
    // A post is far wider than the tolerance: the point and its neighbours two
    // pixels away all lie on it (clamped into the picture at its edges).
    for (const Point t : e.terminals) {
      for (const Point d : {Point{0, 0}, Point{-2, 0}, Point{2, 0}, Point{0, -2}, Point{0, 2}}) {
        EXPECT_FALSE(is_white(pixel_at(*picture, t.x + d.x, t.y + d.y)))
            << "terminal " << t.x << "," << t.y << " offset " << d.x << "," << d.y;
      }
    }
  }
}

TEST(Pictures, EveryOtherPictureHasItsSize) {
  struct Group {
    const char* stem;
    int first, last, width, height;
  };
  for (const Group& g : {Group{"multimeter_switch_", 1, 20, 65, 64}, Group{"multimeter_zero_", 1, 10, 17, 16},
                         Group{"toolbar_", 1, 8, 32, 32}, Group{"multimeter_large_switch_", 1, 20, 186, 186},
                         Group{"multimeter_large_zero_", 1, 10, 50, 50}}) {
    for (int n = g.first; n <= g.last; ++n) {
      const std::string file = numbered(g.stem, n);
      SCOPED_TRACE(file);
      const std::optional<Bitmap> picture = load_resource_picture(":/pictures/" + file);
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(picture->width, g.width);
      EXPECT_EQ(picture->height, g.height);
    }
  }
  struct Single {
    const char* file;
    int width, height;
  };
  for (const Single& s : {Single{"cursor_brush.png", 32, 32}, Single{"cursor_eraser.png", 32, 32},
                          Single{"colour_bar.png", 130, 24}, Single{"mark_tick.png", 12, 12},
                          Single{"mark_question.png", 12, 12}, Single{"face_galvanometer.png", 451, 300},
                          Single{"face_dual_ammeter.png", 451, 300}, Single{"face_dual_voltmeter.png", 451, 300},
                          Single{"meter_scale_glyphs.png", 14 * 8, 9},
                          Single{"resistance_box_panel.png", 500, 330}, Single{"multimeter_face.jpg", 420, 612}}) {
    SCOPED_TRACE(s.file);
    const std::optional<Bitmap> picture = load_resource_picture(std::string(":/pictures/") + s.file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, s.width);
    EXPECT_EQ(picture->height, s.height);
  }
}

// The switch and zero-screw pictures are drawn over the body: round the knob they
// must carry the body's own colour at that place, or they would show as patches.
TEST(Pictures, MultimeterSwitchAndScrewBlendIntoTheBody) {
  const std::optional<Bitmap> body = load_resource_picture(":/pictures/component_32.jpg");
  ASSERT_TRUE(body.has_value());
  struct Overlay {
    std::string file;
    int x, y;  // where it lies on the body
  };
  const std::vector<Overlay> overlays = {{numbered("multimeter_switch_", 1), 37, 126},
                                         {numbered("multimeter_switch_", 20), 37, 126},
                                         {numbered("multimeter_zero_", 1), 61, 88},
                                         {numbered("multimeter_zero_", 10), 61, 88}};
  for (const Overlay& o : overlays) {
    SCOPED_TRACE(o.file);
    const std::optional<Bitmap> overlay = load_resource_picture(":/pictures/" + o.file);
    ASSERT_TRUE(overlay.has_value());
    for (const Point corner : {Point{0, 0}, Point{overlay->width - 1, 0}, Point{0, overlay->height - 1},
                               Point{overlay->width - 1, overlay->height - 1}}) {
      const std::uint32_t a = pixel_at(*overlay, corner.x, corner.y);
      const std::uint32_t b = pixel_at(*body, o.x + corner.x, o.y + corner.y);
      for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(a, shift), channel(b, shift), 10) << corner.x << "," << corner.y;
    }
  }
}

// The resistance box's digit rings are ORed onto the panel: everything but the
// digits must be black, or it would lighten the panel.
TEST(Pictures, ResistanceBoxKnobsAreWhiteDigitsOnBlack) {
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string file = "resistance_box_knob_" + std::to_string(digit) + ".png";
    SCOPED_TRACE(file);
    const std::optional<Bitmap> knob = load_resource_picture(":/pictures/" + file);
    ASSERT_TRUE(knob.has_value());
    ASSERT_EQ(knob->width, 100);
    ASSERT_EQ(knob->height, 100);
    int white = 0, coloured = 0;
    for (const std::uint32_t p : knob->pixels) {
      if (channel(p, 0) != channel(p, 8) || channel(p, 8) != channel(p, 16)) ++coloured;
      if ((p & 0xFFFFFFu) == 0xFFFFFFu) ++white;
    }
    EXPECT_EQ(coloured, 0);  // black and the grey edges of white digits only
    EXPECT_GT(white, 100);  // ten digits' worth of strokes
    EXPECT_EQ(pixel_at(*knob, 49, 52) & 0xFFFFFFu, 0u);  // the ring's centre stays clear
  }
}

// The resistance box on the bench is one picture for every setting, so its
// digit windows hold no digit that could contradict the value it is set to.
TEST(Pictures, ResistanceBoxOnTheBenchShowsNoFixedDigits) {
  const std::optional<Bitmap> box = load_resource_picture(":/pictures/component_31.png");
  ASSERT_TRUE(box.has_value());
  for (const Point knob : {Point{56, 30}, Point{87, 30}, Point{118, 30}, Point{71, 70}, Point{102, 70}}) {
    int inked = 0;
    for (int y = knob.y - 19; y <= knob.y - 14; ++y)
      for (int x = knob.x - 3; x <= knob.x + 3; ++x)
        if (channel(pixel_at(*box, x, y), 8) < 160) ++inked;
    EXPECT_EQ(inked, 0) << "window above the knob at " << knob.x << "," << knob.y;
  }
}

// The panel meters' needle, as the view draws it at no reading and at full scale,
// crosses a printed tick: the scale lies where the needle sweeps.
TEST(Pictures, PanelMeterScalesLieUnderTheNeedle) {
  struct Needle {
    int x1, y1, x2, y2;
  };
  const Needle at_zero{71, 54, 62, 27}, at_full_scale{112, 54, 138, 27};
  for (int n = 18; n <= 22; ++n) {
    const std::string file = numbered("component_", n);
    SCOPED_TRACE(file);
    const std::optional<Bitmap> picture = load_resource_picture(":/pictures/" + file);
    ASSERT_TRUE(picture.has_value());
    for (const Needle& needle : {at_zero, at_full_scale}) {
      bool crosses_ink = false;
      for (int i = 0; i <= 100; ++i) {
        const int x = needle.x1 + (needle.x2 - needle.x1) * i / 100;
        const int y = needle.y1 + (needle.y2 - needle.y1) * i / 100;
        const std::uint32_t p = pixel_at(*picture, x, y);
        if (channel(p, 0) < 90 && channel(p, 8) < 90 && channel(p, 16) < 90) crosses_ink = true;
      }
      EXPECT_TRUE(crosses_ink) << "needle ending at " << needle.x2 << "," << needle.y2;
    }
  }
}

// The program reads the wire colour under the pointer from the bar.
TEST(Pictures, ColourBarRunsFromGreysIntoFullHues) {
  const std::optional<Bitmap> bar = load_resource_picture(":/pictures/colour_bar.png");
  ASSERT_TRUE(bar.has_value());
  EXPECT_EQ(pixel_at(*bar, 0, 0) & 0xFFFFFFu, 0xFFFFFFu);   // grey scale: white on top
  EXPECT_EQ(pixel_at(*bar, 9, 23) & 0xFFFFFFu, 0x000000u);  // and black at the foot
  EXPECT_EQ(pixel_at(*bar, 10, 12) & 0xFFFFFFu, 0xFF0000u);  // the hues begin with full red
  EXPECT_EQ(pixel_at(*bar, 129, 12) & 0xFFFFFFu, 0xFF0000u);  // and end with it
}

// Pointers and buttons are transparent round their subject; the pointers' hot
// spots lie on the brush's tip and the eraser's edge.
TEST(Pictures, PointersAreTransparentWithTheirHotSpotsOnTheTool) {
  struct Pointer {
    const char* file;
    int hot_x, hot_y;
  };
  for (const Pointer& p : {Pointer{"cursor_brush.png", 11, 26}, Pointer{"cursor_eraser.png", 6, 13}}) {
    SCOPED_TRACE(p.file);
    const QImage image(QString(":/pictures/") + p.file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
    int near_hot_spot = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) near_hot_spot = std::max(near_hot_spot, qAlpha(image.pixel(p.hot_x + dx, p.hot_y + dy)));
    EXPECT_GT(near_hot_spot, 200);
  }
}

}  // namespace

namespace {

// The single-range meters are one picture for every range: the numbers of the
// range are the program's, so the picture has none where they go. The dual-range
// meters print theirs in the same row.
TEST(Pictures, SingleRangeMetersPrintNoFixedNumbers) {
  const struct {
    const char* file;
    bool numbered;
  } meters[] = {{"component_19.png", false}, {"component_20.png", false}, {"component_21.png", true},
                {"component_22.png", true}};
  for (const auto& m : meters) {
    SCOPED_TRACE(m.file);
    const std::optional<Bitmap> meter = load_resource_picture(std::string(":/pictures/") + m.file);
    ASSERT_TRUE(meter.has_value());
    for (const int d : {0, 60}) {
      const brelvane::view::ScalePoint centre = brelvane::view::scale_point(d, brelvane::view::FIRST_NUMBER_ROW);
      int inked = 0;
      for (int y = static_cast<int>(centre.y) - 2; y <= static_cast<int>(centre.y) + 2; ++y)
        for (int x = static_cast<int>(centre.x) - 2; x <= static_cast<int>(centre.x) + 2; ++x)
          if (channel(pixel_at(*meter, x, y), 8) < 120) ++inked;
      EXPECT_EQ(inked > 0, m.numbered) << "number place of step " << d;
    }
  }
}

}  // namespace
