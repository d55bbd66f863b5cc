/*
 * Builds a small set of named lesson circuits, each as a function that returns a fresh experiment,
 * and hands out the table of them through lesson_circuits(). Each builder creates a local Builder,
 * whose constructor puts the source in first; components are then added in order and joined wire
 * by wire. The circuits reach the source only through PLUS and MINUS, and chain() returns a part's
 * far terminal, so a series run is written as one call feeding the next.
 */
#include "lesson_circuits.h"

#include <string>

#include "model/component_states.h"
#include "model/component_types.h"
#include "model/components.h"

namespace brelvane::bench {

namespace {

// Adds components by the editor's naming and joins their terminals by wires.
class Builder {
 public:
  // The source is always added first, so every circuit can reach its terminals through PLUS and
  // MINUS.
  Builder() { add(model::TYPE_SOURCE); }

  // A state of -1 keeps the state that make_component gives; any value from 0 up replaces it. The
  // two dual meters are also set to their small range.
  std::string add(std::string_view type, std::int32_t state = -1) {
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = *model::next_component_name(e_, type);
    if (state >= 0) c.state = state;
    if (type == model::TYPE_DUAL_AMMETER || type == model::TYPE_DUAL_VOLTMETER)
      model::set_meter_range(c, model::METER_RANGE_SMALL);
    model::add_component(e_, c);
    return c.name;
  }
  // A two-terminal part wired from `from` onwards; its far terminal.
  std::string chain(const std::string& from, std::string_view type, std::int32_t state = -1) {
    // Returning the "∨" terminal lets calls nest: chain(chain(x, A), B) puts A and then B in
    // series after x.
    const std::string name = add(type, state);
    wire(from, name + "∧");
    return name + "∨";
  }
  void wire(const std::string& a, const std::string& b) {
    e_.wire_list.push_back(model::WireRecord{a, b, {{0, 0}, {5, 0}, {5, 5}}, 0});
  }
  // Moves the experiment out, so it is the last call made on a builder.
  model::Experiment done() { return std::move(e_); }

 private:
  model::Experiment e_;
};

const std::string PLUS = "电源1∧", MINUS = "电源1∨";

model::Experiment series_lamps() {
  Builder b;
  std::string at = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  at = b.chain(at, model::TYPE_LAMP);
  at = b.chain(at, model::TYPE_LAMP);
  b.wire(at, MINUS);
  return b.done();
}

model::Experiment parallel_lamps() {
  Builder b;
  const std::string split = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  // Each lamp runs from the switch's far end to MINUS, giving two lamps in parallel.
  for (int k = 0; k < 2; ++k) b.wire(b.chain(split, model::TYPE_LAMP), MINUS);
  return b.done();
}

model::Experiment variable_resistor() {
  Builder b;
  const std::string at = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  const std::string r = b.add(model::TYPE_RHEOSTAT, 40);
  b.wire(at, r + "左∧");  // a coil end and the slider
  b.wire(b.chain(r + "左∨", model::TYPE_LAMP), MINUS);
  return b.done();
}

model::Experiment potentiometer() {
  Builder b;
  const std::string at = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  const std::string r = b.add(model::TYPE_RHEOSTAT, 60);
  b.wire(at, r + "左∧");  // both coil ends across the supply
  b.wire(r + "右∨", MINUS);
  const std::string v = b.add(model::TYPE_VOLTMETER);  // from the slider to the coil's end
  b.wire(r + "左∨", v + "∧");
  b.wire(v + "∨", r + "右∨");
  return b.done();
}

model::Experiment staircase() {
  Builder b;
  const std::string up = b.add(model::TYPE_DOUBLE_THROW, model::DOUBLE_THROW_LEFT_CLOSED);
  const std::string down = b.add(model::TYPE_DOUBLE_THROW, model::DOUBLE_THROW_RIGHT_CLOSED);
  // Each double throw's "左∨" is its blade, one wired to the supply and one to the lamp; the clips
  // are joined "左∧" to "左∧" and "右∨" to "右∨".
  b.wire(PLUS, up + "左∨");  // the blades at the ends, the clips joined in pairs
  b.wire(up + "左∧", down + "左∧");
  b.wire(up + "右∨", down + "右∨");
  b.wire(b.chain(down + "左∨", model::TYPE_LAMP), MINUS);
  return b.done();
}

model::Experiment wheatstone_bridge() {
  Builder b;
  const std::string p = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  const std::string a = b.chain(p, model::TYPE_RESISTOR);
  const std::string q = b.chain(a, model::TYPE_RESISTOR);
  const std::string m = b.chain(p, model::TYPE_RESISTOR);
  b.wire(b.chain(m, model::TYPE_RESISTANCE_BOX), q);
  // The arms run p→a→q and p→m→box→q, and the galvanometer joins a to m across the middle.
  b.wire(b.chain(a, model::TYPE_GALVANOMETER), m);
  b.wire(q, MINUS);
  return b.done();
}

model::Experiment ammeter_and_voltmeter() {
  Builder b;
  std::string at = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  at = b.chain(at, model::TYPE_DUAL_AMMETER);
  const std::string load = b.add(model::TYPE_RESISTOR);
  b.wire(at, load + "∧");
  const std::string v = b.add(model::TYPE_DUAL_VOLTMETER);  // across the resistor
  b.wire(load + "∧", v + "∧");
  b.wire(v + "∨", load + "∨");
  const std::string r = b.add(model::TYPE_RHEOSTAT, 50);
  b.wire(load + "∨", r + "左∧");
  b.wire(r + "左∨", MINUS);
  return b.done();
}

model::Experiment dangling_branch() {
  Builder b;
  std::string at = b.chain(PLUS, model::TYPE_SWITCH, model::SWITCH_CLOSED);
  at = b.chain(at, model::TYPE_LAMP);
  b.wire(at, MINUS);
  // The lamp hangs from the first lamp's far end and the resistor follows it, leaving the
  // resistor's "∨" unwired.
  b.chain(b.chain(at, model::TYPE_LAMP), model::TYPE_RESISTOR);  // hung on one end, the far end free
  return b.done();
}

// lesson_circuits() hands out the circuits in this order, each with its name.
constexpr LessonCircuit LESSONS[] = {
    {"series_lamps", series_lamps},
    {"parallel_lamps", parallel_lamps},
    {"variable_resistor", variable_resistor},
    {"potentiometer", potentiometer},
    {"staircase", staircase},
    {"wheatstone_bridge", wheatstone_bridge},
    {"ammeter_and_voltmeter", ammeter_and_voltmeter},
    {"dangling_branch", dangling_branch},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const LessonCircuit> lesson_circuits() { return LESSONS; }

}  // namespace brelvane::bench
