#pragma once
// What the experiment shows of a solution: lamp levels, motor speeds, the
// readings of the non-ideal meters and the motor timer.
#include <string_view>
#include <vector>

#include "analysis/loop_solution.h"
#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::analysis {

// Marks every component with a result, sets lamp levels, motors and non-ideal
// meter readings. An empty list changes nothing. `index`, when given, is an
// index of the experiment's component list as it stands.
void apply_results_to_parts(model::Experiment& experiment, const std::vector<PartResult>& results,
                            const ComponentIndex* index = nullptr);

// When over-driven lamps burn out: burns out every lamp not yet burnt that a
// result of its name drives more than a fifth over its rating (beyond EPSILON
// times the rating); whether one burnt. `components` indexes the experiment's
// component list as it stands.
bool burn_out_overdriven_lamps(model::Experiment& experiment, const ComponentIndex& components,
                               const std::vector<PartResult>& results);

// The lamp's level 0 (dark) .. 4 (dazzling), 5 burnt out, for its rated voltage
// and the voltage across it (either way round). A voltage meets a fraction of
// the rating within EPSILON times the rating, at every scale alike.
int lamp_brightness_level(int lamp_damage_mode, double rated_voltage, double voltage, int state);

// Sets the motor's record: position, direction and period by the voltage across
// it from its "∧" to its "∨", met with fractions of the rating (and with zero)
// within EPSILON times the rating.
void set_motor_rotation(model::Experiment& experiment, std::string_view name, int x, int y,
                        double rated_voltage, double voltage);

// Runs the motor timer (100 ms) while some motor turns, else stops it.
void update_motor_timer(const model::Experiment& experiment, model::Services& services);

}  // namespace brelvane::analysis
