// The full redraw of a busy experiment: 100 components of every kind with their
// labels, 200 wires and the multimeter on a 1,280 x 800 canvas. It must stay
// well under one 60 Hz frame (16.7 ms). Beside it, a rheostat's slider dragged
// on a 200-part ladder, each pointer move analysing the circuit and redrawing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "analysis/analyse.h"
#include "interaction/canvas_events.h"
#include "model/component_types.h"
#include "model/components.h"
#include "platform/image_canvas.h"
#include "support/quiet_ui.h"
#include "view/experiment_view.h"

namespace {

using namespace brelvane;
using bench::NullUi;
using bench::QuietServices;

view::PictureSet grey_pictures() {
  view::PictureSet set;
  for (int i = 1; i <= 36; ++i) {
    const view::PictureSize size = view::component_picture_size(i);
    set.picture_list[static_cast<std::size_t>(i - 1)] =
        core::Bitmap{size.width, size.height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(size.width * size.height), 0xFF808080u)};
  }
  for (auto& p : set.switch_pictures) p = core::Bitmap{65, 64, std::vector<std::uint32_t>(65 * 64, 0xFF404040u)};
  for (auto& p : set.zero_knob_pictures) p = core::Bitmap{17, 16, std::vector<std::uint32_t>(17 * 16, 0xFF404040u)};
  return set;
}

model::Experiment busy_experiment() {
  static constexpr std::string_view TYPES[] = {
      model::TYPE_SWITCH, model::TYPE_DOUBLE_THROW, model::TYPE_LAMP, model::TYPE_RESISTOR,
      model::TYPE_RESISTANCE_BOX, model::TYPE_RHEOSTAT, model::TYPE_MOTOR, model::TYPE_GALVANOMETER,
      model::TYPE_AMMETER, model::TYPE_DUAL_AMMETER, model::TYPE_VOLTMETER, model::TYPE_DUAL_VOLTMETER};
  model::Experiment e;
  e.labels_shown = true;
  model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 20, 40);
  source.name = "电源1";
  model::add_component(e, std::move(source));
  for (int i = 1; i < 99; ++i) {
    const std::string_view type = TYPES[i % std::size(TYPES)];
    model::ComponentRecord c = model::make_component(type, (i * 137) % 1100, 20 + (i * 59) % 640);
    c.name = std::string(type) + std::to_string(i);
    c.in_circuit = 1;
    c.current_reading = 0.1;
    c.voltage_reading = 1.0;
    model::add_component(e, c);
    if (type == model::TYPE_MOTOR) e.motor_list.back() = {c.name, c.x, c.y, 1, 2, 3, 0};  // turning
  }
  model::ComponentRecord multimeter = model::make_component(model::TYPE_MULTIMETER, 900, 100);
  multimeter.name = "多用表1";
  model::add_component(e, std::move(multimeter));
  // Wires of 60 points (about 300 pixels) winding across the canvas.
  for (int w = 0; w < 200; ++w) {
    const std::string number = std::to_string(w);
    model::WireRecord wire{std::string("a").append(number), std::string("b").append(number), {}, 0x0000FFu};
    const int x0 = (w * 53) % 960, y0 = (w * 31) % 600;
    for (int p = 0; p < 60; ++p) wire.points.push_back({x0 + p * 5, y0 + p * 3 + (p % 7) * 2});
    e.wire_list.push_back(wire);
  }
  return e;
}

void BM_FullRedraw(benchmark::State& state) {
  platform::ImageCanvas wires(1280, 800), components(1280, 800), display(1280, 800);
  const view::Layers layers{wires, components, display};
  const view::PictureSet pictures = grey_pictures();
  model::Experiment e = busy_experiment();
  QuietServices services;
  for (auto _ : state) {
    view::redraw_experiment(e, services, layers, pictures, 1);
    e.message_text.clear();
    benchmark::DoNotOptimize(display.pixel(640, 400));
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// The parts of the redraw: the wire layer alone, and the composition of the layers.
void BM_WireLayer(benchmark::State& state) {
  platform::ImageCanvas wires(1280, 800);
  const model::Experiment e = busy_experiment();
  for (auto _ : state) {
    wires.clear();
    view::draw_wires(e, wires);
  }
}
BENCHMARK(BM_WireLayer)->Unit(benchmark::kMillisecond);

void BM_Recompose(benchmark::State& state) {
  platform::ImageCanvas wires(1280, 800), components(1280, 800), display(1280, 800);
  const view::Layers layers{wires, components, display};
  const view::PictureSet pictures = grey_pictures();
  const model::Experiment e = busy_experiment();
  for (auto _ : state) view::recompose_layers(e, layers, pictures);
}
BENCHMARK(BM_Recompose)->Unit(benchmark::kMillisecond);

void BM_MotorTick(benchmark::State& state) {
  platform::ImageCanvas wires(1280, 800), components(1280, 800), display(1280, 800);
  const view::Layers layers{wires, components, display};
  const view::PictureSet pictures = grey_pictures();
  model::Experiment e = busy_experiment();
  for (auto& motor : e.motor_list) motor.period = 1;  // every motor steps on every tick
  QuietServices services;
  view::redraw_experiment(e, services, layers, pictures, 0);
  for (auto _ : state) view::on_motor_timer_tick(e, layers, pictures);
}
BENCHMARK(BM_MotorTick)->Unit(benchmark::kMillisecond);

// The slider drag: the pointer path of the canvas (move -> slider -> analysis),
// and the analysis ending in the redraw of the three layers, as the window does.
struct DragServices : model::Services {
  model::Experiment* experiment = nullptr;
  const view::Layers* layers = nullptr;
  const view::PictureSet* pictures = nullptr;
  void analyse_circuit() override { analysis::analyse_circuit(*experiment, *this); }
  void redraw_experiment(int compose_texts) override {
    view::redraw_experiment(*experiment, *this, *layers, *pictures, compose_texts);
  }
};

// The 200-part ladder of the analysis benchmark, laid out on the bench: the
// source, a rheostat, then resistors in rows; every wire a straight run between
// its two components.
model::Experiment placed_ladder(int parts) {
  model::Experiment e;
  e.labels_shown = true;
  auto place = [&](const std::string& name, std::string_view type, double ohms, int state) {
    const int k = static_cast<int>(e.component_list.size());
    model::ComponentRecord c = model::make_component(type, 20 + (k % 20) * 62, 20 + (k / 20) * 70);
    c.name = name;
    c.resistance = ohms;
    c.state = state;
    c.rated_voltage = 1e6;
    e.component_list.push_back(c);
  };
  // A terminal's place: its component's, found by the id less its mark (and side).
  auto position = [&](const std::string& id) {
    std::string_view name(id);
    name.remove_suffix(model::MARK_POSITIVE.size());
    if (name.ends_with(model::SIDE_LEFT) || name.ends_with(model::SIDE_RIGHT)) name.remove_suffix(model::SIDE_LEFT.size());
    for (const model::ComponentRecord& c : e.component_list)
      if (c.name == name) return model::PointRecord{c.x + 20, c.y + 30};
    return model::PointRecord{0, 0};
  };
  auto wire = [&](const std::string& a, const std::string& b) {
    e.wire_list.push_back({a, b, {position(a), position(b)}, 0x0000FFu});
  };
  place("电源1", model::TYPE_SOURCE, 0.5, 0);
  e.source_emf = 6;
  e.source_internal_resistance = 0.5;
  place("变阻器1", model::TYPE_RHEOSTAT, 100, 50);
  wire("电源1∧", "变阻器1左∧");
  std::string top = "变阻器1左∨";
  for (int i = 1; i < parts; ++i) {
    const std::string r = "电阻" + std::to_string(i);
    place(r, model::TYPE_RESISTOR, 10.0 + i, 0);
    wire(top, r + "∧");
    if (i % 2 == 1)
      wire(r + "∨", "电源1∨");
    else
      top = r + "∨";
  }
  wire(top, "电源1∨");
  return e;
}

void BM_SliderDragLadder200(benchmark::State& state) {
  platform::ImageCanvas wires(1280, 800), components(1280, 800), display(1280, 800);
  const view::Layers layers{wires, components, display};
  const view::PictureSet pictures = grey_pictures();
  model::Experiment e = placed_ladder(200);
  DragServices services;
  services.experiment = &e;
  services.layers = &layers;
  services.pictures = &pictures;
  NullUi ui;
  interaction::PointerState pointer;
  interaction::CanvasContext context{e, services, ui, pointer};
  // The slider grabbed at its middle.
  e.selected_component_index = 2;
  pointer.left_button_down = true;
  pointer.slider_drag_active = true;
  pointer.slider_position_at_grab = 50;
  pointer.drag_press_x = 600;
  int move = 0;
  for (auto _ : state) {
    interaction::on_mouse_move(context, 600 + (move % 90) - 45, 100);
    ++move;
  }
  if (e.message_text != analysis::STATUS_SOLVED) state.SkipWithError("ladder not solved");
}
BENCHMARK(BM_SliderDragLadder200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
