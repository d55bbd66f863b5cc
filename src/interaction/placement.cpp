#include "interaction/placement.h"

#include <array>

#include "core/numbers.h"
#include "interaction/tools.h"
#include "interaction/wiring.h"
#include "model/component_types.h"

namespace brelvane::interaction {

namespace {

struct Placement {
  std::string_view type_key;
  int left, up;             // top-left = press minus these
  int label_dx, label_dy;   // label offset from the top-left
};

// In the order the press compares the tool with the type keys.
constexpr std::array<Placement, 12> PLACEMENTS = {{
    {model::TYPE_SOURCE, 35, 55, 22, -35},
    {model::TYPE_SWITCH, 77, 40, 7, -12},
    {model::TYPE_LAMP, 77, 57, 0, -12},
    {model::TYPE_RESISTOR, 60, 12, 30, -20},
    {model::TYPE_RHEOSTAT, 104, 37, 0, -12},
    {model::TYPE_MOTOR, 83, 59, 0, -12},
    {model::TYPE_DUAL_AMMETER, 89, 83, 0, -12},
    {model::TYPE_DUAL_VOLTMETER, 89, 83, 0, -12},
    {model::TYPE_GALVANOMETER, 89, 83, 0, -12},
    {model::TYPE_RESISTANCE_BOX, 88, 56, 0, -12},
    {model::TYPE_MULTIMETER, 70, 126, 0, -12},
    {model::TYPE_DOUBLE_THROW, 103, 40, 7, -12},
}};

const Placement* find_placement(std::string_view tool) {
  for (const Placement& p : PLACEMENTS)
    if (p.type_key == tool) return &p;
  return nullptr;
}

void refuse(CanvasContext& context, std::string_view text) {
  context.services.show_message(std::string(text), "提示：", model::MessageIcon::Information);
  select_selection_tool(context);
}

}  // namespace

bool is_placement_tool(std::string_view tool) { return find_placement(tool) != nullptr; }

void place_component(CanvasContext& context, std::int32_t x, std::int32_t y) {
  const Placement* placement = find_placement(context.experiment.current_tool);
  if (!placement) return;
  model::Experiment& e = context.experiment;
  const model::ComponentType* type = model::find_component_type(placement->type_key);
  const bool single = placement->type_key == model::TYPE_SOURCE || placement->type_key == model::TYPE_MULTIMETER;
  std::int32_t& counter = e.type_counter(type->counter);
  if (single && counter != 0) {
    refuse(context, placement->type_key == model::TYPE_SOURCE ? SECOND_SOURCE_MESSAGE : SECOND_MULTIMETER_MESSAGE);
    return;
  }
  counter = single ? 1 : counter + 1;

  const std::int32_t left = x - placement->left;
  const std::int32_t top = y - placement->up;
  const bool multimeter = placement->type_key == model::TYPE_MULTIMETER;
  model::ComponentRecord component = model::make_component(
      placement->type_key, left, top, multimeter ? context.rest_offset_choice() : 1);
  component.name = std::string(type->name_word) + core::format_int(counter);

  // The label drawn at placement leaves out the ideal prefix of the meters.
  const std::string label = e.labels_shown ? model::display_name(component.name) : std::string();
  if (!multimeter) context.ui.draw_new_component(component, label, placement->label_dx, placement->label_dy);
  if (placement->type_key == model::TYPE_SOURCE) {
    e.source_emf = component.voltage;
    e.source_internal_resistance = component.resistance;
  }
  e.component_list.push_back(component);
  const auto index = static_cast<std::int32_t>(e.component_list.size());
  if (multimeter) e.multimeter_index = index;
  show_settings(context, index);
  e.experiment_modified = true;
  if (multimeter) {
    context.ui.draw_new_component(component, label, placement->label_dx, placement->label_dy);
  } else if (placement->type_key == model::TYPE_MOTOR) {
    model::MotorRecord motor;
    motor.component_name = component.name;
    motor.x = left;
    motor.y = top;
    e.motor_list.push_back(motor);
  }
}

}  // namespace brelvane::interaction
