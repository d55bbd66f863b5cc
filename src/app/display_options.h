#pragma once
// The three display options kept in the settings store: wire width, component
// labels and what an over-driven lamp does. A value holds "Z" when its option is
// on; any other non-empty text counts as on too, an empty or missing one as off.
#include <string>
#include <string_view>

#include "core/canvas.h"
#include "model/experiment.h"

namespace brelvane::platform {
class SettingsStore;
}

namespace brelvane::app {

inline constexpr std::string_view THIN_WIRES_VALUE = "V4.0DXCX";
inline constexpr std::string_view LABELS_SHOWN_VALUE = "V4.0XSYJBQ";
inline constexpr std::string_view LAMP_MODE_VALUE = "V4.0BMNHH";
inline constexpr std::string_view OPTION_ON = "Z";

inline constexpr int THICK_WIRE_WIDTH = 3;
inline constexpr int THIN_WIRE_WIDTH = 2;

// Reads the three options into the experiment's display globals.
void read_display_options(const platform::SettingsStore& settings, model::Experiment& experiment);

// Each sets its global and writes its value.
void set_wire_width(platform::SettingsStore& settings, model::Experiment& experiment, int width);
void set_labels_shown(platform::SettingsStore& settings, model::Experiment& experiment, bool shown);
void set_lamp_damage_mode(platform::SettingsStore& settings, model::Experiment& experiment, int mode);

// Background colours of the tool box and component box labels for a lamp mode.
struct BoxColours {
  core::Colour tool_box;
  core::Colour component_box;
};
BoxColours box_colours(int lamp_damage_mode);

// The description of a lamp in the settings panel under a lamp mode.
std::string lamp_description(int lamp_damage_mode);

}  // namespace brelvane::app
