#pragma once
// What the settings panel shows for a component: show_component_settings,
// reset_unwired_dual_range_meters and the panel's reset, written through
// PanelControls. No Qt here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/experiment.h"
#include "panels/panel_controls.h"

namespace brelvane::panels {

// Captions of the three labels that change with the component.
inline constexpr std::string_view CAPTION_VOLTAGE = "电压(Ⅴ)：";
inline constexpr std::string_view CAPTION_CELL_COUNT = "节数(Ν)：";
inline constexpr std::string_view CAPTION_CONTACT = "触点位置(%)：";
inline constexpr std::string_view CAPTION_POLE = "左侧极性(L)：";
inline constexpr std::string_view CAPTION_RATED_CURRENT = "额定电流(A)：";
inline constexpr std::string_view CAPTION_RATED_POWER = "额定功率(W)：";

inline constexpr std::string_view UNKNOWN_VALUE = "未知";
inline constexpr std::string_view POLE_NORMAL = "┼";   // left terminal positive
inline constexpr std::string_view POLE_SWAPPED = "─";  // left terminal negative

// One value box as a table row gives it.
struct BoxValue {
  std::string text;
  bool enabled = false;
};

// The five value boxes, the colour of the resistance box and the mark.
struct ValueBoxes {
  BoxValue voltage, resistance, contact, rated_voltage, rated_current;
  core::Colour resistance_colour = RESISTANCE_BLACK;
  ValueMark mark = ValueMark::Tick;
};

// Writes one box's text and enabled state.
void write_box(PanelControls& panel, PanelBox which, const BoxValue& value);

// Whether the type can hide its values behind "未知".
bool can_hide_values(std::string_view type_key);

// The value boxes of a component with its values shown or hidden (hidden only
// counts for the types that can hide). nullopt for an unknown type key.
std::optional<ValueBoxes> value_boxes(const model::Experiment& experiment,
                                      const model::ComponentRecord& component, bool hidden);

// The description text of a component; nullopt where it leaves the text as it
// was (a dual-range meter with a state outside 0..2, an unknown type).
std::optional<std::string_view> component_description(const model::ComponentRecord& component,
                                                      int lamp_damage_mode);

// Selects the component at the one-based index and fills the whole panel for it.
// An index outside the list changes nothing.
void show_component_settings(model::Experiment& experiment, PanelControls& panel, std::int32_t index);

// Returns every unwired dual-range meter to its large range (refreshing the
// panel when it is selected), then opens or closes the power source's pole and
// cell-count boxes by whether it has a wire.
void reset_unwired_dual_range_meters(model::Experiment& experiment, PanelControls& panel);

// The panel of an empty experiment: no texts, designed captions, black, no mark.
void clear_component_settings(PanelControls& panel);

}  // namespace brelvane::panels
