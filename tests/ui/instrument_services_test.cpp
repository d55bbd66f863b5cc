// The main window forwards the instrument-window requests of the logic to the
// real windows, and a reset closes them.
#include "model/reset.h"
#include "panels/instrument_windows.h"
#include "window_fixture.h"

namespace brelvane::testing {
namespace {

class InstrumentServices : public WindowFixture {};

TEST_F(InstrumentServices, OpenRefreshAndCloseThroughTheWindow) {
  app::MainWindow& window = open_window();
  model::Experiment& e = window.experiment();
  model::ComponentRecord meter = model::make_component(model::TYPE_GALVANOMETER, 50, 50);
  meter.name = "理想电流计1";
  e.component_list.push_back(meter);
  model::ComponentRecord box = model::make_component(model::TYPE_RESISTANCE_BOX, 300, 50);
  box.name = "电阻箱1";
  e.component_list.push_back(box);

  // Index 1 is expected to pick the galvanometer, and the window title to be its name without the
  // leading 理想.
  window.services().open_meter_face_window(1);
  ASSERT_NE(window.instruments().face_window(), nullptr);
  EXPECT_TRUE(e.face_window_open);
  EXPECT_EQ(e.face_window_meter, "理想电流计1");
  EXPECT_EQ(window.instruments().face_window()->windowTitle(), QStringLiteral("电流计1"));

  // Index 2 is expected to pick the resistance box; its settings are shown before its window
  // opens.
  window.services().show_component_settings(2);
  window.services().open_resistance_box_window(2);
  ASSERT_NE(window.instruments().resistance_box_window(), nullptr);
  EXPECT_TRUE(e.resistance_box_window_open);

  // The reset goes through the window's services, so it must close both real windows and clear
  // both open flags in the experiment.
  model::reset_experiment(e, window.services());
  EXPECT_EQ(window.instruments().face_window(), nullptr);
  EXPECT_EQ(window.instruments().resistance_box_window(), nullptr);
  EXPECT_FALSE(e.face_window_open || e.resistance_box_window_open);
}

}  // namespace
}  // namespace brelvane::testing
