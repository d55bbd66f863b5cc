/*
 * Returns the experiment to its new-document state. It closes the instrument windows and clears
 * their flags, makes the source the current tool, empties every list and counter, stops the motor
 * timer, and clears the canvases with the placement hint shown.
 */
#include "model/reset.h"

namespace brelvane::model {

void reset_experiment(Experiment& e, Services& services) {
  services.close_instrument_windows();
  // The flags are cleared after the windows close, so the model agrees with what is on screen.
  e.face_window_open = false;
  e.resistance_box_window_open = false;
  e.multimeter_window_open = false;

  e.current_tool = std::string(TYPE_SOURCE);
  services.check_tool_button(TYPE_SOURCE);
  services.clear_component_settings();

  e.motor_list.clear();
  e.component_list.clear();
  e.wire_list.clear();
  e.free_wire_list.clear();
  e.type_counters.fill(0);
  // The timer is stopped because motor_list is now empty.
  services.set_motor_timer(0);

  e.multimeter_index = 0;
  e.selected_component_index = 0;
  e.source_emf = 0.0;
  e.source_internal_resistance = 0.0;
  e.face_window_meter.clear();
  e.resistance_box_window_component.clear();
  e.message_text.clear();
  e.experiment_modified = false;
  services.reset_pointer_state();

  services.clear_experiment_canvases();
  services.set_hint_text(std::string(PLACEMENT_HINT));
  services.focus_experiment_canvas();
}

}  // namespace brelvane::model
