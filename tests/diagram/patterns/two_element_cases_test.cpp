// Every case of the two-element table on a node list built from its own test:
// the case fires on the first ordered pair, its rewrite takes away exactly the
// pattern it names and leaves the composite's ids in its place, and the terminal
// resolution finds at each end of the composite a terminal that stood there.
// Cases that an earlier case always takes first would be listed with that case.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/terminal_resolution.h"
#include "pair_fixtures.h"
#include "table_files.h"

namespace brelvane::diagram::patterns {
namespace {

// Cases whose test implies an earlier case's test on the same ordered pair, with
// that earlier case.
const std::map<int, int> TAKEN_EARLIER = {};

std::multiset<std::string> all_ids(const NodeList& nodes) {
  std::multiset<std::string> ids;
  for (const Node& n : nodes) ids.insert(n.begin(), n.end());
  return ids;
}

// What the rewrite must have done: every id of the pair and of each part the
// structure names gone, nothing else gone, and only the composite's ids added,
// each once (three for a fold, two in different nodes otherwise).
std::string check_rewrite(const CaseRow& row, const NodeList& before, const NodeList& after,
                          const CompositeList& composites) {
  const analysis::VirtualComponent& made = composites.back();
  const std::string_view letter = code_letter(row.code);
  const std::vector<std::string> pieces = split_at(made.structure, letter);
  if (pieces.size() < 2) return "structure " + made.structure + " has no closing element";
  std::set<std::string> absorbed = {"变阻器1", "变阻器2"};
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) absorbed.insert(analysis::part_name_of(pieces[i]));
  if (!made.structure.starts_with("变阻器1" + row.code) && !made.structure.starts_with("变阻器2" + row.code))
    return "structure " + made.structure + " does not begin with an element and the code";
  const std::multiset<std::string> was = all_ids(before);
  const std::multiset<std::string> is = all_ids(after);
  for (const std::string& id : was) {
    const bool of_pattern = absorbed.contains(analysis::part_name_of(id));
    if (of_pattern && is.contains(id)) return id + " is still there";
    if (!of_pattern && is.count(id) != was.count(id)) return id + " went, though the pattern does not hold it";
  }
  const bool fold = letter == "〓";
  std::vector<std::string> ends = fold ? std::vector<std::string>{"○", "◎", "●"} : std::vector<std::string>{"∧", "∨"};
  std::set<std::size_t> places;
  for (const std::string& end : ends) {
    const std::string id = made.name + end;
    if (is.count(id) != 1) return id + " is placed " + std::to_string(is.count(id)) + " times";
    for (std::size_t i = 0; i < after.size(); ++i)
      if (std::find(after[i].begin(), after[i].end(), id) != after[i].end()) places.insert(i);
  }
  if (places.size() != ends.size()) return "the composite's ids share a node";
  // The composite's ∨ end stands where the structure says: at the last element's
  // terminal that the closing mark names, or one absorbed part away from it. A
  // fold's ends stand at N1's own terminals.
  const std::string first = pieces.front();
  const std::string last = pieces.back();
  const std::string fold_other = first.ends_with("○") ? first.substr(0, first.size() - 3) + "●" : first.substr(0, first.size() - 3) + "○";
  std::vector<std::pair<std::string, std::string>> anchors =
      fold ? std::vector<std::pair<std::string, std::string>>{{"○", first}, {"◎", first.substr(0, first.size() - 3) + "◎"}, {"●", fold_other}}
           : std::vector<std::pair<std::string, std::string>>{{"∨", last}};
  // The bridges whose ends are the two middles close with N2's inner end, and
  // their ∨ end stands at N2's middle instead.
  const std::set<std::string_view> middle_bridges = {"┐", "┙", "┑", "┛", "┓"};
  if (middle_bridges.contains(letter)) anchors = {{"∨", last.substr(0, last.size() - 3) + "◎"}};
  for (const auto& [end, anchor] : anchors) {
    std::size_t at = 0;
    while (std::find(after[at].begin(), after[at].end(), made.name + end) == after[at].end()) ++at;
    const Node& place = before[at];
    bool near = std::find(place.begin(), place.end(), anchor) != place.end();
    for (const Node& node : before) {
      if (std::find(node.begin(), node.end(), anchor) == node.end()) continue;
      for (const std::string& id : node)
        if (absorbed.contains(analysis::part_name_of(id)) &&
            std::find(place.begin(), place.end(), analysis::partner_terminal_name(id)) != place.end())
          near = true;
    }
    if (!near) return made.name + end + " does not stand at " + anchor;
  }
  // The terminal resolution, reading the structure by its letter, finds at each
  // end of the composite a terminal that stood where that end now stands.
  for (const std::string& end : ends) {
    const std::string id = made.name + end;
    const std::string real = resolve_real_terminal(id, composites);
    std::size_t at = 0;
    while (std::find(after[at].begin(), after[at].end(), id) == after[at].end()) ++at;
    if (std::find(before[at].begin(), before[at].end(), real) == before[at].end())
      return id + " resolves to " + real + ", which did not stand there";
  }
  for (const std::string& id : is)
    if (!was.contains(id) && !id.starts_with(made.name)) return "new id " + id;
  return {};
}

struct Outcome {
  bool fired = false;
  int taken_by = 0;  // the case that fired instead, on the plainest node list
  std::string note;
};

Outcome try_case(const CaseRow& row, int alternative) {
  const testing::FiredCase fired = testing::fire_case(row, alternative);
  Outcome outcome{fired.fired, fired.taken_by, fired.contradiction};
  if (!fired.fired) return outcome;
  outcome.note = check_rewrite(row, fired.before, fired.after, fired.composites);
  if (!outcome.note.empty()) {
    outcome.note += " in";
    for (const std::string& t : fired.texts) outcome.note += " " + t;
  }
  return outcome;
}

class TwoElementCases : public ::testing::TestWithParam<std::string> {};

TEST_P(TwoElementCases, EveryCaseFiresOnItsOwnArrangement) {
  const std::vector<const CaseRow*> rows = testing::case_rows(GetParam());
  ASSERT_FALSE(rows.empty()) << GetParam() << " holds no case";
  for (const CaseRow* row : rows) {
    for (int alternative = 0; alternative < testing::alternatives_of(row->test); ++alternative) {
      SCOPED_TRACE(testing::case_label(*row) + " alternative " + std::to_string(alternative));
      const Outcome outcome = try_case(*row, alternative);
      const auto taken = TAKEN_EARLIER.find(row->number);
      if (taken != TAKEN_EARLIER.end()) {
        EXPECT_FALSE(outcome.fired) << "listed as taken by case " << taken->second;
        EXPECT_EQ(outcome.taken_by, taken->second) << outcome.note;
        continue;
      }
      EXPECT_TRUE(outcome.fired) << "taken by " << outcome.taken_by << "; " << outcome.note;
      EXPECT_EQ(outcome.note, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, TwoElementCases, ::testing::ValuesIn(testing::table_files("two_element_", "_cases")),
                         testing::file_test_name);

}  // namespace
}  // namespace brelvane::diagram::patterns
