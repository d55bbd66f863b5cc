#pragma once
// Type keys, terminal marks, name words, counters and categories of components.
#include <span>
#include <string_view>

#include "model/records.h"

namespace brelvane::model {

// Type keys.
inline constexpr std::string_view TYPE_SOURCE = "电源";
inline constexpr std::string_view TYPE_SWITCH = "开关";
inline constexpr std::string_view TYPE_DOUBLE_THROW = "双掷";
inline constexpr std::string_view TYPE_LAMP = "电灯";
inline constexpr std::string_view TYPE_RESISTOR = "电阻";
inline constexpr std::string_view TYPE_RESISTANCE_BOX = "电阻箱";
inline constexpr std::string_view TYPE_RHEOSTAT = "变阻器";
inline constexpr std::string_view TYPE_MOTOR = "电动机";
inline constexpr std::string_view TYPE_GALVANOMETER = "单流计";
inline constexpr std::string_view TYPE_AMMETER = "单流表";
inline constexpr std::string_view TYPE_DUAL_AMMETER = "双流表";
inline constexpr std::string_view TYPE_VOLTMETER = "单压表";
inline constexpr std::string_view TYPE_DUAL_VOLTMETER = "双压表";
inline constexpr std::string_view TYPE_MULTIMETER = "多用表";

// Tools that are not component types.
inline constexpr std::string_view TOOL_SELECT = "";
inline constexpr std::string_view TOOL_DELETE = "删除元件及导线";
inline constexpr std::string_view TOOL_WIRE = "导线";
inline constexpr std::string_view TOOL_RECOLOUR = "导线染色";

// Terminal marks.
inline constexpr std::string_view MARK_POSITIVE = "∧";
inline constexpr std::string_view MARK_NEGATIVE = "∨";
inline constexpr std::string_view SIDE_LEFT = "左";
inline constexpr std::string_view SIDE_RIGHT = "右";

inline constexpr std::string_view IDEAL_PREFIX = "理想";
inline constexpr std::string_view SOURCE_NAME = "电源1";
inline constexpr std::string_view MULTIMETER_NAME = "多用表1";
inline constexpr std::string_view RED_LEAD = "多用表1∧";
inline constexpr std::string_view BLACK_LEAD = "多用表1∨";

// The one-based counters of type_counters.
enum Counter : int {
  COUNTER_SOURCE = 1,
  COUNTER_SWITCH = 2,
  COUNTER_LAMP = 3,
  COUNTER_RESISTOR = 4,
  COUNTER_RHEOSTAT = 5,
  COUNTER_MOTOR = 6,
  COUNTER_AMMETER = 7,
  COUNTER_VOLTMETER = 8,
  COUNTER_GALVANOMETER = 9,
  COUNTER_RESISTANCE_BOX = 10,
  COUNTER_MULTIMETER = 11,
  COUNTER_DOUBLE_THROW = 12,
};
inline constexpr int TYPE_COUNTER_COUNT = 12;

struct ComponentType {
  std::string_view type_key;
  std::string_view name_word;  // a new component's name is this word and its number
  int counter;                 // its counter in type_counters
  std::string_view category;   // the settings panel's category text ("" where it depends on state)
};

// The marks a component of the type carries after its name in terminal ids: the
// rheostat "左∧", "左∨", "右∧", "右∨"; the double-throw switch "左∧", "左∨",
// "右∨"; every other type "∧", "∨". Empty for an unknown type.
std::span<const std::string_view> terminal_marks(std::string_view type_key);

// The fourteen types in the order of the type-key list; nullptr for an unknown key.
const ComponentType* find_component_type(std::string_view type_key);

// The settings panel's category text for a component.
std::string_view category_text(const ComponentRecord& component);

// The multimeter's needle rests at 225 degrees plus one of these, chosen at random.
inline constexpr double MULTIMETER_REST_OFFSETS[5] = {-2.4, -3.0, 2.4, -1.2, 1.8};

// The full scales of the dual-range meters' two positive terminals, small then
// large; an unwired meter shows the large one.
inline constexpr double DUAL_AMMETER_RANGES[2] = {0.6, 3.0};     // amperes
inline constexpr double DUAL_VOLTMETER_RANGES[2] = {3.0, 15.0};  // volts
// Sets a dual-range meter's range (METER_RANGE_*) and the full scale that goes with it.
void set_meter_range(ComponentRecord& meter, std::int32_t range);

// Where the multimeter's lead tips rest, from the meter's top-left: they go
// back there when the meter is placed or moved.
inline constexpr std::int32_t RED_TIP_REST_DX = -1;
inline constexpr std::int32_t BLACK_TIP_REST_DX = 77;
inline constexpr std::int32_t TIP_REST_DY = 348;
void put_leads_at_rest(ComponentRecord& multimeter);

// A new component of the type at (x, y) with the values it is placed with; the
// caller names it. `rest_offset_choice` (1..5) picks the multimeter's rest offset.
ComponentRecord make_component(std::string_view type_key, std::int32_t x, std::int32_t y,
                               int rest_offset_choice = 1);

// The meter types: the galvanometer and the single- and dual-range ammeters
// (current meters), the single- and dual-range voltmeters. The multimeter is none.
// Inline: the analysis asks them of every component on every run.
inline bool is_current_meter_type(std::string_view type_key) {
  return type_key == TYPE_GALVANOMETER || type_key == TYPE_AMMETER || type_key == TYPE_DUAL_AMMETER;
}
inline bool is_voltmeter_type(std::string_view type_key) {
  return type_key == TYPE_VOLTMETER || type_key == TYPE_DUAL_VOLTMETER;
}
inline bool is_meter_type(std::string_view type_key) {
  return is_current_meter_type(type_key) || is_voltmeter_type(type_key);
}
// Whether the component is an ideal meter (no internal resistance): a meter type
// whose name begins with "理想". The type alone says what kind of meter it is;
// the name only marks it ideal. Every layer asks this one question.
inline bool is_ideal_meter(const ComponentRecord& component) {
  // The type first: the other types' keys differ from the meters' in length,
  // which rules them out without comparing a byte.
  return is_meter_type(component.type_key) && component.name.starts_with(IDEAL_PREFIX);
}
// The name with every "理想" taken out, as the reading texts and panels show it.
std::string display_name(std::string_view name);

}  // namespace brelvane::model
