/*
 * Holds the table of fourteen component types with their naming, counters and categories, and
 * builds new ComponentRecords with per-type defaults. terminal_marks and category_text read the
 * same table. set_meter_range keeps a dual-range meter's rating in step with its state, and
 * put_leads_at_rest keeps the multimeter's leads in step with its position.
 */
#include "model/component_types.h"

#include <array>

#include "core/text.h"
#include "model/component_states.h"

namespace brelvane::model {

namespace {

// Each dual-range meter shares its counter and name text with the plain meter of its kind. The
// source's category is empty because category_text derives it from the state.
constexpr std::array<ComponentType, 14> TYPES = {{
    {TYPE_SOURCE, "电源", COUNTER_SOURCE, ""},
    {TYPE_SWITCH, "开关", COUNTER_SWITCH, "开关"},
    {TYPE_DOUBLE_THROW, "双掷开关", COUNTER_DOUBLE_THROW, "双掷开关"},
    {TYPE_LAMP, "电灯", COUNTER_LAMP, "电灯"},
    {TYPE_RESISTOR, "电阻", COUNTER_RESISTOR, "通用电阻"},
    {TYPE_RESISTANCE_BOX, "电阻箱", COUNTER_RESISTANCE_BOX, "电阻箱"},
    {TYPE_RHEOSTAT, "变阻器", COUNTER_RHEOSTAT, "变阻器"},
    {TYPE_MOTOR, "电动机", COUNTER_MOTOR, "电动机"},
    {TYPE_GALVANOMETER, "理想电流计", COUNTER_GALVANOMETER, "灵敏电流计"},
    {TYPE_AMMETER, "理想电流表", COUNTER_AMMETER, "通用电流表"},
    {TYPE_DUAL_AMMETER, "理想电流表", COUNTER_AMMETER, "双量程电流表"},
    {TYPE_VOLTMETER, "理想电压表", COUNTER_VOLTMETER, "通用电压表"},
    {TYPE_DUAL_VOLTMETER, "理想电压表", COUNTER_VOLTMETER, "双量程电压表"},
    {TYPE_MULTIMETER, "多用表", COUNTER_MULTIMETER, "多用表"},
}};

}  // namespace

const ComponentType* find_component_type(std::string_view type_key) {
  for (const ComponentType& type : TYPES)
    if (type.type_key == type_key) return &type;
  return nullptr;
}

// Rheostats get four marks, double-throw switches three and other known types two; an unknown type
// gets an empty span. The arrays are static, so the returned span stays valid.
std::span<const std::string_view> terminal_marks(std::string_view type_key) {
  static constexpr std::string_view RHEOSTAT[] = {"左∧", "左∨", "右∧", "右∨"};
  static constexpr std::string_view DOUBLE_THROW[] = {"左∧", "左∨", "右∨"};
  static constexpr std::string_view TWO[] = {MARK_POSITIVE, MARK_NEGATIVE};
  if (type_key == TYPE_RHEOSTAT) return RHEOSTAT;
  if (type_key == TYPE_DOUBLE_THROW) return DOUBLE_THROW;
  if (find_component_type(type_key) == nullptr) return {};
  return TWO;
}

std::string_view category_text(const ComponentRecord& component) {
  // State 0 is the adjustable supply; any other state is a battery.
  if (component.type_key == TYPE_SOURCE) return component.state == 0 ? "通用直流电源" : "干电池";
  const ComponentType* type = find_component_type(component.type_key);
  return type ? type->category : std::string_view{};
}

ComponentRecord make_component(std::string_view type_key, std::int32_t x, std::int32_t y,
                               int rest_offset_choice) {
  ComponentRecord c;
  c.type_key = std::string(type_key);
  c.x = x;
  c.y = y;
  if (type_key == TYPE_SOURCE) {
    c.voltage = 6.0;
  } else if (type_key == TYPE_LAMP) {
    c.resistance = 10.0;
    c.rated_voltage = 6.0;
  } else if (type_key == TYPE_RESISTOR) {
    c.resistance = 100.0;
  } else if (type_key == TYPE_RESISTANCE_BOX) {
    c.resistance = 10.0;
  } else if (type_key == TYPE_RHEOSTAT) {
    // The slider starts midway along its 0..100 track.
    c.state = 50;
    c.resistance = 50.0;
  } else if (type_key == TYPE_MOTOR) {
    c.rated_voltage = 6.0;
    c.rated_power = 2.0;
    // The resistance is derived from the ratings: 6 × 6 / 2 = 18.
    c.resistance = c.rated_voltage * c.rated_voltage / c.rated_power;
  } else if (type_key == TYPE_GALVANOMETER) {
    c.rated_current = 0.001;
  } else if (type_key == TYPE_AMMETER) {
    c.rated_current = 1.0;
  } else if (type_key == TYPE_DUAL_AMMETER) {
    // Index 1 is the large range, the same one set_meter_range picks for any range other than
    // small.
    c.rated_current = DUAL_AMMETER_RANGES[1];
  } else if (type_key == TYPE_VOLTMETER) {
    c.rated_voltage = 10.0;
  } else if (type_key == TYPE_DUAL_VOLTMETER) {
    c.rated_voltage = DUAL_VOLTMETER_RANGES[1];
  } else if (type_key == TYPE_MULTIMETER) {
    // The choice is clamped to 1..5 and used one-based, so 0 gives offset [0] and 9 gives offset
    // [4].
    const int choice = rest_offset_choice < 1 ? 1 : rest_offset_choice > 5 ? 5 : rest_offset_choice;
    c.state = MULTIMETER_OFF;
    c.aux_state = 1;
    c.voltage = 225.0 + MULTIMETER_REST_OFFSETS[choice - 1];
    c.resistance = 90.0;
    // The leads are placed after x and y are set, since their rest points are relative to them.
    put_leads_at_rest(c);
    c.resistance_reading = core::INFINITE_READING;
  }
  return c;
}

void set_meter_range(ComponentRecord& meter, std::int32_t range) {
  meter.state = range;
  // Any range other than small, including METER_RANGE_NONE, selects scale 1. Any type other than
  // the dual ammeter has its voltage rating changed.
  const std::size_t scale = range == METER_RANGE_SMALL ? 0 : 1;
  if (meter.type_key == TYPE_DUAL_AMMETER)
    meter.rated_current = DUAL_AMMETER_RANGES[scale];
  else
    meter.rated_voltage = DUAL_VOLTMETER_RANGES[scale];
}

// probe1 takes the red tip's offset and probe2 the black tip's; both share one vertical offset
// from the component.
void put_leads_at_rest(ComponentRecord& m) {
  m.probe1_x = m.x + RED_TIP_REST_DX;
  m.probe1_y = m.y + TIP_REST_DY;
  m.probe2_x = m.x + BLACK_TIP_REST_DX;
  m.probe2_y = m.y + TIP_REST_DY;
}

// Removes every occurrence of IDEAL_PREFIX from the name.
std::string display_name(std::string_view name) { return core::replace_all(name, IDEAL_PREFIX, ""); }

}  // namespace brelvane::model
