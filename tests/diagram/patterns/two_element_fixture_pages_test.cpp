// Every two-element case's arrangement (the node list built from its own test)
// made into a real experiment: the pair as rheostats or double-throw switches,
// the resistors around them (some split into series or parallel pairs, which
// change the operands' sizes), the source across the ends of the composite the
// case makes. Each page is planned by the whole generator, drawn and checked for
// what it connects; one case file at a time, every letter of its cases must be
// drawn on one of its pages (no letter needs an arrangement that a real circuit
// cannot have).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/page_check.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "model/component_types.h"
#include "support/circuit_generator.h"
#include "pair_fixtures.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

using analysis::part_name_of;

// How one arrangement becomes a circuit.
struct Variation {
  bool switches[2] = {false, false};     // N1, N2 as double-throw switches
  bool slider_right[2] = {false, false};  // a rheostat's slider wired at 右∧
  bool source_swapped = false;            // the source's ∨ at the composite's ∧
  int source_ends = 0;                    // a three-ended composite: which two ends
  bool shuffled = false;                  // the wires in another order
  std::mt19937 random;                    // series or parallel extras
};

struct Circuit {
  model::Experiment experiment;
  std::string text;  // the node list, for messages
};

// The arrangement's ids to the experiment's terminals.
class CircuitBuilder {
 public:
  explicit CircuitBuilder(Variation& variation) : v_(variation) {
    for (int e = 0; e < 2; ++e) {
      const bool sw = v_.switches[e];
      const int number = sw ? ++switches_ : ++rheostats_;
      names_[e] = std::string(sw ? "双掷开关" : "变阻器") + std::to_string(number);
    }
  }

  Circuit build(NodeList nodes) {
    grow_resistors(nodes);
    if (v_.shuffled) {
      for (Node& node : nodes) std::shuffle(node.begin(), node.end(), v_.random);
      std::shuffle(nodes.begin(), nodes.end(), v_.random);
    }
    Circuit c;
    model::Experiment& e = c.experiment;
    model::ComponentRecord source = model::make_component(model::TYPE_SOURCE, 0, 0);
    source.name = "电源1";
    e.component_list.push_back(source);
    e.source_emf = source.voltage;
    e.type_counter(model::COUNTER_SOURCE) = 1;
    std::set<std::string> elements, resistors;
    for (Node& node : nodes) {
      for (std::string& id : node) {
        const std::string part = part_name_of(id);
        if (part.starts_with("电阻")) resistors.insert(part);
        else if (part.starts_with("变阻器") && part != "变阻器1" && part != "变阻器2") elements.insert(part);
        id = model_id(id);
      }
      c.text += analysis::node_text(node) + " ";
    }
    elements.insert(names_, names_ + 2);
    brelvane::testing::add_parts(e, elements, resistors);
    for (const Node& node : nodes)
      for (std::size_t i = 1; i < node.size(); ++i)
        e.wire_list.push_back(model::WireRecord{node[i - 1], node[i], {{0, 0}, {5, 5}}, 0});
    return c;
  }

 private:
  // Some resistors become two, in series or in parallel: the generator folds
  // them back into one part of another size before the pair's cases run.
  void grow_resistors(NodeList& nodes) {
    std::set<std::string> resistors;
    for (const Node& node : nodes)
      for (const std::string& id : node)
        if (id.starts_with("电阻")) resistors.insert(part_name_of(id));
    int next = static_cast<int>(resistors.size()) + 10;
    for (const std::string& r : resistors) {
      const int how = std::uniform_int_distribution<int>(0, 3)(v_.random);
      if (how == 0) continue;
      const std::string extra = "电阻" + std::to_string(next++);
      if (how == 1) {  // in series: the extra takes the old far end's place
        for (Node& node : nodes) std::replace(node.begin(), node.end(), r + "∨", extra + "∨");
        nodes.push_back({r + "∨", extra + "∧"});
        continue;
      }
      for (Node& node : nodes) {  // in parallel
        if (analysis::node_holds(node, r + "∧")) node.push_back(extra + "∧");
        else if (analysis::node_holds(node, r + "∨")) node.push_back(extra + "∨");
      }
    }
  }

  std::string model_id(const std::string& id) const {
    static const std::string_view marks[3] = {"○", "◎", "●"};
    if (id == "拟电源1∧") return "电源1∧";
    if (id == "拟电源1∨") return "电源1∨";
    for (int e = 0; e < 2; ++e) {
      const std::string fixture_name = "变阻器" + std::to_string(e + 1);
      if (!id.starts_with(fixture_name) || part_name_of(id) != fixture_name) continue;
      const std::string_view mark = std::string_view(id).substr(fixture_name.size());
      if (mark == marks[0]) return names_[e] + "左∧";
      if (mark == marks[2]) return names_[e] + "右∨";
      if (mark == marks[1]) return names_[e] + (v_.slider_right[e] && !v_.switches[e] ? "右∧" : "左∨");
    }
    // Pads beyond the source's poles: further rheostats wired at one terminal,
    // which the generator then takes for plain parts that lead nowhere.
    for (int m = 0; m < 3; ++m)
      if (id.ends_with(marks[m]))
        return id.substr(0, id.size() - marks[m].size()) + (m == 0 ? "左∧" : m == 1 ? "左∨" : "右∨");
    return id;
  }

  Variation& v_;
  std::string names_[2];
  int rheostats_ = 0;
  int switches_ = 0;
};

std::set<std::string> set_b_letters() {
  std::set<std::string> letters;
  for (const TableText& file : embedded_tables()) {
    if (!file.name.starts_with("two_element_") || !file.name.ends_with("_letters")) continue;
    std::vector<std::string> errors;
    for (const Letter& l : read_letter_table(file.text, errors).letters) letters.insert(l.letter);
  }
  return letters;
}

// The composites the page draws: those its rows and free sub-circuits enter,
// and their operands down the tree.
std::vector<const analysis::VirtualComponent*> drawn_composites(const DiagramPage& page) {
  static const std::string COMPOSITE = "拟组件";
  std::vector<std::string> todo = {"拟电源1"};
  if (!page.load_terminal.empty()) todo.push_back(part_name_of(page.load_terminal));
  for (const FreeSubcircuit& free : page.free_circuits) todo.push_back(part_name_of(free.name));
  std::set<std::string> seen;
  std::vector<const analysis::VirtualComponent*> drawn;
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (!seen.insert(name).second) continue;
    const analysis::VirtualComponent* c = analysis::find_virtual_component(page.composites, name);
    if (c == nullptr) continue;
    drawn.push_back(c);
    const std::string& text = c->structure;
    for (std::size_t at = text.find(COMPOSITE); at != std::string::npos; at = text.find(COMPOSITE, at + 1)) {
      std::size_t end = at + COMPOSITE.size();
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      todo.push_back(text.substr(at, end - at));
    }
  }
  return drawn;
}

// Circuit k of arrangement `seed`: the mix of rheostats and double-throw
// switches, the slider's terminal, the source's direction (and, for a
// three-ended composite, which two of its ends the source spans) turn with the
// seed, and every circuit but the first has its wires in another order. The
// order of the wires decides which element the generator meets first, and so
// whether this case or its mirror image fires.
Variation variation(int seed, int k) {
  Variation v{.random = std::mt19937(static_cast<unsigned>(seed * 16 + k))};
  const int mix = (seed + k) % 4;
  v.switches[0] = mix == 1 || mix == 3;
  v.switches[1] = mix == 2 || mix == 3;
  v.slider_right[0] = v.slider_right[1] = (seed + k) % 3 == 1;
  v.source_swapped = (seed / 4 + k) % 2 == 1;
  v.source_ends = seed + k;
  v.shuffled = k != 0;
  return v;
}

class TwoElementFixturePages : public ::testing::TestWithParam<std::string> {};

TEST_P(TwoElementFixturePages, EveryCaseOnAPageJoinsItsNetsAndEveryLetterIsDrawn) {
  const std::set<std::string> letters = set_b_letters();
  ASSERT_EQ(letters.size(), 140u);
  const std::vector<const CaseRow*> rows = testing::case_rows(GetParam());
  ASSERT_FALSE(rows.empty()) << GetParam() << " holds no case";
  std::map<std::string, int> drawn;  // letter -> pages
  std::set<int> codes_drawn;         // cases whose own code a page of theirs drew
  int pages = 0;
  for (const CaseRow* row : rows) {
    const std::string label = testing::case_label(*row);
    for (int alternative = 0; alternative < testing::alternatives_of(row->test); ++alternative) {
      const testing::FiredCase fired = testing::fire_case(*row, alternative);
      ASSERT_TRUE(fired.fired) << label << " alternative " << alternative << " never fires on its arrangement";
      // Two circuits, and more where neither drew the case's own code.
      for (int k = 0; k < 2 || (k < 16 && !codes_drawn.contains(row->number)); ++k) {
        Variation v = variation(row->number * 3 + alternative, k);
        const std::optional<NodeList> nodes = testing::powered_fixture(fired, v.source_ends, v.source_swapped);
        ASSERT_TRUE(nodes) << label << ": no place for the source";
        const Circuit circuit = CircuitBuilder(v).build(*nodes);
        const DiagramPage page = plan_circuit_diagram(circuit.experiment);
        ASSERT_EQ(page.result, 0) << label << " refused: " << circuit.text;
        ++pages;
        std::set<std::string> on_page;
        std::string made;
        for (const analysis::VirtualComponent* c : drawn_composites(page)) {
          made += "  " + c->name + " " + c->structure + "\n";
          if (c->structure.find(row->code) != std::string::npos) codes_drawn.insert(row->number);
          for (const std::string& l : letters)
            if (c->structure.find(l) != std::string::npos) on_page.insert(l);
        }
        test::RecordingCanvas canvas(page.width, page.height);
        const test::ConnectionResult result = brelvane::testing::check_page(circuit.experiment, page, canvas);
        EXPECT_TRUE(result.ok()) << label << " alternative " << alternative << "\n"
                                 << circuit.text << "\n" << result.summary() << "composites:\n" << made;
        if (result.ok())
          for (const std::string& l : on_page) ++drawn[l];
      }
    }
  }
  // Every letter of the block's codes is drawn on some page of the block.
  std::string never;
  std::set<std::string> of_cases;
  for (const CaseRow* row : rows) of_cases.insert(std::string(code_letter(row->code)));
  for (const Letter& l : pattern_tables().letters.letters)
    if (of_cases.contains(l.letter) && !drawn.contains(l.letter)) never += "\n  " + testing::letter_label(l);
  EXPECT_EQ(never, "") << "letters of " << GetParam() << " that none of its pages drew";
  std::string codes_missing;
  for (const CaseRow* row : rows)
    if (!codes_drawn.contains(row->number)) codes_missing += " " + std::to_string(row->number);
  std::printf("pages %d; letters drawn %zu; cases whose own code no page of theirs drew:%s\n", pages, drawn.size(),
              codes_missing.c_str());
}

INSTANTIATE_TEST_SUITE_P(, TwoElementFixturePages,
                         ::testing::ValuesIn(testing::table_files("two_element_", "_cases")), testing::file_test_name);

}  // namespace
}  // namespace brelvane::diagram::patterns
