/*
 * Tests the terminal-id helpers and the component type table. A terminal id is split into its
 * component name, its bare name and its partner terminal. The wire queries show which wire lists
 * count for a component, a terminal or a pair. A point path gives its end points and is filtered
 * against a square box. make_component and the type table supply the defaults, category texts and
 * ideal-meter rule.
 */
#include <gtest/gtest.h>

#include "model/component_types.h"
#include "model/terminals.h"

namespace brelvane::model {
namespace {

// The last field is always 0, and the default path is one point, so a wire only gets an empty path
// when a test passes one.
WireRecord wire(std::string start, std::string end, std::vector<PointRecord> points = {{0, 0}}) {
  return WireRecord{std::move(start), std::move(end), std::move(points), 0};
}

TEST(Terminals, NamesFromIds) {
  struct Case {
    const char* id;
    const char* name;
    const char* bare;
    const char* partner;
  };
  // Each row gives the id, the id without its final mark, that name also without a 左 or 右 suffix,
  // and the id with ∧ and ∨ swapped. An id ending in ◎ and the empty id both get the fixed partner
  // ※§※.
  const Case cases[] = {
      {"电灯1∧", "电灯1", "电灯1", "电灯1∨"},
      {"理想电流表2∧", "理想电流表2", "理想电流表2", "理想电流表2∨"},
      {"变阻器1左∧", "变阻器1左", "变阻器1", "变阻器1左∨"},
      {"变阻器1右∧", "变阻器1右", "变阻器1", "变阻器1右∨"},
      {"双掷开关2左∨", "双掷开关2左", "双掷开关2", "双掷开关2左∧"},
      {"多用表1∨", "多用表1", "多用表1", "多用表1∧"},
      {"拟组件3◎", "拟组件3", "拟组件3", "※§※"},
      {"", "", "", "※§※"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal_component_name(c.id), c.name) << c.id;
    EXPECT_EQ(terminal_component_name_bare(c.id), c.bare) << c.id;
    EXPECT_EQ(partner_terminal_name(c.id), c.partner) << c.id;
  }
}

TEST(Terminals, WireQueries) {
  Experiment e;
  e.free_wire_list.push_back(wire("电阻1∨", ""));
  // This wire is stored with no points at all; the checks on 电阻2 and 多用表1∧ below still find it.
  e.wire_list.push_back(wire("多用表1∧", "电阻2∧", {}));
  e.wire_list.push_back(wire("电灯1∨", "电源1∧"));
  e.wire_list.push_back(wire("变阻器1左∧", "电源1∨"));
  e.free_wire_list.push_back(wire("", "电灯2∧"));

  EXPECT_TRUE(component_has_wire(e, "电阻1"));   // only a free wire
  EXPECT_TRUE(component_has_wire(e, "电阻2"));   // only a test-lead contact
  EXPECT_TRUE(component_has_wire(e, "电灯2"));   // a free wire whose loose end is first
  EXPECT_FALSE(component_has_wire(e, "变阻器1"));  // its ids end in two-character marks
  EXPECT_FALSE(component_has_wire(e, "电阻3"));
  EXPECT_FALSE(component_has_wire(e, ""));        // loose ends name no component

  EXPECT_TRUE(terminal_has_wire(e, "电阻1∨"));
  EXPECT_FALSE(terminal_has_wire(e, "电阻1∧"));
  EXPECT_TRUE(terminal_has_wire(e, "多用表1∧"));

  EXPECT_TRUE(terminals_already_wired(e, "电源1∧", "电灯1∨"));  // stored the other way round
  EXPECT_TRUE(terminals_already_wired(e, "电灯1∨", "电源1∧"));
  e.free_wire_list.push_back(wire("电灯3∧", "电灯3∨"));
  EXPECT_FALSE(terminals_already_wired(e, "电灯3∧", "电灯3∨"));  // free wires do not count
}

TEST(Terminals, PathEndsAndBoxes) {
  const std::vector<PointRecord> one{{4, 5}};
  const PathEnds single = path_end_points(one);
  EXPECT_EQ(single.first_x, 4);
  EXPECT_EQ(single.last_y, 5);
  // Only the first and last points matter: first_x is 0 from (0,0) and last_x is 100 from
  // (100,100), whatever lies between.
  const std::vector<PointRecord> path{{0, 0}, {10, 10}, {11, 0}, {0, 11}, {-10, -10}, {100, 100}};
  const PathEnds ends = path_end_points(path);
  EXPECT_EQ(ends.first_x, 0);
  EXPECT_EQ(ends.last_x, 100);

  // found starts with (7,7) to show that the function appends in path order and does not replace
  // what is already there.
  std::vector<PointRecord> found{{7, 7}};
  // The box is centred at (0,0) and reaches 10 each way, edges included. (10,10) and (-10,-10) are
  // kept, while (11,0) and (0,11) are each one pixel outside.
  collect_points_in_box(path, 0, 0, 10, found);
  EXPECT_EQ(found, (std::vector<PointRecord>{{7, 7}, {0, 0}, {10, 10}, {-10, -10}}));

  std::vector<PointRecord> outside;
  // The complement of the same box, again in path order.
  collect_points_outside_box(path, 0, 0, 10, outside);
  EXPECT_EQ(outside, (std::vector<PointRecord>{{11, 0}, {0, 11}, {100, 100}}));

  std::vector<PointRecord> none;
  collect_points_in_box({}, 0, 0, 10, none);
  EXPECT_TRUE(none.empty());
}

TEST(ComponentTypes, DefaultsAndCategories) {
  const ComponentRecord motor = make_component(TYPE_MOTOR, 10, 20);
  EXPECT_DOUBLE_EQ(motor.resistance, 18.0);
  const ComponentRecord meter = make_component(TYPE_MULTIMETER, 100, 50, 2);
  EXPECT_DOUBLE_EQ(meter.voltage, 222.0);
  EXPECT_EQ(meter.probe1_x, 99);
  EXPECT_EQ(meter.probe2_x, 177);
  EXPECT_EQ(meter.probe2_y, 398);
  EXPECT_DOUBLE_EQ(meter.resistance_reading, core::INFINITE_READING);

  // For a source, category_text depends on state: the state make_component gives yields 通用直流电源,
  // and state 2 yields 干电池.
  ComponentRecord source = make_component(TYPE_SOURCE, 0, 0);
  EXPECT_EQ(category_text(source), "通用直流电源");
  source.state = 2;
  EXPECT_EQ(category_text(source), "干电池");
  EXPECT_EQ(category_text(make_component(TYPE_DUAL_AMMETER, 0, 0)), "双量程电流表");
  EXPECT_EQ(find_component_type(TYPE_DUAL_VOLTMETER)->name_word, "理想电压表");
  EXPECT_EQ(find_component_type("灯泡"), nullptr);
  // display_name drops the leading 理想 from a meter's name.
  EXPECT_EQ(display_name("理想电流表2"), "电流表2");
  // A meter type whose name begins with the mark; the type alone says which kind.
  const auto ideal = [](std::string_view type, std::string name) {
    ComponentRecord c = make_component(type, 0, 0);
    c.name = std::move(name);
    return is_ideal_meter(c);
  };
  // In these cases the result follows the type. Voltmeter, dual voltmeter and galvanometer are
  // true even with odd names. Ammeter, resistor and multimeter are false even when the name starts
  // with 理想.
  EXPECT_TRUE(ideal(TYPE_VOLTMETER, "理想电压表1"));
  EXPECT_TRUE(ideal(TYPE_DUAL_VOLTMETER, "理想电流表9"));
  EXPECT_TRUE(ideal(TYPE_GALVANOMETER, "理想甲1"));
  EXPECT_FALSE(ideal(TYPE_AMMETER, "电流表1"));
  EXPECT_FALSE(ideal(TYPE_AMMETER, "甲理想1"));
  EXPECT_FALSE(ideal(TYPE_RESISTOR, "理想电流表1"));
  EXPECT_FALSE(ideal(TYPE_MULTIMETER, "理想多用表1"));
}

}  // namespace
}  // namespace brelvane::model
