#pragma once
// The checks of the parameter dialog: what an entered text means in each mode,
// and the message that refuses it. No Qt here.
#include <string>
#include <string_view>

namespace brelvane::panels {

// What the dialog edits; also its caption.
inline constexpr std::string_view MODE_SOURCE_VOLTAGE = "修改电源电压";
inline constexpr std::string_view MODE_CELL_COUNT = "修改干电池数";
inline constexpr std::string_view MODE_RESISTANCE = "修改电阻值";
inline constexpr std::string_view MODE_SOURCE_RESISTANCE = "修改电源内阻";
inline constexpr std::string_view MODE_GALVANOMETER_RESISTANCE = "修改电流计内阻";
inline constexpr std::string_view MODE_AMMETER_RESISTANCE = "修改电流表内阻";
inline constexpr std::string_view MODE_VOLTMETER_RESISTANCE = "修改电压表内阻";
inline constexpr std::string_view MODE_RATED_VOLTAGE = "修改额定电压";
inline constexpr std::string_view MODE_RATED_CURRENT = "修改额定电流";
inline constexpr std::string_view MODE_RATED_POWER = "修改额定功率";

inline constexpr std::string_view INCORRECT_INPUT = "输入内容不正确，请重新输入。";

// The three internal-resistance modes of meters, which offer the ideal default.
bool is_meter_mode(std::string_view mode);

// The entry without any space (ASCII or full-width "　").
std::string compact_entry(std::string_view entry);
// The entry without its leading and trailing spaces.
std::string trimmed_entry(std::string_view entry);

enum class EntryOutcome { Refused, Zero, Ideal, Value, CellCount };

struct EntryCheck {
  EntryOutcome outcome = EntryOutcome::Refused;
  double number = 0.0;  // the entry's value; the cell count for CellCount
  // For a refusal: the message box.
  std::string message;
  std::string title;
  bool information_icon = true;  // false: the box shows no icon
};

// The checks of one mode on one entry. Besides the mode's own words, a value is
// taken only from an entry that, trimmed, is wholly one number. `displayed_name`
// is the component's name as the panel shows it, used by the zero messages.
EntryCheck check_parameter_entry(std::string_view mode, std::string_view entry,
                                 std::string_view displayed_name);

}  // namespace brelvane::panels
