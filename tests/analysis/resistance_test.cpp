/*
 * Tests the resistance analysis on structure texts, in which names carry "∧"/"∨" marks and are
 * joined by "-" in series, "|" in parallel or "#" as a five-arm bridge, on rheostat halves and
 * virtual components. It also covers the bridge solver, guarded division, and the loop solver that
 * spreads potentials and currents over a virtual component's members. The helpers build component
 * records and compare part results to 1e-12.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "analysis/loop_solution.h"
#include "analysis/resistance.h"
#include "core/real.h"
#include "model/component_types.h"

namespace brelvane::analysis {
namespace {

// For a rheostat, state is the slider's percentage from the left, so 50 Ω at 30 gives a 15 Ω left
// half and a 35 Ω right half.
model::ComponentRecord part(std::string name, double ohms, int state = 0,
                            std::string_view type = model::TYPE_RESISTOR) {
  model::ComponentRecord c;
  c.name = std::move(name);
  c.type_key = std::string(type);
  c.resistance = ohms;
  c.state = state;
  return c;
}

// Names and circuit ids must match exactly; potentials and current only to 1e-12. The part's name
// is streamed into every failure message.
void expect_result(const PartResult& r, const char* name, double start, double end, double current, int circuit) {
  EXPECT_EQ(r.name, name);
  EXPECT_NEAR(r.potential_start, start, 1e-12) << name;
  EXPECT_NEAR(r.potential_end, end, 1e-12) << name;
  EXPECT_NEAR(r.current, current, 1e-12) << name;
  EXPECT_EQ(r.circuit_id, circuit) << name;
}

TEST(Resistance, StructureTexts) {
  const ComponentList components = {part("电阻1", 100), part("电阻2", 10), part("电阻0", 0), part("电阻9", 5e-8),
                                    part("变阻器1", 50, 30, model::TYPE_RHEOSTAT)};
  // The third value is the resistance a virtual component contributes when its name appears in a
  // structure: 拟组件3 plus 电阻2 gives 42 + 10 = 52.
  VirtualComponentList virtuals = {{"拟组件1", "", 7.0, 0, 0, "-"}, {"拟组件2", "", 2.0, 0, 0, "-"}, {"拟组件3", "", 42.0, 0, 0, "-"}};
  struct Case {
    const char* structure;
    double ohms;
  };
  // A rheostat half counts its share, 15 + 10 = 25 or 35 + 10 = 45, and an unknown name adds
  // nothing. A malformed text yields -1: a trailing "|" after a series, a lone member, or "#"
  // mixed with other joins.
  const Case cases[] = {
      {"电阻1∧-电阻2∧", 110.0},
      {"电阻1∧-电阻0∨", 100.0},
      {"电阻0∧-电阻0∨", 0.0},
      {"电阻1∧|电阻1∨|", 50.0},
      {"电阻1∧|电阻0∧|", 0.0},  // a member of no resistance shorts the group
      {"电阻0∧|电阻0∨|", 0.0},
      // However small, a resistance is one: in series and in parallel.
      {"电阻9∧-电阻9∨", 1e-7},
      {"电阻9∧|电阻9∨|", 2.5e-8},
      {"电阻9∧|电阻1∨|", 1.0 / (2e7 + 0.01)},
      {"变阻器1左∧-电阻2∧", 25.0},
      {"变阻器1右∧-电阻2∧", 45.0},
      {"拟组件3∧-电阻2∨", 52.0},
      {"未知1∧-电阻2∧", 10.0},
      {"电阻1∧∨-电阻2∧", 110.0},  // every mark goes, not only the last
      {"电阻1∧-电阻2∧|", -1.0},
      {"电阻1∧", -1.0},
      {"电阻1∧#电阻2∧#电阻1∧-电阻2∧#电阻1∧", -1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(equivalent_resistance_of_description(components, virtuals, c.structure), c.ohms) << c.structure;
  // The "左" and "右" suffixes pick the halves on either side of the slider, 50 × 30 / 100 and 50 ×
  // 70 / 100.
  EXPECT_DOUBLE_EQ(resistance_of_name("变阻器1左", components, virtuals), 15.0);
  EXPECT_DOUBLE_EQ(resistance_of_name("变阻器1右", components, virtuals), 35.0);
  EXPECT_DOUBLE_EQ(resistance_of_name("拟组件2", components, virtuals), 2.0);
}

TEST(Resistance, BridgeSolution) {
  BridgeVoltages u;
  // The equivalent resistance is returned, and u1 to u5 receive the voltage across each of the
  // five arms under 12 V.
  EXPECT_NEAR(solve_bridge_network(10, 20, 30, 40, 50, 12, u), 1590.0 / 71.0, 1e-12);
  EXPECT_NEAR(u.u1, 220.0 / 53.0, 1e-12);
  EXPECT_NEAR(u.u2, 416.0 / 53.0, 1e-12);
  EXPECT_NEAR(u.u3, 36.0 / 53.0, 1e-12);
  EXPECT_NEAR(u.u4, 256.0 / 53.0, 1e-12);
  EXPECT_NEAR(u.u5, 380.0 / 53.0, 1e-12);

  // Equal outer arms balance the bridge, so arm 3 carries no voltage at 0, 1 or 1000 Ω. The
  // network is then two 200 Ω paths in parallel, 100 Ω, and each outer arm takes half of the 6 V.
  for (double c : {0.0, 1.0, 1000.0}) {
    EXPECT_NEAR(solve_bridge_network(100, 100, c, 100, 100, 6, u), 100.0, 1e-9);
    EXPECT_EQ(u.u3, 0.0);
    EXPECT_NEAR(u.u1, 3.0, 1e-12);
    EXPECT_NEAR(u.u5, 3.0, 1e-12);
  }
  // A zero emf still yields the equivalent resistance.
  EXPECT_NEAR(solve_bridge_network(0, 10, 10, 0, 10, 0, u), 5.0, 1e-12);
}

TEST(Resistance, DegenerateBridgesStayFinite) {
  BridgeVoltages u;
  // Arms 3 and 4 both shorts: the bridge is a short; arms 1 and 2 likewise.
  for (const auto& r : {std::array{10.0, 20.0, 30.0, 0.0, 0.0}, std::array{0.0, 0.0, 30.0, 10.0, 20.0},
                        std::array{0.0, 0.0, 0.0, 0.0, 0.0}}) {
    const double eq = solve_bridge_network(r[0], r[1], r[2], r[3], r[4], 6.0, u);
    EXPECT_TRUE(std::isfinite(eq));
    EXPECT_LT(eq, 1e-6);
    for (double v : {u.u1, u.u2, u.u3, u.u4, u.u5}) EXPECT_TRUE(std::isfinite(v));
  }
  // Division by an exact zero gives ±INFINITE_READING, signed by the numerator, and 0 / 0 gives 0.
  EXPECT_EQ(guarded_divide(1.0, 0.0), core::INFINITE_READING);
  EXPECT_EQ(guarded_divide(-1e-9, 0.0), -core::INFINITE_READING);
  EXPECT_EQ(guarded_divide(0.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(guarded_divide(-1.0, 1e-9), -1e9);  // only an exact 0 is no resistance
}

TEST(LoopSolution, SourceLoopAndDistribution) {
  const ComponentList components = {part("电灯1", 10), part("电阻1", 10), part("电阻2", 20), part("R5", 5),
                                    part("变阻器1", 50, 30, model::TYPE_RHEOSTAT)};
  VirtualComponentList virtuals;
  // 6 V over 10 Ω with no internal resistance gives 0.6 A and no internal drop. With 1 Ω inside
  // and 5 Ω outside, the loop carries 6 / 6 = 1 A and drops 1 V within the source.
  LoopSolution s = solve_source_loop(6, 0, "电灯1", components, virtuals);
  EXPECT_DOUBLE_EQ(s.current, 0.6);
  EXPECT_DOUBLE_EQ(s.internal_drop, 0.0);
  s = solve_source_loop(6, 1, "R5", components, virtuals);
  EXPECT_DOUBLE_EQ(s.current, 1.0);
  EXPECT_DOUBLE_EQ(s.internal_drop, 1.0);
  EXPECT_DOUBLE_EQ(solve_source_loop(6, 0, "变阻器1左", components, virtuals).current, 6.0 / 15.0);

  virtuals = {{"拟组件1", "电阻1∧-电阻2∨", 30.0, 0, 0, "-"},
              {"拟组件2", "变阻器1左∧-变阻器1右∧", 50.0, 0, 0, "-"},
              {"拟组件3", "电阻1∧|电阻2∨|", 20.0 / 3.0, 0, 0, "|"}};
  std::vector<PartResult> results;
  // 6 V over 30 Ω gives 0.2 A, so 电阻1 falls from 6 to 4. 电阻2 is entered by its "∨", so it is
  // listed from its "∧" at 0 to its "∨" at 4, with the current negated.
  distribute_potentials(components, virtuals, "拟组件1", 6, 0, 0, results);
  ASSERT_EQ(results.size(), 2u);
  expect_result(results[0], "电阻1", 6, 4, 0.2, 0);
  expect_result(results[1], "电阻2", 0, 4, -0.2, 0);

  results.clear();
  // 5 V over 50 Ω gives 0.1 A, and the 15 Ω left half drops 1.5 V to 3.5. The circuit id passed in
  // is copied to each result.
  distribute_potentials(components, virtuals, "拟组件2", 5, 0, 1, results);
  ASSERT_EQ(results.size(), 2u);
  expect_result(results[0], "变阻器1左", 5, 3.5, 0.1, 1);
  expect_result(results[1], "变阻器1右", 3.5, 0, 0.1, 1);

  results.clear();
  // In parallel each member sees the full 2 V, giving 2 / 10 = 0.2 A and, reversed, -2 / 20 = -0.1
  // A.
  distribute_potentials(components, virtuals, "拟组件3", 2, 0, 0, results);
  ASSERT_EQ(results.size(), 2u);  // the "|" after the last member adds none
  expect_result(results[0], "电阻1", 2, 0, 0.2, 0);
  expect_result(results[1], "电阻2", 0, 2, -0.1, 0);
}

TEST(LoopSolution, BridgeOfEqualArmsLeavesTheBranchIdle) {
  ComponentList components;
  for (const char* n : {"a", "b", "c", "d", "e"}) components.push_back(part(n, 10));
  // With all five arms equal the bridge balances: both inner nodes sit at 1 V and arm c carries
  // nothing.
  const VirtualComponentList virtuals = {{"拟组件1", "a∧#b∧#c∧#d∧#e∨", 10.0, 0, 0, "#"}};
  std::vector<PartResult> results;
  distribute_potentials(components, virtuals, "拟组件1", 2, 0, 0, results);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_NEAR(results[0].potential_end, 1.0, 1e-12);
  EXPECT_NEAR(results[2].potential_start - results[2].potential_end, 0.0, 1e-12);
  EXPECT_NEAR(results[2].current, 0.0, 1e-12);
  EXPECT_EQ(results[4].name, "e");  // listed by its "∨": (Vb, V(B))
  EXPECT_NEAR(results[4].potential_start, 0.0, 1e-12);
  EXPECT_NEAR(results[4].potential_end, 1.0, 1e-12);
}

TEST(LoopSolution, SourceSearchThroughNestedStructures) {
  const ComponentList components = {part("电源1", 0, 0, model::TYPE_SOURCE), part("电阻1", 1),
                                    part("变阻器1", 50, 30, model::TYPE_RHEOSTAT)};
  const VirtualComponentList virtuals = {{"拟组件1", "电阻1∧-电源1∨", 1, 0, 0, "-"},
                                         {"拟组件2", "变阻器1左∧|拟组件1∧|", 1, 0, 0, "|"},
                                         {"拟组件3", "变阻器1右∧-电阻1∨", 1, 0, 0, "-"}};
  bool found = false;
  // The source is found through two levels, since 拟组件2 holds 拟组件1 and that holds 电源1. found is
  // reset before each search so the second result does not inherit the first.
  virtual_part_contains_source("拟组件2", components, virtuals, found);
  EXPECT_TRUE(found);
  found = false;
  virtual_part_contains_source("拟组件3", components, virtuals, found);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace brelvane::analysis
