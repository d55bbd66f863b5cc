// A seeded soak of the circuit diagram: random circuits of every component type
// and of up to 40 components, built through the model and analysed as the
// window does, then planned and drawn on a recording canvas. The generator must
// either draw a page that joins exactly the circuit's nets or refuse with one of
// its two messages; anything else (a crash or a sanitizer report included) fails.
// One allowance: a composite that hangs by one end still draws its exit wire,
// which then ends in the air. A loose end is accepted where its net is one that
// no current can reach (cut off from the source's poles by a single net) and the
// end joins nothing but that net.
//
//   BRELVANE_DIAGRAM_SOAK_SEED=<n>      the first seed (default 1)
//   BRELVANE_DIAGRAM_SOAK_CIRCUITS=<n>  how many circuits (default 400; sizes
//                                       cycle through 2 to 40 components)
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <regex>

#include "analysis/analyse.h"
#include "diagram/page_check.h"
#include "model/component_types.h"
#include "model/consistency.h"
#include "support/lab_circuits.h"

namespace brelvane::testing {
namespace {

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// The size of the circuit of a seed: 2 to 40 components in turn.
int size_of(std::uint32_t seed) { return 2 + static_cast<int>(seed % 39); }

// The component a drawn terminal id belongs to: names end in their number.
std::string component_of(const std::string& id) {
  const std::size_t last = id.find_last_of("0123456789");
  return last == std::string::npos ? id : id.substr(0, last + 1);
}

// Whether current can reach net `n`: it is a pole, or no single other net cuts
// it off from both poles (the source itself left out).
bool live_net(const test::NetList& nets, std::size_t n) {
  std::map<std::string, std::set<std::size_t>> by_component;
  std::set<std::size_t> poles;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    for (const std::string& id : nets[i]) {
      if (id == "电源1∧" || id == "电源1∨") poles.insert(i);
      else by_component[component_of(id)].insert(i);
    }
  }
  if (poles.count(n)) return true;
  std::vector<std::set<std::size_t>> next(nets.size());
  for (const auto& [name, members] : by_component)
    for (std::size_t a : members) next[a].insert(members.begin(), members.end());
  const auto reaches_pole = [&](std::optional<std::size_t> cut) {
    std::vector<bool> seen(nets.size());
    std::vector<std::size_t> todo = {n};
    seen[n] = true;
    while (!todo.empty()) {
      const std::size_t at = todo.back();
      todo.pop_back();
      if (poles.count(at) && at != cut) return true;
      for (std::size_t to : next[at])
        if (!seen[to] && to != cut) seen[to] = true, todo.push_back(to);
    }
    return false;
  };
  if (!reaches_pole(std::nullopt)) return false;
  for (std::size_t cut = 0; cut < nets.size(); ++cut)
    if (cut != n && !reaches_pole(cut)) return false;
  return true;
}

// What page_check expects of a page, as a value that can be amended.
test::ConnectionExpectation page_expectation(const model::Experiment& experiment, const diagram::DiagramPage& page,
                                             const test::Recording& recording) {
  test::ConnectionExpectation expected;
  expected.nets = test::nets_from_wires(experiment.wire_list, test::drawn_terminals(recording),
                                        [&page](std::string_view id) { return drawn_terminal_id(id, page.three_terminal_uses); });
  expected.free_subcircuits = free_entries(page);
  for (const FreeBox& box : free_boxes(page)) expected.open_sides.push_back({box.x2, box.y1, box.y2});
  return expected;
}

// The check again with the loose ends that lie on dead nets given as terminal
// points of those nets; `allowed` counts them.
test::ConnectionResult allow_dead_ends(const test::Recording& recording, test::ConnectionExpectation expected,
                                       const test::ConnectionResult& first, int& allowed) {
  static const std::regex LOOSE(R"(^loose end at \((-?\d+), (-?\d+)\))");
  std::vector<test::TerminalPoint> loose;
  for (const std::string& fault : first.faults) {
    std::smatch m;
    if (std::regex_search(fault, m, LOOSE))
      loose.push_back({"loose end " + std::to_string(loose.size()), std::stoi(m[1]), std::stoi(m[2])});
  }
  if (loose.empty()) return first;
  // Which drawn net each loose end lies on.
  test::ConnectionExpectation probe = expected;
  probe.terminal_points.insert(probe.terminal_points.end(), loose.begin(), loose.end());
  const test::ConnectionResult probed = test::check_connections(recording, probe);
  const test::NetList intended = expected.nets;
  for (const test::TerminalPoint& point : loose) {
    for (const test::Net& drawn : probed.drawn_nets) {
      if (!drawn.count(point.name)) continue;
      test::Net real;
      for (const std::string& id : drawn)
        if (!id.starts_with("loose end ")) real.insert(id);
      for (std::size_t i = 0; i < intended.size(); ++i) {
        if (intended[i] != real || live_net(intended, i)) continue;
        expected.terminal_points.push_back(point);
        expected.nets[i].insert(point.name);
        ++allowed;
        break;
      }
    }
  }
  return test::check_connections(recording, expected);
}

bool uses_as_three_terminal(const diagram::DiagramPage& page, std::string_view name_word) {
  for (const diagram::ThreeTerminalUse& use : page.three_terminal_uses)
    if (use.mode == 0 && use.component_name.starts_with(name_word)) return true;
  return false;
}

TEST(DiagramSoak, EveryCircuitIsDrawnJoiningItsNetsOrRefusedWithAMessage) {
  const std::uint32_t first = env_number("BRELVANE_DIAGRAM_SOAK_SEED", 1);
  const std::uint32_t count = env_number("BRELVANE_DIAGRAM_SOAK_CIRCUITS", 400);
  int dead_ends = 0, drawn = 0, no_source = 0, beyond = 0, potentiometers = 0, double_throws = 0, multimeters = 0;
  model::Services services;
  for (std::uint32_t seed = first; seed < first + count; ++seed) {
    model::Experiment experiment = make_lab_circuit(seed, size_of(seed));
    ASSERT_LE(experiment.component_list.size(), 40u) << "seed " << seed;
    ASSERT_EQ(model::experiment_problems(experiment), std::vector<std::string>{}) << "seed " << seed;
    analysis::analyse_circuit(experiment, services);
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment);
    if (page.result != 0) {
      const bool known = (page.refusal_message == diagram::NO_SOURCE_MESSAGE &&
                          page.refusal_title == diagram::NO_SOURCE_TITLE) ||
                         (page.refusal_message == diagram::BEYOND_DRAWING_MESSAGE &&
                          page.refusal_title == diagram::BEYOND_DRAWING_TITLE);
      EXPECT_TRUE(known) << "seed " << seed << " refused with \"" << page.refusal_title << "\" \""
                         << page.refusal_message << "\"\n" << lab_wiring(experiment);
      (page.refusal_message == diagram::NO_SOURCE_MESSAGE ? no_source : beyond) += 1;
      continue;
    }
    ASSERT_GE(page.width, diagram::MIN_PAGE_WIDTH) << "seed " << seed;
    ASSERT_GE(page.height, diagram::MIN_PAGE_HEIGHT) << "seed " << seed;
    test::RecordingCanvas canvas(page.width, page.height);
    diagram::draw_circuit_diagram(page, experiment, canvas);
    const test::ConnectionExpectation expected = page_expectation(experiment, page, canvas.recording());
    test::ConnectionResult result = test::check_connections(canvas.recording(), expected);
    if (!result.ok()) result = allow_dead_ends(canvas.recording(), expected, result, dead_ends);
    EXPECT_TRUE(result.ok()) << "seed " << seed << " (" << size_of(seed) << " components)\n"
                             << result.summary() << "circuit:\n" << lab_wiring(experiment);
    if (!result.ok()) continue;
    ++drawn;
    potentiometers += uses_as_three_terminal(page, "变阻器");
    double_throws += uses_as_three_terminal(page, "双掷");
    multimeters += experiment.multimeter_index != 0;
  }
  std::cout << "[ diagrams ] " << count << " circuits: " << drawn << " drawn (" << potentiometers
            << " with a rheostat on all three terminals, " << double_throws << " with a double-throw switch on all three, "
            << multimeters << " with the multimeter), " << no_source << " refused for no source, " << beyond
            << " beyond the drawing rules; " << dead_ends << " exit wires ending in the air on dead nets\n";
  // The run reached what it is for: pages with each kind drawn.
  if (count >= 200) {
    EXPECT_GT(potentiometers, 0);
    EXPECT_GT(double_throws, 0);
    EXPECT_GT(multimeters, 0);
  }
}

}  // namespace
}  // namespace brelvane::testing
