/*
 * Table-driven checks of panels::check_parameter_entry, which takes a mode, the raw entry text and
 * the component name as the panel shows it, and returns an EntryCheck holding an outcome, the
 * number read, and, for refusals, the message, title and icon flag of the box to show.
 * DecidesByTheMode runs each EntryCase row of the table. A second test crosses every mode that
 * takes a value with lists of malformed and well-formed numbers. A last test covers compact_entry
 * and trimmed_entry, which both treat ASCII and full-width spaces alike.
 */
#include <gtest/gtest.h>

#include "panels/parameter_entry.h"

namespace brelvane {
namespace {

using panels::EntryOutcome;

// One expected result per row: the mode, the raw text, and what check_parameter_entry must give
// back. Only the fields that fit the outcome are compared, so for a refusal the number is not
// checked, and for an accepted entry the message, title and icon are not checked.
struct EntryCase {
  std::string_view mode;
  std::string entry;
  EntryOutcome outcome;
  double number;          // for accepted entries
  std::string message;    // for refusals
  // Zero and cell-count range refusals expect the title with a trailing full-width colon, and
  // incorrect-input refusals expect it without one.
  std::string title;
  // Expected information_icon flag, which the table sets to false only for incorrect-input
  // refusals in the voltmeter-resistance and cell-count modes.
  bool icon;
};

// Short alias that keeps each table row on one line.
constexpr EntryOutcome REFUSED = EntryOutcome::Refused;
// The generic incorrect-input message, expected from every refusal other than a zero refusal or a
// cell-count range refusal.
const std::string BAD = "输入内容不正确，请重新输入。";

// Value-parameterised fixture: each EntryCase becomes one test instance.
class CheckParameterEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CheckParameterEntry, DecidesByTheMode) {
  const EntryCase& c = GetParam();
  // The component name passed here is the prefix the zero-refusal rows expect at the start of
  // their messages, used exactly as given.
  const panels::EntryCheck check = panels::check_parameter_entry(c.mode, c.entry, "电流表2");
  // ASSERT stops a row with the wrong outcome before fields that only fit the expected outcome are
  // compared, and the streamed mode and entry identify the failing row.
  ASSERT_EQ(check.outcome, c.outcome) << c.mode << " '" << c.entry << "'";
  if (c.outcome == REFUSED) {
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.title, c.title);
    EXPECT_EQ(check.information_icon, c.icon);
  } else {
    // EXPECT_DOUBLE_EQ allows a few ulps, so rows such as 1.000000000001e-7 and the full-width 1.5
    // need not match to the last bit.
    EXPECT_DOUBLE_EQ(check.number, c.number);
  }
}

// Rows are named by index through the lambda at the end, because gtest accepts only ASCII letters,
// digits and underscores in parameter names and the entries hold other characters.
INSTANTIATE_TEST_SUITE_P(
    Modes, CheckParameterEntry,
    ::testing::Values(
        // Zero entries name the component as the panel shows it.
        EntryCase{panels::MODE_RATED_CURRENT, "0", REFUSED, 0, "电流表2额定电流不能为零，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_RESISTANCE, " 0　", REFUSED, 0, "电流表2电阻不能为零，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_SOURCE_VOLTAGE, "0", REFUSED, 0, "电流表2电压不能为零，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_RATED_VOLTAGE, "0", REFUSED, 0, "电流表2额定电压不能为零，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_RATED_POWER, "0", REFUSED, 0, "电流表2额定功率不能为零，请重新输入。", "提示：", true},
        // Other non-positive texts are incorrect input, not zero.
        EntryCase{panels::MODE_RESISTANCE, "0.0", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "00", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "0 0", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "-3", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "0.00000005", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "   ", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "abc", REFUSED, 0, BAD, "提示", true},
        // Values beyond the reals are refused, not stored as infinity.
        EntryCase{panels::MODE_RESISTANCE, "1e999", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_AMMETER_RESISTANCE, "1e999", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "1e999", REFUSED, 0, BAD, "提示", false},
        // Nor above the largest value, where sums and products could overflow.
        EntryCase{panels::MODE_SOURCE_VOLTAGE, "1.7976931348623157e308", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RATED_CURRENT, "1.000000000001e15", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "2e15", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_RATED_VOLTAGE, "1e15", EntryOutcome::Value, 1e15, "", "", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "1e12", EntryOutcome::Value, 1e12, "", "", true},
        // A value is judged as the file keeps it, with 13 digits: this one is
        // saved as 1e-07, which is no positive value.
        EntryCase{panels::MODE_RATED_CURRENT, "1.00000000000001e-7", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_RESISTANCE, "1.0000000000000001e-7", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_AMMETER_RESISTANCE, "1.00000000000004e-7", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_SOURCE_VOLTAGE, "1.000000000001e-7", EntryOutcome::Value, 1.000000000001e-7, "", "",
                  true},
        EntryCase{panels::MODE_RATED_POWER, "１．５", EntryOutcome::Value, 1.5, "", "", true},
        // Internal resistances.
        EntryCase{panels::MODE_SOURCE_RESISTANCE, "≈0", EntryOutcome::Zero, 0, "", "", true},
        EntryCase{panels::MODE_SOURCE_RESISTANCE, "0", EntryOutcome::Zero, 0, "", "", true},
        EntryCase{panels::MODE_SOURCE_RESISTANCE, "-1", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_AMMETER_RESISTANCE, " ≈0 ", EntryOutcome::Ideal, 0, "", "", true},
        EntryCase{panels::MODE_GALVANOMETER_RESISTANCE, "0", EntryOutcome::Ideal, 0, "", "", true},
        EntryCase{panels::MODE_AMMETER_RESISTANCE, "≈ 0", REFUSED, 0, BAD, "提示", true},
        EntryCase{panels::MODE_AMMETER_RESISTANCE, "50", EntryOutcome::Value, 50, "", "", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "∞", EntryOutcome::Ideal, 0, "", "", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "无穷大 ", EntryOutcome::Ideal, 0, "", "", true},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "0", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_VOLTMETER_RESISTANCE, "100000", EntryOutcome::Value, 100000, "", "", true},
        // Cell counts: whole numbers 1..4 only.
        EntryCase{panels::MODE_CELL_COUNT, "0", REFUSED, 0, "电池数不能为零，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_CELL_COUNT, "5", REFUSED, 0, "电池数不能大于4，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_CELL_COUNT, "-1", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_CELL_COUNT, "0.99999999", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_CELL_COUNT, "2.5", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_CELL_COUNT, "3abc", REFUSED, 0, BAD, "提示", false},
        // "Greater than 4" is for numbers only: "5 5" is no number at all.
        EntryCase{panels::MODE_CELL_COUNT, "5 5", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_CELL_COUNT, "4.5", REFUSED, 0, "电池数不能大于4，请重新输入。", "提示：", true},
        EntryCase{panels::MODE_CELL_COUNT, "1-2", REFUSED, 0, BAD, "提示", false},
        EntryCase{panels::MODE_CELL_COUNT, "+3", EntryOutcome::CellCount, 3, "", "", true},
        EntryCase{panels::MODE_CELL_COUNT, "4", EntryOutcome::CellCount, 4, "", "", true},
        EntryCase{panels::MODE_CELL_COUNT, " １ ", EntryOutcome::CellCount, 1, "", "", true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// In every mode that takes a value, only an entry that is wholly one number
// gives one; a leading number followed by anything else is refused, not read
// as its leading digits.
TEST(CheckParameterEntry, TakesAValueOnlyFromAnEntryThatIsOneNumber) {
  // Every mode that takes a number. Cell count is left out because it has its own range refusals
  // with their own messages.
  const std::string_view value_modes[] = {
      panels::MODE_SOURCE_VOLTAGE,         panels::MODE_RESISTANCE,         panels::MODE_SOURCE_RESISTANCE,
      panels::MODE_GALVANOMETER_RESISTANCE, panels::MODE_AMMETER_RESISTANCE, panels::MODE_VOLTMETER_RESISTANCE,
      panels::MODE_RATED_VOLTAGE,          panels::MODE_RATED_CURRENT,      panels::MODE_RATED_POWER,
  };
  // Each text must be refused with the generic message: dangling exponents, two numbers joined by
  // a space or sign, trailing units, and a lone sign or point. An inner space, ASCII or
  // full-width, splits the entry in two and is not removed.
  const char* const refused[] = {"1e-",   "2e-", "1 e-7", "1-2",    "1.2.3", "2e-7e", "5 5",
                                 "12.5kΩ", "3V",  "1e",    "1e+",    "+",     ".",     "1　2"};
  const struct {
    const char* entry;
    double number;
  } taken[] = {
      {"2e-7", 2e-7}, {" 2e-7 ", 2e-7}, {"1E3", 1000}, {"+5", 5},       {".5", 0.5},
      {"5.", 5},      {"1e+3", 1000},   {"６", 6},     {"　１．５ｅ２　", 150},
  };
  for (const std::string_view mode : value_modes) {
    // The voltmeter's refusal shows no icon, as for any other incorrect input.
    const bool icon = mode != panels::MODE_VOLTMETER_RESISTANCE;
    for (const char* entry : refused) {
      const panels::EntryCheck check = panels::check_parameter_entry(mode, entry, "电流表2");
      // The streamed number shows what a wrongly accepted text was read as.
      EXPECT_EQ(check.outcome, REFUSED) << mode << " '" << entry << "' gave " << check.number;
      EXPECT_EQ(check.message, BAD) << mode << " '" << entry << "'";
      EXPECT_EQ(check.title, "提示");
      EXPECT_EQ(check.information_icon, icon) << mode;
    }
    for (const auto& t : taken) {
      const panels::EntryCheck check = panels::check_parameter_entry(mode, t.entry, "电流表2");
      EXPECT_EQ(check.outcome, EntryOutcome::Value) << mode << " '" << t.entry << "'";
      // This is exact equality, so the parsed value must be the same double as the literal that
      // spells the entry.
      EXPECT_EQ(check.number, t.number) << mode << " '" << t.entry << "'";
    }
  }
}

// compact_entry removes ASCII and full-width spaces anywhere in the text but keeps the tab.
// trimmed_entry removes both kinds only at the ends, and an all-space entry becomes an empty
// string.
TEST(EntryTexts, CompactAndTrimmedKnowBothSpaces) {
  EXPECT_EQ(panels::compact_entry(" 1　2 3\t"), "123\t");
  EXPECT_EQ(panels::trimmed_entry("　 ≈0 　"), "≈0");
  EXPECT_EQ(panels::trimmed_entry("  "), "");
}

}  // namespace
}  // namespace brelvane
