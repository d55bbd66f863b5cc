#include <gtest/gtest.h>

#include <cmath>

#include "model/experiment.h"
#include "panels/meter_face.h"
#include "panels/meter_face_window.h"
#include "panels/panel_canvas.h"
#include "platform/image_canvas.h"

namespace brelvane::panels {
namespace {

int darkness(std::uint32_t argb) {
  return 255 - std::min({static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                         static_cast<int>(argb & 0xFF)});
}

// The darkest pixel of the picture within a pixel of (x, y).
int darkest_near(const core::Bitmap& picture, double x, double y) {
  int darkest = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      darkest = std::max(darkest, darkness(picture.pixels[static_cast<std::size_t>(py * picture.width + px)]));
    }
  return darkest;
}

// For each face and values at its marks, the needle's tip lies on the mark: the
// printed mark is dark where the needle ends and a little inward along it.
TEST(MeterFaceScale, NeedleTipLiesOnTheMarkOfItsValue) {
  const struct {
    std::string_view type_key;
    double range;
    std::vector<double> values;
  } cases[] = {
      {"单流计", 0.0015, {-0.0015, -0.001, -0.0001, 0.0, 0.0004, 0.0014, 0.0015}},
      {"双流表", 0.6, {0.0, 0.02, 0.2, 0.4, 0.58, 0.6}},
      {"双流表", 3.0, {0.0, 1.0, 2.0, 3.0}},
      {"双压表", 15.0, {0.0, 0.5, 5.0, 10.0, 15.0}},
  };
  for (const auto& c : cases) {
    const auto face = resource_pictures()(face_picture_file(c.type_key));
    ASSERT_TRUE(face.has_value()) << c.type_key;
    ASSERT_EQ(face->width, FACE_WIDTH);
    ASSERT_EQ(face->height, FACE_HEIGHT);
    for (const double value : c.values) {
      SCOPED_TRACE(std::string(c.type_key) + " " + std::to_string(value));
      const double angle = meter_face_needle_angle(c.type_key, c.range, value);
      const PixelPoint tip = meter_face_needle_tip(angle);
      const double a = angle * NEEDLE_PI / 180.0;
      EXPECT_GE(darkest_near(*face, tip.x, tip.y), 150);
      EXPECT_GE(darkest_near(*face, FACE_NEEDLE_PIVOT.x + 214 * std::cos(a), FACE_NEEDLE_PIVOT.y + 214 * std::sin(a)),
                150);
      // Between two marks there is only paper.
      const double between = (angle + 1.65) * NEEDLE_PI / 180.0;
      EXPECT_LE(darkest_near(*face, FACE_NEEDLE_PIVOT.x + 216 * std::cos(between),
                             FACE_NEEDLE_PIVOT.y + 216 * std::sin(between)),
                60);
    }
  }
}

// The resting needle runs over the inner scale's zero mark; the inner "0" of the
// dual-range faces stays whole beside it, on the face picture and on the plain
// scale drawn when the picture is missing.
TEST(MeterFaceScale, RestingNeedleLeavesTheInnerZeroInSight) {
  for (const std::string_view type : {"双流表", "双压表"}) {
    const auto face = resource_pictures()(face_picture_file(type));
    ASSERT_TRUE(face.has_value()) << type;
    const struct {
      const core::Bitmap* face;
      double radius;  // of the inner numbers
    } drawings[] = {{&*face, 182.0}, {nullptr, 190.0}};
    for (const auto& drawing : drawings) {
      SCOPED_TRACE(std::string(type) + (drawing.face ? " picture" : " plain scale"));
      // The needle far off at the right stop shows the face as printed.
      platform::ImageCanvas printed(FACE_WIDTH, FACE_HEIGHT), resting(FACE_WIDTH, FACE_HEIGHT);
      draw_meter_face(printed, drawing.face, type, 3.0, 100.0);
      draw_meter_face(resting, drawing.face, type, 3.0, 0.0);
      const double a = FACE_ZERO_ANGLE * NEEDLE_PI / 180.0, across = a + NEEDLE_PI / 2;
      const double cx = FACE_NEEDLE_PIVOT.x + drawing.radius * std::cos(a) + FACE_INNER_ZERO_SHIFT * std::cos(across);
      const double cy = FACE_NEEDLE_PIVOT.y + drawing.radius * std::sin(a) + FACE_INNER_ZERO_SHIFT * std::sin(across);
      int ink = 0;
      for (int y = static_cast<int>(cy) - 10; y <= static_cast<int>(cy) + 10; ++y)
        for (int x = static_cast<int>(cx) - 10; x <= static_cast<int>(cx) + 10; ++x) {
          if (darkness(printed.pixel(x, y)) < 150) continue;
          ++ink;
          EXPECT_EQ(resting.pixel(x, y), printed.pixel(x, y)) << "ink at " << x << "," << y << " under the needle";
        }
      EXPECT_GT(ink, 10);
    }
  }
}

// The window shows the whole face, hub included, and nothing round it.
TEST(MeterFaceScale, WindowIsExactlyTheWholeFace) {
  model::Experiment experiment;
  experiment.face_window_meter = "电流计1";
  auto* window = new MeterFaceWindow(experiment, resource_pictures());
  window->show();
  window->draw_meter_face_window("单流计", 0.001, 0.0);
  EXPECT_EQ(window->size(), QSize(FACE_WIDTH, FACE_HEIGHT));
  const platform::ImageCanvas& front = window->front_canvas();
  EXPECT_EQ(front.width(), FACE_WIDTH);
  EXPECT_EQ(front.height(), FACE_HEIGHT);
  // The hub over the pivot is in sight, and the needle rises from it.
  EXPECT_LT(FACE_NEEDLE_PIVOT.y + 10, FACE_HEIGHT);
  EXPECT_NE(front.pixel(FACE_NEEDLE_PIVOT.x + 8, FACE_NEEDLE_PIVOT.y + 8), core::WHITE);
  EXPECT_EQ(front.pixel(FACE_NEEDLE_PIVOT.x, FACE_NEEDLE_PIVOT.y - 40), core::rgb(255, 0, 0));
  delete window;
}

}  // namespace
}  // namespace brelvane::panels
