#pragma once
// The lab with the diagram window: the pupil opens it with the tool bar's
// button, refreshes and saves it with the window's own buttons. What the
// window shows is compared with the page planned from the model, and that page
// with the circuit's own nets.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QSize>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/diagram_window.h"
#include "diagram/page_check.h"
#include "lessons/lab_fixture.h"

namespace brelvane::testing {

class DiagramLab : public Lab {
 protected:
  app::DiagramWindow* diagram() { return w().diagram_windows().window(); }
  static void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Button 6 of the tool bar, "电路图".
  void open_diagram() {
    command(6);
    settle();
  }
  void refresh() {
    ASSERT_NE(diagram(), nullptr);
    QTest::mouseClick(diagram()->refresh_button(), Qt::LeftButton);
    settle();
  }
  // What the window's canvas shows.
  QImage shown() { return diagram() ? diagram()->canvas()->canvas().image() : QImage(); }

  // The page the window shows: planned from the model, sized to it, drawn
  // exactly as planned, and joining what the circuit's wires join. Each
  // component named (as its label reads) must be drawn on it.
  diagram::DiagramPage shown_page(const std::vector<std::string>& components) {
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(lab());
    EXPECT_EQ(page.result, 0) << page.refusal_message;
    app::DiagramWindow* window = diagram();
    if (page.result != 0 || window == nullptr) {
      ADD_FAILURE() << "no diagram shown";
      return page;
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(lab().diagram_window_open);
    EXPECT_EQ(window->width(), page.width + 15);
    EXPECT_EQ(window->height(), page.height + lab().chrome_height_correction + 77);
    const platform::ImageCanvas& canvas = window->canvas()->canvas();
    EXPECT_EQ(canvas.width(), page.width);
    EXPECT_EQ(canvas.height(), page.height);
    platform::ImageCanvas expected(page.width, page.height);
    diagram::draw_circuit_diagram(page, lab(), expected);
    EXPECT_TRUE(canvas.image() == expected.image()) << "the window shows another page";

    test::RecordingCanvas recording(page.width, page.height);
    const test::ConnectionResult check = check_page(lab(), page, recording);
    EXPECT_TRUE(check.ok()) << check.summary();
    std::string drawn;
    std::set<std::string> names;  // as the labels show them, without the ideal meters' prefix
    for (const test::SymbolBox& symbol : recording.recording().symbols) {
      names.insert(model::display_name(symbol.name));
      drawn += " " + symbol.name;
    }
    for (const std::string& name : components)
      EXPECT_TRUE(names.count(name)) << name << " is not on the page; drawn:" << drawn;
    page_texts.clear();
    for (const test::RecordedText& text : recording.recording().texts) page_texts.insert(text.text);
    anchor_marks = recording.recording().anchor_marks;
    return page;
  }

  // Saves the picture with the window's 保存 button under the name given;
  // the file decodes to a picture of the page's size.
  void save_picture(const std::string& name) {
    ASSERT_NE(diagram(), nullptr);
    const std::string file = path(name);
    const std::size_t asked = dialogs.questions.size();
    dialogs.file_answers.push_back(file);
    dialogs.question_answers.push_back(platform::Answer::No);  // not shown afterwards
    QTest::mouseClick(diagram()->save_button(), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    ASSERT_EQ(dialogs.questions.size(), asked + 1);
    EXPECT_NE(dialogs.questions.back().find("成功保存电路图片"), std::string::npos) << dialogs.questions.back();
    // Read by its content: the name asks for the format it is written in.
    QImageReader reader(QString::fromStdString(file));
    reader.setDecideFormatFromContent(true);
    const std::string suffix = std::filesystem::path(file).extension().string();
    EXPECT_EQ(reader.format().toStdString(), suffix == ".jpg" ? "jpeg" : suffix.substr(1)) << file;
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << file << " does not decode";
    const QImage& canvas = diagram()->canvas()->canvas().image();
    EXPECT_EQ(picture.size(), canvas.size());
    if (name.ends_with(".bmp")) {
      EXPECT_TRUE(picture.convertToFormat(canvas.format()) == canvas) << "the saved picture is another";
    }
    EXPECT_TRUE(opened.empty());
  }

  // With the selection tool: a click on the wire that passes `on_wire`, then
  // its end at `end` dragged onto the terminal at `to`.
  void move_wire_end(Spot on_wire, Spot end, Spot to) {
    choose("单选框_选择");
    click(on_wire);
    const auto wires = lab().wire_list.size();
    drag(end, to);
    EXPECT_EQ(lab().wire_list.size(), wires) << "the wire end is on a terminal again";
  }

  std::set<std::string> page_texts;  // every text of the last page checked
  std::vector<test::AnchorMark> anchor_marks;
};

}  // namespace brelvane::testing
