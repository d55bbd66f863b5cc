#include "view/component_drawing.h"

#include "model/component_types.h"
#include "view/meter_readings.h"
#include "view/meter_scale.h"

namespace brelvane::view {

namespace {

constexpr core::Colour NEEDLE_RED = 0x0000FF;

int panel_meter_picture(std::string_view type_key) {
  if (type_key == model::TYPE_GALVANOMETER) return 18;
  if (type_key == model::TYPE_AMMETER) return 19;
  if (type_key == model::TYPE_VOLTMETER) return 20;
  if (type_key == model::TYPE_DUAL_AMMETER) return 21;
  if (type_key == model::TYPE_DUAL_VOLTMETER) return 22;
  return 0;
}

}  // namespace

void draw_rheostat(core::Canvas& canvas, const PictureSet& pictures, int x, int y, int slider_position) {
  draw_component_picture(canvas, pictures, 12, x, y);
  canvas.picture(x + slider_position + 36, y, pictures.picture(13), 33, 32, core::WHITE);
}

void draw_panel_meter(core::Canvas& canvas, const PictureSet& pictures, std::string_view type_key,
                      int deflection, int x, int y, double range) {
  draw_component_picture(canvas, pictures, panel_meter_picture(type_key), x, y);
  if (type_key == model::TYPE_AMMETER || type_key == model::TYPE_VOLTMETER)
    draw_scale_numbers(canvas, pictures.scale_glyphs, x, y, single_range_numbers(range));
  if (type_key == model::TYPE_GALVANOMETER) deflection += 30;
  canvas.set_pen(NEEDLE_RED, 2);
  if (const auto row = needle_for_deflection(deflection)) canvas.line(x + row->x1, y + row->y1, x + row->x2, y + row->y2);
}

int lamp_picture(model::ComponentRecord& lamp, int lamp_damage_mode) {
  if (lamp.in_circuit == 1) return lamp.state >= 0 && lamp.state <= 5 ? 5 + lamp.state : 0;
  if (lamp_damage_mode == 0 && lamp.state == 5) return 10;
  lamp.state = 0;
  return 5;
}

int component_picture(const model::ComponentRecord& c, const std::vector<model::MotorRecord>& motor_list) {
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) {
    const bool swapped = c.aux_state != 0;
    if (c.state == 0) return swapped ? 2 : 1;  // adjustable supply
    if (c.state >= 1 && c.state <= 4) return (swapped ? 26 : 22) + c.state;  // battery of cells
    return 0;
  }
  if (type == model::TYPE_SWITCH) return c.state == 0 ? 3 : c.state == 1 ? 4 : 0;
  if (type == model::TYPE_DOUBLE_THROW) return c.state >= 0 && c.state <= 3 ? 33 + c.state : 0;
  if (type == model::TYPE_RESISTOR) return 11;
  if (type == model::TYPE_RESISTANCE_BOX) return 31;
  if (type == model::TYPE_MOTOR) {
    for (const model::MotorRecord& motor : motor_list) {
      if (motor.component_name != c.name) continue;
      return motor.frame >= 1 && motor.frame <= 4 ? 13 + motor.frame : 0;
    }
    return 0;
  }
  return 0;
}

LabelPlace label_place(const model::ComponentRecord& c) {
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) return {c.x + 22, c.y - 35};
  if (type == model::TYPE_SWITCH || type == model::TYPE_DOUBLE_THROW) return {c.x + 7, c.y - 12};
  if (type == model::TYPE_RESISTOR) return {c.x + 30, c.y - 20};
  return {c.x, c.y - 12};
}

void draw_label(core::Canvas& canvas, const model::ComponentRecord& component) {
  const LabelPlace place = label_place(component);
  canvas.set_font(core::Font{});
  canvas.set_text_colour(core::BLACK);
  canvas.text(place.x, place.y, component.name);
}

}  // namespace brelvane::view
