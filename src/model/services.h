#pragma once
// What the logic asks of the windows. The application implements it with real
// widgets; tests use a recording fake. Every method does nothing by default, so
// a layer overrides only what it serves.
#include <optional>
#include <string>
#include <string_view>

namespace brelvane::model {

enum class MessageIcon { Information, Warning, Critical, Question, None };

// The answer to a Yes/No question. Cancelled: the box was closed with Escape or
// its close button, which withdraws the command that asked.
enum class Answer { Yes, No, Cancelled };

// What a file dialog is opened with.
struct FileRequest {
  std::string title;
  std::string filter;             // e.g. "电路实验文件(*.aie)"
  std::string default_extension;  // without the dot; the save dialog adds it to a name that has none
  std::string initial_path;       // folder or file name to start from
};

class Services {
 public:
  virtual ~Services() = default;

  // The experiment view's full redraw (see the view); compose_texts 1 also
  // composes the reading texts.
  virtual void redraw_experiment(int compose_texts) { (void)compose_texts; }
  // The circuit analysis, which ends with its own redraw.
  virtual void analyse_circuit() {}

  // Settings panel.
  virtual void show_component_settings(int index) { (void)index; }
  // Empties the panel boxes and restores their designed captions (reset).
  virtual void clear_component_settings() {}
  virtual void reset_unwired_dual_range_meters() {}

  // Instrument windows: closes every one that is open.
  virtual void close_instrument_windows() {}
  virtual void close_face_window() {}
  virtual void close_resistance_box_window() {}
  virtual void close_multimeter_window() {}

  // Tool box: checks the button of the tool and unchecks every other one.
  virtual void check_tool_button(std::string_view tool) { (void)tool; }
  // Ends the pointer operations in progress, the held lead and the wire
  // selection (a new experiment).
  virtual void reset_pointer_state() {}
  // Clears the three layers of the experiment view and sets the cross pointer.
  virtual void clear_experiment_canvases() {}
  virtual void focus_experiment_canvas() {}

  virtual void set_hint_text(const std::string& text) { (void)text; }
  // Starts the motor timer with the period in milliseconds, or stops it with 0.
  virtual void set_motor_timer(int period_ms) { (void)period_ms; }

  virtual void show_message(const std::string& text, const std::string& title,
                            MessageIcon icon = MessageIcon::Information) {
    (void)text;
    (void)title;
    (void)icon;
  }
  // Yes/No question, Yes the default button. Unanswered, the command that
  // asked is withdrawn: nothing is saved and nothing thrown away.
  virtual Answer ask_yes_no(const std::string& text, const std::string& title) {
    (void)text;
    (void)title;
    return Answer::Cancelled;
  }
  // File dialogs: the chosen path, nullopt when cancelled.
  virtual std::optional<std::string> choose_file_to_open(const FileRequest& request) {
    (void)request;
    return std::nullopt;
  }
  virtual std::optional<std::string> choose_file_to_save(const FileRequest& request) {
    (void)request;
    return std::nullopt;
  }

  // Switches to the selection tool (checks its button, sets the pointer).
  virtual void select_selection_tool() {}

  // Instrument windows that the view refreshes during a redraw that composes texts.
  virtual void draw_meter_face_window(std::string_view type_key, double range, double reading) {
    (void)type_key;
    (void)range;
    (void)reading;
  }
  virtual void draw_multimeter_window() {}
  virtual void show_resistance_box_dials(double resistance) { (void)resistance; }

  // Opening the instrument windows (component indexes one-based): each opens its
  // window, or brings it forward and switches it to the component when it is
  // open already.
  virtual void open_meter_face_window(int component_index) { (void)component_index; }
  virtual void open_resistance_box_window(int component_index) { (void)component_index; }
  virtual void open_multimeter_window() {}
  // The settings panel's resistance box gets this text in black (a turned dial of
  // the resistance-box window while that box is selected).
  virtual void set_resistance_value_text(const std::string& text) { (void)text; }
};

}  // namespace brelvane::model
