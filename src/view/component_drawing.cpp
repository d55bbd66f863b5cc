/*
 * Picks and draws each component's picture on the component layer. A per-type lookup turns a
 * record's type key and state into a picture index, where 0 means nothing is drawn. The rheostat,
 * the panel meters and the lamp get their own routines, as they need a slider, a needle or a
 * write-back of state. Labels sit at fixed offsets by type.
 */
#include "view/component_drawing.h"

#include "model/component_states.h"
#include "model/component_types.h"
#include "view/meter_readings.h"
#include "view/meter_scale.h"

namespace brelvane::view {

namespace {

constexpr core::Colour NEEDLE_RED = 0x0000FF;

// Only the five panel meter types have a picture here; any other key gives 0, the no-picture
// index.
int panel_meter_picture(std::string_view type_key) {
  if (type_key == model::TYPE_GALVANOMETER) return PICTURE_GALVANOMETER;
  if (type_key == model::TYPE_AMMETER) return PICTURE_AMMETER;
  if (type_key == model::TYPE_VOLTMETER) return PICTURE_VOLTMETER;
  if (type_key == model::TYPE_DUAL_AMMETER) return PICTURE_DUAL_AMMETER;
  if (type_key == model::TYPE_DUAL_VOLTMETER) return PICTURE_DUAL_VOLTMETER;
  return 0;
}

}  // namespace

void draw_rheostat(core::Canvas& canvas, const PictureSet& pictures, int x, int y, int slider_position) {
  draw_component_picture(canvas, pictures, PICTURE_RHEOSTAT, x, y);
  // The slider sits 36 pixels right of the body's left edge plus its position, so position 50 at x
  // = 100 lands at 186, drawn after the body so it lies on top.
  canvas.picture(x + slider_position + 36, y, pictures.picture(PICTURE_RHEOSTAT_SLIDER), 33, 32, core::WHITE);
}

void draw_panel_meter(core::Canvas& canvas, const PictureSet& pictures, std::string_view type_key,
                      int deflection, int x, int y, double range) {
  draw_component_picture(canvas, pictures, panel_meter_picture(type_key), x, y);
  // Only the single-range meters get printed numbers, drawn after the face and before the needle,
  // so the needle crosses them.
  if (type_key == model::TYPE_AMMETER || type_key == model::TYPE_VOLTMETER)
    draw_scale_numbers(canvas, pictures.scale_glyphs, x, y, range);
  // Shifts the galvanometer's -31..31 onto the table's -1..61, so its zero lands on 30, the middle
  // row.
  if (type_key == model::TYPE_GALVANOMETER) deflection += 30;
  canvas.set_pen(NEEDLE_RED, 2);
  if (const auto row = needle_for_deflection(deflection)) canvas.line(x + row->x1, y + row->y1, x + row->x2, y + row->y2);
}

int lamp_picture(model::ComponentRecord& lamp, int lamp_damage_mode) {
  // A lamp in the circuit shows PICTURE_LAMP_FIRST offset by its state; a state outside
  // dark..burnt out draws nothing.
  if (lamp.in_circuit == 1)
    return lamp.state >= model::LAMP_DARK && lamp.state <= model::LAMP_BURNT_OUT ? PICTURE_LAMP_FIRST + lamp.state : 0;
  // Out of the circuit, only a burnt-out lamp in the burning-out mode keeps its picture; any other
  // idle lamp is set dark in the record itself, so later readers see it dark.
  if (lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT && lamp.state == model::LAMP_BURNT_OUT)
    return PICTURE_LAMP_BURNT_OUT;
  lamp.state = model::LAMP_DARK;
  return PICTURE_LAMP_FIRST;
}

int component_picture(const model::ComponentRecord& c, const std::vector<model::MotorRecord>& motor_list) {
  const std::string_view type = c.type_key;
  if (type == model::TYPE_SOURCE) {
    const bool swapped = c.aux_state != 0;
    if (c.state == model::SOURCE_ADJUSTABLE_SUPPLY) return swapped ? PICTURE_SUPPLY_SWAPPED : PICTURE_SUPPLY;
    // Cell counts map onto consecutive pictures: three cells give the first battery picture plus
    // 2, taken from the swapped series when aux_state is nonzero.
    if (c.state >= 1 && c.state <= model::SOURCE_MOST_CELLS)
      return (swapped ? PICTURE_BATTERY_SWAPPED_FIRST : PICTURE_BATTERY_FIRST) + c.state - 1;
    return 0;
  }
  if (type == model::TYPE_SWITCH)
    return c.state == model::SWITCH_OPEN ? PICTURE_SWITCH_OPEN : c.state == model::SWITCH_CLOSED ? PICTURE_SWITCH_CLOSED : 0;
  if (type == model::TYPE_DOUBLE_THROW)
    return c.state >= model::DOUBLE_THROW_LEFT_OPEN && c.state <= model::DOUBLE_THROW_RIGHT_CLOSED
               ? PICTURE_DOUBLE_THROW_FIRST + c.state
               : 0;
  if (type == model::TYPE_RESISTOR) return PICTURE_RESISTOR;
  if (type == model::TYPE_RESISTANCE_BOX) return PICTURE_RESISTANCE_BOX;
  if (type == model::TYPE_MOTOR) {
    for (const model::MotorRecord& motor : motor_list) {
      // The first motor record with this name decides; frames 1..4 give four consecutive pictures,
      // and no matching record draws nothing.
      if (motor.component_name != c.name) continue;
      return motor.frame >= 1 && motor.frame <= 4 ? PICTURE_MOTOR_FIRST + motor.frame - 1 : 0;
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
