/*
 * Tests the number helpers. format_real and format_int produce text. read_number reads the leading
 * number of a text, full-width characters included, and gives 0 when there is none.
 * read_strict_number accepts only a text that is one number from end to end. Other tests check
 * that the process locale changes nothing, that conversions to a 32-bit int clamp, and that the
 * tolerance comparisons behave as expected.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

#include "core/numbers.h"
#include "core/real.h"

namespace brelvane::core {
namespace {

TEST(Numbers, FormatsAsPrintfWould) {
  struct Case {
    double value;
    const char* text;
  };
  // The expected texts fit %.13g: 1/3 gives thirteen 3s, 1e13 needs fourteen digits and so
  // switches to an exponent, and 225 - 2.4 rounds its binary error away to 222.6.
  const Case cases[] = {
      {0.0, "0"},          {6.0, "6"},         {1e-07, "1e-07"},   {91929394959.0, "91929394959"},
      {0.1, "0.1"},        {-2.5, "-2.5"},     {1.0 / 3.0, "0.3333333333333"},
      {1e13, "1e+13"},     {123456789012.5, "123456789012.5"},   {225 - 2.4, "222.6"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_real(c.value), c.text) << c.text;
  EXPECT_EQ(format_int(-42), "-42");
  EXPECT_EQ(format_int(0), "0");
}

TEST(Numbers, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading spaces are skipped. An "e" or "e+" with no digits is left unread, so "1e" gives 1.
  // Full-width digits, point, sign and space read like ASCII. Reading stops at a comma or a space,
  // so "1,5" gives 1 and "0 0" gives 0.
  const Case cases[] = {
      {"12", 12},        {"  3.5V", 3.5},     {"-0.25", -0.25},    {"+7", 7},
      {"1e-07", 1e-07},  {"2E3x", 2000},      {"1e", 1},           {"1e+", 1},
      {".5", 0.5},       {"5.", 5},           {"abc", 0},          {"", 0},
      {"-", 0},          {"-.", 0},           {"91929394959", 91929394959.0},
      {"１２．５", 12.5},  {"　－３", -3},       {"０.0", 0},          {"0 0", 0},
      {"1,5", 1},        {"12∧", 12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(read_number(c.text), c.value) << c.text;
  // Out of a double's range: the power of ten of the first digit, from the
  // point and the exponent together, tells overflow from underflow.
  const std::string zeros(350, '0');
  // "0." then 350 zeros then 1 is 1e-351, below any double, so it reads as a zero that keeps its
  // sign. With e700 it becomes 1e349, which overflows to infinity.
  const struct {
    std::string text;
    double value;
  } beyond[] = {
      {"1e999", INFINITY},           {"-1e999", -INFINITY},        {"1e-999", 0.0},
      {"0." + zeros + "1", 0.0},     {"-0." + zeros + "1", -0.0},  {"1" + zeros, INFINITY},
      {"0." + zeros + "1e700", INFINITY}, {"1" + zeros + "e-999", 0.0},
      {"0.1e-99999999999999999999", 0.0}, {"1e99999999999999999999", INFINITY},
  };
  for (const auto& c : beyond) {
    EXPECT_EQ(read_number(c.text), c.value) << c.text;
    // Checking the sign bit tells -0.0 from 0.0, which EXPECT_EQ treats as equal.
    EXPECT_EQ(std::signbit(read_number(c.text)), std::signbit(c.value)) << c.text;
  }
}

// The strict reader takes a text only when it is one number from end to end,
// with the leading reader's notion of a number.
TEST(Numbers, ReadsAStrictNumberOnlyFromAWholeText) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Unlike read_number, no surrounding space is accepted, ASCII or full-width. An exponent needs
  // digits, and a second point, sign or exponent rejects the whole text. "007" passes, while
  // hexadecimal and "inf" are not numbers.
  const Case cases[] = {
      {"2e-7", 2e-7},   {"1E3", 1000},    {"+5", 5},        {".5", 0.5},     {"5.", 5},
      {"1e+3", 1000},   {"-0.25", -0.25}, {"０", 0},        {"６", 6},       {"１２．５ｅ－１", 1.25},
      {"－３", -3},     {"007", 7},       {"1e", {}},       {"1e-", {}},     {"2e-", {}},
      {"1 e-7", {}},    {"1-2", {}},      {"1.2.3", {}},    {"2e-7e", {}},   {"5 5", {}},
      {" 5", {}},       {"5 ", {}},       {"5　", {}},      {"", {}},        {"+", {}},
      {".", {}},        {"-.", {}},       {"e5", {}},       {"1e5.5", {}},   {"12∧", {}},
      {"5≈", {}},       {"abc", {}},      {"1,5", {}},      {"0x10", {}},    {"inf", {}},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = read_strict_number(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
    }
  }
  // Whole texts out of range still parse, overflowing to infinity and underflowing to zero.
  EXPECT_TRUE(std::isinf(*read_strict_number("1e999")));
  EXPECT_EQ(read_strict_number("1e-999"), 0.0);
}

TEST(Numbers, IgnoreTheProcessLocale) {
  // A locale with a decimal comma must change nothing.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  // If that locale is not installed, C.UTF-8 is set for numbers only, so the test still runs.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.UTF-8");
  EXPECT_EQ(format_real(0.5), "0.5");
  EXPECT_DOUBLE_EQ(read_number("0.5"), 0.5);
  // Restores the saved locale so that later tests in the same process see the original one.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, ConversionsClampInsteadOfOverflowing) {
  // Truncation goes toward zero, floor goes down, and rounding goes half away from zero. Values
  // out of range clamp to the int32 limits, and NaN gives 0.
  EXPECT_EQ(truncate_to_int(-2.7), -2);
  EXPECT_EQ(floor_to_int(-2.2), -3);
  EXPECT_EQ(round_half_away_to_int(2.5), 3);
  EXPECT_EQ(round_half_away_to_int(-2.5), -3);
  EXPECT_EQ(truncate_to_int(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(truncate_to_int(-1e300), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(truncate_to_int(std::nan("")), 0);
  EXPECT_EQ(clamp_to_int(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
}

TEST(Real, ComparesWithTheTolerance) {
  // The tolerance lies between 0.9e-7 and 1.1e-7, so 1e-7 itself counts as zero, not as positive.
  EXPECT_TRUE(real_equal(1.0, 1.0 + 0.9e-7));
  EXPECT_FALSE(real_equal(1.0, 1.0 + 1.1e-7));
  EXPECT_TRUE(is_positive(1.1e-7));
  EXPECT_FALSE(is_positive(1e-7));
  EXPECT_TRUE(is_zero(-1e-7));
}

}  // namespace
}  // namespace brelvane::core
