/*
 * Tests the settings panel's actions against a FakePanel: which dialog a press on a value box
 * opens, the source pole toggle, and hiding and showing a component's values. Each test builds an
 * Experiment, appends components with add, shows the last one with shown, then calls one action
 * and checks the panel's box texts, enabled flags and mark together with the experiment's flags.
 * Side effects that leave the panel, such as redraws, are recorded by RecordingServices so their
 * order and count can be compared.
 */
#include <gtest/gtest.h>

#include "model/component_types.h"
#include "panels/panel_actions.h"
#include "panels/parameter_entry.h"
#include "panels/settings_contents.h"
#include "settings_fake_panel.h"
#include "support/recording_services.h"

namespace brelvane {
namespace {

using model::Experiment;
using panels::BoxPress;
using panels::PanelBox;
using panels::ValueBox;
using panels::ValueMark;
using testing::FakePanel;

// Every component is placed at (10, 10); the returned reference lets a test set state or flags
// before the panel is shown.
model::ComponentRecord& add(Experiment& e, std::string_view type, std::string name) {
  e.component_list.push_back(model::make_component(type, 10, 10));
  e.component_list.back().name = std::move(name);
  return e.component_list.back();
}

// Shows the last component added, as the canvas does when it is pressed.
FakePanel shown(Experiment& e) {
  FakePanel panel;
  // Passing the list's size picks its last entry, so the index counts from one; the tests below
  // set selected_component_index to 0 to mean no selection.
  panels::show_component_settings(e, panel, static_cast<std::int32_t>(e.component_list.size()));
  return panel;
}

// Any press that does not open a dialog maps to "-", so every case compares one string.
std::string mode_of(Experiment& e, const FakePanel& panel, ValueBox box) {
  const BoxPress press = panels::value_box_pressed(e, panel, box);
  return press.action == BoxPress::Action::OpenDialog ? press.mode : "-";
}

// The motor's rated-current box edits rated power, and a battery in state 3 turns the voltage box
// into a cell count while its resistance box still edits the internal resistance. A lamp's voltage
// box opens nothing.
TEST(ValueBoxPress, ChoosesTheDialogModeByBoxAndType) {
  struct Case {
    std::string_view type;
    int state;
    ValueBox box;
    std::string mode;
  } cases[] = {
      {"电动机", 0, ValueBox::RatedCurrent, "修改额定功率"},
      {"电动机", 0, ValueBox::RatedVoltage, "修改额定电压"},
      {"单流表", 0, ValueBox::RatedCurrent, "修改额定电流"},
      {"单流计", 0, ValueBox::Resistance, "修改电流计内阻"},
      {"双流表", 0, ValueBox::Resistance, "修改电流表内阻"},
      {"双压表", 0, ValueBox::Resistance, "修改电压表内阻"},
      {"变阻器", 0, ValueBox::Resistance, "修改电阻值"},
      {"电灯", 0, ValueBox::Resistance, "修改电阻值"},
      {"电源", 0, ValueBox::Resistance, "修改电源内阻"},
      {"电源", 3, ValueBox::Resistance, "修改电源内阻"},
      {"电源", 0, ValueBox::Voltage, "修改电源电压"},
      {"电源", 3, ValueBox::Voltage, "修改干电池数"},
      {"电灯", 0, ValueBox::Voltage, "-"},
  };
  for (const Case& c : cases) {
    Experiment e;
    add(e, c.type, "x1").state = c.state;
    const FakePanel panel = shown(e);
    EXPECT_EQ(mode_of(e, panel, c.box), c.mode) << c.type << " " << static_cast<int>(c.box);
  }
}

// A dialog opens only when the mark is the tick and a component is selected; the question mark, no
// mark, and the tick with index 0 all refuse.
TEST(ValueBoxPress, NeedsASelectionAndTheTick) {
  Experiment e;
  add(e, "电灯", "电灯1");
  FakePanel panel = shown(e);

  panel.current_mark = ValueMark::Question;  // hidden values
  EXPECT_EQ(mode_of(e, panel, ValueBox::Resistance), "-");
  EXPECT_EQ(mode_of(e, panel, ValueBox::RatedVoltage), "-");
  panel.current_mark = ValueMark::None;  // after a reset or a deletion
  EXPECT_EQ(mode_of(e, panel, ValueBox::Resistance), "-");
  panel.current_mark = ValueMark::Tick;
  e.selected_component_index = 0;
  EXPECT_EQ(mode_of(e, panel, ValueBox::Resistance), "-");
}

// Hidden values block the voltage box of a regulated supply, but a battery, here in state 2, still
// takes its cell count.
TEST(ValueBoxPress, HiddenBatteryStillTakesACellCount) {
  Experiment e;
  auto& battery = add(e, "电源", "电源1");
  battery.state = 2;
  battery.values_hidden = true;
  const FakePanel panel = shown(e);
  EXPECT_EQ(mode_of(e, panel, ValueBox::Voltage), "修改干电池数");
  battery.state = 0;  // a hidden regulated supply takes nothing
  EXPECT_EQ(mode_of(e, panel, ValueBox::Voltage), "-");
}

// The resistance box opens its own window instead of a dialog and records the shown component's
// name, the second one added here, for that window.
TEST(ValueBoxPress, ResistanceBoxOpensItsWindow) {
  Experiment e;
  add(e, "电灯", "电灯1");
  add(e, "电阻箱", "电阻箱2");
  const FakePanel panel = shown(e);
  const BoxPress press = panels::value_box_pressed(e, panel, ValueBox::Resistance);
  EXPECT_EQ(press.action, BoxPress::Action::OpenResistanceBoxWindow);
  EXPECT_EQ(e.resistance_box_window_component, "电阻箱2");
}

// Each release flips aux_state between 0 and 1 and writes the matching symbol into the contact
// box. It marks the experiment modified, moves focus once and asks the services to redraw
// component 0.
TEST(SourcePole, ReleaseSwapsThePolesAndRedraws) {
  Experiment e;
  add(e, "电源", "电源1");
  FakePanel panel = shown(e);
  testing::RecordingServices services;

  panels::toggle_source_pole(e, panel, services);
  EXPECT_EQ(panel.text(PanelBox::Contact), "─");
  EXPECT_EQ(e.component_list[0].aux_state, 1);
  EXPECT_TRUE(e.experiment_modified);
  EXPECT_EQ(panel.focus_moves, 1);
  EXPECT_EQ(services.calls, std::vector<std::string>{"redraw 0"});

  panels::toggle_source_pole(e, panel, services);
  EXPECT_EQ(panel.text(PanelBox::Contact), "┼");
  EXPECT_EQ(e.component_list[0].aux_state, 0);
}

// The first call has a rheostat shown, the second no selection; neither touches the contact box,
// which keeps "50", nor calls the services nor marks the experiment.
TEST(SourcePole, IgnoresOtherComponentsAndNoSelection) {
  Experiment e;
  add(e, "变阻器", "变阻器1");
  FakePanel panel = shown(e);
  testing::RecordingServices services;
  panels::toggle_source_pole(e, panel, services);
  e.selected_component_index = 0;
  panels::toggle_source_pole(e, panel, services);
  EXPECT_EQ(panel.text(PanelBox::Contact), "50");
  EXPECT_TRUE(services.calls.empty());
  EXPECT_FALSE(e.experiment_modified);
}

// Hiding sets the question mark, writes 未知 into the resistance and rated-voltage boxes and
// disables them; showing again restores the lamp's values, 10 and 6, and the tick.
TEST(ValuesHidden, DoubleClickHidesAndShowsTheGovernedBoxes) {
  Experiment e;
  add(e, "电灯", "电灯1");
  FakePanel panel = shown(e);

  panels::toggle_values_hidden(e, panel);
  EXPECT_TRUE(e.component_list[0].values_hidden);
  EXPECT_TRUE(e.experiment_modified);
  EXPECT_EQ(panel.current_mark, ValueMark::Question);
  EXPECT_EQ(panel.text(PanelBox::Resistance), "未知");
  EXPECT_EQ(panel.text(PanelBox::RatedVoltage), "未知");
  EXPECT_FALSE(panel.is_enabled(PanelBox::Resistance));
  EXPECT_FALSE(panel.is_enabled(PanelBox::RatedVoltage));

  panels::toggle_values_hidden(e, panel);
  EXPECT_FALSE(e.component_list[0].values_hidden);
  EXPECT_EQ(panel.current_mark, ValueMark::Tick);
  EXPECT_EQ(panel.text(PanelBox::Resistance), "10");
  EXPECT_EQ(panel.text(PanelBox::RatedVoltage), "6");
  EXPECT_TRUE(panel.is_enabled(PanelBox::Resistance));
  EXPECT_TRUE(panel.is_enabled(PanelBox::RatedVoltage));
}

// While hidden the resistance is black; once shown, an ideal meter with resistance 0 shows ≈0 for
// an ammeter or ∞ for a voltmeter in black, and a voltmeter with a real resistance shows it in
// red.
TEST(ValuesHidden, MetersShowTheirIdealSymbolOrRedValueAgain) {
  struct Case {
    std::string_view type;
    double resistance;
    std::string shown;
    core::Colour colour;
  } cases[] = {
      {"单流表", 0, "≈0", panels::RESISTANCE_BLACK},
      {"双压表", 0, "∞", panels::RESISTANCE_BLACK},
      {"单压表", 2000, "2000", panels::RESISTANCE_RED},
  };
  for (const Case& c : cases) {
    Experiment e;
    add(e, c.type, "m1").resistance = c.resistance;
    FakePanel panel = shown(e);
    panels::toggle_values_hidden(e, panel);
    EXPECT_EQ(panel.text(PanelBox::Resistance), "未知");
    EXPECT_EQ(panel.resistance_colour, panels::RESISTANCE_BLACK);
    panels::toggle_values_hidden(e, panel);
    EXPECT_EQ(panel.text(PanelBox::Resistance), c.shown) << c.type;
    EXPECT_EQ(panel.resistance_colour, c.colour) << c.type;
  }
}

// A battery's voltage box is left alone when hiding, and a dual voltmeter's rated voltage comes
// back as 15 but disabled, even after it was enabled by hand.
TEST(ValuesHidden, RewritesOnlyTheBoxesTheFlagGoverns) {
  Experiment e;
  auto& battery = add(e, "电源", "电源1");
  battery.state = 3;
  FakePanel panel = shown(e);
  panel.set_text(PanelBox::Voltage, "marker");  // must survive: the cell count stays
  panels::toggle_values_hidden(e, panel);
  EXPECT_EQ(panel.text(PanelBox::Voltage), "marker");
  EXPECT_EQ(panel.text(PanelBox::Resistance), "未知");

  Experiment e2;
  auto& meter = add(e2, "双压表", "电压表1");
  meter.values_hidden = true;
  FakePanel panel2 = shown(e2);
  panel2.set_enabled(PanelBox::RatedVoltage, true);
  panels::toggle_values_hidden(e2, panel2);
  EXPECT_EQ(panel2.text(PanelBox::RatedVoltage), "15");
  EXPECT_FALSE(panel2.is_enabled(PanelBox::RatedVoltage));
}

// A switch cannot hide: an old hidden flag is cleared and the tick shown. A resistance box gets
// its resistance box re-enabled without being marked modified, and a multimeter's box texts stay
// exactly as they were.
TEST(ValuesHidden, TypesThatNeverHide) {
  Experiment e;
  auto& sw = add(e, "开关", "开关1");
  sw.values_hidden = true;  // from an old file
  FakePanel panel = shown(e);
  panel.current_mark = ValueMark::Question;
  panels::toggle_values_hidden(e, panel);
  EXPECT_FALSE(e.component_list[0].values_hidden);
  EXPECT_EQ(panel.current_mark, ValueMark::Tick);

  Experiment box_experiment;
  add(box_experiment, "电阻箱", "电阻箱1");
  FakePanel box_panel = shown(box_experiment);
  box_panel.set_enabled(PanelBox::Resistance, false);
  panels::toggle_values_hidden(box_experiment, box_panel);
  EXPECT_TRUE(box_panel.is_enabled(PanelBox::Resistance));
  EXPECT_FALSE(box_experiment.component_list[0].values_hidden);
  EXPECT_FALSE(box_experiment.experiment_modified);

  Experiment multimeter;
  add(multimeter, "多用表", "多用表1");
  FakePanel multimeter_panel = shown(multimeter);
  const FakePanel before = multimeter_panel;
  panels::toggle_values_hidden(multimeter, multimeter_panel);
  EXPECT_EQ(multimeter_panel.texts, before.texts);
  EXPECT_FALSE(multimeter.experiment_modified);
}

}  // namespace
}  // namespace brelvane
