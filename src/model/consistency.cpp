/*
 * Checks an experiment against rules that must hold after any operation and returns one text line
 * for each broken rule rather than stopping at the first. Checker first walks the components,
 * counting sources and multimeters. followers then uses those counts to compare the presence
 * counters, source globals, multimeter_index, motor_list, selection and window fields against
 * component_list. wires then runs wire_problems over both wire lists. name_problems and
 * wire_problems can also be called on their own, and the file reader calls wire_problems to drop
 * broken wires.
 */
#include "model/consistency.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/numbers.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/part_names.h"
#include "model/terminals.h"

namespace brelvane::model {

namespace {

// Inclusive bounds on a type's state.
struct Range {
  std::string_view type_key;
  std::int32_t low, high;
};

// The states each type may hold, as the reader accepts them.
constexpr Range STATE_RANGES[] = {
    {TYPE_SOURCE, SOURCE_ADJUSTABLE_SUPPLY, SOURCE_MOST_CELLS},
    {TYPE_SWITCH, SWITCH_OPEN, SWITCH_CLOSED},
    {TYPE_DOUBLE_THROW, DOUBLE_THROW_LEFT_OPEN, DOUBLE_THROW_RIGHT_CLOSED},
    {TYPE_LAMP, LAMP_DARK, LAMP_BURNT_OUT},
    {TYPE_RHEOSTAT, RHEOSTAT_SLIDER_LEFT_END, RHEOSTAT_SLIDER_RIGHT_END},
    {TYPE_DUAL_AMMETER, METER_RANGE_NONE, METER_RANGE_LARGE},
    {TYPE_DUAL_VOLTMETER, METER_RANGE_NONE, METER_RANGE_LARGE},
    {TYPE_MULTIMETER, MULTIMETER_OFF, MULTIMETER_SWITCH_POSITIONS},
};

// The multimeter's two lead ids are the only wire ends that may have no path.
bool is_lead(std::string_view id) { return id == RED_LEAD || id == BLACK_LEAD; }

// Whether the id names a terminal of a component in the list.
bool terminal_exists(const Experiment& e, const std::string& id) {
  const std::string name = terminal_component_name_bare(id);
  const ComponentRecord* c = e.component(e.find_component(name));
  // The size test keeps substr from throwing when the id is shorter than the name.
  if (!c || id.size() < name.size()) return false;
  const std::string_view mark = std::string_view(id).substr(name.size());
  const auto marks = terminal_marks(c->type_key);
  return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// Single use: run moves problems_ out, so a second run would start from counts already raised.
class Checker {
 public:
  explicit Checker(const Experiment& e) : e_(e) {}

  // components() must run first because it fills sources_ and multimeters_, which followers()
  // reads.
  std::vector<std::string> run() {
    components();
    followers();
    wires();
    return std::move(problems_);
  }

 private:
  void fail(std::string text) { problems_.push_back(std::move(text)); }

  void components() {
    std::set<std::string> names;
    for (const ComponentRecord& c : e_.component_list) {
      // A failed insert means the name was already seen. Each repeat adds its own line.
      if (!names.insert(c.name).second) fail("two components are named " + c.name);
      if (!find_component_type(c.type_key)) fail(c.name + " is of the unknown type " + c.type_key);
      for (double v : {c.voltage, c.resistance, c.rated_current, c.rated_voltage, c.rated_power})
        if (!core::within_value_limit(v)) fail(c.name + " holds a value beyond the largest taken");
      for (double v : {c.current_reading, c.voltage_reading, c.resistance_reading})
        if (!std::isfinite(v)) fail(c.name + " holds a reading that is not finite");
      // A state is checked only against its own type's row, and both ends of the range are
      // allowed.
      for (const Range& r : STATE_RANGES) {
        if (c.type_key == r.type_key && (c.state < r.low || c.state > r.high))
          fail(c.name + " has the state " + core::format_int(c.state));
      }
      if (c.type_key == TYPE_SOURCE) {
        ++sources_;
        if (c.name != SOURCE_NAME) fail("a source is named " + c.name);
      }
      if (c.type_key == TYPE_MULTIMETER) {
        ++multimeters_;
        if (c.name != MULTIMETER_NAME) fail("a multimeter is named " + c.name);
      }
    }
    // A second source also fails the name check above, since only one can hold "电源1"; both lines
    // are reported.
    if (sources_ > 1) fail("more than one source");
    if (multimeters_ > 1) fail("more than one multimeter");
  }

  void followers() {
    // The counter must equal the count, so it is 1 with one source and 0 with none.
    if (e_.type_counters[COUNTER_SOURCE - 1] != sources_) fail("the source's counter does not follow the list");
    if (e_.type_counters[COUNTER_MULTIMETER - 1] != multimeters_)
      fail("the multimeter's counter does not follow the list");

    const ComponentRecord* source = e_.component(e_.find_component(SOURCE_NAME));
    // Exact equality is intended: the globals are copies of the source's values, not results of
    // arithmetic.
    if (e_.source_emf != (source ? source->voltage : 0.0)) fail("source_emf does not follow the source");
    if (e_.source_internal_resistance != (source ? source->resistance : 0.0))
      fail("source_internal_resistance does not follow the source");

    const ComponentRecord* meter = e_.component(e_.multimeter_index);
    // With exactly one multimeter, the index must reach a multimeter. With none, or with more than
    // one, it must be 0.
    if (multimeters_ == 1 ? !meter || meter->type_key != TYPE_MULTIMETER : e_.multimeter_index != 0)
      fail("multimeter_index " + core::format_int(e_.multimeter_index) + " does not point at the multimeter");

    std::vector<std::string> motors, records;
    for (const ComponentRecord& c : e_.component_list)
      if (c.type_key == TYPE_MOTOR) motors.push_back(c.name);
    for (const MotorRecord& m : e_.motor_list) records.push_back(m.component_name);
    // Comparing the two name vectors checks the order as well as the membership.
    if (records != motors) fail("motor_list does not follow the motors of component_list");

    const auto count = static_cast<std::int32_t>(e_.component_list.size());
    // 0 means nothing is selected, and count is the highest valid one-based index.
    if (e_.selected_component_index < 0 || e_.selected_component_index > count)
      fail("selected_component_index " + core::format_int(e_.selected_component_index) + " is out of the list");
    // find_component returns 0 for a name not in the list.
    if (e_.face_window_open && e_.find_component(e_.face_window_meter) == 0)
      fail("the meter-face window shows the missing " + e_.face_window_meter);
    if (e_.resistance_box_window_open && e_.find_component(e_.resistance_box_window_component) == 0)
      fail("the resistance-box window shows the missing " + e_.resistance_box_window_component);
  }

  void wires() {
    for (const WireRecord& w : e_.wire_list)
      for (std::string& problem : wire_problems(e_, w, false)) fail(std::move(problem));
    for (const WireRecord& w : e_.free_wire_list)
      for (std::string& problem : wire_problems(e_, w, true)) fail(std::move(problem));
  }

  const Experiment& e_;
  std::vector<std::string> problems_;
  int sources_ = 0;
  int multimeters_ = 0;
};

}  // namespace

std::vector<std::string> experiment_problems(const Experiment& experiment) { return Checker(experiment).run(); }

std::vector<std::string> name_problems(const Experiment& e) {
  std::vector<std::string> problems;
  // Keyed by counter rather than by type: there are fewer counters than types, and number
  // uniqueness is per counter.
  std::set<std::pair<int, std::int32_t>> numbers;
  for (const ComponentRecord& c : e.component_list) {
    const ComponentType* type = find_component_type(c.type_key);
    // The source and the multimeter have fixed names, which the Checker already tests.
    if (!type || c.type_key == TYPE_SOURCE || c.type_key == TYPE_MULTIMETER) continue;
    const std::int32_t number = name_number(c.name, c.type_key);
    // A malformed name is reported once and then skipped, so its number never enters the duplicate
    // or counter checks.
    if (number == 0 || c.name != form_name(c, number)) {
      problems.push_back(c.name + " is no name of the program's form for " + c.type_key);
      continue;
    }
    if (!numbers.emplace(type->counter, number).second)
      problems.push_back(c.name + " has the number of another part of its counter");
    // A counter below a part's number would let the next placed part receive a name that is
    // already taken.
    if (e.type_counters[static_cast<std::size_t>(type->counter - 1)] < number)
      problems.push_back("the counter of " + c.name + " is below its number");
  }
  return problems;
}

std::vector<std::string> wire_problems(const Experiment& e, const WireRecord& w, bool free_wire) {
  std::vector<std::string> problems;
  if (free_wire) {
    // A free wire needs at least one empty end. Each end that is set must still name a real
    // terminal.
    if (!w.start_terminal.empty() && !w.end_terminal.empty())
      problems.push_back("a free wire without a loose end: " + w.start_terminal + " " + w.end_terminal);
    for (const std::string& end : {w.start_terminal, w.end_terminal})
      if (!end.empty() && !terminal_exists(e, end)) problems.push_back("a free wire ends at '" + end + "', no terminal");
    if (w.points.empty()) problems.push_back("a free wire without a path");
  } else {
    // Both ends of a connected wire must resolve to terminals.
    for (const std::string& end : {w.start_terminal, w.end_terminal})
      if (!terminal_exists(e, end)) problems.push_back("a wire ends at '" + end + "', no terminal");
    // A path may be missing only when one end is a multimeter lead.
    if (w.points.empty() && !is_lead(w.start_terminal) && !is_lead(w.end_terminal))
      problems.push_back("a wire without a path: " + w.start_terminal + " " + w.end_terminal);
  }
  return problems;
}

}  // namespace brelvane::model
