/*
 * Fills every field of an Experiment, runs reset_experiment, and checks the split between what
 * goes back to empty and what stays as set. The lists, counters, electrical values, selection and
 * window state are cleared, while the wire colour and width, labels and lamp damage mode are kept.
 * The services must be called in one fixed order. A second test covers the one-based component
 * lookups, where 0 and any index past the list give null.
 */
#include <gtest/gtest.h>

#include "model/reset.h"
#include "support/recording_services.h"

namespace brelvane::model {
namespace {

TEST(Reset, EmptiesTheExperimentAndKeepsTheOptions) {
  Experiment e;
  e.component_list.push_back(make_component(TYPE_LAMP, 0, 0));
  e.wire_list.push_back({"a∧", "b∧", {{1, 1}}, 0});
  e.free_wire_list.push_back({"a∨", "", {{1, 1}}, 0});
  e.motor_list.push_back({"电动机1", 0, 0, 0, 1, 0, 0});
  // Every counter is set non-zero, so the loop below shows each one was cleared and not merely
  // left at a default.
  e.type_counters.fill(7);
  e.source_emf = 6;
  e.source_internal_resistance = 1;
  e.multimeter_index = 1;
  e.selected_component_index = 1;
  e.message_text = "x";
  e.current_tool = "导线";
  e.experiment_modified = true;
  // All three window flags are set, so the single OR check below fails if any one of them survives
  // the reset.
  e.face_window_open = e.resistance_box_window_open = e.multimeter_window_open = true;
  e.face_window_meter = "理想电流表1";
  e.resistance_box_window_component = "电阻箱1";
  e.current_wire_colour = 255;
  e.wire_width = 2;
  e.labels_shown = true;
  e.lamp_damage_mode = 1;

  testing::RecordingServices services;
  reset_experiment(e, services);

  EXPECT_TRUE(e.component_list.empty());
  EXPECT_TRUE(e.wire_list.empty());
  EXPECT_TRUE(e.free_wire_list.empty());
  EXPECT_TRUE(e.motor_list.empty());
  // type_counter is indexed one-based, 1 to TYPE_COUNTER_COUNT inclusive.
  for (int i = 1; i <= TYPE_COUNTER_COUNT; ++i) EXPECT_EQ(e.type_counter(i), 0);
  EXPECT_EQ(e.source_emf, 0.0);
  EXPECT_EQ(e.source_internal_resistance, 0.0);
  EXPECT_EQ(e.multimeter_index, 0);
  EXPECT_EQ(e.selected_component_index, 0);
  EXPECT_EQ(e.message_text, "");
  // The tool goes back to 电源, not to an empty string, and the recorded service call names the same
  // tool.
  EXPECT_EQ(e.current_tool, "电源");
  EXPECT_FALSE(e.experiment_modified);
  EXPECT_FALSE(e.face_window_open || e.resistance_box_window_open || e.multimeter_window_open);
  EXPECT_EQ(e.face_window_meter, "");
  EXPECT_EQ(e.resistance_box_window_component, "");
  // What a reset leaves alone.
  EXPECT_EQ(e.current_wire_colour, 255u);
  EXPECT_EQ(e.wire_width, 2);
  EXPECT_TRUE(e.labels_shown);
  EXPECT_EQ(e.lamp_damage_mode, 1);

  // The order is part of what is checked: the windows close before the tool and settings change,
  // and the canvases are cleared before the hint is shown and the canvas takes focus.
  const std::vector<std::string> expected = {
      "close windows", "tool 电源",     "clear settings", "motor timer 0",
      "reset pointer", "clear canvases", "hint",          "focus canvas",
  };
  EXPECT_EQ(services.calls, expected);
  EXPECT_EQ(services.hint_text, PLACEMENT_HINT);
}

TEST(Experiment, OneBasedAccess) {
  Experiment e;
  // Index 0 means "none", so it gives null even on an empty list.
  EXPECT_EQ(e.component(0), nullptr);
  EXPECT_EQ(e.component(1), nullptr);
  ComponentRecord lamp = make_component(TYPE_LAMP, 0, 0);
  lamp.name = "电灯1";
  e.component_list.push_back(lamp);
  EXPECT_EQ(e.component(1)->name, "电灯1");
  EXPECT_EQ(e.component(2), nullptr);
  EXPECT_EQ(e.component(-1), nullptr);
  // find_component returns the one-based position, so a missing name gives 0, the same "none"
  // value the lookups use.
  EXPECT_EQ(e.find_component("电灯1"), 1);
  EXPECT_EQ(e.find_component("电灯2"), 0);
  EXPECT_EQ(e.selected_component(), nullptr);
  e.selected_component_index = 1;
  EXPECT_EQ(e.selected_component(), &e.component_list[0]);
}

}  // namespace
}  // namespace brelvane::model
