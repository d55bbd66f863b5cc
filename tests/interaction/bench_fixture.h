/*
 * Gives the interaction tests a canvas context without widgets. RecordingUi keeps the state a real
 * UI would show and logs each draw as a string. Bench owns an experiment, recording services, that
 * UI and a pointer state, and binds all four into the one CanvasContext the handlers take. Its
 * helpers put components and wires straight into the experiment and search the services' call log.
 */
#pragma once
// An experiment with a recording window around it, for the canvas handlers.
#include <map>
#include <string>
#include <vector>

#include "interaction/canvas_context.h"
#include "interaction/canvas_ui.h"
#include "model/component_types.h"
#include "model/components.h"
#include "support/recording_services.h"

namespace brelvane::testing {

class RecordingUi : public interaction::CanvasUi {
 public:
  std::vector<std::string> calls;
  // Only one name is held, so checking a button unchecks every other one, and is_button_checked is
  // true for this name alone.
  std::string checked = "单选框_电源";
  interaction::Pointer canvas_pointer = interaction::Pointer::Cross;
  interaction::Pointer bar_pointer = interaction::Pointer::Brush;
  std::uint32_t label_colour = 0;
  bool pole_box_enabled = true;
  std::string pole_box_text;

  void set_canvas_pointer(interaction::Pointer p) override { canvas_pointer = p; }
  void set_colour_bar_pointer(interaction::Pointer p) override { bar_pointer = p; }
  void check_only_button(std::string_view name) override { checked = std::string(name); }
  bool is_button_checked(std::string_view name) const override { return checked == name; }
  void set_wire_label_colour(std::uint32_t colour) override { label_colour = colour; }
  void focus_component_canvas() override { calls.push_back("focus"); }
  const std::string* hint = nullptr;  // the services' hint box
  std::string hint_text() const override { return hint ? *hint : std::string(); }
  void set_pole_box_enabled(bool enabled) override { pole_box_enabled = enabled; }
  void set_pole_box_text(const std::string& text) override { pole_box_text = text; }
  void draw_new_component(const model::ComponentRecord& c, const std::string& label, int dx, int dy) override {
    // Each draw is logged as one readable string, for example "draw <name> label '<label>' 3,4"
    // for dx 3 and dy 4, so tests can compare ui.calls with plain text.
    calls.push_back("draw " + c.name + " label '" + label + "' " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void draw_meter_afresh(const model::ComponentRecord& c) override { calls.push_back("meter " + c.name); }
  void draw_source_afresh(const model::ComponentRecord& c, int w, int h) override {
    calls.push_back("source " + c.name + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  // The colour and width arguments are unnamed and not logged, so a test can compare only the
  // endpoints.
  void draw_wire_segment(int x1, int y1, int x2, int y2, std::uint32_t, int) override {
    calls.push_back("segment " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                    std::to_string(y2));
  }
};

struct Bench {
  model::Experiment experiment;
  RecordingServices services;
  RecordingUi ui;
  interaction::PointerState pointer;
  // Declared after the four members it binds, so experiment, services, ui and pointer are built
  // before the context refers to them.
  interaction::CanvasContext context{experiment, services, ui, pointer};

  // Room enough that the references add() and wire() return stay valid in a test.
  Bench() {
    // Lets hint_text read whatever the services last stored, so the two never disagree.
    ui.hint = &services.hint_text;
    // A test that puts more than 32 entries in one of these lists makes it reallocate, and
    // references returned earlier then dangle.
    experiment.component_list.reserve(32);
    experiment.wire_list.reserve(32);
    experiment.free_wire_list.reserve(32);
  }

  // A component of the type at (x, y) with its next name, as the placement makes it.
  model::ComponentRecord& add(std::string_view type_key, int x, int y) {
    model::ComponentRecord c = model::make_component(type_key, x, y);
    // value() expects that the type still has a free name; the name is taken before storing, as
    // placement does.
    c.name = model::next_component_name(experiment, type_key).value();
    // add_component's result is resolved through component() so the returned reference points at
    // the stored record, not at the moved-from local.
    return *experiment.component(model::add_component(experiment, std::move(c)));
  }
  model::WireRecord& wire(const std::string& from, const std::string& to, std::vector<model::PointRecord> points,
                          std::uint32_t colour = 0) {
    // Brace order is start terminal, end terminal, points, colour.
    experiment.wire_list.push_back({from, to, std::move(points), colour});
    return experiment.wire_list.back();
  }
  model::WireRecord& free_wire(const std::string& from, const std::string& to, std::vector<model::PointRecord> points,
                               std::uint32_t colour = 0) {
    experiment.free_wire_list.push_back({from, to, std::move(points), colour});
    return experiment.free_wire_list.back();
  }
  void tool(std::string_view t) { experiment.current_tool = std::string(t); }
  // Both called and count search the services' log, not ui.calls, and match whole strings only.
  bool called(const std::string& call) const {
    for (const std::string& c : services.calls)
      if (c == call) return true;
    return false;
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : services.calls) n += c == call;
    return n;
  }
};

}  // namespace brelvane::testing
