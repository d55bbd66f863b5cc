/*
 * Decides what a typed parameter means in each dialog mode. Helpers measure ASCII and full-width
 * spaces, so entries can be compacted (every space dropped) or trimmed (ends only).
 * check_parameter_entry parses the trimmed text strictly as one number and compares the compact or
 * trimmed text with the mode's zero or ideal words. It returns an EntryCheck that either accepts
 * with an outcome and number or refuses with a message, title and icon choice.
 */
#include "panels/parameter_entry.h"

#include <optional>

#include "core/numbers.h"
#include "core/real.h"

namespace brelvane::panels {

namespace {

constexpr std::string_view FULL_WIDTH_SPACE = "　";

// The length of the space at `at`, 0 when there is none.
std::size_t space_at(std::string_view text, std::size_t at) {
  // Requires at < text.size(); the full-width space is several bytes in UTF-8, so it is matched by
  // prefix.
  if (text[at] == ' ') return 1;
  if (text.substr(at).starts_with(FULL_WIDTH_SPACE)) return FULL_WIDTH_SPACE.size();
  return 0;
}

// Whether the trimmed entry is a whole number written with digits alone: the
// cell count takes no fraction, exponent or trailing text.
bool is_whole_number_text(std::string_view text) {
  // One plus sign at most; a minus makes the text fail, so a negative count is never a whole
  // number here.
  if (text.starts_with("+")) text.remove_prefix(1);
  else if (text.starts_with("＋")) text.remove_prefix(std::string_view("＋").size());
  if (text.empty()) return false;
  static constexpr std::string_view FULL_WIDTH_DIGITS = "０１２３４５６７８９";
  // Full-width digits are multibyte in UTF-8; each is matched as a slice of this width against the
  // ten in turn, e.g. "＋３" drops the sign and matches the fourth slice.
  const std::size_t wide = std::string_view("０").size();
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++i;
      continue;
    }
    bool digit = false;
    for (std::size_t d = 0; d < FULL_WIDTH_DIGITS.size() && !digit; d += wide)
      digit = text.substr(i, wide) == FULL_WIDTH_DIGITS.substr(d, wide);
    if (!digit) return false;
    i += wide;
  }
  return true;
}

EntryCheck accepted(EntryOutcome outcome, double number) { return {outcome, number, {}, {}, true}; }

EntryCheck refused(std::string message, std::string_view title, bool icon = true) {
  return {EntryOutcome::Refused, 0.0, std::move(message), std::string(title), icon};
}

// Refusal for text no rule of the mode accepts; `icon` false gives a box with no icon.
EntryCheck incorrect(bool icon = true) { return refused(std::string(INCORRECT_INPUT), "提示", icon); }

// The zero message of the modes that take a plain positive value.
std::string_view zero_message(std::string_view mode) {
  if (mode == MODE_SOURCE_VOLTAGE) return "电压不能为零，请重新输入。";
  if (mode == MODE_RESISTANCE) return "电阻不能为零，请重新输入。";
  if (mode == MODE_RATED_VOLTAGE) return "额定电压不能为零，请重新输入。";
  if (mode == MODE_RATED_CURRENT) return "额定电流不能为零，请重新输入。";
  if (mode == MODE_RATED_POWER) return "额定功率不能为零，请重新输入。";
  // Modes outside these five get an empty view, which check_parameter_entry treats as not a mode
  // of the dialog.
  return {};
}

}  // namespace

bool is_meter_mode(std::string_view mode) {
  return mode == MODE_GALVANOMETER_RESISTANCE || mode == MODE_AMMETER_RESISTANCE ||
         mode == MODE_VOLTMETER_RESISTANCE;
}

std::string compact_entry(std::string_view entry) {
  std::string out;
  for (std::size_t i = 0; i < entry.size();) {
    if (const std::size_t n = space_at(entry, i)) {
      i += n;
      continue;
    }
    out.push_back(entry[i++]);
  }
  return out;
}

std::string trimmed_entry(std::string_view entry) {
  std::size_t n = 0;
  while (!entry.empty() && (n = space_at(entry, 0)) > 0) entry.remove_prefix(n);
  for (bool trimmed = true; trimmed && !entry.empty();) {
    trimmed = false;
    if (entry.ends_with(' ')) {
      entry.remove_suffix(1);
      trimmed = true;
    } else if (entry.ends_with(FULL_WIDTH_SPACE)) {
      entry.remove_suffix(FULL_WIDTH_SPACE.size());
      trimmed = true;
    }
  }
  return std::string(entry);
}

EntryCheck check_parameter_entry(std::string_view mode, std::string_view entry,
                                 std::string_view displayed_name) {
  // The compact text is matched against the zero words and "∞"; only the trimmed text is parsed.
  const std::string compact = compact_entry(entry);
  const std::string trimmed = trimmed_entry(entry);
  // Only a text that is wholly one number has a value: "2e-" is not 2, nor "1 e-7" 1.
  const std::optional<double> number = core::read_strict_number(trimmed);
  const bool in_range = number && core::is_value_in_range(*number);

  if (mode == MODE_CELL_COUNT) {
    // Only a compact "0": "00" parses as 0 but fails the at-least-1 test below and ends as
    // incorrect input.
    if (compact == "0") return refused("电池数不能为零，请重新输入。", "提示：");
    // The tolerance lets a parse of 4 pass; "5" is refused here with its own message, before the
    // whole-number test.
    if (number && *number - 4.0 > core::EPSILON) return refused("电池数不能大于4，请重新输入。", "提示：");
    // Only a whole number of cells: "2.5" or "0.99999999" would store a count
    // that disagrees with the voltage.
    if (number && is_whole_number_text(trimmed) && *number >= 1.0) return accepted(EntryOutcome::CellCount, *number);
    // Reached by "4.0", "-1" or text that is not one number; this refusal shows no icon.
    return incorrect(false);
  }
  if (mode == MODE_SOURCE_RESISTANCE) {
    // Source resistance takes zero as its own Zero outcome, not as Ideal.
    if (compact == "0" || trimmed == "≈0") return accepted(EntryOutcome::Zero, 0.0);
    if (in_range) return accepted(EntryOutcome::Value, *number);
    return incorrect();
  }
  if (mode == MODE_GALVANOMETER_RESISTANCE || mode == MODE_AMMETER_RESISTANCE) {
    // For these meters zero is the ideal value, passed on as Ideal with no number.
    if (compact == "0" || trimmed == "≈0") return accepted(EntryOutcome::Ideal, 0.0);
    if (in_range) return accepted(EntryOutcome::Value, *number);
    return incorrect();
  }
  if (mode == MODE_VOLTMETER_RESISTANCE) {
    // A voltmeter is ideal at infinity instead; its incorrect-input box has no icon.
    if (compact == "∞" || trimmed == "无穷大") return accepted(EntryOutcome::Ideal, 0.0);
    if (in_range) return accepted(EntryOutcome::Value, *number);
    return incorrect(false);
  }
  const std::string_view zero = zero_message(mode);
  if (zero.empty()) return incorrect();  // not a mode of the dialog
  // The panel's name for the component heads the mode's zero message.
  if (compact == "0") return refused(std::string(displayed_name) + std::string(zero), "提示：");
  if (in_range) return accepted(EntryOutcome::Value, *number);
  return incorrect();
}

}  // namespace brelvane::panels
