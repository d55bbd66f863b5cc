/*
 * Pins the wire path helpers with exact integer points: resampling a traced path to about 5-px
 * steps, smoothing a drawn path through a Bézier spline built from control points, and moving
 * points by a falloff share or a plain offset. Expected paths are written out in full, so any
 * change of rounding or key choice fails here.
 */
#include <gtest/gtest.h>

#include "view/wire_geometry.h"

namespace brelvane::view {
namespace {

struct PathCase {
  const char* what;
  Path input;
  Path expected;
};

class ResamplePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResamplePath, GivesTheExpectedPoints) {
  EXPECT_EQ(resample_path_5px(GetParam().input), GetParam().expected) << GetParam().what;
}

// A far step is replaced by fill points every 5 px along it, without the far point itself. So 9 px
// gives (5, 0), 23 px gives 5 to 20, and the 14.1-px diagonal gives (3, 3) and (7, 7). A 3-px step
// is dropped, a 6-px one is kept, and the last point is always kept.
INSTANTIATE_TEST_SUITE_P(
    Traces, ResamplePath,
    ::testing::Values(
        PathCase{"near point dropped, far point becomes one step, last kept",
                 {{0, 0}, {3, 0}, {9, 0}, {30, 0}},
                 {{0, 0}, {5, 0}, {30, 0}}},
        PathCase{"steps of 6 kept", {{0, 0}, {6, 0}, {12, 0}}, {{0, 0}, {6, 0}, {12, 0}}},
        PathCase{"a long step is filled every 5 pixels",
                 {{0, 0}, {0, 23}, {0, 24}},
                 {{0, 0}, {0, 5}, {0, 10}, {0, 15}, {0, 20}, {0, 24}}},
        PathCase{"diagonal fill truncates", {{0, 0}, {10, 10}, {11, 11}}, {{0, 0}, {3, 3}, {7, 7}, {11, 11}}},
        PathCase{"negative direction truncates toward zero",
                 {{0, 0}, {-10, -10}, {-11, -11}},
                 {{0, 0}, {-3, -3}, {-7, -7}, {-11, -11}}},
        PathCase{"one point", {{4, 5}}, {{4, 5}}},
        PathCase{"empty", {}, {}}));

class SmoothPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SmoothPath, GivesTheExpectedPoints) {
  EXPECT_EQ(smooth_drawn_path(GetParam().input), GetParam().expected) << GetParam().what;
}

// A middle point 10 px from its neighbours is not kept as a key, but one 25 px away is. Between
// keys, points come roughly every 5 px, truncated. The corner bulges out to y = -2 and x = 32
// before meeting the keys.
INSTANTIATE_TEST_SUITE_P(
    Paths, SmoothPath,
    ::testing::Values(
        PathCase{"close middle point is no key", {{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {4, 0}, {9, 0}, {14, 0}, {20, 0}}},
        PathCase{"two straight segments",
                 {{0, 0}, {25, 0}, {50, 0}},
                 {{0, 0}, {4, 0}, {9, 0}, {14, 0}, {19, 0}, {25, 0}, {29, 0}, {34, 0}, {39, 0}, {44, 0}, {50, 0}}},
        PathCase{"a corner is rounded",
                 {{0, 0}, {30, 0}, {30, 30}},
                 {{0, 0}, {6, -1}, {12, -2}, {17, -2}, {22, -2}, {26, -1}, {30, 0}, {31, 3}, {32, 7}, {32, 12},
                  {32, 17}, {31, 23}, {30, 30}}},
        PathCase{"one point", {{7, 8}}, {{7, 8}}},
        PathCase{"empty", {}, {}}));

TEST(SplineControlPoints, CornerExample) {
  const ControlPoints c = compute_spline_control_points({{0, 0}, {30, 0}, {30, 30}});
  EXPECT_EQ(c.first, (Path{{12, -2}, {35, 5}}));
  EXPECT_EQ(c.second, (Path{{25, -5}, {32, 17}}));
  EXPECT_TRUE(compute_spline_control_points({{1, 1}}).first.empty());
}

// A step below 0.1 or an empty key list leaves the output as it was. An accepted run replaces the
// output, so the {1, 2} already there is gone.
TEST(BezierSpline, TooSmallAStepOrNoKeysLeavesTheOutput) {
  Path output{{1, 2}};
  sample_bezier_spline({{0, 0}, {30, 0}}, 0.05, output);
  EXPECT_EQ(output, (Path{{1, 2}}));
  sample_bezier_spline({}, 5.0, output);
  EXPECT_EQ(output, (Path{{1, 2}}));
  sample_bezier_spline({{0, 0}, {30, 0}}, 0.1, output);  // the smallest step allowed
  ASSERT_GT(output.size(), 2u);
  EXPECT_EQ(output.front(), (model::PointRecord{0, 0}));
  EXPECT_EQ(output.back(), (model::PointRecord{30, 0}));
}

TEST(SmoothPath, KeepsTheLastPointHoweverClose) {
  const Path out = smooth_drawn_path({{0, 0}, {30, 0}, {31, 0}});
  EXPECT_EQ(out.back(), (model::PointRecord{31, 0}));
  EXPECT_EQ(out[out.size() - 2], (model::PointRecord{30, 0}));  // a 1-pixel segment adds nothing between
}

// Start gives the moved end weight 1, falling to 0 at the far end; End gives the reverse. With (8,
// -3), point 1 under Start takes 3/4 of the move: 6 across and floor(-2.25) = -3 down.
TEST(Falloff, MovesEachPointByItsShare) {
  const Path path{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
  EXPECT_EQ(apply_falloff(path, 8, -3, Falloff::Start), (Path{{8, -3}, {16, -3}, {24, -2}, {32, -1}, {40, 0}}));
  EXPECT_EQ(apply_falloff(path, 8, -3, Falloff::End), (Path{{0, 0}, {12, -1}, {24, -2}, {36, -3}, {48, -3}}));
  // Grabbed at point 2: it and point 3 follow fully, the ends stay.
  EXPECT_EQ(apply_falloff(path, 6, 6, Falloff::Reshape, 2), (Path{{0, 0}, {16, 6}, {26, 6}, {33, 3}, {40, 0}}));
  // Grabbed at the first point: 0 / 0 keeps it in place.
  EXPECT_EQ(apply_falloff(path, 6, 6, Falloff::Reshape, 1).front(), (model::PointRecord{0, 0}));
  // A single point has nothing to share the move with.
  EXPECT_EQ(apply_falloff({{5, 5}}, 9, 9, Falloff::Start), (Path{{5, 5}}));
  EXPECT_EQ(translate_path({{1, 2}, {3, 4}}, -1, 1), (Path{{0, 3}, {2, 5}}));
}

TEST(Falloff, RoundsTowardMinusInfinity) {
  // -3 at weight 1/2 moves -2, +3 moves +1.
  const Path path{{0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(apply_falloff(path, -3, 3, Falloff::End)[1], (model::PointRecord{-2, 1}));
}

}  // namespace
}  // namespace brelvane::view
