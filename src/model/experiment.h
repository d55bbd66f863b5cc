#pragma once
// The whole state of one experiment and of the program's display options: the
// lists and globals that every layer reads. The application owns one; each test
// makes its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/component_types.h"
#include "model/records.h"

namespace brelvane::model {

struct Experiment {
  // The components in placement order, which is drawing order (later on top).
  std::vector<ComponentRecord> component_list;
  // Connected wires and test-lead contacts.
  std::vector<WireRecord> wire_list;
  // Wires with a loose end.
  std::vector<WireRecord> free_wire_list;
  // One per motor, in placement order.
  std::vector<MotorRecord> motor_list;
  // Name counters, one-based through type_counter(); see Counter.
  std::array<std::int32_t, TYPE_COUNTER_COUNT> type_counters{};
  double source_emf = 0.0;                  // volts of "电源1", 0 without a source
  double source_internal_resistance = 0.0;  // ohms of "电源1"
  std::int32_t multimeter_index = 0;        // one-based index of "多用表1", 0 for none
  std::string message_text;                 // the hint box: status line and meter texts
  bool solving_busy = false;                // an analysis is running
  std::string current_tool{TYPE_SOURCE};    // the active tool (see TOOL_* and the type keys)
  std::int32_t selected_component_index = 0;  // one-based, 0 for none
  bool experiment_modified = false;         // changed since the last save, open or reset
  std::uint32_t current_wire_colour = 0;    // colour of new wires, 0x00BBGGRR

  // Instrument windows.
  bool face_window_open = false;
  bool resistance_box_window_open = false;
  bool multimeter_window_open = false;
  bool diagram_window_open = false;
  std::string face_window_meter;                // name of the meter the face window shows
  std::string resistance_box_window_component;  // name of the box the window shows

  // Display options; they survive a reset.
  int wire_width = 3;            // pen width of wires: 3 thick, 2 thin
  bool labels_shown = false;     // component labels are drawn
  int lamp_damage_mode = 0;      // 0 an over-driven lamp burns out, 1 it keeps conducting
  int chrome_height_correction = 0;  // 573 minus the main window's client height at start

  // One-based accessors; index 0 or out of range gives nullptr.
  ComponentRecord* component(std::int32_t index);
  const ComponentRecord* component(std::int32_t index) const;
  ComponentRecord* selected_component() { return component(selected_component_index); }
  ComponentRecord* multimeter() { return component(multimeter_index); }
  std::int32_t& type_counter(int counter) { return type_counters[static_cast<std::size_t>(counter - 1)]; }

  // One-based index of the component with this name, 0 when there is none.
  std::int32_t find_component(std::string_view name) const;
};

}  // namespace brelvane::model
