/*
 * Carries the display options between the settings store and the experiment's globals; each setter
 * updates its global and then its stored value so the two agree, and the lamp mode also picks box
 * colours and lamp text.
 */
#include "app/display_options.h"

#include "model/component_states.h"
#include "platform/settings_store.h"

namespace brelvane::app {

namespace {

// Any non-empty text counts as on, empty text as off.
bool is_on(const platform::SettingsStore& settings, std::string_view name) {
  return !settings.value(std::string(name)).empty();
}

void write(platform::SettingsStore& settings, std::string_view name, bool on) {
  settings.set_value(std::string(name), on ? std::string(OPTION_ON) : std::string());
}

}  // namespace

void read_display_options(const platform::SettingsStore& settings, model::Experiment& e) {
  // Only thin is stored, so any other width reads back as thick: set_wire_width(5) comes back as
  // 3.
  e.wire_width = is_on(settings, THIN_WIRES_VALUE) ? THIN_WIRE_WIDTH : THICK_WIRE_WIDTH;
  e.labels_shown = is_on(settings, LABELS_SHOWN_VALUE);
  e.lamp_damage_mode = is_on(settings, LAMP_MODE_VALUE) ? model::LAMP_DAMAGE_KEEPS_CONDUCTING : model::LAMP_DAMAGE_BURNS_OUT;
}

void set_wire_width(platform::SettingsStore& settings, model::Experiment& e, int width) {
  e.wire_width = width;
  write(settings, THIN_WIRES_VALUE, width == THIN_WIRE_WIDTH);
}

void set_labels_shown(platform::SettingsStore& settings, model::Experiment& e, bool shown) {
  e.labels_shown = shown;
  write(settings, LABELS_SHOWN_VALUE, shown);
}

void set_lamp_damage_mode(platform::SettingsStore& settings, model::Experiment& e, int mode) {
  e.lamp_damage_mode = mode;
  // Any mode but keeps-conducting is stored as off and reads back as burns-out.
  write(settings, LAMP_MODE_VALUE, mode == model::LAMP_DAMAGE_KEEPS_CONDUCTING);
}

BoxColours box_colours(int lamp_damage_mode) {
  if (lamp_damage_mode == model::LAMP_DAMAGE_KEEPS_CONDUCTING) return {0xC06000, 0x808000};
  return {0xFF8800, 0x80A080};
}

std::string lamp_description(int lamp_damage_mode) {
  std::string text =
      "  电压≤1/4额定电压不亮，＞1/4且≤1/2额定电压灯丝发红，＞1/2且≤3/4额定电压低亮， "
      "＞3/4且≤1.2额定电压明亮，＞1.2额定电压损坏。";
  // The repair hint is added only in burns-out mode.
  if (lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT) text += "\r\n\r\n  用选择工具双击可修复已损坏的电灯。";
  return text;
}

}  // namespace brelvane::app
