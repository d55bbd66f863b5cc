/*
 * Exercises panels::commit_parameter_value, which writes an entry already judged by the parameter
 * dialog into the selected component, and panels::check_entry_for, which judges one. Each test
 * builds an Experiment with add, picks a record through Commit::select so that
 * show_component_settings records the selection and fills the fake panel, then commits a mode, an
 * EntryOutcome, the parsed number and the text as typed. The expectations cover the record's
 * fields and name, every wire end that names the record, the panel's boxes and resistance colour,
 * the modified flag and the calls logged by RecordingServices. The commit takes no index, so
 * select must come first.
 */
#include <gtest/gtest.h>

#include "analysis/analyse.h"
#include "core/numbers.h"
#include "model/component_types.h"
#include "model/experiment_file.h"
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

// Appends a make_component record at (10, 10) and renames it; tests hold the returned reference
// only after their last add, since a later push_back may move the records.
model::ComponentRecord& add(Experiment& e, std::string_view type, std::string name) {
  e.component_list.push_back(model::make_component(type, 10, 10));
  e.component_list.back().name = std::move(name);
  return e.component_list.back();
}

// Keeps the experiment, fake panel and recorded services together so each commit sees the state
// the previous one left. select takes a 1-based index, as show_component_settings does: select(2)
// picks component_list[1].
struct Commit {
  Experiment e;
  FakePanel panel;
  testing::RecordingServices services;

  void select(std::int32_t index) { panels::show_component_settings(e, panel, index); }
  // Forwards one commit; number is the value the check parsed and typed is the raw text, which
  // some boxes show trimmed and others as typed.
  void operator()(std::string_view mode, EntryOutcome outcome, double number, std::string_view typed) {
    panels::commit_parameter_value(e, panel, services, mode, outcome, number, typed);
  }
};

// Making the ideal ammeter real strips the leading prefix from its name and from each terminal
// that names it, in wire_list, free_wire_list and the test-lead contact alike, and the face window
// follows the rename; Ideal then puts the prefix back everywhere.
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
  // Selects component_list[1], the meter 理想电流表2.
  commit.select(2);

  // A value on an ideal meter makes it real: the box shows the trimmed text 50 in red and the
  // circuit is analysed once.
  commit(panels::MODE_AMMETER_RESISTANCE, EntryOutcome::Value, 50, " 50 ");
  const auto& meter = commit.e.component_list[1];
  EXPECT_EQ(meter.name, "电流表2");
  EXPECT_EQ(meter.resistance, 50);
  EXPECT_EQ(commit.e.wire_list[0].end_terminal, "电流表2∧");
  EXPECT_EQ(commit.e.wire_list[1].start_terminal, "电流表2∨");
  // Only whole-name matches are renamed: 理想电流表22∧ begins with the same characters but names
  // another meter, so it stays.
  EXPECT_EQ(commit.e.wire_list[1].end_terminal, "理想电流表22∧");
  EXPECT_EQ(commit.e.wire_list[2].end_terminal, "电流表2∨");
  EXPECT_EQ(commit.e.free_wire_list[0].end_terminal, "电流表2∧");
  EXPECT_EQ(commit.e.face_window_meter, "电流表2");
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "50");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_RED);
  EXPECT_EQ(commit.panel.text(PanelBox::Name), "电流表2");
  EXPECT_TRUE(commit.e.experiment_modified);
  // calls holds every service request in order, so this also proves no redraw or second analysis
  // took place.
  EXPECT_EQ(commit.services.calls, std::vector<std::string>{"analyse"});

  // Ideal ignores the number; the resistance becomes 0 and the box shows ≈0 in black, as an ideal
  // ammeter is shown.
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

// Committing Ideal to a meter that is already ideal renames nothing and leaves experiment_modified
// false, yet the circuit is still analysed.
TEST(CommitParameterValue, SameIdealStateChangesNoNameButStillAnalyses) {
  Commit commit;
  add(commit.e, "单压表", "理想电压表1");
  commit.e.wire_list = {{"理想电压表1∧", "电源1∧", {{1, 1}}, 0}};
  commit.select(1);
  // A voltmeter's ideal entry is ∞, and its box shows that symbol rather than the ammeter's ≈0.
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
// name marks nothing, so a value keeps it, ideal prefixes it, and making the
// meter real takes away the prefix alone.
TEST(CommitParameterValue, OnlyTheNamesPrefixMakesAMeterIdeal) {
  // One rename case: the starting name, the outcome committed, and the name expected afterwards on
  // the record and on its wire end.
  struct Case {
    std::string name;
    EntryOutcome outcome;
    std::string renamed;
  };
  // Worked: 甲理想1 holds the word only inside, so a value leaves it and Ideal prepends it to give
  // 理想甲理想1; 理想甲1 starts with it, so a value strips those two characters to give 甲1.
  const Case cases[] = {
      {"甲理想1", EntryOutcome::Value, "甲理想1"},
      {"甲理想1", EntryOutcome::Ideal, "理想甲理想1"},
      {"理想甲1", EntryOutcome::Value, "甲1"},
      {"理想甲1", EntryOutcome::Ideal, "理想甲1"},
      {"理想电流计理想1", EntryOutcome::Value, "电流计理想1"},  // the leading prefix only
  };
  // A fresh Commit per case keeps the renames of earlier cases out of the wires and the panel.
  for (const Case& c : cases) {
    Commit commit;
    add(commit.e, "单流计", c.name);
    commit.e.wire_list = {{c.name + "∧", "电源1∧", {{1, 1}}, 0}};
    commit.select(1);
    // Every case commits 20 in the galvanometer resistance mode; only the outcome decides the
    // name.
    commit(panels::MODE_GALVANOMETER_RESISTANCE, c.outcome, 20, "20");
    EXPECT_EQ(commit.e.component_list[0].name, c.renamed) << c.name;
    EXPECT_EQ(commit.e.wire_list[0].start_terminal, c.renamed + "∧") << c.name;
    // is_ideal_meter reads the name, so it must agree with the outcome after each rename.
    EXPECT_EQ(model::is_ideal_meter(commit.e.component_list[0]), c.outcome == EntryOutcome::Ideal) << c.name;
  }
}

// Two real ammeters of a hand-made file, one with "理想" inside its name, in
// series with 10 ohms on 6 V: made ideal and then real again in the dialog,
// they stay two meters of their own names, read alike and are both saved.
TEST(CommitParameterValue, AFilesTwoAmmetersStayTwoThroughIdealAndRealAgain) {
  // One meter's name holds 理想 in its middle, as a hand-edited file might.
  Commit commit;
  model::parse_experiment_text(commit.e,
                               "电源1■电源■0■0■0■0■6■0■0■0■0■假■0■0■0■0‖"
                               "电流表理想1■单流表■0■0■0■0■0■0.5■1■0■0■假■0■0■0■0‖"
                               "电流表1■单流表■0■0■0■0■0■0.5■1■0■0■假■0■0■0■0‖"
                               "电阻1■电阻■0■0■0■0■0■10■0■0■0■假■0■0■0■0‖"
                               "电源1∧⊙电流表理想1∧⊙1|1┇⊙0‖电流表理想1∨⊙电流表1∧⊙1|1┇⊙0‖"
                               "电流表1∨⊙电阻1∧⊙1|1┇⊙0‖电阻1∨⊙电源1∨⊙1|1┇⊙0‖");
  // Parsing already renamed 电流表理想1 to 电流表2, so the test follows that name from here on.
  ASSERT_EQ(commit.e.component_list[1].name, "电流表2");
  commit.select(2);
  // Ideal prefixes the parsed name, giving 理想电流表2.
  commit(panels::MODE_AMMETER_RESISTANCE, EntryOutcome::Ideal, 0, "≈0");
  EXPECT_EQ(commit.e.component_list[1].name, "理想电流表2");
  // Real again at 0.5 strips only the leading prefix, back to 电流表2, so neither meter collides with
  // 电流表1.
  commit(panels::MODE_AMMETER_RESISTANCE, EntryOutcome::Value, 0.5, "0.5");

  // Analyses with default Services and requires both ammeters, in list order, to read 6/11 A: 6 V
  // across the 10 Ω resistor plus two 0.5 Ω meters, 11 Ω in all. A merged or lost meter would
  // change the names, the readings or the four wires.
  auto expect_two_meters = [](model::Experiment& e) {
    model::Services services;
    analysis::analyse_circuit(e, services);
    std::vector<std::string> ammeters;
    for (const model::ComponentRecord& c : e.component_list) {
      if (c.type_key != model::TYPE_AMMETER) continue;
      ammeters.push_back(c.name);
      EXPECT_NEAR(c.current_reading, 6.0 / 11, 1e-12) << c.name;
    }
    EXPECT_EQ(ammeters, (std::vector<std::string>{"电流表2", "电流表1"}));
    EXPECT_EQ(e.wire_list.size(), 4u);
  };
  expect_two_meters(commit.e);
  // Round trip: serialise the committed experiment, parse it into a fresh one with no damage
  // flagged, and check the same two meters there.
  model::Experiment reopened;
  EXPECT_FALSE(model::parse_experiment_text(reopened, model::serialize_experiment(commit.e)).damaged());
  expect_two_meters(reopened);
}

// Worked: a new motor is rated 6 V and 2 W, so 12 V gives 144 / 2 = 72 Ω and 3 W gives 36 / 3 = 12
// Ω.
TEST(CommitParameterValue, MotorResistanceFollowsRatedVoltageAndPower) {
  for (const auto& [mode, value, resistance] :
       {std::tuple{panels::MODE_RATED_VOLTAGE, 12.0, 72.0}, std::tuple{panels::MODE_RATED_POWER, 3.0, 12.0}}) {
    Commit commit;
    add(commit.e, "电动机", "电动机1");
    commit.select(1);
    // The typed text x plays no part here; the stored values come from the number.
    commit(mode, EntryOutcome::Value, value, "x");
    EXPECT_DOUBLE_EQ(commit.e.component_list[0].resistance, resistance) << mode;
  }
  Commit commit;
  add(commit.e, "电动机", "电动机1");
  commit.select(1);
  // The power is stored as 3 and shown trimmed in the rated-current box, which a motor's panel
  // captions as power.
  commit(panels::MODE_RATED_POWER, EntryOutcome::Value, 3, " 3 ");
  EXPECT_EQ(commit.e.component_list[0].rated_power, 3);
  EXPECT_EQ(commit.panel.text(PanelBox::RatedCurrent), "3");

  // A lamp's rated voltage does not feed its resistance, which stays at 10 Ω.
  Commit lamp;
  add(lamp.e, "电灯", "电灯1");
  lamp.select(1);
  lamp(panels::MODE_RATED_VOLTAGE, EntryOutcome::Value, 12, "12");
  EXPECT_EQ(lamp.e.component_list[0].resistance, 10);
  EXPECT_EQ(lamp.e.component_list[0].rated_voltage, 12);
}

// A value typed with more digits than the file keeps is stored as the file
// keeps it, and so is a motor's resistance derived from its ratings; the box
// shows the entry as before.
TEST(CommitParameterValue, StoresValuesAsTheFileKeepsThem) {
  using Field = double model::ComponentRecord::*;
  // Each case gives the mode, the raw text, the field read through a member pointer, the value
  // kept, and the box with its expected text. Kept values have 13 significant digits:
  // 6.00000000000052 becomes 6.000000000001, and 0.500000000000049 becomes 0.5.
  const struct {
    std::string_view type, mode;
    const char* typed;
    Field field;
    double stored;
    PanelBox box;
    const char* shown;
  } cases[] = {
      {"电源", panels::MODE_SOURCE_VOLTAGE, "6.00000000000052 ", &model::ComponentRecord::voltage, 6.000000000001,
       PanelBox::Voltage, "6.00000000000052 "},
      {"电源", panels::MODE_SOURCE_RESISTANCE, "0.500000000000049", &model::ComponentRecord::resistance, 0.5,
       PanelBox::Resistance, "0.500000000000049"},
      {"电阻", panels::MODE_RESISTANCE, " 2.2222222222222222", &model::ComponentRecord::resistance, 2.222222222222,
       PanelBox::Resistance, "2.2222222222222222"},
      {"单流表", panels::MODE_AMMETER_RESISTANCE, "0.100000000000051", &model::ComponentRecord::resistance,
       0.1000000000001, PanelBox::Resistance, "0.100000000000051"},
      {"单压表", panels::MODE_VOLTMETER_RESISTANCE, "1.23456789012345e6", &model::ComponentRecord::resistance,
       1234567.890123, PanelBox::Resistance, "1.23456789012345e6"},
      {"单流计", panels::MODE_RATED_CURRENT, "0.00123456789012345", &model::ComponentRecord::rated_current,
       0.001234567890123, PanelBox::RatedCurrent, "0.00123456789012345"},
      {"电灯", panels::MODE_RATED_VOLTAGE, "2.50000000000051", &model::ComponentRecord::rated_voltage,
       2.500000000001, PanelBox::RatedVoltage, "2.50000000000051"},
      // A motor rated 6 V: 36 W over the rated power.
      {"电动机", panels::MODE_RATED_POWER, "3.00000000000049", &model::ComponentRecord::rated_power, 3,
       PanelBox::RatedCurrent, "3.00000000000049"},
  };
  // The number comes from core::read_number of the whole text, so the commit receives every typed
  // digit and must round it itself.
  for (const auto& c : cases) {
    Commit commit;
    add(commit.e, c.type, std::string(c.type) + "1");
    commit.select(1);
    commit(c.mode, EntryOutcome::Value, core::read_number(c.typed), c.typed);
    // Exact equality, not a tolerance: the stored double must match the kept literal.
    EXPECT_EQ(commit.e.component_list[0].*c.field, c.stored) << c.typed;
    // Boxes keep every typed digit; the resistance box trims spaces, while the voltage box keeps
    // the trailing one.
    EXPECT_EQ(commit.panel.text(c.box), c.shown) << c.typed;
  }

  // 49/3 Ω is kept as 16.33333333333 Ω, whichever rating comes last.
  Commit motor;
  auto& m = add(motor.e, "电动机", "电动机1");
  motor.select(1);
  // Worked: 7 V at the default 2 W gives 49 / 2 = 24.5 Ω.
  motor(panels::MODE_RATED_VOLTAGE, EntryOutcome::Value, 7, "7");
  EXPECT_EQ(m.resistance, 24.5);
  motor(panels::MODE_RATED_POWER, EntryOutcome::Value, 3, "3");
  EXPECT_EQ(m.resistance, 16.33333333333);
  // With 6 W set first, 7.00000000000049 V is kept as 7 and the resistance comes from that kept 7:
  // 49 / 6 = 8.1666…, kept as 8.166666666667.
  motor(panels::MODE_RATED_POWER, EntryOutcome::Value, 6, "6");
  motor(panels::MODE_RATED_VOLTAGE, EntryOutcome::Value, 7.00000000000049, "7.00000000000049");
  EXPECT_EQ(m.rated_voltage, 7);
  EXPECT_EQ(m.resistance, 8.166666666667);
}

// The check of a motor's derived resistance judges the resistance that would be
// stored: from a rating of 1.00000000000049 V the file keeps 1 V, and 1 V² over
// 1e7 W is 1e-7 Ω, not above the lower edge, though the typed rating would give
// 1.000000000001e-7 Ω.
TEST(CheckEntryFor, JudgesAMotorsResistanceAsItWillBeStored) {
  Commit commit;
  auto& m = add(commit.e, "电动机", "电动机1");
  commit.select(1);
  // A 1e7 W rating makes U² / P tiny, so voltages near 1 V land at the lower edge of 1e-7 Ω.
  commit(panels::MODE_RATED_POWER, EntryOutcome::Value, 1e7, "1e7");
  const auto check = [&](const char* typed) {
    // Judges a text for the motor record m in the rated-voltage mode, passing the component's name
    // as well.
    return panels::check_entry_for(&m, panels::MODE_RATED_VOLTAGE, typed, "电动机1");
  };
  const panels::EntryCheck refused = check("1.00000000000049");
  EXPECT_EQ(refused.outcome, EntryOutcome::Refused);
  EXPECT_EQ(refused.message, panels::INCORRECT_INPUT);

  const panels::EntryCheck taken = check("1.0000000000006");
  ASSERT_EQ(taken.outcome, EntryOutcome::Value);
  // Commits the number the check returned: 1.0000000000006 is kept as 1.000000000001, whose square
  // over 1e7 is 1.000000000002e-7 Ω at 13 digits.
  commit(panels::MODE_RATED_VOLTAGE, taken.outcome, taken.number, "1.0000000000006");
  EXPECT_EQ(m.rated_voltage, 1.000000000001);
  EXPECT_EQ(m.resistance, 1.000000000002e-7);
}

// Source commits also update the experiment-wide source_emf and source_internal_resistance, and a
// cell count only redraws.
TEST(CommitParameterValue, SourceValuesKeepTheGlobalsInStep) {
  Commit commit;
  // state 1 makes the supply a one-cell battery, so the cell-count mode applies.
  add(commit.e, "电源", "电源1").state = 1;
  commit.e.source_emf = 1.5;
  commit.select(1);

  // Three cells give 3 × 1.5 = 4.5 V, written both to the record and to source_emf.
  commit(panels::MODE_CELL_COUNT, EntryOutcome::CellCount, 3, "03");
  const auto& source = commit.e.component_list[0];
  EXPECT_EQ(source.state, 3);
  EXPECT_DOUBLE_EQ(source.voltage, 4.5);
  EXPECT_DOUBLE_EQ(commit.e.source_emf, 4.5);
  EXPECT_EQ(commit.panel.text(PanelBox::Voltage), "03");  // the count as typed
  EXPECT_EQ(commit.services.calls, std::vector<std::string>{"redraw 0"});  // no analysis

  // The resistance goes to the record and to source_internal_resistance; the box shows it trimmed,
  // in red for a non-zero value.
  commit(panels::MODE_SOURCE_RESISTANCE, EntryOutcome::Value, 0.5, " 0.5 ");
  EXPECT_DOUBLE_EQ(commit.e.source_internal_resistance, 0.5);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "0.5");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_RED);

  // Zero is a source's outcome for no internal resistance: unlike a meter's Ideal it renames
  // nothing, and the box shows 0 rather than ≈0, in black.
  commit(panels::MODE_SOURCE_RESISTANCE, EntryOutcome::Zero, 0, "≈0");
  EXPECT_EQ(source.name, "电源1");
  EXPECT_EQ(source.resistance, 0);
  EXPECT_EQ(commit.e.source_internal_resistance, 0);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "0");
  EXPECT_EQ(commit.panel.resistance_colour, panels::RESISTANCE_BLACK);

  // state 0 turns the supply into a regulated one, whose voltage is committed as a value; its box
  // keeps the trailing space of 12.
  commit.e.component_list[0].state = 0;
  commit(panels::MODE_SOURCE_VOLTAGE, EntryOutcome::Value, 12, "12 ");
  EXPECT_EQ(source.voltage, 12);
  EXPECT_EQ(commit.e.source_emf, 12);
  EXPECT_EQ(commit.panel.text(PanelBox::Voltage), "12 ");
}

// A rated current on an ideal ammeter leaves its name, and a resistor's resistance box is trimmed
// without its colour being touched.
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
  // A colour no commit writes, so any repaint of the resistance colour would show.
  commit.panel.resistance_colour = 0x123456;
  // The trailing character is the ideographic space U+3000, which the trim removes too.
  commit(panels::MODE_RESISTANCE, EntryOutcome::Value, 220, "220　");
  EXPECT_EQ(commit.e.component_list[1].resistance, 220);
  EXPECT_EQ(commit.panel.text(PanelBox::Resistance), "220");
  EXPECT_EQ(commit.panel.resistance_colour, 0x123456u);  // colour unchanged
}

}  // namespace
}  // namespace brelvane
