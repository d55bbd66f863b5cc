#pragma once
// Circuits written as text, the way a failing page is reported
// (testing::circuit_notation): the parts, each with its state in parentheses
// where it has one ("电源1(0) 双掷开关1(2) 电阻1"), and the wires as "a~b" pairs
// of terminal ids. A part's type is the key in brackets after its name where
// the report gives one ("甲101[单压表]", a name that tells no type), else it
// follows from its name word; an ideal meter keeps its "理想" prefix.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "model/component_types.h"
#include "model/components.h"
#include "model/experiment.h"

namespace brelvane::testing {

// The type whose name word the name starts with (its "理想" prefix, if any,
// taken off); empty when none does. Longer words first: 电阻箱 before 电阻,
// 双掷开关 before 开关.
inline std::string_view described_type(std::string_view name) {
  if (name.starts_with(model::IDEAL_PREFIX)) name.remove_prefix(model::IDEAL_PREFIX.size());
  static constexpr std::pair<std::string_view, std::string_view> WORDS[] = {
      {"电源", model::TYPE_SOURCE},          {"双掷开关", model::TYPE_DOUBLE_THROW},
      {"开关", model::TYPE_SWITCH},          {"电灯", model::TYPE_LAMP},
      {"电阻箱", model::TYPE_RESISTANCE_BOX}, {"电阻", model::TYPE_RESISTOR},
      {"变阻器", model::TYPE_RHEOSTAT},       {"电动机", model::TYPE_MOTOR},
      {"电流计", model::TYPE_GALVANOMETER},   {"电流表", model::TYPE_AMMETER},
      {"电压表", model::TYPE_VOLTMETER},      {"多用表", model::TYPE_MULTIMETER},
  };
  for (const auto& [word, type] : WORDS)
    if (name.starts_with(word)) return type;
  return {};
}

// The experiment the two texts describe; a part of no known type is an empty
// experiment, which no page draws.
inline model::Experiment described_circuit(std::string_view parts, std::string_view wires) {
  model::Experiment e;
  std::istringstream part_words{std::string(parts)};
  for (std::string word; part_words >> word;) {
    int state = 0;
    if (const std::size_t open = word.find('('); open != std::string::npos) {
      state = std::stoi(word.substr(open + 1));
      word.erase(open);
    }
    std::string name = word, given;
    if (const std::size_t open = word.find('['); open != std::string::npos && word.ends_with(']')) {
      name = word.substr(0, open);
      given = word.substr(open + 1, word.size() - open - 2);
    }
    const std::string_view type = given.empty() ? described_type(name) : std::string_view(given);
    if (!model::find_component_type(type)) return {};
    model::ComponentRecord c = model::make_component(type, 0, 0);
    c.name = name;
    c.state = state;
    if (type == model::TYPE_SOURCE && state > 0) c.voltage = 1.5 * state;
    model::add_component(e, c);
  }
  std::istringstream wire_words{std::string(wires)};
  for (std::string word; wire_words >> word;) {
    const std::size_t tilde = word.find('~');
    if (tilde == std::string::npos) return {};
    e.wire_list.push_back(model::WireRecord{word.substr(0, tilde), word.substr(tilde + 1), {{0, 0}, {5, 5}}, 0});
  }
  return e;
}

}  // namespace brelvane::testing
