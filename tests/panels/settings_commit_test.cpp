#include <gtest/gtest.h>

#include "model/component_types.h"
#include "panels/parameter_commit.h"
#include "panels/settings_contents.h"
#include "settings_fake_panel.h"
#include "support/recording_services.h"

namespace brelvane {
namespace {

using model::Experiment;
using panels::EntryOutcome;
using panels::PanelBox;
using testing::FakePanel;

model::ComponentRecord& add(Experiment& e, std::string_view type, std::string name) {
  e.component_list.push_back(model::make_component(type, 10, 10));
  e.component_list.back().name = std::move(name);
  return e.component_list.back();
}

struct Commit {
  Experiment e;
  FakePanel panel;
  testing::RecordingServices services;

  void select(std::int32_t index) { panels::show_component_settings(e, panel, index); }
  void operator()(std::string_view mode, EntryOutcome outcome, double number, std::string_view typed) {
    panels::commit_parameter_value(e, panel, services, mode, outcome, number, typed);
  }
};

TEST(CommitParameterValue, MeterBecomesRealAndIdealAgainWithItsWires) {
  Commit commit;
  add(commit.e, "电源", "电源1");
  add(commit.e, "单流表", "理想电流表2");
  add(commit.e, "单流表", "理想电流表22");  // a longer name that must keep its ends
  commit.e.wire_list = {
      {"电源1∧", "理想电流表2∧", {{1, 1}}, 0},
      {"理想电流表2∨", "理想电流表22∧", {{1, 1}}, 0},
      {"多用表1∧", "理想电流表2∨", {}, 0},  // a test-lead contact
  };
  commit.e.free_wire_list = {{"", "理想电流表2∧", {{1, 1}}, 0}};
  commit.e.face_window_open = true;
  commit.e.face_window_meter = "理想电流表2";
  commit.select(2);

  commit(panels::MODE_AMMETER_RESISTANCE, EntryOutcome::Value, 50, " 50 ");
  const auto& meter = commit.e.component_list[1];
  EXPECT_EQ(meter.name, "电流表2");
  EXPECT_EQ(meter.resistance, 50);
  EXPECT_EQ(commit.e.wire_list[0].end_terminal, "电流表2∧");
  EXPECT_EQ(commit.e.wire_list[1].start_terminal, "电流表2∨");
  EXPECT_EQ(commit.e.wire_list[1].end_terminal, "理想电流表22∧");
  EXPECT_EQ(commit.e.wire_list[2].end_terminal, "电流表2∨");
  EXPECT_EQ(commit.e.free_wire_list[0].end_terminal, "电流表2∧");
  EXPECT_EQ(commit.e.face_window_meter, "电流表2");
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "50");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_RED);
  EXPECT_EQ(commit.panel.text(PanelBox::Name), "电流表2");
  EXPECT_TRUE(commit.e.experiment_modified);
  EXPECT_EQ(commit.services.calls, std::vector<std::string>{"analyse"});

  commit(panels::MODE_AMMETER_RESISTANCE, EntryOutcome::Ideal, 0, "0");
  EXPECT_EQ(meter.name, "理想电流表2");
  EXPECT_EQ(meter.resistance, 0);
  EXPECT_EQ(commit.e.wire_list[0].end_terminal, "理想电流表2∧");
  EXPECT_EQ(commit.e.wire_list[2].end_terminal, "理想电流表2∨");
  EXPECT_EQ(commit.e.free_wire_list[0].end_terminal, "理想电流表2∧");
  EXPECT_EQ(commit.e.face_window_meter, "理想电流表2");
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "≈0");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_BLACK);
}

TEST(CommitParameterValue, SameIdealStateChangesNoNameButStillAnalyses) {
  Commit commit;
  add(commit.e, "单压表", "理想电压表1");
  commit.e.wire_list = {{"理想电压表1∧", "电源1∧", {{1, 1}}, 0}};
  commit.select(1);
  commit(panels::MODE_VOLTMETER_RESISTANCE, EntryOutcome::Ideal, 0, "∞");
  EXPECT_EQ(commit.e.component_list[0].name, "理想电压表1");
  EXPECT_EQ(commit.e.wire_list[0].start_terminal, "理想电压表1∧");
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "∞");
  EXPECT_FALSE(commit.e.experiment_modified);  // nothing a save stores changed
  EXPECT_EQ(commit.services.calls, std::vector<std::string>{"analyse"});

  // A face window showing another meter keeps it.
  commit.e.face_window_open = true;
  commit.e.face_window_meter = "电流表1";
  commit(panels::MODE_VOLTMETER_RESISTANCE, EntryOutcome::Value, 100000, " 1e5");
  EXPECT_EQ(commit.e.component_list[0].name, "电压表1");
  EXPECT_EQ(commit.e.face_window_meter, "电流表1");
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), " 1e5");  // the voltmeter's box shows the entry as typed
}

// A meter is ideal when its name begins with "理想"; the word elsewhere in a
// file's name marks nothing, so a value keeps that name and ideal prefixes it.
TEST(CommitParameterValue, OnlyTheNamesPrefixMakesAMeterIdeal) {
  struct Case {
    std::string name;
    EntryOutcome outcome;
    std::string renamed;
  };
  const Case cases[] = {
      {"甲理想1", EntryOutcome::Value, "甲理想1"},
      {"甲理想1", EntryOutcome::Ideal, "理想甲理想1"},
      {"理想甲1", EntryOutcome::Value, "甲1"},
      {"理想甲1", EntryOutcome::Ideal, "理想甲1"},
  };
  for (const Case& c : cases) {
    Commit commit;
    add(commit.e, "单流计", c.name);
    commit.e.wire_list = {{c.name + "∧", "电源1∧", {{1, 1}}, 0}};
    commit.select(1);
    commit(panels::MODE_GALVANOMETER_RESISTANCE, c.outcome, 20, "20");
    EXPECT_EQ(commit.e.component_list[0].name, c.renamed) << c.name;
    EXPECT_EQ(commit.e.wire_list[0].start_terminal, c.renamed + "∧") << c.name;
    EXPECT_EQ(model::is_ideal_meter(commit.e.component_list[0]), c.outcome == EntryOutcome::Ideal) << c.name;
  }
}

TEST(CommitParameterValue, MotorResistanceFollowsRatedVoltageAndPower) {
  for (const auto& [mode, value, resistance] :
       {std::tuple{panels::MODE_RATED_VOLTAGE, 12.0, 72.0}, std::tuple{panels::MODE_RATED_POWER, 3.0, 12.0}}) {
    Commit commit;
    add(commit.e, "电动机", "电动机1");
    commit.select(1);
    commit(mode, EntryOutcome::Value, value, "x");
    EXPECT_DOUBLE_EQ(commit.e.component_list[0].resistance, resistance) << mode;
  }
  Commit commit;
  add(commit.e, "电动机", "电动机1");
  commit.select(1);
  commit(panels::MODE_RATED_POWER, EntryOutcome::Value, 3, " 3 ");
  EXPECT_EQ(commit.e.component_list[0].rated_power, 3);
  EXPECT_EQ(commit.panel.text(PanelBox::RatedCurrent), "3");

  Commit lamp;
  add(lamp.e, "电灯", "电灯1");
  lamp.select(1);
  lamp(panels::MODE_RATED_VOLTAGE, EntryOutcome::Value, 12, "12");
  EXPECT_EQ(lamp.e.component_list[0].resistance, 10);
  EXPECT_EQ(lamp.e.component_list[0].rated_voltage, 12);
}

TEST(CommitParameterValue, SourceValuesKeepTheGlobalsInStep) {
  Commit commit;
  add(commit.e, "电源", "电源1").state = 1;
  commit.e.source_emf = 1.5;
  commit.select(1);

  commit(panels::MODE_CELL_COUNT, EntryOutcome::CellCount, 3, "03");
  const auto& source = commit.e.component_list[0];
  EXPECT_EQ(source.state, 3);
  EXPECT_DOUBLE_EQ(source.voltage, 4.5);
  EXPECT_DOUBLE_EQ(commit.e.source_emf, 4.5);
  EXPECT_EQ(commit.panel.text(PanelBox::Voltage), "03");  // the count as typed
  EXPECT_EQ(commit.services.calls, std::vector<std::string>{"redraw 0"});  // no analysis

  commit(panels::MODE_SOURCE_RESISTANCE, EntryOutcome::Value, 0.5, " 0.5 ");
  EXPECT_DOUBLE_EQ(commit.e.source_internal_resistance, 0.5);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "0.5");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_RED);

  commit(panels::MODE_SOURCE_RESISTANCE, EntryOutcome::Zero, 0, "≈0");
  EXPECT_EQ(source.name, "电源1");
  EXPECT_EQ(source.resistance, 0);
  EXPECT_EQ(commit.e.source_internal_resistance, 0);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "0");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_BLACK);

  commit.e.component_list[0].state = 0;
  commit(panels::MODE_SOURCE_VOLTAGE, EntryOutcome::Value, 12, "12 ");
  EXPECT_EQ(source.voltage, 12);
  EXPECT_EQ(commit.e.source_emf, 12);
  EXPECT_EQ(commit.panel.text(PanelBox::Voltage), "12 ");
}

TEST(CommitParameterValue, PlainValuesWriteTheirBoxTrimmed) {
  Commit commit;
  add(commit.e, "单流表", "理想电流表1");
  add(commit.e, "电阻", "电阻1");
  commit.select(1);
  commit(panels::MODE_RATED_CURRENT, EntryOutcome::Value, 0.6, " 0.6 ");
  EXPECT_EQ(commit.e.component_list[0].rated_current, 0.6);
  EXPECT_EQ(commit.panel.text(PanelBox::RatedCurrent), "0.6");
  EXPECT_EQ(commit.e.component_list[0].name, "理想电流表1");

  commit.select(2);
  commit.panel.resistance_colour = 0x123456;
  commit(panels::MODE_RESISTANCE, EntryOutcome::Value, 220, "220　");
  EXPECT_EQ(commit.e.component_list[1].resistance, 220);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "220");
  EXPECT_EQ(commit.panel.resistance_colour, 0x123456u);  // colour unchanged
}

}  // namespace
}  // namespace brelvane
