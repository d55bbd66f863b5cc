/*
 * Lays the tool radio buttons out from TOOL_BUTTONS, adds the colour label, a group with the pole
 * edit box and a two-colour bar, the hint box and the canvas, then builds a real CanvasController
 * on them. FormServices logs each call through RecordingServices first and then does the real
 * work: it redraws through the view, fills the hint box, and forwards tool and pointer resets to
 * the controller. Its pointers are filled only after the controller exists, so nothing may call
 * the services before the FormFixture constructor has finished.
 */
#pragma once
// A small window with the controls of the main window's form that the canvas
// interaction binds to, by their objectNames and places, driven by real mouse
// events. Its services record every call and redraw through the view.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "interaction/canvas_controller.h"
#include "interaction/tools.h"
#include "platform/image_canvas.h"
#include "support/recording_services.h"
#include "view/display_canvas.h"
#include "view/experiment_view.h"

namespace brelvane::testing {

// Each override records the call in the base class before acting, so tests can check the log and
// the visible result together.
class FormServices : public RecordingServices {
 public:
  model::Experiment* experiment = nullptr;
  view::Layers* layers = nullptr;
  view::PictureSet* pictures = nullptr;
  QLineEdit* hint_box = nullptr;
  interaction::CanvasController* controller = nullptr;

  void redraw_experiment(int compose) override {
    RecordingServices::redraw_experiment(compose);
    view::redraw_experiment(*experiment, *this, *layers, *pictures, compose);
  }
  // Records the analysis request, then repaints everything with compose 1.
  void analyse_circuit() override {
    RecordingServices::analyse_circuit();
    redraw_experiment(1);
  }
  void set_hint_text(const std::string& text) override {
    RecordingServices::set_hint_text(text);
    hint_box->setText(QString::fromStdString(text));
  }
  // Forwarded to the controller so that the radio buttons and cursors change as in the real
  // window.
  void select_selection_tool() override {
    RecordingServices::select_selection_tool();
    controller->select_selection_tool();
  }
  bool called_analyse() const {
    for (const std::string& c : calls)
      if (c == "analyse") return true;
    return false;
  }
  void reset_pointer_state() override {
    RecordingServices::reset_pointer_state();
    controller->reset_pointer_state();
  }
};

// Fixed sizes mirror the main window: a 790x607 window, and a 561x456 canvas with two off-screen
// layers of the same size.
struct FormFixture {
  model::Experiment experiment;
  FormServices services;
  QWidget window;
  platform::ImageCanvas wire_layer{561, 456};
  platform::ImageCanvas component_layer{561, 456};
  view::DisplayCanvas* canvas = nullptr;
  view::PictureSet pictures;
  std::unique_ptr<view::Layers> layers;
  QLineEdit* hint_box = nullptr;
  QLabel* colour_bar = nullptr;
  QLabel* colour_label = nullptr;
  interaction::CanvasController* controller = nullptr;

  FormFixture() {
    window.setObjectName(QStringLiteral("MainWindow"));
    window.resize(790, 607);
    for (const interaction::ToolButton& b : interaction::TOOL_BUTTONS) {
      auto* radio = new QRadioButton(&window);
      radio->setObjectName(QString::fromUtf8(b.object_name.data(), static_cast<qsizetype>(b.object_name.size())));
      radio->setGeometry(5, b.y, 77, 24);
      // Only the source tool's button starts checked, matching RecordingUi's default.
      radio->setChecked(b.tool == model::TYPE_SOURCE);
    }
    colour_label = new QLabel(&window);
    colour_label->setObjectName(QStringLiteral("导线色标签"));
    colour_label->setGeometry(14, 156, 30, 2);
    auto* group = new QGroupBox(&window);
    group->setObjectName(QStringLiteral("分组框1"));
    group->setGeometry(650, 68, 135, 440);
    auto* pole_box = new QLineEdit(group);
    pole_box->setObjectName(QStringLiteral("触点位编辑框"));
    pole_box->setGeometry(5, 20, 120, 20);
    colour_bar = new QLabel(group);
    colour_bar->setObjectName(QStringLiteral("彩条框"));
    colour_bar->setGeometry(2, 410, 130, 24);
    // The bar is red for x 0 to 64 and (0, 128, 255) for x 65 to 129, so which colour a click
    // picks depends only on its x.
    QImage bar(130, 24, QImage::Format_RGB32);
    bar.fill(QColor(255, 0, 0));
    for (int x = 65; x < 130; ++x)
      for (int y = 0; y < 24; ++y) bar.setPixel(x, y, qRgb(0, 128, 255));
    colour_bar->setPixmap(QPixmap::fromImage(bar));
    hint_box = new QLineEdit(&window);
    hint_box->setObjectName(QStringLiteral("提示编辑框"));
    // Placed 6 px below the canvas's bottom edge at y 68+456 = 524.
    hint_box->setGeometry(84, 530, 561, 60);
    canvas = new view::DisplayCanvas(&window);
    canvas->setGeometry(84, 68, 561, 456);
    // Layers refer to the two off-screen layers and to the canvas's own image, which the tests
    // read pixels from.
    layers = std::make_unique<view::Layers>(view::Layers{wire_layer, component_layer, canvas->canvas()});
    // Parented to the window, so it is deleted with it; the services' pointers are filled right
    // after because they need this controller.
    controller = new interaction::CanvasController(&window, canvas, experiment, services, *layers, pictures);
    services.experiment = &experiment;
    services.layers = layers.get();
    services.pictures = &pictures;
    services.hint_box = hint_box;
    services.controller = controller;
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }

  QRadioButton* button(const char* name) { return window.findChild<QRadioButton*>(QString::fromUtf8(name)); }
  // Clicks at (10, 12) inside the 77x24 button.
  void click_button(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton, {}, QPoint(10, 12)); }
  void click_canvas(int x, int y) { QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
  void move_on_canvas(int x, int y) { QTest::mouseMove(canvas, QPoint(x, y)); }
  // Two quick clicks through the window system, which makes the double click
  // the way the platform does.
  void double_click_canvas(int x, int y) {
    QWindow* handle = window.windowHandle();
    // QWindow events use window coordinates, so the canvas point is mapped first.
    const QPoint at = canvas->mapTo(&window, QPoint(x, y));
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
  }
};

}  // namespace brelvane::testing
