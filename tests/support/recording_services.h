/*
 * Fakes the model's Services for logic tests: each override appends a short text line to calls, so
 * a test can check which requests were made and in what order. The answers the logic waits for, to
 * yes/no questions and file dialogs, come from queues the test fills beforehand and are taken
 * front first. An empty queue answers No or gives no file.
 */
#pragma once
// A Services fake that records every call as a line of text.
#include <optional>
#include <string>
#include <vector>

#include "model/services.h"

namespace brelvane::testing {

class RecordingServices : public model::Services {
 public:
  // One entry per call in call order; numbers go through std::to_string, so doubles show six
  // decimals (0.6 as "0.600000").
  std::vector<std::string> calls;
  // Holds only the latest hint; its log line carries no text.
  std::string hint_text;
  std::vector<model::Answer> answers;  // queued answers of ask_yes_no, front first (none: No)
  std::vector<std::optional<std::string>> file_answers;  // queued file dialog answers
  // Every file request, answered or not, in call order.
  std::vector<model::FileRequest> file_requests;

  void redraw_experiment(int compose) override { calls.push_back("redraw " + std::to_string(compose)); }
  void analyse_circuit() override { calls.push_back("analyse"); }
  void show_component_settings(int index) override { calls.push_back("settings " + std::to_string(index)); }
  void clear_component_settings() override { calls.push_back("clear settings"); }
  void reset_unwired_dual_range_meters() override { calls.push_back("reset dual meters"); }
  void close_instrument_windows() override { calls.push_back("close windows"); }
  void close_face_window() override { calls.push_back("close face"); }
  void close_resistance_box_window() override { calls.push_back("close box"); }
  void close_multimeter_window() override { calls.push_back("close multimeter"); }
  void check_tool_button(std::string_view tool) override { calls.push_back("tool " + std::string(tool)); }
  void reset_pointer_state() override { calls.push_back("reset pointer"); }
  void clear_experiment_canvases() override { calls.push_back("clear canvases"); }
  void focus_experiment_canvas() override { calls.push_back("focus canvas"); }
  void set_hint_text(const std::string& text) override {
    hint_text = text;
    calls.push_back("hint");
  }
  void set_motor_timer(int period) override { calls.push_back("motor timer " + std::to_string(period)); }
  // The icon is ignored, so the log shows only the title and text.
  void show_message(const std::string& text, const std::string& title, model::MessageIcon) override {
    calls.push_back("message " + title + " " + text);
  }
  model::Answer ask_yes_no(const std::string& text, const std::string& title) override {
    // The question is logged before the queue is checked, so it appears even when the answer is
    // the default No.
    calls.push_back("ask " + title + " " + text);
    if (answers.empty()) return model::Answer::No;
    const model::Answer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::optional<std::string> choose_file_to_open(const model::FileRequest& request) override {
    calls.push_back("open dialog " + request.title);
    return next_file(request);
  }
  std::optional<std::string> choose_file_to_save(const model::FileRequest& request) override {
    calls.push_back("save dialog " + request.title);
    return next_file(request);
  }
  void select_selection_tool() override { calls.push_back("selection tool"); }
  void draw_meter_face_window(std::string_view type_key, double range, double reading) override {
    calls.push_back("face " + std::string(type_key) + " " + std::to_string(range) + " " + std::to_string(reading));
  }
  void draw_multimeter_window() override { calls.push_back("multimeter window"); }
  void show_resistance_box_dials(double resistance) override {
    calls.push_back("box dials " + std::to_string(resistance));
  }
  void open_meter_face_window(int index) override { calls.push_back("open face " + std::to_string(index)); }
  void open_resistance_box_window(int index) override { calls.push_back("open box " + std::to_string(index)); }
  void open_multimeter_window() override { calls.push_back("open multimeter"); }
  void set_resistance_value_text(const std::string& text) override { calls.push_back("resistance text " + text); }

 private:
  // Shared by the open and save dialogs, so one queue serves both in call order; the request is
  // stored before the answer is taken.
  std::optional<std::string> next_file(const model::FileRequest& request) {
    file_requests.push_back(request);
    if (file_answers.empty()) return std::nullopt;
    auto answer = file_answers.front();
    file_answers.erase(file_answers.begin());
    return answer;
  }
};

}  // namespace brelvane::testing
