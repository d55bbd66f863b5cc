#pragma once
// A pupil at the real main window: every step is a mouse click, a drag or a
// key press on the window's own widgets. The model is only read, to check what
// the pupil would see and to find where a placed component went.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_form.h"
#include "app/main_window.h"
#include "core/numbers.h"
#include "model/component_types.h"
#include "model/experiment_file.h"
#include "panels/instrument_windows.h"
#include "panels/parameter_dialog.h"
#include "ui/window_fixture.h"
#include "view/display_canvas.h"

namespace brelvane::testing {

struct Spot {
  int x = 0;
  int y = 0;
};

class Lab : public WindowFixture {
 protected:
  // The window with the program's own save command, at a size that leaves a
  // large bench.
  app::MainWindow& open_lab() {
    app::Environment e = environment();
    e.save_experiment = nullptr;
    window = std::make_unique<app::MainWindow>(e);
    window->showNormal();
    window->resize(1280, 960);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }

  // Whatever a lesson built, saved with 保存 and opened with 打开, comes back as
  // it was and without a word about the file: what the program writes itself
  // never reads as damaged.
  void TearDown() override {
    if (!window || HasFailure() || lab().component_list.empty()) return;
    const std::string before = model::serialize_experiment(lab());
    const std::size_t messages = dialogs.messages.size();
    const std::string file = path("reopened.aie");
    dialogs.file_answers.push_back(file);
    command(3);
    dialogs.file_answers.push_back(file);
    command(2);
    for (std::size_t i = messages; i < dialogs.messages.size(); ++i)
      EXPECT_EQ(dialogs.messages[i].text.find("实验文件"), std::string::npos) << dialogs.messages[i].text;
    EXPECT_EQ(model::serialize_experiment(lab()), before);
  }

  // The experiment text a saved file holds, and a text written as such a file,
  // for editing a file as a hand might.
  static std::string file_text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return model::decode_experiment_file(bytes).value_or("");
  }
  static void write_file_text(const std::string& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << model::encode_experiment_file(text).value_or("");
  }

  app::MainWindow& w() { return *window; }
  model::Experiment& lab() { return window->experiment(); }
  QWidget* bench() { return w().display_canvas(); }

  // ---- the pupil's hands ----
  void choose(const char* button) {
    auto* b = w().findChild<QRadioButton*>(QString::fromUtf8(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, b->height() / 2));
  }
  void click(Spot s) { QTest::mouseClick(bench(), Qt::LeftButton, {}, QPoint(s.x, s.y)); }
  void move(Spot s) { QTest::mouseMove(bench(), QPoint(s.x, s.y)); }
  void right_click(Spot s) { QTest::mouseClick(bench(), Qt::RightButton, {}, QPoint(s.x, s.y)); }
  // Through the window, so that the press, release, double-click, release
  // order of a real double click reaches the canvas.
  void double_click(Spot s) {
    QTest::mouseDClick(w().windowHandle(), Qt::LeftButton, {}, bench()->mapTo(&w(), QPoint(s.x, s.y)));
  }
  void drag(Spot from, Spot to, int steps = 4) {
    QTest::mousePress(bench(), Qt::LeftButton, {}, QPoint(from.x, from.y));
    for (int i = 1; i <= steps; ++i)
      QTest::mouseMove(bench(), QPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
    QTest::mouseRelease(bench(), Qt::LeftButton, {}, QPoint(to.x, to.y));
  }
  // A button of 工具条1 by its index.
  void command(int index) {
    QWidget* button = w().form().command_bar->widgetForAction(w().form().commands[static_cast<std::size_t>(index)]);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Opens "文件&F" with its button and clicks through the items named, the
  // last one being the command.
  void file_menu(std::initializer_list<const char*> path) {
    QTest::mouseClick(w().form().menu_buttons[0], Qt::LeftButton);
    QMenu* menu = w().file_menu();
    for (const char* item : path) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << item;
      QAction* action = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8(item)) action = a;
      ASSERT_NE(action, nullptr) << item;
      QTest::mouseMove(menu, menu->actionGeometry(action).center());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      if (action->menu()) menu = action->menu();
    }
  }

  // Places a component with its button at the centre spot; its index.
  std::int32_t place(const char* button, Spot centre) {
    choose(button);
    const auto before = lab().component_list.size();
    click(centre);
    EXPECT_EQ(lab().component_list.size(), before + 1) << button;
    return static_cast<std::int32_t>(lab().component_list.size());
  }
  // Draws a wire with the wire tool from one terminal to another, bending
  // through a spot beside them.
  void wire(Spot from, Spot to, int bend = 30) { wire_via(from, to, {{(from.x + to.x) / 2, (from.y + to.y) / 2 + bend}}); }
  // The same along a route of spots.
  void wire_via(Spot from, Spot to, std::initializer_list<Spot> route) {
    if (lab().current_tool != model::TOOL_WIRE) choose("单选框_导线");
    const auto before = lab().wire_list.size();
    click(from);
    for (const Spot s : route) move(s);
    click(to);
    EXPECT_EQ(lab().wire_list.size(), before + 1) << "wire " << from.x << "," << from.y << " to " << to.x << ","
                                                  << to.y;
  }

  // Types a value into the parameter dialog that a click on the settings
  // panel's box opens, and confirms it with the dialog's button.
  void enter_value(const char* box_name, const QString& value) {
    bool answered = false;
    QTimer::singleShot(0, &w(), [&] {
      auto* dialog = qobject_cast<panels::ParameterDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      answered = true;
      auto* entry = dialog->findChild<QLineEdit*>(QStringLiteral("参数编辑框"));
      QTest::mouseClick(entry, Qt::LeftButton);
      QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
      type(entry, value);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("确定修改按钮")), Qt::LeftButton);
      if (dialog->isVisible()) dialog->reject();
    });
    QTest::mouseClick(panel_box(box_name), Qt::LeftButton);
    EXPECT_TRUE(answered) << box_name;
  }
  // Key presses that carry the text, full-width characters included.
  static void type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  QLineEdit* panel_box(const char* name) {
    return w().form().settings_box->findChild<QLineEdit*>(QString::fromUtf8(name));
  }

  // ---- what the pupil looks at ----
  std::string hint() { return w().form().hint_box->toPlainText().toStdString(); }
  const model::ComponentRecord& part(std::int32_t index) { return *lab().component(index); }
  // The number written in the hint box between the two texts, if any.
  std::optional<double> reading(const std::string& before, const std::string& after) {
    const std::string text = hint();
    const auto start = text.find(before);
    if (start == std::string::npos) return std::nullopt;
    const auto from = start + before.size();
    const auto end = text.find(after, from);
    if (end == std::string::npos) return std::nullopt;
    return core::read_number(text.substr(from, end - from));
  }
  // What the screen shows of a rectangle of the bench.
  QImage screen(int x, int y, int width, int height) {
    QApplication::processEvents();
    return bench()->grab(QRect(x, y, width, height)).toImage();
  }
  // How warm the light of a picture is: the yellow of each pixel, summed.
  static int glow(const QImage& image) {
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        sum += std::max(0, (c.red() + c.green()) / 2 - c.blue());
      }
    return sum;
  }
  // A lamp's glass and the light around it, above its brass cap and terminals.
  QImage bulb(std::int32_t lamp) { return screen(part(lamp).x + 20, part(lamp).y, 113, 50); }
  int lamp_glow(std::int32_t lamp) { return glow(bulb(lamp)); }

  // ---- where terminals are, from a component's place ----
  Spot at(std::int32_t index, int dx, int dy) { return {part(index).x + dx, part(index).y + dy}; }
  // Two-terminal parts: "∧" then "∨".
  Spot lamp_plus(std::int32_t i) { return at(i, 22, 96); }
  Spot lamp_minus(std::int32_t i) { return at(i, 128, 96); }
  Spot switch_plus(std::int32_t i) { return at(i, 23, 62); }
  Spot switch_minus(std::int32_t i) { return at(i, 129, 62); }
  Spot resistor_plus(std::int32_t i) { return at(i, 1, 12); }
  Spot resistor_minus(std::int32_t i) { return at(i, 118, 10); }
  Spot supply_plus(std::int32_t i) { return at(i, 21, 5); }
  Spot supply_minus(std::int32_t i) { return at(i, 54, 5); }
  Spot battery_plus(std::int32_t i) { return at(i, 0, 17); }
  Spot battery_minus(std::int32_t i) { return at(i, 72 * part(i).state, 17); }
  Spot motor_plus(std::int32_t i) { return at(i, 104, 103); }
  Spot motor_minus(std::int32_t i) { return at(i, 28, 89); }
  Spot meter_minus(std::int32_t i) { return at(i, 38, 131); }
  Spot meter_small_plus(std::int32_t i) { return at(i, 67, 131); }
  Spot meter_large_plus(std::int32_t i) { return at(i, 97, 131); }
  // The rheostat: the coil's left end and the slider rod's right end.
  Spot coil_left(std::int32_t i) { return at(i, 59, 40); }
  Spot rod_right(std::int32_t i) { return at(i, 200, 12); }
  Spot slider(std::int32_t i) { return at(i, part(i).state + 52, 10); }
  // The multimeter's lead tips and a spot on each lead's shaft.
  Spot red_tip() { return {lab().multimeter()->probe1_x, lab().multimeter()->probe1_y}; }
  Spot black_tip() { return {lab().multimeter()->probe2_x, lab().multimeter()->probe2_y}; }
  Spot red_shaft() { return {red_tip().x + 40, red_tip().y - 40}; }
  Spot black_shaft() { return {black_tip().x - 40, black_tip().y - 40}; }
};

}  // namespace brelvane::testing
