/*
 * NullUi overrides each shown canvas UI call with an empty body: queries answer that no button is
 * checked and that the hint is empty, so code that branches on them takes its unchecked, hintless
 * path. QuietServices adds nothing to model::Services and keeps its base behaviour.
 */
#pragma once
// Stand-ins for the window side that do nothing, so that a benchmark measures
// the logic alone.
#include <cstdint>
#include <string>
#include <string_view>

#include "interaction/canvas_ui.h"
#include "model/services.h"

namespace brelvane::bench {

struct NullUi : interaction::CanvasUi {
  void set_canvas_pointer(interaction::Pointer) override {}
  void set_colour_bar_pointer(interaction::Pointer) override {}
  void check_only_button(std::string_view) override {}
  // Every button reads as unchecked, whatever name is asked.
  bool is_button_checked(std::string_view) const override { return false; }
  void set_wire_label_colour(std::uint32_t) override {}
  void focus_component_canvas() override {}
  std::string hint_text() const override { return {}; }
  void set_pole_box_enabled(bool) override {}
  void set_pole_box_text(const std::string&) override {}
  void draw_new_component(const model::ComponentRecord&, const std::string&, int, int) override {}
  void draw_meter_afresh(const model::ComponentRecord&) override {}
  void draw_source_afresh(const model::ComponentRecord&, int, int) override {}
  void draw_wire_segment(int, int, int, int, std::uint32_t, int) override {}
};

// With no overrides, each call runs model::Services' own version.
struct QuietServices : model::Services {};

}  // namespace brelvane::bench
