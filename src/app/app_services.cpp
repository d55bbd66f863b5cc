/*
 * Implements model::Services by passing each request to a part of the main window. Drawing goes to
 * the experiment view and display canvas, and analysis to the circuit analyser. Other requests go
 * to the settings panel, the instrument windows, the form's tool buttons and hint box, the motor
 * timer, the platform dialogs or the canvas controller. Two private helpers turn the model's icon
 * and file-request types into the platform's. No state is kept beyond the window reference, so
 * each call acts on the window's objects as they are at that moment.
 */
#include "app/app_services.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "analysis/analyse.h"
#include "app/main_window.h"
#include "core/numbers.h"
#include "interaction/canvas_controller.h"
#include "model/component_types.h"
#include "panels/instrument_windows.h"
#include "panels/settings_panel.h"
#include "platform/dialogs.h"
#include "view/display_canvas.h"
#include "view/experiment_view.h"

namespace brelvane::app {

namespace {

// Each model icon maps to the platform icon of the same name; None, and any value outside the
// listed cases, comes out as DialogIcon::None.
platform::DialogIcon to_dialog_icon(model::MessageIcon icon) {
  switch (icon) {
    case model::MessageIcon::Information: return platform::DialogIcon::Information;
    case model::MessageIcon::Warning: return platform::DialogIcon::Warning;
    case model::MessageIcon::Critical: return platform::DialogIcon::Critical;
    case model::MessageIcon::Question: return platform::DialogIcon::Question;
    case model::MessageIcon::None: break;
  }
  return platform::DialogIcon::None;
}

platform::FileDialogRequest to_dialog_request(const model::FileRequest& request) {
  // The four fields are copied by position, so this depends on FileDialogRequest declaring title,
  // filter, default extension and initial path in that order.
  return {request.title, request.filter, request.default_extension, request.initial_path};
}

}  // namespace

void AppServices::redraw_experiment(int compose_texts) {
  // The view first draws into the window's layers and pictures; the canvas update then schedules
  // the repaint that shows them.
  view::redraw_experiment(window_.experiment(), *this, window_.layers(), window_.pictures(), compose_texts);
  window_.display_canvas()->update();
}

void AppServices::analyse_circuit() { analysis::analyse_circuit(window_.experiment(), *this); }

void AppServices::show_component_settings(int index) { window_.settings_panel().show_component_settings(index); }

void AppServices::clear_component_settings() { window_.settings_panel().clear_component_settings(); }

void AppServices::reset_unwired_dual_range_meters() { window_.settings_panel().reset_unwired_dual_range_meters(); }

void AppServices::set_resistance_value_text(const std::string& text) {
  window_.settings_panel().set_resistance_value_text(text);
}

void AppServices::open_meter_face_window(int index) { window_.instruments().open_meter_face_window(index); }

// A new resistance-box window starts from the number in the settings panel's box.
void AppServices::open_resistance_box_window(int index) {
  const std::string text = window_.settings_panel().text(panels::PanelBox::Resistance);
  window_.instruments().open_resistance_box_window(index, core::read_number(text));
}

void AppServices::open_multimeter_window() { window_.instruments().open_multimeter_window(); }

void AppServices::draw_meter_face_window(std::string_view type_key, double range, double reading) {
  window_.instruments().draw_meter_face_window(type_key, range, reading);
}

void AppServices::draw_multimeter_window() { window_.instruments().draw_multimeter_window(); }

void AppServices::show_resistance_box_dials(double resistance) {
  window_.instruments().show_resistance_box_dials(resistance);
}

void AppServices::close_instrument_windows() { window_.instruments().close_instrument_windows(); }
void AppServices::close_face_window() { window_.instruments().close_face_window(); }
void AppServices::close_resistance_box_window() { window_.instruments().close_resistance_box_window(); }
void AppServices::close_multimeter_window() { window_.instruments().close_multimeter_window(); }

void AppServices::check_tool_button(std::string_view tool) {
  // Each button is checked exactly when its tool equals the given text, so a name that matches no
  // entry leaves every button unchecked.
  for (const ToolButton& entry : window_.form().tools) entry.button->setChecked(entry.tool == tool);
}

void AppServices::clear_experiment_canvases() {
  // All three pictures are cleared before the single repaint, so no old layer shows through the
  // emptied canvas.
  window_.component_layer().clear();
  window_.wire_layer().clear();
  window_.display_canvas()->canvas().clear();
  window_.display_canvas()->setCursor(Qt::CrossCursor);
  window_.display_canvas()->update();
}

void AppServices::focus_experiment_canvas() { window_.display_canvas()->setFocus(); }

void AppServices::set_hint_text(const std::string& text) {
  window_.form().hint_box->setPlainText(QString::fromStdString(text));
}

void AppServices::set_motor_timer(int period_ms) {
  // A positive period starts or restarts the timer at that period, for example 100 gives a 100 ms
  // tick; zero or a negative value stops it.
  if (period_ms > 0) window_.motor_timer().start(period_ms);
  else window_.motor_timer().stop();
}

void AppServices::show_message(const std::string& text, const std::string& title, model::MessageIcon icon) {
  window_.dialogs().message(text, title, to_dialog_icon(icon));
}

model::Answer AppServices::ask_yes_no(const std::string& text, const std::string& title) {
  // Yes is the question's default button; Cancelled, or any answer outside the listed cases, comes
  // back as model::Answer::Cancelled.
  switch (window_.dialogs().question(text, title, platform::DefaultButton::Yes)) {
    case platform::Answer::Yes: return model::Answer::Yes;
    case platform::Answer::No: return model::Answer::No;
    case platform::Answer::Cancelled: break;
  }
  return model::Answer::Cancelled;
}

std::optional<std::string> AppServices::choose_file_to_open(const model::FileRequest& request) {
  return window_.dialogs().open_file(to_dialog_request(request));
}

std::optional<std::string> AppServices::choose_file_to_save(const model::FileRequest& request) {
  return window_.dialogs().save_file(to_dialog_request(request));
}

// The tool box and the pointer state belong to the canvas controller.
void AppServices::select_selection_tool() { window_.canvas_controller().select_selection_tool(); }

void AppServices::reset_pointer_state() { window_.canvas_controller().reset_pointer_state(); }

}  // namespace brelvane::app
