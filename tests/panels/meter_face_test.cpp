#include <gtest/gtest.h>

#include "panels/canvas_checks.h"
#include "panels/meter_face.h"
#include "platform/image_canvas.h"

namespace brelvane::panels {
namespace {

constexpr core::Colour RED = core::rgb(255, 0, 0);

struct NeedleCase {
  const char* what;
  std::string_view type_key;
  double range;
  double value;
  PixelPoint tip;
};

TEST(MeterFace, NeedleTipsAcrossTheScale) {
  const NeedleCase cases[] = {
      {"ammeter at zero", "双流表", 0.6, 0.0, {59, 129}},
      {"ammeter at full scale", "双流表", 0.6, 0.6, {394, 130}},
      {"ammeter over range", "双流表", 0.6, 0.6 + 2e-7, {406, 145}},
      {"ammeter just within the tolerance", "双流表", 0.6, 0.6 + 5e-8, {394, 130}},
      {"ammeter below zero", "双流表", 0.6, -2e-7, {48, 144}},
      {"ammeter within the tolerance of zero", "双流表", 0.6, -5e-8, {59, 129}},
      {"voltmeter at full scale", "双压表", 15.0, 15.0, {394, 130}},
      {"galvanometer at zero", "单流计", 0.001, 0.0, {227, 53}},
      {"galvanometer at minus range", "单流计", 0.001, -0.001, {59, 129}},
      {"galvanometer below minus range", "单流计", 0.001, -0.001 - 2e-7, {48, 144}},
      {"galvanometer at plus range", "单流计", 0.001, 0.001, {394, 130}},
      {"galvanometer with no range", "单流计", 0.0, 0.0, {227, 53}},
      // On a range below about 1e-6 the tolerance lets through readings far
      // past the scale's end: they rest on the stops, as on the small picture.
      {"galvanometer past a small range", "单流计", 1.1e-7, 2e-7, {406, 145}},
      {"galvanometer past a small range below", "单流计", 1.1e-7, -2e-7, {48, 144}},
  };
  for (const NeedleCase& c : cases)
    EXPECT_EQ(meter_face_needle_tip(meter_face_needle_angle(c.type_key, c.range, c.value)), c.tip) << c.what;
}

TEST(MeterFace, DrawsTheFaceThenTheRedNeedle) {
  platform::ImageCanvas back(FACE_WIDTH, FACE_WIDTH);
  back.fill_rect(0, 0, 450, 450, core::rgb(0, 0, 255));  // left over from an earlier draw
  const core::Bitmap face = testing::solid_bitmap(FACE_WIDTH, FACE_HEIGHT, core::rgb(200, 200, 200));
  draw_meter_face(back, &face, "单流计", 0.001, 0.0);
  EXPECT_EQ(back.pixel(227, 150), RED);                     // on the upright needle
  EXPECT_EQ(back.pixel(10, 10), core::rgb(200, 200, 200));  // the face
  EXPECT_EQ(back.pixel(10, 300), core::WHITE);              // cleared below the face

  // Without a face picture the needle still shows on white.
  draw_meter_face(back, nullptr, "双流表", 0.6, 0.6);
  EXPECT_EQ(back.pixel(10, 10), core::WHITE);
  EXPECT_TRUE(testing::has_colour(back, 390, 126, 398, 134, RED));
}

TEST(MeterFace, PictureFilePerMeterType) {
  EXPECT_EQ(face_picture_file("单流计"), "face_galvanometer.png");
  EXPECT_EQ(face_picture_file("双流表"), "face_dual_ammeter.png");
  EXPECT_EQ(face_picture_file("双压表"), "face_dual_voltmeter.png");
  EXPECT_EQ(face_picture_file("单流表"), "");
}

}  // namespace
}  // namespace brelvane::panels
