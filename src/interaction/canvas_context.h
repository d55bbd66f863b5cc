#pragma once
// Everything a pointer handler of the experiment canvas works on.
#include <functional>

#include "interaction/canvas_ui.h"
#include "interaction/pointer_state.h"
#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::interaction {

struct CanvasContext {
  model::Experiment& experiment;
  model::Services& services;
  CanvasUi& ui;
  PointerState& pointer;
  // A whole number from 1 to 5 that picks a new multimeter's rest offset.
  std::function<int()> rest_offset_choice = [] { return 1; };
};

}  // namespace brelvane::interaction
