#include "view/experiment_view.h"

namespace brelvane::view {

const core::Bitmap& PictureSet::picture(int index) const {
  static const core::Bitmap none;
  if (index < 1 || index > static_cast<int>(picture_list.size())) return none;
  return picture_list[static_cast<std::size_t>(index - 1)];
}

// Placeholders until the view lands.
PictureSet load_pictures() { return {}; }

void redraw_experiment(model::Experiment& experiment, model::Services& services, const Layers& layers,
                       const PictureSet&, int) {
  layers.components.clear();
  layers.wires.clear();
  layers.display.clear();
  services.set_hint_text(experiment.message_text);
}

void on_motor_timer_tick(model::Experiment&, const Layers&, const PictureSet&) {}

}  // namespace brelvane::view
