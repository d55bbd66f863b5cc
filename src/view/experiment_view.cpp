/*
 * Redraws an experiment across three layers: wires go on a hidden wire layer, components and
 * labels on the component layer, the wire layer is ANDed over the components, the multimeter goes
 * on top, and the result is copied to the display. Panel meters gather their reading texts during
 * the component loop, and these are joined into the hint text at the end. Between redraws the
 * motor timer draws only new motor frames and recomposes the same layers.
 */
#include "view/experiment_view.h"

#include "model/component_types.h"
#include "model/reset.h"
#include "model/terminals.h"
#include "view/component_drawing.h"
#include "view/meter_readings.h"
#include "view/multimeter_drawing.h"

namespace brelvane::view {

namespace {

// A panel meter's turn in the component loop: its needle from the reading, its
// reading text and the face window when that shows it.
void draw_meter_with_reading(model::Experiment& experiment, model::Services& services, core::Canvas& canvas,
                             const PictureSet& pictures, model::ComponentRecord& meter, int compose_texts,
                             ReadingTexts& texts) {
  const double range = meter_range(meter);
  // A reference into the record: zeroing it for an idle meter changes the stored reading, so the
  // face window and later readers see 0.
  double& reading = meter_reading(meter);
  PanelMeterResult result;
  if (meter.in_circuit == 1) {
    result = panel_meter_result(meter.type_key, reading, range);
  } else {
    reading = 0.0;
    result.message = idle_meter_message(model::component_has_wire(experiment, meter.name));
  }
  // The needle is drawn whatever compose_texts is; only the texts and the face window depend on
  // it.
  draw_panel_meter(canvas, pictures, meter.type_key, result.deflection, meter.x, meter.y, range);
  if (compose_texts != 1) return;
  if (!result.message.empty()) add_reading_item(texts, meter.type_key, reading_item(meter.name, result.message));
  if (experiment.face_window_open && experiment.face_window_meter == meter.name && has_meter_face(meter.type_key))
    services.draw_meter_face_window(meter.type_key, range, reading);
}

}  // namespace

void draw_wires(const model::Experiment& experiment, core::Canvas& wires) {
  std::vector<core::CanvasPoint> path;
  auto draw = [&](const model::WireRecord& wire) {
    // A test lead resting on a terminal has no path to draw.
    if (wire.points.empty()) return;
    wires.set_pen(wire.colour, experiment.wire_width);
    path.clear();
    for (const model::PointRecord& p : wire.points) path.push_back({p.x, p.y});
    wires.polyline(path);
  };
  for (const model::WireRecord& wire : experiment.wire_list) draw(wire);
  for (const model::WireRecord& wire : experiment.free_wire_list) draw(wire);
}

void recompose_layers(const model::Experiment& experiment, const Layers& layers, const PictureSet& pictures) {
  // Under AND a white wire-layer pixel leaves the component beneath unchanged, and ANDing the same
  // wires onto a layer that already holds them changes nothing, so this can follow any partial
  // redraw.
  layers.components.copy_from(layers.wires, 0, 0, layers.wires.width(), layers.wires.height(), 0, 0,
                              core::RasterOp::And);
  if (const model::ComponentRecord* multimeter = experiment.component(experiment.multimeter_index))
    draw_multimeter(layers.components, pictures, *multimeter);
  layers.display.copy_from(layers.components, 0, 0, layers.components.width(), layers.components.height(), 0,
                           0, core::RasterOp::Copy);
}

void redraw_experiment(model::Experiment& experiment, model::Services& services, const Layers& layers,
                       const PictureSet& pictures, int compose_texts) {
  layers.components.clear();
  layers.wires.clear();
  layers.wires.set_pen(core::BLACK, experiment.wire_width);
  // No components means a fresh experiment: the reset writes its own hint.
  if (experiment.component_list.empty()) {
    // Returns before anything is copied to the display or written to the hint box below.
    model::reset_experiment(experiment, services);
    return;
  }

  draw_wires(experiment, layers.wires);

  ReadingTexts texts;
  core::Canvas& canvas = layers.components;
  for (model::ComponentRecord& component : experiment.component_list) {
    const std::string_view type = component.type_key;
    if (model::is_meter_type(type)) {
      draw_meter_with_reading(experiment, services, canvas, pictures, component, compose_texts, texts);
    } else if (type == model::TYPE_RHEOSTAT) {
      draw_rheostat(canvas, pictures, component.x, component.y, component.state);
    } else if (type == model::TYPE_LAMP) {
      draw_component_picture(canvas, pictures, lamp_picture(component, experiment.lamp_damage_mode), component.x,
                             component.y);
    } else {
      draw_component_picture(canvas, pictures, component_picture(component, experiment.motor_list), component.x,
                             component.y);
    }
    if (experiment.labels_shown) draw_label(canvas, component);
  }

  // The wires over the components, then the multimeter over both. The
  // multimeter's text is composed before it is drawn.
  canvas.copy_from(layers.wires, 0, 0, layers.wires.width(), layers.wires.height(), 0, 0, core::RasterOp::And);
  if (const model::ComponentRecord* multimeter = experiment.component(experiment.multimeter_index)) {
    // Whether a lead touches something is looked up by the fixed multimeter name, not by the
    // record's own name.
    if (compose_texts == 1)
      texts.multimeter = multimeter_text(*multimeter, model::component_has_wire(experiment, model::MULTIMETER_NAME));
    draw_multimeter(canvas, pictures, *multimeter);
    if (compose_texts == 1 && experiment.multimeter_window_open) services.draw_multimeter_window();
  }
  layers.display.copy_from(canvas, 0, 0, canvas.width(), canvas.height(), 0, 0, core::RasterOp::Copy);

  // The current message_text serves as the status line placed in front of the reading groups.
  if (compose_texts == 1) experiment.message_text = compose_message_text(experiment.message_text, texts);
  services.set_hint_text(experiment.message_text);
}

std::vector<std::size_t> advance_motor_frames(std::vector<model::MotorRecord>& motor_list) {
  std::vector<std::size_t> stepped;
  for (std::size_t i = 0; i < motor_list.size(); ++i) {
    model::MotorRecord& motor = motor_list[i];
    // A period below 1 means the motor does not turn, and its count is left untouched.
    if (motor.period < 1) continue;
    ++motor.tick_count;
    if (motor.tick_count < motor.period) continue;  // a count left above a lowered period steps at once
    motor.tick_count = 0;
    // With period 3 a motor steps on every third tick; direction 1 wraps frame 4 round to 1, any
    // other direction wraps 1 round to 4.
    if (motor.direction == 1)
      motor.frame = static_cast<std::int16_t>(motor.frame >= 4 ? 1 : motor.frame + 1);
    else
      motor.frame = static_cast<std::int16_t>(motor.frame <= 1 ? 4 : motor.frame - 1);
    // Positions are one-based; the caller subtracts 1 to index motor_list.
    stepped.push_back(i + 1);
  }
  return stepped;
}

void on_motor_timer_tick(model::Experiment& experiment, const Layers& layers, const PictureSet& pictures,
                         const std::function<void()>& dispatch_events) {
  // A tick during an analysis does nothing, not even counting, so motors pause rather than catch
  // up.
  if (experiment.solving_busy) return;
  // Events are handled before stepping, so the step works on the motor list as those events leave
  // it.
  if (dispatch_events) dispatch_events();
  const std::vector<std::size_t> stepped = advance_motor_frames(experiment.motor_list);
  if (stepped.empty()) return;
  // Only the new frames are drawn; the layer is not cleared.
  for (const std::size_t position : stepped) {
    const model::MotorRecord& motor = experiment.motor_list[position - 1];
    // Each new frame is drawn straight onto the component layer over the wires it held; the
    // recompose ANDs the wires back over it and redraws the multimeter.
    draw_component_picture(layers.components, pictures, PICTURE_MOTOR_FIRST + motor.frame - 1, motor.x, motor.y);
  }
  recompose_layers(experiment, layers, pictures);
}

}  // namespace brelvane::view
