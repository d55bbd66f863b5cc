/*
 * Declares AppServices, the model::Services implementation backed by the main window. It keeps a
 * reference to a MainWindow and overrides the services below so that each acts on that window's
 * widgets.
 */
#pragma once
// The services that the logic asks of the windows, served by the main window's
// widgets.
#include "model/services.h"

namespace brelvane::app {

class MainWindow;

class AppServices final : public model::Services {
 public:
  // The window is held by reference and not copied, so it must outlive this object.
  explicit AppServices(MainWindow& window) : window_(window) {}

  void redraw_experiment(int compose_texts) override;
  void analyse_circuit() override;

  void show_component_settings(int index) override;
  void clear_component_settings() override;
  void reset_unwired_dual_range_meters() override;
  void set_resistance_value_text(const std::string& text) override;

  void open_meter_face_window(int index) override;
  void open_resistance_box_window(int index) override;
  void open_multimeter_window() override;
  void draw_meter_face_window(std::string_view type_key, double range, double reading) override;
  void draw_multimeter_window() override;
  void show_resistance_box_dials(double resistance) override;
  void close_instrument_windows() override;
  void close_face_window() override;
  void close_resistance_box_window() override;
  void close_multimeter_window() override;

  void check_tool_button(std::string_view tool) override;
  void clear_experiment_canvases() override;
  void focus_experiment_canvas() override;
  void set_hint_text(const std::string& text) override;
  // A period of zero or less stops the motor timer; a positive one runs it at that period.
  void set_motor_timer(int period_ms) override;

  void show_message(const std::string& text, const std::string& title, model::MessageIcon icon) override;
  model::Answer ask_yes_no(const std::string& text, const std::string& title) override;
  std::optional<std::string> choose_file_to_open(const model::FileRequest& request) override;
  std::optional<std::string> choose_file_to_save(const model::FileRequest& request) override;

  void select_selection_tool() override;
  void reset_pointer_state() override;

 private:
  // Every service call reaches the widgets through this one reference; nothing else is stored.
  MainWindow& window_;
};

}  // namespace brelvane::app
