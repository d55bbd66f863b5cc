#pragma once
// The state of the pointer operations on the experiment canvas: the wire being
// drawn, the drags, the selected wire and the held test lead. One instance lives
// beside the experiment; a reset of the experiment clears it.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"

namespace brelvane::interaction {

using Path = std::vector<model::PointRecord>;

// The multimeter's test leads as held_probe and the lead hit test name them.
enum Probe : std::int32_t {
  PROBE_NONE = 0,
  PROBE_RED = 1,    // "多用表1∧", its tip at probe1
  PROBE_BLACK = 2,  // "多用表1∨", its tip at probe2
};

// A copy of one wire attached to a dragged component, taken at the press.
struct AttachedWireRecord {
  std::int32_t wire_index = 0;  // one-based position in wire_list (free_wire_list for free records); 0 set aside
  std::string start_terminal;
  std::string end_terminal;
  Path points;                  // the path at the press
};

// Which list the selected wire is in.
inline constexpr std::string_view WIRE_KIND_CONNECTED = "导线";
inline constexpr std::string_view WIRE_KIND_FREE = "半导线";

struct PointerState {
  bool left_button_down = false;
  std::int32_t last_pointer_x = 0;  // end of the rubber line drawn so far
  std::int32_t last_pointer_y = 0;

  // A wire being drawn with the wire tool.
  bool wire_drawing_active = false;
  std::string wire_start_terminal;
  Path wire_drawing_path;  // start's connection point, the press point, one point per move

  // Drags of the selection tool.
  bool slider_drag_active = false;
  std::int32_t slider_position_at_grab = 0;
  std::int32_t drag_press_x = 0;
  std::int32_t drag_press_y = 0;
  bool component_drag_active = false;
  bool first_drag_move_pending = false;
  std::int32_t grab_offset_x = 0;  // press point minus the component's top-left
  std::int32_t grab_offset_y = 0;
  std::vector<AttachedWireRecord> attached_wires_both_ends;
  std::vector<AttachedWireRecord> attached_wires_at_start;
  std::vector<AttachedWireRecord> attached_wires_at_end;
  std::vector<AttachedWireRecord> attached_free_wires;

  // The selected wire and its grabs.
  std::string selected_wire_kind;       // WIRE_KIND_* or empty
  std::int32_t selected_wire_index = 0; // one-based in the list the kind names, 0 for none
  bool loose_end_drag_active = false;
  std::int32_t grabbed_wire_point_index = 0;  // one-based, 0 for none
  Path grabbed_wire_points;
  bool wire_moved = false;

  // The multimeter's test lead held by the pointer (a Probe).
  std::int32_t held_probe = PROBE_NONE;

  // What a new experiment ends: the press, the operations in progress, the held
  // lead and the wire selection. The start of the last wire, the press and grab
  // positions and the attached-wire lists are only read inside an operation, so
  // they stay.
  void reset_for_new_experiment() {
    left_button_down = false;
    wire_drawing_active = false;
    component_drag_active = false;
    loose_end_drag_active = false;
    wire_moved = false;
    held_probe = PROBE_NONE;
    clear_wire_selection();
    grabbed_wire_point_index = 0;
    grabbed_wire_points.clear();
  }

  void clear_wire_selection() {
    selected_wire_kind.clear();
    selected_wire_index = 0;
  }
  void clear_attached_wires() {
    attached_wires_both_ends.clear();
    attached_wires_at_start.clear();
    attached_wires_at_end.clear();
    attached_free_wires.clear();
  }
};

}  // namespace brelvane::interaction
