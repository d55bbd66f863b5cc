#include "analysis/results.h"

#include <cmath>
#include <optional>

#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

using core::EPSILON;

// The real meters read their own record; the ideal ones are read apart.
bool is_real_current_meter(const model::ComponentRecord& c) {
  return model::is_current_meter_type(c.type_key) && !model::is_ideal_meter(c);
}

bool is_real_voltmeter(const model::ComponentRecord& c) {
  return model::is_voltmeter_type(c.type_key) && !model::is_ideal_meter(c);
}

// How near a lamp's or motor's voltage may come to a fraction of its rating and
// count as that fraction: relative, so that every accepted rating, from just
// above EPSILON to VALUE_LIMIT, shows the same state at the same fraction.
double rating_tolerance(double rated_voltage) { return EPSILON * rated_voltage; }

// Each part judges by its own voltage and current, not by its potentials.
void show_result(model::Experiment& experiment, model::ComponentRecord& c, double voltage, double current) {
  if (c.type_key == model::TYPE_LAMP) {
    c.state = lamp_brightness_level(experiment.lamp_damage_mode, c.rated_voltage, voltage, c.state);
  } else if (c.type_key == model::TYPE_MOTOR) {
    set_motor_rotation(experiment, c.name, c.x, c.y, c.rated_voltage, voltage);
  } else if (is_real_current_meter(c)) {
    c.current_reading = current;
  } else if (is_real_voltmeter(c)) {
    c.voltage_reading = voltage;
  }
}

}  // namespace

void apply_results_to_parts(model::Experiment& experiment, const std::vector<PartResult>& results,
                            const ComponentIndex* given) {
  if (results.empty()) return;
  // The components of each name in list order, found without scanning the list
  // for every record (a large circuit has hundreds of both).
  std::vector<model::ComponentRecord>& components = experiment.component_list;
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::optional<ComponentIndex> own;
  if (!given) own.emplace(components);
  const ComponentIndex& index = given ? *given : *own;
  std::vector<std::size_t> next_of_name(components.size(), NONE);
  if (index.names_repeat()) {
    std::vector<std::size_t> latest(components.size(), NONE);  // per first of a name
    for (std::size_t i = components.size(); i-- > 0;) {
      const std::size_t first = index.first_of(components[i].name);
      next_of_name[i] = latest[first];
      latest[first] = i;
    }
  }
  for (const PartResult& r : results) {
    const std::size_t first = index.first_of(r.name);
    if (first == std::string_view::npos) continue;
    for (std::size_t i = first; i != NONE; i = next_of_name[i]) {
      model::ComponentRecord& c = components[i];
      c.in_circuit = 1;
      show_result(experiment, c, r.voltage, r.current);
    }
  }
  for (model::ComponentRecord& c : experiment.component_list)
    if (c.in_circuit != 1) show_result(experiment, c, 0.0, 0.0);
}

bool burn_out_overdriven_lamps(model::Experiment& e, const ComponentIndex& components,
                               const std::vector<PartResult>& results) {
  // Each result finds the components of its name through the index instead of
  // every lamp scanning the results.
  if (e.lamp_damage_mode != model::LAMP_DAMAGE_BURNS_OUT) return false;
  std::vector<model::ComponentRecord>& list = e.component_list;
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  // The components of each name after the first, in list order.
  std::vector<std::size_t> next_of_name;
  if (components.names_repeat()) {
    next_of_name.assign(list.size(), NONE);
    std::vector<std::size_t> latest(list.size(), NONE);  // per first of a name
    for (std::size_t i = list.size(); i-- > 0;) {
      const std::size_t first = components.first_of(list[i].name);
      next_of_name[i] = latest[first];
      latest[first] = i;
    }
  }
  bool burnt = false;
  for (const PartResult& r : results) {
    for (std::size_t i = components.first_of(r.name); i != NONE && i < list.size();
         i = next_of_name.empty() ? NONE : next_of_name[i]) {
      model::ComponentRecord& lamp = list[i];
      if (lamp.type_key != model::TYPE_LAMP || lamp.state == model::LAMP_BURNT_OUT) continue;
      if (std::abs(r.voltage) - 1.2 * lamp.rated_voltage > rating_tolerance(lamp.rated_voltage)) {
        lamp.state = model::LAMP_BURNT_OUT;
        burnt = true;
      }
    }
  }
  return burnt;
}

int lamp_brightness_level(int lamp_damage_mode, double rated_voltage, double voltage, int state) {
  if (lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT && state == model::LAMP_BURNT_OUT) return model::LAMP_BURNT_OUT;
  const double x = std::abs(voltage);
  const double q = rated_voltage / 4;
  const double tolerance = rating_tolerance(rated_voltage);
  if (x - q <= tolerance) return 0;
  if (x - 2 * q <= tolerance) return 1;
  if (x - 3 * q <= tolerance) return 2;
  if (x - 1.1 * rated_voltage <= tolerance) return 3;
  if (x - 1.2 * rated_voltage <= tolerance) return 4;
  return model::LAMP_BURNT_OUT;
}

void set_motor_rotation(model::Experiment& experiment, std::string_view name, int x, int y,
                        double rated_voltage, double voltage) {
  for (model::MotorRecord& m : experiment.motor_list) {
    if (m.component_name != name) continue;
    m.tick_count = 0;
    m.x = x;
    m.y = y;
    const double tolerance = rating_tolerance(rated_voltage);
    m.direction = voltage > tolerance ? 1 : 0;
    const double v = std::abs(voltage);
    const double t = rated_voltage / 3;
    if (v <= tolerance)
      m.period = 0;
    else if (v - t <= tolerance)
      m.period = 6;
    else if (v - 2 * t <= tolerance)
      m.period = 3;
    else
      m.period = 1;
    return;
  }
}

void update_motor_timer(const model::Experiment& experiment, model::Services& services) {
  for (const model::MotorRecord& m : experiment.motor_list)
    if (m.period > 0) {
      services.set_motor_timer(100);
      return;
    }
  services.set_motor_timer(0);
}

}  // namespace brelvane::analysis
