// A pupil builds a circuit by mouse in the main window and opens its diagram
// from the tool bar: the window shows the planned page, and what it drew joins
// exactly the circuit's nets.
#include <QApplication>
#include <QPushButton>

#include "app/diagram_window.h"
#include "diagram/page_check.h"
#include "lessons/lab_fixture.h"

namespace brelvane::testing {
namespace {

using DiagramLesson = Lab;

TEST_F(DiagramLesson, TheToolBarOpensTheDiagramOfTheBuiltCircuit) {
  open_lab();
  const auto supply = place("单选框_电源", {100, 150});
  const auto ammeter = place("单选框_电流表", {350, 150});
  const auto first = place("单选框_电灯", {300, 400});
  const auto second = place("单选框_电灯", {600, 400});
  const auto resistor = place("单选框_电阻", {620, 650});
  wire(supply_plus(supply), meter_large_plus(ammeter));
  wire_via(meter_minus(ammeter), lamp_plus(first), {{200, 250}, {200, 470}});
  wire(lamp_minus(first), lamp_plus(second));
  wire_via(lamp_minus(second), supply_minus(supply), {{750, 500}, {30, 500}, {30, 60}});
  // The resistor across the second lamp.
  wire_via(resistor_plus(resistor), lamp_plus(second), {{540, 600}, {540, 520}});
  wire_via(resistor_minus(resistor), lamp_minus(second), {{780, 640}, {780, 530}});
  ASSERT_EQ(lab().wire_list.size(), 6u);

  command(6);
  app::DiagramWindow* diagram = w().diagram_windows().window();
  ASSERT_NE(diagram, nullptr);
  EXPECT_TRUE(diagram->isVisible());
  EXPECT_TRUE(lab().diagram_window_open);
  EXPECT_EQ(diagram->windowTitle(), QStringLiteral("电路图"));

  const diagram::DiagramPage page = diagram::plan_circuit_diagram(lab());
  ASSERT_EQ(page.result, 0);
  EXPECT_EQ(page.layout, diagram::PageLayout::LoadAndSource);
  // The ammeter, a lamp, and a lamp and the resistor in parallel (2 units: half
  // a unit for each branch): 4 units by 2.
  EXPECT_EQ(page.width, 4 * 96 + 60);
  EXPECT_EQ(page.height, 224);
  EXPECT_EQ(diagram->width(), page.width + 15);
  EXPECT_EQ(diagram->height(), page.height + lab().chrome_height_correction + 77);
  const platform::ImageCanvas& shown = diagram->canvas()->canvas();
  ASSERT_EQ(shown.width(), page.width);
  ASSERT_EQ(shown.height(), page.height);

  // The window shows exactly the planned page…
  platform::ImageCanvas expected(page.width, page.height);
  diagram::draw_circuit_diagram(page, lab(), expected);
  EXPECT_TRUE(shown.image() == expected.image());
  // …and that page joins the circuit's nets.
  test::RecordingCanvas recording(page.width, page.height);
  const test::ConnectionResult check = check_page(lab(), page, recording);
  EXPECT_TRUE(check.ok()) << check.summary();
  const std::set<std::string> terminals = test::drawn_terminals(recording.recording());
  const std::string meter = part(ammeter).name;
  for (const std::string& id : {std::string("电源1∧"), std::string("电源1∨"), meter + "∧", meter + "∨",
                                std::string("电灯1∧"), std::string("电灯2∨"), std::string("电阻1∧"),
                                std::string("电阻1∨")})
    EXPECT_TRUE(terminals.count(id)) << id;

  // The menu item rebuilds the open window in place; its exit button closes it.
  file_menu({"画出电路图"});
  EXPECT_EQ(w().diagram_windows().window(), diagram);
  EXPECT_TRUE(lab().diagram_window_open);
  QTest::mouseClick(diagram->exit_button(), Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w().diagram_windows().window(), nullptr);
  EXPECT_FALSE(lab().diagram_window_open);
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace brelvane::testing
