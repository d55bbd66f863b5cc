// Pages where a three-terminal composite is the operand of another letter: 〓
// inside one-element patterns, two-element patterns and itself, with pieces
// hanging on it, a "!" piece inside a two-element pattern, and a series chain
// in series in series inside β, whose last lead must reach the wire that
// continues it.
// Each circuit is built through the model, planned, drawn and checked for what
// it connects; the letters it must reach are named so that the fixture keeps
// showing what it was written for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/described_circuit.h"
#include "diagram/node_utilities.h"
#include "diagram/page_check.h"

namespace brelvane::diagram {
namespace {

// One table row: a label for SCOPED_TRACE, the parts and wires in the text form that
// described_circuit reads, and the composite letters the plan must contain.
struct NestedCase {
  const char* what;
  // Part names separated by spaces, some followed by a number in parentheses.
  const char* parts;
  // Wires separated by spaces, each made of two terminal ids joined by ~. A terminal may appear in
  // several wires, which joins them all into one node.
  const char* wires;
  std::vector<std::string> letters;  // each must occur in some composite's structure
};

// The single test below checks the rows in order. Adding a case takes only a new row whose letters
// the planner really produces for that circuit.
const NestedCase NESTED_CASES[] = {
    {"〓 as the element of γ, seven parts",
     "电源1(0) 双掷开关1(0) 变阻器1 变阻器2 理想电压表1 理想电流表1 电流表2",
     "电流表2∨~理想电压表1∧ 理想电流表1∨~电流表2∨ 电源1∧~理想电压表1∧ 变阻器2右∧~双掷开关1左∨ "
     "变阻器1左∧~变阻器2右∧ 电源1∨~变阻器2右∧ 变阻器1左∨~双掷开关1右∨ 变阻器2左∧~双掷开关1右∨ "
     "双掷开关1左∧~电流表2∧ 理想电流表1∧~电流表2∧ 变阻器1右∨~双掷开关1左∧ 理想电压表1∨~理想电流表1∧ "
     "电流表2∧~理想电压表1∨",
     {"〓", "γ"}},
    {"〓 as the element of γ, eight parts",
     "电源1(4) 理想电流表1 双掷开关1(0) 电动机1 变阻器1 电阻1 变阻器2 双掷开关2(2)",
     "电源1∧~电动机1∨ 理想电流表1∧~电源1∧ 双掷开关1左∨~电源1∧ 变阻器2右∧~电源1∨ 电阻1∧~双掷开关2左∨ "
     "电动机1∧~双掷开关2左∨ 双掷开关1右∨~双掷开关2左∨ 变阻器1左∧~双掷开关1右∨ 理想电流表1∨~电动机1∧ "
     "变阻器1右∨~双掷开关2右∨ 变阻器2右∨~变阻器1右∨ 电阻1∨~双掷开关2左∧ 变阻器1左∨~双掷开关2左∧",
     {"〓", "γ"}},
    {"〓 entered at its middle terminal as the element of α",
     "电源1(2) 双掷开关1(0) 双掷开关2(0) 电阻1 电动机1 理想电压表1 电动机2",
     "双掷开关2左∨~双掷开关1左∧ 双掷开关1左∧~电源1∧ 电动机1∧~双掷开关1左∨ 双掷开关1左∨~双掷开关2右∨ "
     "理想电压表1∧~双掷开关2左∧ 双掷开关2左∧~双掷开关1右∨ 双掷开关1右∨~电阻1∧ 电阻1∧~理想电压表1∨ "
     "理想电压表1∨~电动机2∨ 电动机2∨~电动机1∨ 电动机1∨~电动机2∧",
     {"〓", "α"}},
    {"〓 with pieces hanging on it (~)",
     "电源1(0) 双掷开关1(2) 双掷开关2(2) 理想电压表1 开关1(0) 理想电流表1 开关2(1) 理想电流表2",
     "双掷开关1左∧~双掷开关2左∨ 双掷开关2左∨~开关1∧ 双掷开关2左∧~双掷开关1左∨ 双掷开关1左∨~理想电流表2∧ "
     "双掷开关1右∨~开关2∧ 开关2∧~理想电压表1∨ 理想电压表1∨~理想电流表1∨ 理想电流表1∨~双掷开关2右∨ "
     "双掷开关2右∨~开关2∨ 理想电流表2∨~电源1∨ 电源1∨~电源1∧",
     {"〓", "~"}},
    {"〓 as the second element of ь, turned upside down",
     "电源1(0) 双掷开关1(0) 双掷开关2(0) 双掷开关3(0) 双掷开关4(0) 变阻器2 电阻2",
     "双掷开关2左∨~电源1∧ 双掷开关2左∨~双掷开关1左∧ 双掷开关2左∨~变阻器2右∨ 双掷开关2右∨~变阻器2左∧ "
     "双掷开关2右∨~电源1∨ 双掷开关2右∨~双掷开关1右∨ 双掷开关1左∨~双掷开关3右∨ 双掷开关1左∨~双掷开关4左∧ "
     "双掷开关2左∧~变阻器2左∨ 双掷开关2左∧~双掷开关4左∨ 双掷开关2左∧~电阻2∨ 双掷开关3左∧~双掷开关4右∨ "
     "双掷开关3左∨~电阻2∧",
     {"〓", "ь"}},
    {"〓 inside 〓",
     "电源1(0) 双掷开关1(0) 双掷开关3(0) 双掷开关4(0) 变阻器2 变阻器3 变阻器5 变阻器6 变阻器7 电阻1",
     "电源1∧~变阻器3左∨ 电源1∧~变阻器2右∨ 电源1∧~双掷开关1左∧ 变阻器3右∨~双掷开关1右∨ 变阻器3右∨~变阻器2左∨ "
     "双掷开关1左∨~电阻1∧ 变阻器2左∧~变阻器3左∧ 变阻器2左∧~变阻器5左∨ 变阻器2左∧~双掷开关3右∨ "
     "变阻器2左∧~双掷开关4右∨ 电阻1∨~电源1∨ 电阻1∨~双掷开关3左∨ 电阻1∨~双掷开关4左∧ 电阻1∨~变阻器5左∧ "
     "变阻器6右∨~双掷开关3左∧ 变阻器6右∨~变阻器7左∨ 变阻器6右∨~双掷开关4左∨ 变阻器6右∨~变阻器5右∨",
     {"〓", "ㄗ"}},
    {"a \"!\" piece as an operand of ω",
     "电源1(2) 变阻器1 双掷开关1(0) 双掷开关2(1) 开关1(0) 电阻箱1 电流表1 开关2(1) 电流计1 电灯1 电阻箱2 "
     "开关3(0) 电动机1 双掷开关3(1) 开关4(1) 电阻箱3 电灯2",
     "电阻箱3∨~开关2∨ 开关4∨~电流计1∧ 电灯1∨~开关4∨ 电流表1∨~双掷开关2左∨ 双掷开关1左∧~双掷开关2左∨ "
     "电动机1∨~变阻器1右∨ 双掷开关1右∨~变阻器1右∨ 双掷开关2右∨~变阻器1左∧ 开关3∨~双掷开关1左∨ "
     "变阻器1左∨~开关3∨ 双掷开关2左∧~电阻箱1∧ 开关1∧~电阻箱1∧ 电阻箱1∨~开关1∨ 开关2∧~开关3∧ "
     "电动机1∧~电阻箱2∧ 电流计1∨~电灯1∧ 双掷开关3左∨~电灯1∧ 电阻箱2∨~双掷开关3左∨ 双掷开关3右∨~电流计1∨ "
     "开关4∧~电源1∨ 电灯2∧~电阻箱3∧ 电源1∧~电灯2∨",
     {"!", "ω"}},
    {"a rheostat in a series chain on a page with β, γ and ε",
     "电源1(2) 电灯1 变阻器1 开关1(1) 变阻器2 电阻1 电动机1 电灯2 理想电流计1 电流表1 双掷开关1(3) 电灯3 电阻2 "
     "电阻3 理想电流表2 开关2(1) 变阻器3 理想电流计2 变阻器4 变阻器5 变阻器6 开关3(1) 变阻器7 双掷开关2(3) 电阻4 "
     "开关4(1) 双掷开关3(0) 电灯4 电动机2 理想电流表3",
     "电灯2∧~变阻器2右∧ 双掷开关3左∨~电灯2∧ 电动机1∧~双掷开关3左∨ 变阻器7左∧~电动机1∧ 电流表1∧~电动机1∧ "
     "理想电流表3∨~变阻器2右∧ 开关1∨~电动机1∧ 变阻器1左∧~变阻器2右∧ 电源1∧~电流表1∧ 变阻器6右∧~电源1∧ "
     "电灯1∨~开关1∨ 电阻1∨~变阻器2右∧ 电灯3∧~开关4∧ 开关3∧~开关4∧ 变阻器5左∧~开关4∧ 双掷开关2左∧~变阻器5左∧ "
     "电阻3∨~双掷开关2左∧ 电动机2∨~开关4∧ 电阻2∧~电灯3∧ 变阻器7右∨~电阻3∨ 电源1∨~变阻器5左∧ 开关4∧~电源1∨ "
     "开关1∧~电阻1∧ 双掷开关1左∨~电阻1∧ 电流表1∨~开关1∧ 电动机1∨~电流表1∨ 变阻器2左∧~开关1∧ 电灯1∧~开关1∧ "
     "变阻器1右∨~电阻1∧ 理想电流计1∧~电灯1∧ 理想电流计1∨~电灯2∨ 电灯3∨~电阻3∧ 电阻2∨~电阻3∧ "
     "双掷开关1左∧~电灯3∨ 电阻3∧~双掷开关1左∧ 开关2∨~双掷开关1右∨ 理想电流表2∨~开关2∨ 变阻器3左∧~开关2∧ "
     "理想电流表2∧~变阻器3左∧ 变阻器4左∨~变阻器5右∧ 理想电流计2∧~变阻器3右∧ 理想电流计2∨~变阻器4左∧ "
     "变阻器6右∨~开关3∨ 双掷开关2右∨~变阻器7左∨ 电阻4∨~双掷开关2右∨ 电阻4∧~开关4∨ 电灯4∧~双掷开关3左∧ "
     "双掷开关3右∨~理想电流表3∧ 电动机2∧~电灯4∨",
     {"β", "γ", "ε"}},
};

// For each row: build the circuit, plan it, require acceptance and the named letters, then draw it
// on a recording canvas and run the full page check.
TEST(NestedCompositePages, EachPageJoinsExactlyItsNets) {
  for (const NestedCase& c : NESTED_CASES) {
    // Labels every failure inside the loop with the row's description.
    SCOPED_TRACE(c.what);
    const model::Experiment e = testing::described_circuit(c.parts, c.wires);
    // An empty component list would leave the planner nothing to plan, and the checks below would
    // then check nothing.
    ASSERT_FALSE(e.component_list.empty());
    const DiagramPage page = plan_circuit_diagram(e);
    // A nonzero result is a refusal, and its message is printed with the failure.
    ASSERT_EQ(page.result, 0) << page.refusal_message;
    for (const std::string& letter : c.letters) {
      bool found = false;
      // found becomes true once the structure text of any composite holds the letter; one match
      // anywhere on the page is enough.
      for (const analysis::VirtualComponent& v : page.composites) found = found || text_holds(v.structure, letter);
      EXPECT_TRUE(found) << "no composite of " << letter;
    }
    // The canvas takes the planned page's width and height.
    test::RecordingCanvas canvas(page.width, page.height);
    // check_page compares the drawn nets with the model's wiring. It also reports wires running
    // side by side, ends that stop short of their wires, and meters showing the wrong letter.
    const test::ConnectionResult result = testing::check_page(e, page, canvas);
    // summary() lists every fault when the check fails.
    EXPECT_TRUE(result.ok()) << result.summary();
  }
}

}  // namespace
}  // namespace brelvane::diagram
