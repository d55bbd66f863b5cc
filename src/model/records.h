#pragma once
// The records of the circuit model: components, wires and their points, motors.
#include <cstdint>
#include <string>
#include <vector>

#include "core/real.h"

namespace brelvane::model {

// One point of a wire path, in canvas pixels of the experiment canvas.
struct PointRecord {
  std::int32_t x = 0;  // pixels to the right
  std::int32_t y = 0;  // pixels downwards

  friend bool operator==(const PointRecord&, const PointRecord&) = default;
};

// One placed component. The first sixteen fields describe it and are saved; the
// last four are results that only the analysis writes.
struct ComponentRecord {
  std::string name;      // unique name: the type's name word and a number (电灯3)
  std::string type_key;  // one of the fourteen type keys
  // Per type: the source's cell count (0 adjustable supply), a switch's closed flag,
  // the double-throw position 0..3, the lamp level 0..5, the rheostat's slider 0..100,
  // a dual-range meter's range in use (0 none, 1 small, 2 large), the multimeter's
  // switch position 1..20.
  std::int32_t state = 0;
  // The source's pole_swapped flag (1: the left terminal is negative); the
  // multimeter's zero-screw picture 1..10; 0 for the others.
  std::int32_t aux_state = 0;
  std::int32_t x = 0;  // top-left of the picture on the canvas, pixels
  std::int32_t y = 0;
  double voltage = 0.0;        // source voltage in volts; the multimeter's rest_angle in degrees
  double resistance = 0.0;     // ohms (internal for sources and meters); the multimeter's ohm_sweep in degrees
  double rated_current = 0.0;  // range of a current meter, amperes
  double rated_voltage = 0.0;  // rated voltage of a lamp or motor, range of a voltmeter, volts
  double rated_power = 0.0;    // rated power of a motor, watts
  bool values_hidden = false;  // the settings panel shows "未知" in place of the values
  std::int32_t probe1_x = 0;   // multimeter: tip of the red lead "多用表1∧"
  std::int32_t probe1_y = 0;
  std::int32_t probe2_x = 0;   // multimeter: tip of the black lead "多用表1∨"
  std::int32_t probe2_y = 0;
  double current_reading = 0.0;  // result: amperes from "∧" to "∨"
  double voltage_reading = 0.0;  // result: volts at "∧" minus volts at "∨"
  double resistance_reading = 0.0;  // result: the ohmmeter reading, INFINITE_READING when open
  std::int32_t in_circuit = 0;   // result: 1 when the component took part in the last analysis

  friend bool operator==(const ComponentRecord&, const ComponentRecord&) = default;
};

// A connected wire, a test-lead contact or a free wire.
struct WireRecord {
  std::string start_terminal;  // terminal id at the first point; empty at a loose end
  std::string end_terminal;    // terminal id at the last point; empty at a loose end
  std::vector<PointRecord> points;  // the path from start to end; empty for a lead on a terminal
  std::uint32_t colour = 0;    // pen colour 0x00BBGGRR

  friend bool operator==(const WireRecord&, const WireRecord&) = default;
};

// The animation state of one motor.
struct MotorRecord {
  std::string component_name;  // the motor's name
  std::int32_t x = 0;          // the motor's position, pixels
  std::int32_t y = 0;
  std::int32_t direction = 0;  // 1 when the frames advance (V(∧) > V(∨)), else 0
  std::int16_t frame = 1;      // picture frame 1..4
  std::int16_t period = 0;     // timer ticks per frame step; 0 stopped
  std::int16_t tick_count = 0; // ticks since the last step

  friend bool operator==(const MotorRecord&, const MotorRecord&) = default;
};

}  // namespace brelvane::model
