/*
 * Places a component of the current tool's type at a press, using a fixed table that gives, per
 * type key, how far the top-left lies left of and above the press and where the label sits.
 * place_component looks up the tool in that table and asks the model for the next name. When no
 * name comes back it refuses: a power source gets the second-source message and any other type the
 * multimeter one. Otherwise it builds the record, draws and adds it, opens its settings and marks
 * the experiment modified.
 */
#include "interaction/placement.h"

#include <array>
#include <optional>
#include <string>

#include "interaction/tools.h"
#include "interaction/wiring.h"
#include "model/component_types.h"
#include "model/components.h"

namespace brelvane::interaction {

namespace {

// Offsets per type. For example, a lamp pressed at (200, 150) gets its top-left at (123, 93), and
// its label is drawn 12 pixels above that.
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

// Linear search that returns the first entry whose type key equals the tool, or nullptr when no
// entry matches.
const Placement* find_placement(std::string_view tool) {
  for (const Placement& p : PLACEMENTS)
    if (p.type_key == tool) return &p;
  return nullptr;
}

// After the message the tool switches back to the selection tool.
void refuse(CanvasContext& context, std::string_view text) {
  context.services.show_message(std::string(text), "提示：", model::MessageIcon::Information);
  select_selection_tool(context);
}

}  // namespace

bool is_placement_tool(std::string_view tool) { return find_placement(tool) != nullptr; }

void place_component(CanvasContext& context, std::int32_t x, std::int32_t y) {
  const Placement* placement = find_placement(context.experiment.current_tool);
  // Tools without a placement entry do nothing here.
  if (!placement) return;
  model::Experiment& e = context.experiment;
  std::optional<std::string> name = model::next_component_name(e, placement->type_key);
  if (!name) {
    // The message is chosen only by type: a source gets the source text, and every other refused
    // type gets the multimeter text.
    refuse(context, placement->type_key == model::TYPE_SOURCE ? SECOND_SOURCE_MESSAGE : SECOND_MULTIMETER_MESSAGE);
    return;
  }

  const std::int32_t left = x - placement->left;
  const std::int32_t top = y - placement->up;
  const bool multimeter = placement->type_key == model::TYPE_MULTIMETER;
  // Only the multimeter takes the context's rest-offset choice as its last argument; every other
  // type passes 1.
  model::ComponentRecord component = model::make_component(
      placement->type_key, left, top, multimeter ? context.rest_offset_choice() : 1);
  component.name = std::move(*name);

  // The label drawn at placement leaves out the ideal prefix of the meters.
  const std::string label = e.labels_shown ? model::display_name(component.name) : std::string();
  // The drawing happens at a different point for each kind: other components are drawn before they
  // are added and their settings shown, while the multimeter is drawn last.
  if (!multimeter) context.ui.draw_new_component(component, label, placement->label_dx, placement->label_dy);
  const std::int32_t index = model::add_component(e, component);
  show_settings(context, index);
  e.experiment_modified = true;
  if (multimeter) context.ui.draw_new_component(component, label, placement->label_dx, placement->label_dy);
}

}  // namespace brelvane::interaction
