#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "model/component_types.h"
#include "platform/image_canvas.h"
#include "view/component_drawing.h"
#include "view/meter_readings.h"
#include "view/meter_scale.h"
#include "view/picture_set.h"

namespace brelvane::view {
namespace {

constexpr int NO_NEEDLE = 1000;

int darkness(core::Colour c) {
  return 255 - std::min({core::red_of(c), core::green_of(c), core::blue_of(c)});
}

// The darkest pixel within a pixel of (x, y).
int darkest_near(const core::Canvas& canvas, double x, double y) {
  int darkest = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      darkest = std::max(darkest, darkness(canvas.pixel(static_cast<int>(std::lround(x)) + dx,
                                                        static_cast<int>(std::lround(y)) + dy)));
  return darkest;
}

int picture_of(std::string_view type_key) {
  if (type_key == model::TYPE_GALVANOMETER) return 18;
  if (type_key == model::TYPE_AMMETER) return 19;
  if (type_key == model::TYPE_VOLTMETER) return 20;
  return type_key == model::TYPE_DUAL_AMMETER ? 21 : 22;
}

struct MeterCase {
  std::string_view type_key;
  double range;
  std::vector<double> values;  // values on printed ticks; empty: the single-range numbers
};

class MeterScale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pictures_ = new PictureSet(load_pictures()); }
  static void TearDownTestSuite() { delete pictures_; }
  static PictureSet* pictures_;
};
PictureSet* MeterScale::pictures_ = nullptr;

// For every meter and values across its range, the tip of the needle that the
// program draws lies on the printed tick of that value: the tick is dark just
// beyond the tip along the needle, and the tip lies between the tick's ends.
TEST_F(MeterScale, NeedleTipLiesOnTheTickOfItsValue) {
  const MeterCase cases[] = {
      {model::TYPE_GALVANOMETER, 0.003, {-0.003, -0.002, -0.001, -0.0002, 0.0, 0.0004, 0.001, 0.0026, 0.003}},
      {model::TYPE_DUAL_AMMETER, 0.6, {0.0, 0.06, 0.2, 0.4, 0.6}},
      {model::TYPE_DUAL_AMMETER, 3.0, {0.0, 0.3, 1.0, 2.0, 2.7, 3.0}},
      {model::TYPE_DUAL_VOLTMETER, 3.0, {0.0, 1.0, 2.0, 3.0}},
      {model::TYPE_DUAL_VOLTMETER, 15.0, {0.0, 5.0, 10.0, 15.0}},
      {model::TYPE_AMMETER, 1.0, {}},  {model::TYPE_AMMETER, 3.0, {}},   {model::TYPE_AMMETER, 0.6, {}},
      {model::TYPE_AMMETER, 0.001, {}}, {model::TYPE_VOLTMETER, 10.0, {}}, {model::TYPE_VOLTMETER, 3.0, {}},
      {model::TYPE_VOLTMETER, 15.0, {}}, {model::TYPE_VOLTMETER, 2.5, {}},
      // Ranges whose end number is long: it still names the last tick's value.
      {model::TYPE_AMMETER, 0.15, {}}, {model::TYPE_VOLTMETER, 12345.0, {}},
  };
  for (const MeterCase& c : cases) {
    platform::ImageCanvas canvas(177, 165);
    draw_panel_meter(canvas, *pictures_, c.type_key, NO_NEEDLE, 0, 0, c.range);
    std::vector<double> values = c.values;
    if (values.empty())
      for (const ScaleNumber& number : single_range_numbers(c.range)) values.push_back(core::read_number(number.text));
    ASSERT_GE(values.size(), 2u);
    for (const double value : values) {
      SCOPED_TRACE(std::string(c.type_key) + " range " + std::to_string(c.range) + " at " + std::to_string(value));
      int d = panel_meter_result(c.type_key, value, c.range).deflection;
      if (c.type_key == model::TYPE_GALVANOMETER) d += 30;
      const NeedleRow row = *needle_for_deflection(d);
      double ux = row.x2 - row.x1, uy = row.y2 - row.y1;
      const double length = std::hypot(ux, uy);
      ux /= length;
      uy /= length;
      EXPECT_GE(darkest_near(canvas, row.x2 + 1.5 * ux, row.y2 + 1.5 * uy), 90);
      // Along the needle, the tip lies between the tick's ends.
      const ScalePoint start = scale_point(d, SCALE_LINE), end = scale_point(d, MEDIUM_TICK_END);
      const double along = (row.x2 - start.x) * ux + (row.y2 - start.y) * uy;
      const double tick = (end.x - start.x) * ux + (end.y - start.y) * uy;
      EXPECT_GE(along, -1.0);
      EXPECT_LE(along, tick + 1.0);
    }
  }
}

// A single-range meter prints the numbers of its range, each where the needle
// stands for that value.
TEST_F(MeterScale, SingleRangeNumbersFollowTheRange) {
  const struct {
    double range;
    std::vector<std::string> texts;
    int step;
  } cases[] = {
      {1.0, {"0", "0.2", "0.4", "0.6", "0.8", "1"}, 12},
      {3.0, {"0", "0.6", "1.2", "1.8", "2.4", "3"}, 12},
      {15.0, {"0", "3", "6", "9", "12", "15"}, 12},
      {0.6, {"0", "0.3", "0.6"}, 30},
      {2.5, {"0", "0.5", "1", "1.5", "2", "2.5"}, 12},
      {0.001, {"0", "0.001"}, 60},
      {0.0, {}, 0},
      {-1.0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    const std::vector<ScaleNumber> numbers = single_range_numbers(c.range);
    ASSERT_EQ(numbers.size(), c.texts.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      EXPECT_EQ(numbers[i].text, c.texts[i]);
      EXPECT_EQ(numbers[i].deflection, static_cast<int>(i) * c.step);
      for (const std::string_view type : {model::TYPE_AMMETER, model::TYPE_VOLTMETER})
        EXPECT_EQ(panel_meter_result(type, core::read_number(numbers[i].text), c.range).deflection,
                  numbers[i].deflection);
    }
  }
}

// The numbers are printed over the picture, centred where the scale wants them
// (near the top, where the dial's edge leaves no room over a long tick, beside
// it), and change with the range.
TEST_F(MeterScale, NumbersArePrintedAtTheirTicks) {
  platform::ImageCanvas bare(177, 165), one_amp(177, 165), three_amps(177, 165);
  draw_component_picture(bare, *pictures_, picture_of(model::TYPE_AMMETER), 0, 0);
  draw_panel_meter(one_amp, *pictures_, model::TYPE_AMMETER, NO_NEEDLE, 0, 0, 1.0);
  draw_panel_meter(three_amps, *pictures_, model::TYPE_AMMETER, NO_NEEDLE, 0, 0, 3.0);
  for (const ScaleNumber& number : single_range_numbers(1.0)) {
    SCOPED_TRACE(number.text);
    const ScalePoint centre = scale_point(number.deflection, FIRST_NUMBER_ROW);
    double sum_x = 0, sum_y = 0;
    int inked = 0;
    for (int y = static_cast<int>(centre.y) - 5; y <= static_cast<int>(centre.y) + 5; ++y)
      for (int x = static_cast<int>(centre.x) - 6; x <= static_cast<int>(centre.x) + 6; ++x)
        if (darkness(one_amp.pixel(x, y)) - darkness(bare.pixel(x, y)) > 60) {
          sum_x += x;
          sum_y += y;
          ++inked;
        }
    ASSERT_GT(inked, 3);
    EXPECT_NEAR(sum_x / inked, centre.x, 3.0);
    EXPECT_NEAR(sum_y / inked, centre.y, 3.0);
  }
  int differing = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 177; ++x) differing += one_amp.pixel(x, y) != three_amps.pixel(x, y);
  EXPECT_GT(differing, 20);
  // The meters whose numbers are in their pictures print nothing over them.
  platform::ImageCanvas dual(177, 165), dual_bare(177, 165);
  draw_panel_meter(dual, *pictures_, model::TYPE_DUAL_AMMETER, NO_NEEDLE, 0, 0, 0.6);
  draw_component_picture(dual_bare, *pictures_, picture_of(model::TYPE_DUAL_AMMETER), 0, 0);
  EXPECT_EQ(dual.image(), dual_bare.image());
}

using Pixel = std::pair<int, int>;

// The pixels where `printed` is darker than `bare` by more than `least`: what
// was printed over it.
std::vector<Pixel> printed_pixels(const core::Canvas& printed, const core::Canvas& bare, int least = 40) {
  std::vector<Pixel> pixels;
  for (int y = 0; y < 165; ++y)
    for (int x = 0; x < 177; ++x)
      if (darkness(printed.pixel(x, y)) - darkness(bare.pixel(x, y)) > least) pixels.emplace_back(x, y);
  return pixels;
}

// Long and short range numbers: the ends are written as a pupil writes them,
// never in exponent form while a plain number is short, and every number's ink
// keeps at least one clear pixel from every tick and stays inside the dial.
TEST_F(MeterScale, RangeNumbersAreWrittenInFullClearOfTheTicks) {
  const struct {
    std::string_view type_key;
    double range;
    const char* end_text;
  } cases[] = {
      {model::TYPE_AMMETER, 0.001, "0.001"},     {model::TYPE_AMMETER, 0.15, "0.15"},
      {model::TYPE_VOLTMETER, 12345.0, "12345"}, {model::TYPE_VOLTMETER, 0.6, "0.6"},
      {model::TYPE_AMMETER, 1.5, "1.5"},         {model::TYPE_VOLTMETER, 99999.9, "99999.9"},
      {model::TYPE_AMMETER, 0.000125, "0.000125"}, {model::TYPE_VOLTMETER, 1e12, "1e12"},
      {model::TYPE_AMMETER, 2.5e-9, "2.5e-9"},
  };
  platform::ImageCanvas bare(177, 165);
  draw_component_picture(bare, *pictures_, picture_of(model::TYPE_AMMETER), 0, 0);
  // The ticks' own pixels, from the picture without numbers.
  std::vector<Pixel> ticks;
  for (int d = 0; d <= 60; d += SINGLE_RANGE_MINOR_STEP)
    for (double t = 0; t <= 1.0; t += 0.05) {
      const ScalePoint a = scale_point(d, SCALE_LINE), b = scale_point(d, MAJOR_TICK_END);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = static_cast<int>(std::lround(a.x + t * (b.x - a.x))) + dx;
          const int y = static_cast<int>(std::lround(a.y + t * (b.y - a.y))) + dy;
          if (darkness(bare.pixel(x, y)) > 90) ticks.emplace_back(x, y);
        }
    }
  ASSERT_GT(ticks.size(), 40u);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type_key) + " range " + c.end_text);
    const std::vector<ScaleNumber> numbers = single_range_numbers(c.range);
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(numbers.back().text, c.end_text);
    EXPECT_EQ(numbers.back().deflection, 60);

    platform::ImageCanvas printed(177, 165), plain(177, 165);
    draw_component_picture(plain, *pictures_, picture_of(c.type_key), 0, 0);
    draw_panel_meter(printed, *pictures_, c.type_key, NO_NEEDLE, 0, 0, c.range);
    const auto ink = printed_pixels(printed, plain);
    std::size_t characters = 0;
    for (const ScaleNumber& number : numbers) characters += number.text.size();
    EXPECT_GE(ink.size(), 4 * characters);
    for (const auto& [x, y] : ink) {
      EXPECT_TRUE(x > DIAL_LEFT && x < DIAL_RIGHT && y > DIAL_TOP && y <= NUMBER_BAND_BOTTOM) << x << "," << y;
      for (const auto& [tx, ty] : ticks)
        ASSERT_GE(std::max(std::abs(x - tx), std::abs(y - ty)), 2) << "ink " << x << "," << y << " by a tick";
    }
  }
}

int chebyshev(Pixel a, Pixel b) { return std::max(std::abs(a.first - b.first), std::abs(a.second - b.second)); }

// Printed pixels grouped into the numbers they read as: the glyphs of a number
// stand at most 2 px apart, so pixels within 3 of each other belong together.
std::vector<std::vector<Pixel>> ink_groups(const std::vector<Pixel>& ink) {
  std::vector<std::vector<Pixel>> groups;
  std::vector<bool> taken(ink.size(), false);
  for (std::size_t seed = 0; seed < ink.size(); ++seed) {
    if (taken[seed]) continue;
    taken[seed] = true;
    std::vector<Pixel> group{ink[seed]};
    for (std::size_t next = 0; next < group.size(); ++next)
      for (std::size_t i = 0; i < ink.size(); ++i)
        if (!taken[i] && chebyshev(group[next], ink[i]) <= 3) {
          taken[i] = true;
          group.push_back(ink[i]);
        }
    groups.push_back(std::move(group));
  }
  return groups;
}

// The bare dial's own printing in and just below the band of the numbers: the
// ticks, the scale's line, the bezel's shade in the corners; the pixels clearly
// darker than the plain dial on their row.
std::vector<Pixel> dial_marks(const core::Canvas& bare) {
  std::vector<Pixel> marks;
  for (int y = DIAL_TOP; y <= NUMBER_BAND_BOTTOM + 4; ++y) {
    const int plain = darkness(bare.pixel(DIAL_LEFT + 8, y));
    for (int x = DIAL_LEFT; x <= DIAL_RIGHT; ++x)
      if (darkness(bare.pixel(x, y)) - plain > 40) marks.emplace_back(x, y);
  }
  return marks;
}

// From a place to the box round a number's ink: the number is read as a whole.
double distance_to(ScalePoint place, const std::vector<Pixel>& group) {
  int left = 1000, top = 1000, right = -1, bottom = -1;
  for (const auto& [x, y] : group) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  return std::hypot(std::max({left - place.x, 0.0, place.x - right}), std::max({top - place.y, 0.0, place.y - bottom}));
}

// Judged on the drawn dial, every printed number reads as one and names its own
// tick: its ink, the faintest pixel included, stands 3 clear pixels from every
// other number's and from the dial's edge, and nearer its own place than any
// other number's (or, inside the scale, any long tick's). Where the range's own
// numbers cannot stand so, fewer are printed, never fewer than the ends.
TEST_F(MeterScale, PrintedNumbersStandClearOfEachOther) {
  const struct {
    double range;
    bool whole;  // every number the range offers finds a place, else fewer are printed
  } cases[] = {
      {0.5, true}, {0.6, true}, {1, true},   {1.5, true}, {2, true},   {2.5, true},   {3, true},
      {5, true},   {6, true},   {7, true},   {10, true},  {15, true},  {30, true},    {60, true},
      {100, true}, {150, true}, {300, true}, {0.001, true}, {0.15, true}, {12345, true}, {3000000, true},
      // Numbers too wide for the top of the scale, where the dial's edge is close over the ticks.
      {0.3, false}, {500, false},
      // The edges of the range of values.
      {1e15, false}, {1.000000000001e-7, false}, {9.87654321e14, true},
  };
  for (const std::string_view type : {model::TYPE_AMMETER, model::TYPE_VOLTMETER}) {
    platform::ImageCanvas bare(177, 165);
    draw_component_picture(bare, *pictures_, picture_of(type), 0, 0);
    const auto marks = dial_marks(bare);
    ASSERT_GT(marks.size(), 100u);
    for (const auto& c : cases) {
      const std::vector<ScaleNumber> offered = single_range_numbers(c.range);
      const std::vector<ScaleNumber> numbers = printed_scale_numbers(pictures_->scale_glyphs, c.range);
      std::string texts;
      for (const ScaleNumber& number : numbers) texts += " " + number.text;
      SCOPED_TRACE(std::string(type) + " range " + scale_number_text(c.range) + " prints" + texts);
      ASSERT_GE(numbers.size(), 2u);
      EXPECT_EQ(numbers.front().text, "0");
      EXPECT_EQ(numbers.back().text, offered.back().text);
      EXPECT_EQ(numbers.back().deflection, 60);
      if (c.whole) {
        EXPECT_EQ(numbers.size(), offered.size());
      } else {
        EXPECT_LT(numbers.size(), offered.size());
      }

      platform::ImageCanvas printed(177, 165);
      draw_panel_meter(printed, *pictures_, type, NO_NEEDLE, 0, 0, c.range);
      auto groups = ink_groups(printed_pixels(printed, bare, 0));
      ASSERT_EQ(groups.size(), numbers.size()) << "numbers run together";
      int near_edge = 0, nearest_mark = 1000;
      for (const auto& group : groups)
        for (const Pixel& pixel : group) {
          const auto [x, y] = pixel;
          near_edge += x < DIAL_LEFT + 3 || x > DIAL_RIGHT - 3 || y < DIAL_TOP + 3 || y > NUMBER_BAND_BOTTOM;
          for (const Pixel& mark : marks) nearest_mark = std::min(nearest_mark, chebyshev(pixel, mark));
        }
      EXPECT_EQ(near_edge, 0) << "ink pixels within 3 of the dial's edge or below the band";
      // One clear pixel from the ticks: at the top of the scale three would leave
      // no room under the dial's edge.
      EXPECT_GE(nearest_mark, 2);

      // The groups along the scale, from its left end, are the numbers in order.
      const auto angle = [](const std::vector<Pixel>& group) {
        double x = 0, y = 0;
        for (const auto& [px, py] : group) x += px, y += py;
        return std::atan2(y / group.size() - SCALE_CENTRE_Y, x / group.size() - SCALE_CENTRE_X);
      };
      std::sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) { return angle(a) < angle(b); });
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(numbers[i].text);
        const double own = distance_to(scale_point(numbers[i].deflection, FIRST_NUMBER_ROW), groups[i]);
        std::vector<int> rivals;
        for (const ScaleNumber& other : numbers) rivals.push_back(other.deflection);
        if (numbers[i].deflection > 0 && numbers[i].deflection < 60)
          for (int d = 0; d <= 60; d += SINGLE_RANGE_MAJOR_STEP) rivals.push_back(d);
        for (const int d : rivals) {
          if (d == numbers[i].deflection) continue;
          EXPECT_LT(own, distance_to(scale_point(d, FIRST_NUMBER_ROW), groups[i])) << "nearer the place of step " << d;
        }
      }
    }
  }
}

// On a range below about 1e-6 the range tests' tolerance lets through readings
// that lie off the scale. Their needle is drawn, on the stop, as for any
// reading out of range.
TEST_F(MeterScale, ReadingsPastASmallRangeShowTheNeedleOnTheStop) {
  struct Case {
    std::string_view type_key;
    double range, reading;
    int stop;
  };
  const Case cases[] = {
      {model::TYPE_VOLTMETER, 1.1e-7, 2e-7, 61},         {model::TYPE_AMMETER, 1.5e-7, 2.4e-7, 61},
      {model::TYPE_DUAL_VOLTMETER, 1.2e-7, -9e-8, -1},   {model::TYPE_GALVANOMETER, 1.1e-7, 2e-7, 31},
      {model::TYPE_GALVANOMETER, 1.1e-7, -2e-7, -31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type_key) + " " + std::to_string(c.reading));
    platform::ImageCanvas bare(177, 165), shown(177, 165), on_stop(177, 165);
    draw_panel_meter(bare, *pictures_, c.type_key, NO_NEEDLE, 0, 0, c.range);
    draw_panel_meter(shown, *pictures_, c.type_key, panel_meter_result(c.type_key, c.reading, c.range).deflection, 0,
                     0, c.range);
    draw_panel_meter(on_stop, *pictures_, c.type_key, c.stop, 0, 0, c.range);
    int needle = 0;
    for (int y = 0; y < 165; ++y)
      for (int x = 0; x < 177; ++x) {
        needle += shown.pixel(x, y) != bare.pixel(x, y);
        ASSERT_EQ(shown.pixel(x, y), on_stop.pixel(x, y)) << x << "," << y;
      }
    EXPECT_GT(needle, 20);
  }
}

// The dual-range meters print their small range in blue inside the scale; the
// resting needle leaves its "0" whole, and the "0" stands by its tick.
TEST_F(MeterScale, RestingNeedleLeavesTheSmallRangeZeroInSight) {
  for (const std::string_view type : {model::TYPE_DUAL_AMMETER, model::TYPE_DUAL_VOLTMETER}) {
    SCOPED_TRACE(type);
    platform::ImageCanvas bare(177, 165), resting(177, 165);
    draw_component_picture(bare, *pictures_, picture_of(type), 0, 0);
    draw_panel_meter(resting, *pictures_, type, 0, 0, 0, 0.0);
    const ScalePoint zero = second_row_point(0);
    int blue = 0;
    double sum_x = 0;
    for (int y = static_cast<int>(zero.y) - 8; y <= static_cast<int>(zero.y) + 8; ++y)
      for (int x = static_cast<int>(zero.x) - 8; x <= static_cast<int>(zero.x) + 8; ++x) {
        const core::Colour c = bare.pixel(x, y);
        if (core::blue_of(c) - std::max(core::red_of(c), core::green_of(c)) < 40) continue;
        ++blue;
        sum_x += x;
        EXPECT_EQ(resting.pixel(x, y), c) << "blue pixel " << x << "," << y << " under the needle";
      }
    ASSERT_GT(blue, 6);
    // Beside the resting needle's line, within a few pixels of it.
    const ScalePoint on_needle = scale_point(0, SECOND_NUMBER_ROW);
    EXPECT_GT(sum_x / blue, on_needle.x + 2.0);
    EXPECT_LT(sum_x / blue, on_needle.x + 8.0);
  }
}

}  // namespace
}  // namespace brelvane::view
