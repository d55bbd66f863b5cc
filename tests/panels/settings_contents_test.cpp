/*
 * Checks how panels::show_component_settings selects a component by its 1-based index and fills
 * the panel from that record: name, category, three captions, five value boxes with their enabled
 * states, resistance colour, value mark and description. A parameterised table covers each
 * component type in its ideal, real, hidden, wired and battery states, comparing the boxes through
 * the one string that boxes_of builds. Further tests cover reset_unwired_dual_range_meters, which
 * changes the experiment and refreshes the open panel, and clear_component_settings, which empties
 * a panel that show_component_settings filled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/component_types.h"
#include "panels/settings_contents.h"
#include "settings_fake_panel.h"

namespace brelvane {
namespace {

using model::ComponentRecord;
using model::Experiment;
using panels::PanelBox;
using panels::PanelCaption;
using panels::ValueMark;
using testing::FakePanel;

// Same helper as in the commit tests: a make_component record at (10, 10) renamed to name.
ComponentRecord& add(Experiment& e, std::string_view type, std::string name) {
  e.component_list.push_back(model::make_component(type, 10, 10));
  e.component_list.back().name = std::move(name);
  return e.component_list.back();
}

// Adds a routed wire with two points, unlike the point-less test-lead wires some cases push
// directly.
void add_wire(Experiment& e, std::string start, std::string end) {
  e.wire_list.push_back({std::move(start), std::move(end), {{1, 1}, {5, 5}}, 0});
}

// The five value boxes as "text[E]" or "text[D]".
std::string boxes_of(const FakePanel& p) {
  // Each box adds its text plus a flag, joined by commas, so an empty disabled box reads [D] and
  // the string always has five entries.
  std::string out;
  for (PanelBox b : {PanelBox::Voltage, PanelBox::Resistance, PanelBox::Contact, PanelBox::RatedVoltage,
                     PanelBox::RatedCurrent}) {
    if (!out.empty()) out += ", ";
    out += p.text(b) + (p.is_enabled(b) ? "[E]" : "[D]");
  }
  return out;
}

// One table row: a label, a setup that adds components, and the expected name, category, captions,
// box string, resistance colour and value mark.
struct PanelCase {
  const char* what;
  std::function<void(Experiment&)> setup;  // the component shown is the last one added
  std::string name, category, voltage_caption, contact_caption, current_caption;
  std::string boxes;
  core::Colour colour;
  ValueMark mark;
};

class ShowComponentSettings : public ::testing::TestWithParam<PanelCase> {};

// Passes the list size as the index, which with 1-based indices selects the last component, then
// checks every panel part against the row.
TEST_P(ShowComponentSettings, FillsThePanelFromTheRecord) {
  const PanelCase& c = GetParam();
  Experiment e;
  c.setup(e);
  FakePanel panel;
  const auto index = static_cast<std::int32_t>(e.component_list.size());
  panels::show_component_settings(e, panel, index);

  // Showing a component also records the selection in the experiment.
  EXPECT_EQ(e.selected_component_index, index);
  EXPECT_EQ(panel.text(PanelBox::Name), c.name);
  EXPECT_EQ(panel.text(PanelBox::Category), c.category);
  EXPECT_EQ(panel.caption(PanelCaption::Voltage), c.voltage_caption);
  EXPECT_EQ(panel.caption(PanelCaption::Contact), c.contact_caption);
  EXPECT_EQ(panel.caption(PanelCaption::RatedCurrent), c.current_caption);
  EXPECT_EQ(boxes_of(panel), c.boxes);
  EXPECT_EQ(panel.resistance_colour, c.colour);
  EXPECT_EQ(panel.current_mark, c.mark);
}

// In the table, red marks a real meter or a supply's non-zero internal resistance; everything else
// is black.
constexpr core::Colour BLACK = panels::RESISTANCE_BLACK;
constexpr core::Colour RED = panels::RESISTANCE_RED;
// Voltage caption V, or N for a battery's cell count; contact caption C, or L for any supply's
// polarity box.
const std::string V = "电压(Ⅴ)：", N = "节数(Ν)：", C = "触点位置(%)：", L = "左侧极性(L)：";
const std::string I = "额定电流(A)：", P = "额定功率(W)：";

// Worked from the rows: ideal meters show their names without 理想 and their resistance as ≈0 or ∞
// in black; hidden values read 未知, disabled, with the Question mark; a supply's polarity box shows
// ┼, or ─ when aux_state is 1, and is disabled once any wire touches the supply. Rows are named
// case0, case1 and so on by index.
INSTANTIATE_TEST_SUITE_P(
    TypesAndStates, ShowComponentSettings,
    ::testing::Values(
        PanelCase{"new dual-range ammeter", [](Experiment& e) { add(e, "双流表", "理想电流表1"); },
                  "电流表1", "双量程电流表", V, C, I, "[D], ≈0[E], [D], [D], 3[D]", BLACK, ValueMark::Tick},
        PanelCase{"ideal voltmeter", [](Experiment& e) { add(e, "单压表", "理想电压表1"); },
                  "电压表1", "通用电压表", V, C, I, "[D], ∞[E], [D], 10[E], [D]", BLACK, ValueMark::Tick},
        PanelCase{"real voltmeter",
                  [](Experiment& e) { add(e, "单压表", "电压表1").resistance = 5000; },
                  "电压表1", "通用电压表", V, C, I, "[D], 5000[E], [D], 10[E], [D]", RED, ValueMark::Tick},
        PanelCase{"real galvanometer",
                  [](Experiment& e) { add(e, "单流计", "电流计1").resistance = 0.5; },
                  "电流计1", "灵敏电流计", V, C, I, "[D], 0.5[E], [D], [D], 0.001[E]", RED, ValueMark::Tick},
        PanelCase{"unwired supply with no internal resistance",
                  [](Experiment& e) { add(e, "电源", "电源1"); },
                  "电源1", "通用直流电源", V, L, I, "6[E], 0[E], ┼[E], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"wired supply with swapped poles",
                  [](Experiment& e) {
                    // A 0.5 Ω internal resistance makes the box red, and aux_state 1 turns the
                    // polarity box to ─.
                    auto& s = add(e, "电源", "电源1");
                    s.resistance = 0.5;
                    s.aux_state = 1;
                    // The wire meets only the supply's ∨ terminal, and that is enough to disable
                    // the polarity box.
                    add_wire(e, "电源1∨", "电灯1∧");
                  },
                  "电源1", "通用直流电源", V, L, I, "6[E], 0.5[E], ─[D], [D], [D]", RED, ValueMark::Tick},
        PanelCase{"supply touched only by a test lead",
                  [](Experiment& e) {
                    add(e, "电源", "电源1");
                    // A point-less lead from the multimeter still counts as wiring for the supply.
                    e.wire_list.push_back({"多用表1∧", "电源1∧", {}, 0});
                  },
                  "电源1", "通用直流电源", V, L, I, "6[E], 0[E], ┼[D], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"hidden supply",
                  [](Experiment& e) { add(e, "电源", "电源1").values_hidden = true; },
                  "电源1", "通用直流电源", V, L, I, "未知[D], 未知[D], ┼[E], [D], [D]", BLACK, ValueMark::Question},
        PanelCase{"hidden unwired battery of three cells",
                  [](Experiment& e) {
                    // A hidden battery still shows and enables its count of 3, while its 1 Ω
                    // resistance reads 未知.
                    auto& s = add(e, "电源", "电源1");
                    s.state = 3;
                    s.resistance = 1;
                    s.values_hidden = true;
                  },
                  "电源1", "干电池", N, L, I, "3[E], 未知[D], ┼[E], [D], [D]", BLACK, ValueMark::Question},
        PanelCase{"wired battery", [](Experiment& e) {
                    add(e, "电源", "电源1").state = 2;
                    // One end of a free wire on the supply disables both the count and the
                    // polarity boxes.
                    e.free_wire_list.push_back({"电源1∧", "", {{1, 1}}, 0});
                  },
                  "电源1", "干电池", N, L, I, "2[D], 0[E], ┼[D], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"switch with a hidden flag", [](Experiment& e) { add(e, "开关", "开关1").values_hidden = true; },
                  "开关1", "开关", V, C, I, "[D], 0[D], [D], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"motor", [](Experiment& e) { add(e, "电动机", "电动机1"); },
                  "电动机1", "电动机", V, C, P, "[D], [D], [D], 6[E], 2[E]", BLACK, ValueMark::Tick},
        PanelCase{"hidden motor", [](Experiment& e) { add(e, "电动机", "电动机1").values_hidden = true; },
                  "电动机1", "电动机", V, C, P, "[D], [D], [D], 未知[D], 未知[D]", BLACK, ValueMark::Question},
        PanelCase{"rheostat at the middle", [](Experiment& e) { add(e, "变阻器", "变阻器1"); },
                  "变阻器1", "变阻器", V, C, I, "[D], 50[E], 50[D], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"hidden lamp", [](Experiment& e) { add(e, "电灯", "电灯1").values_hidden = true; },
                  "电灯1", "电灯", V, C, I, "[D], 未知[D], [D], 未知[D], [D]", BLACK, ValueMark::Question},
        PanelCase{"hidden dual-range voltmeter on its small range",
                  [](Experiment& e) {
                    // On range 1 with rated voltage 3, the range stays visible though disabled,
                    // while the resistance is hidden.
                    auto& m = add(e, "双压表", "电压表2");
                    m.state = 1;
                    m.rated_voltage = 3;
                    m.resistance = 100;
                    m.values_hidden = true;
                  },
                  "电压表2", "双量程电压表", V, C, I, "[D], 未知[D], [D], 3[D], [D]", BLACK, ValueMark::Question},
        PanelCase{"hidden ammeter", [](Experiment& e) { add(e, "单流表", "理想电流表3").values_hidden = true; },
                  "电流表3", "通用电流表", V, C, I, "[D], 未知[D], [D], [D], 未知[D]", BLACK, ValueMark::Question},
        PanelCase{"resistance box ignores the hidden flag",
                  [](Experiment& e) { add(e, "电阻箱", "电阻箱1").values_hidden = true; },
                  "电阻箱1", "电阻箱", V, C, I, "[D], 10[E], [D], [D], [D]", BLACK, ValueMark::Tick},
        PanelCase{"multimeter", [](Experiment& e) { add(e, "多用表", "多用表1"); },
                  "多用表1", "多用表", V, C, I, "[D], [D], [D], [D], [D]", BLACK, ValueMark::Tick}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The lamp's description ends with a sentence that depends on lamp_damage_mode, and a dual-range
// ammeter's description names its current range for states 0 to 2.
TEST(ShowComponentSettings, WritesTheDescriptionOfTheTypeAndState) {
  Experiment e;
  add(e, "电灯", "电灯1");
  auto& ammeter = add(e, "双流表", "电流表1");
  ammeter.state = 1;
  FakePanel panel;

  panels::show_component_settings(e, panel, 1);
  EXPECT_TRUE(panel.caption(PanelCaption::Description).ends_with("\r\n  用选择工具双击可修复已损坏的电灯。"));
  // Damage mode 1 gives a different closing sentence.
  e.lamp_damage_mode = 1;
  panels::show_component_settings(e, panel, 1);
  EXPECT_TRUE(panel.caption(PanelCaption::Description).ends_with("＞1.2额定电压损坏。"));

  panels::show_component_settings(e, panel, 2);
  // State 1 of the dual-range ammeter is its 0.6 A range, as in the reset test below.
  EXPECT_NE(panel.caption(PanelCaption::Description).find("当前额定电流为0.6A"), std::string::npos);
  // A range outside 0..2 leaves the text as it was.
  const std::string before = panel.caption(PanelCaption::Description);
  ammeter.state = 7;
  panels::show_component_settings(e, panel, 2);
  EXPECT_EQ(panel.caption(PanelCaption::Description), before);
}

// A record of a type the panel does not know becomes selected, but the panel keeps the lamp's
// texts and mark.
TEST(ShowComponentSettings, UnknownTypeOnlyBecomesSelected) {
  Experiment e;
  add(e, "电灯", "电灯1");
  add(e, "未知类型", "x1");
  FakePanel panel;
  panels::show_component_settings(e, panel, 1);
  // A copy of the panel as the lamp left it, to compare once the unknown record is shown.
  const FakePanel lamp_panel = panel;

  panels::show_component_settings(e, panel, 2);
  EXPECT_EQ(e.selected_component_index, 2);
  EXPECT_EQ(panel.texts, lamp_panel.texts);
  EXPECT_EQ(panel.current_mark, ValueMark::Tick);

  panels::show_component_settings(e, panel, 3);  // outside the list: nothing
  EXPECT_EQ(e.selected_component_index, 2);
}

// Meters on their small range, state 1, return to state 0 and the large range, 3 A or 15 V, unless
// a wire reaches their ∧ terminal; the selected ammeter's boxes are rewritten.
TEST(ResetUnwiredDualRangeMeters, ReturnsUnwiredMetersToTheLargeRange) {
  Experiment e;
  auto& a = add(e, "双流表", "电流表1");
  a.state = 1;
  a.rated_current = 0.6;
  auto& v = add(e, "双压表", "电压表1");
  v.state = 1;
  v.rated_voltage = 3;
  auto& kept = add(e, "双压表", "电压表2");
  kept.state = 1;
  kept.rated_voltage = 3;
  add_wire(e, "电流表1∨", "电源1∧");                     // the negative terminal does not count
  e.wire_list.push_back({"多用表1∨", "电压表2∧", {}, 0});  // a test lead does
  FakePanel panel;
  // Selects the ammeter so the panel shows a meter that gets reset.
  panels::show_component_settings(e, panel, 1);

  panels::reset_unwired_dual_range_meters(e, panel);

  EXPECT_EQ(e.component_list[0].state, 0);
  // The reset sets both the state and the rated value of the large range.
  EXPECT_EQ(e.component_list[0].rated_current, 3.0);
  EXPECT_EQ(e.component_list[1].state, 0);
  EXPECT_EQ(e.component_list[1].rated_voltage, 15.0);
  EXPECT_EQ(e.component_list[2].state, 1);
  EXPECT_EQ(e.component_list[2].rated_voltage, 3.0);
  // Only the selected meter's boxes change.
  EXPECT_EQ(panel.text(PanelBox::RatedCurrent), "3");
  EXPECT_TRUE(panel.caption(PanelCaption::Description).ends_with("可随意切换电流表类型。"));
  // The rated-voltage box stays empty because the panel shows the ammeter, not the reset
  // voltmeter.
  EXPECT_EQ(panel.text(PanelBox::RatedVoltage), "");
}

// For a battery, the reset sets the count and polarity boxes by whether the supply is wired now; a
// regulated supply's voltage box is left enabled.
TEST(ResetUnwiredDualRangeMeters, OpensOrClosesTheSourceBoxesByItsWires) {
  Experiment e;
  add(e, "电源", "电源1").state = 2;
  FakePanel panel;
  panels::show_component_settings(e, panel, 1);
  ASSERT_TRUE(panel.is_enabled(PanelBox::Voltage));

  add_wire(e, "电源1∧", "电灯1∧");
  // Wiring added after the panel was filled is picked up by the reset, without showing the
  // component again.
  panels::reset_unwired_dual_range_meters(e, panel);
  EXPECT_FALSE(panel.is_enabled(PanelBox::Contact));
  EXPECT_FALSE(panel.is_enabled(PanelBox::Voltage));

  e.wire_list.clear();
  panels::reset_unwired_dual_range_meters(e, panel);
  EXPECT_TRUE(panel.is_enabled(PanelBox::Contact));
  EXPECT_TRUE(panel.is_enabled(PanelBox::Voltage));

  // A regulated supply's voltage box stays as it is.
  e.component_list[0].state = 0;
  // Shown again after switching to state 0, so the panel holds a regulated supply.
  panels::show_component_settings(e, panel, 1);
  add_wire(e, "电源1∧", "电灯1∧");
  panels::reset_unwired_dual_range_meters(e, panel);
  EXPECT_FALSE(panel.is_enabled(PanelBox::Contact));
  EXPECT_TRUE(panel.is_enabled(PanelBox::Voltage));
}

// A lamp is neither a dual-range meter nor a supply, so its texts and enabled states stay exactly
// as shown.
TEST(ResetUnwiredDualRangeMeters, LeavesThePanelOfOtherComponentsAlone) {
  Experiment e;
  add(e, "电灯", "电灯1");
  FakePanel panel;
  panels::show_component_settings(e, panel, 1);
  const FakePanel before = panel;
  panels::reset_unwired_dual_range_meters(e, panel);
  EXPECT_EQ(panel.texts, before.texts);
  EXPECT_EQ(panel.enabled, before.enabled);
}

// Clearing blanks every text, restores the default voltage and contact captions, empties the
// description and removes the mark.
TEST(ClearComponentSettings, EmptiesThePanel) {
  Experiment e;
  add(e, "电源", "电源1").state = 1;
  FakePanel panel;
  // An unwired one-cell battery enables its voltage, resistance and polarity boxes, which the
  // cleared panel still shows.
  panels::show_component_settings(e, panel, 1);
  panels::clear_component_settings(panel);
  EXPECT_EQ(boxes_of(panel), "[E], [E], [E], [D], [D]");  // enabled states are left as they were
  EXPECT_EQ(panel.text(PanelBox::Name), "");
  EXPECT_EQ(panel.caption(PanelCaption::Voltage), "电压(Ⅴ)：");
  EXPECT_EQ(panel.caption(PanelCaption::Contact), "触点位置(%)：");
  EXPECT_EQ(panel.caption(PanelCaption::Description), "");
  EXPECT_EQ(panel.current_mark, ValueMark::None);
}

}  // namespace
}  // namespace brelvane
