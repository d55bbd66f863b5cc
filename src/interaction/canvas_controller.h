#pragma once
// Binds the canvas interaction to the main window's widgets: the experiment
// canvas's mouse events, the fifteen tool buttons, the colour bar and colour
// label, the controls whose hover ends pointer operations, and the pointers.
// The main window owns one and forwards select_selection_tool and the reset of
// the pointer state from its Services.
#include <QObject>
#include <QPoint>

#include "interaction/canvas_context.h"
#include "interaction/canvas_ui.h"
#include "interaction/pointer_state.h"
#include "view/experiment_view.h"

class QWidget;

namespace brelvane::view {
class DisplayCanvas;
}

namespace brelvane::interaction {

class CanvasController final : public QObject, public CanvasUi {
  Q_OBJECT

 public:
  // `window` holds the controls by their objectNames; `layers` and `pictures`
  // are drawn on without a full redraw.
  CanvasController(QWidget* window, view::DisplayCanvas* canvas, model::Experiment& experiment,
                   model::Services& services, view::Layers layers, const view::PictureSet& pictures);

  PointerState& pointer() { return pointer_; }
  CanvasContext& context() { return context_; }

  void select_selection_tool();
  // The pointer moved over a control beside the canvas (or the window's background).
  void cancel_pointer_operations();
  void reset_pointer_state() { pointer_.reset_for_new_experiment(); }

  // CanvasUi
  void set_canvas_pointer(Pointer pointer) override;
  void set_colour_bar_pointer(Pointer pointer) override;
  void check_only_button(std::string_view object_name) override;
  bool is_button_checked(std::string_view object_name) const override;
  void set_wire_label_colour(std::uint32_t colour) override;
  void focus_component_canvas() override;
  std::string hint_text() const override;
  void set_pole_box_enabled(bool enabled) override;
  void set_pole_box_text(const std::string& text) override;
  void draw_new_component(const model::ComponentRecord& component, const std::string& label, int label_dx,
                          int label_dy) override;
  void draw_meter_afresh(const model::ComponentRecord& component) override;
  void draw_source_afresh(const model::ComponentRecord& component, int old_width, int old_height) override;
  void draw_wire_segment(int x1, int y1, int x2, int y2, std::uint32_t colour, int width) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool canvas_event(QEvent* event);
  void bind_controls();
  // Whether the widget at a screen point is (inside) a control whose hover ends
  // the pointer operations.
  bool over_cancelling_control(const QPoint& global) const;
  std::uint32_t colour_bar_colour(const QPoint& pos) const;
  void compose_layers();

  QWidget* window_;
  view::DisplayCanvas* canvas_;
  view::Layers layers_;
  const view::PictureSet& pictures_;
  PointerState pointer_;
  CanvasContext context_;
};

}  // namespace brelvane::interaction
