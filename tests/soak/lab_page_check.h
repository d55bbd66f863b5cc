#pragma once
// The page check of tests/diagram/page_check.h with one allowance, for random
// circuits that hang whole composites by one end: such a composite still draws
// its exit wire, which then ends in the air. A loose end is accepted where its
// net is one that no current can reach (cut off from the source's poles by a
// single net) and the end joins nothing but that net; every other fault stands.
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "diagram/page_check.h"

namespace brelvane::testing {

// The component a drawn terminal id belongs to: names end in their number.
inline std::string component_of(const std::string& id) {
  const std::size_t last = id.find_last_of("0123456789");
  return last == std::string::npos ? id : id.substr(0, last + 1);
}

// Whether current can reach net `n`: it is a pole, or no single other net cuts
// it off from both poles (the source itself left out).
inline bool live_net(const test::NetList& nets, std::size_t n) {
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
inline test::ConnectionExpectation page_expectation(const model::Experiment& experiment, const diagram::DiagramPage& page,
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
inline test::ConnectionResult allow_dead_ends(const test::Recording& recording, test::ConnectionExpectation expected,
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

// Draws the planned page on the canvas and checks it, ends that stop short of
// what they join included; `allowed` counts the loose ends accepted on dead
// nets. `intended`, when given, receives the nets the page should join.
inline test::ConnectionResult check_lab_page(const model::Experiment& experiment, const diagram::DiagramPage& page,
                                             test::RecordingCanvas& canvas, int& allowed,
                                             test::NetList* intended = nullptr) {
  diagram::draw_circuit_diagram(page, experiment, canvas);
  const test::ConnectionExpectation expected = page_expectation(experiment, page, canvas.recording());
  if (intended != nullptr) *intended = expected.nets;
  test::ConnectionResult result = test::check_connections(canvas.recording(), expected);
  if (!result.ok()) result = allow_dead_ends(canvas.recording(), expected, result, allowed);
  for (std::string& fault : ends_short_of_their_wires(canvas.recording())) result.faults.push_back(std::move(fault));
  for (std::string& fault : meters_unlike_their_types(experiment, canvas.recording()))
    result.faults.push_back(std::move(fault));
  return result;
}

// The same, and two wires side by side within the tolerance fail too (on the
// screen they read as one).
inline test::ConnectionResult check_soak_page(const model::Experiment& experiment, const diagram::DiagramPage& page,
                                              test::RecordingCanvas& canvas, int& allowed,
                                              test::NetList* intended = nullptr) {
  test::ConnectionResult result = check_lab_page(experiment, page, canvas, allowed, intended);
  for (std::string& fault : side_by_side_wires(canvas.recording())) result.faults.push_back(std::move(fault));
  return result;
}

}  // namespace brelvane::testing
