#pragma once
// The layered experiment view: the full redraw of the experiment.
#include <array>

#include "core/canvas.h"
#include "model/experiment.h"
#include "model/services.h"

namespace brelvane::view {

// The built-in pictures that the view draws, loaded once at first activation.
struct PictureSet {
  std::array<core::Bitmap, 36> picture_list;       // component pictures, one-based through picture()
  std::array<core::Bitmap, 20> switch_pictures;    // the multimeter's range switch, positions 1..20
  std::array<core::Bitmap, 10> zero_knob_pictures; // the multimeter's zero screw, steps 1..10

  // One-based; an empty bitmap for an index out of range.
  const core::Bitmap& picture(int index) const;
};

// Loads every picture of the set from the program's resources; a picture that is
// missing stays empty and draws nothing.
PictureSet load_pictures();

// The three canvases at one place: the hidden wire layer 导线画板, the component
// layer 元件画板 and the visible 显示画板.
struct Layers {
  core::Canvas& wires;
  core::Canvas& components;
  core::Canvas& display;
};

// The full redraw. compose_texts 1 also composes the reading texts into
// message_text and refreshes the instrument windows; every call ends by writing
// message_text into the hint box.
void redraw_experiment(model::Experiment& experiment, model::Services& services, const Layers& layers,
                       const PictureSet& pictures, int compose_texts);

// One tick of the motor timer 电机时钟 (every 100 ms while a motor turns):
// advances the turning motors' frames and recomposes the layers.
void on_motor_timer_tick(model::Experiment& experiment, const Layers& layers, const PictureSet& pictures);

}  // namespace brelvane::view
