#pragma once
// The layered experiment view: the full redraw of the experiment and the motor
// animation between redraws.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/canvas.h"
#include "model/experiment.h"
#include "model/services.h"
#include "view/picture_set.h"

namespace brelvane::view {

// The three canvases at one place: the hidden wire layer 导线画板, the component
// layer 元件画板 and the visible 显示画板.
struct Layers {
  core::Canvas& wires;
  core::Canvas& components;
  core::Canvas& display;
};

// The full redraw. compose_texts 1 also composes the reading texts into
// message_text and refreshes the instrument windows; every call ends by writing
// message_text into the hint box. An experiment without components is reset.
void redraw_experiment(model::Experiment& experiment, model::Services& services, const Layers& layers,
                       const PictureSet& pictures, int compose_texts);

// Every wire of both lists on the wire layer with the current wire width.
void draw_wires(const model::Experiment& experiment, core::Canvas& wires);

// Lays the wire layer over the component layer (AND), draws the multimeter over
// both, and shows the result on the display.
void recompose_layers(const model::Experiment& experiment, const Layers& layers, const PictureSet& pictures);

// One tick of the motor timer 电机时钟 (every 100 ms while a motor turns):
// advances the turning motors' frames and recomposes the layers. Skipped while
// an analysis runs. `dispatch_events` (when given) lets the window system handle
// waiting events first; the application passes its event loop's.
void on_motor_timer_tick(model::Experiment& experiment, const Layers& layers, const PictureSet& pictures,
                         const std::function<void()>& dispatch_events = {});

// Advances the frame of every motor whose tick count reaches its period, and
// gives the one-based positions in motor_list of those that stepped.
std::vector<std::size_t> advance_motor_frames(std::vector<model::MotorRecord>& motor_list);

}  // namespace brelvane::view
