/*
 * Turns one alternative of a two-element case's test into a node list on which that case should
 * fire, and reports which case fires instead when it does not. Builder reads the test into flags,
 * required slots and far-end equalities, names resistors for the slots, merges terminal ids into
 * nodes with a union-find, checks the sizes nodes must have, adds pads, and orders the nodes so
 * the first element comes first. fire_case reruns the builder over masks of optional pads until
 * the rules pick the row's own case. powered_fixture then places the source across the composite
 * made, and alternatives_of counts the alternatives collect chooses among.
 */
#include "pair_fixtures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"
#include "reduction_runs.h"

namespace brelvane::diagram::patterns::testing {

namespace {

// Mark indexes used throughout: 0 is ○, 1 is ●, 2 is ◎, both in flag names and in decoded F and S
// numbers.
const std::string MARKS[] = {"○", "●", "◎"};
// Element 0 stands for N1 (slots n1…) and element 1 for N2 (slots n2…).
const std::string ELEMENTS[] = {"变阻器1", "变阻器2"};
// Pads: the source's two terminals for the nodes that decide the order of the
// elements, then the ends of further rheostats.
const char* const PADS[] = {"拟电源1∧", "拟电源1∨", "变阻器9○", "变阻器9◎", "变阻器9●", "变阻器8○",
                            "变阻器8◎", "变阻器8●", "变阻器7○", "变阻器7◎", "变阻器7●", "变阻器6○"};

// Returns -1 for anything that is not exactly one mark, which flag turns into a contradiction.
int mark_index(std::string_view mark) {
  for (int m = 0; m < 3; ++m)
    if (MARKS[m] == mark) return m;
  return -1;
}

// A terminal of the pair or the far end of one of its lone neighbours.
struct End {
  int element;
  int mark;
  // True for the far end of the lone resistor on that terminal rather than the terminal itself.
  bool far;
};

// The two ends an F flag joins (F1-F9 far/far, F10-F18 N1/far, F19-F27 far/N2).
std::pair<End, End> meeting_ends(int f) {
  // For example F14: group 1, a = (13 % 9) / 3 = 1, b = 13 % 3 = 1, so N1● itself meets the far
  // end of N2●'s lone neighbour.
  const int group = (f - 1) / 9;
  const int a = ((f - 1) % 9) / 3;
  const int b = (f - 1) % 3;
  return {{0, a, group != 1}, {1, b, group != 2}};
}

// The two ends an S text joins: per mark of N1, N1a/N2b, N1a/far(n2b), N2b/far(n1a), far/far.
std::pair<End, End> junction_ends(int s) {
  // S numbers run in blocks of twelve per mark of N1, each block four rows of three N2 marks; S17
  // gives a = 1, row 4, b = 1, case 1: N1● with the far end of n2●.
  const int a = (s - 1) / 12;
  const int row = (s - 1) % 12;
  const int b = row % 3;
  switch (row / 3) {
    case 0:
      return {{0, a, false}, {1, b, false}};
    case 1:
      return {{0, a, false}, {1, b, true}};
    case 2:
      return {{1, b, false}, {0, a, true}};
    default:
      return {{0, a, true}, {1, b, true}};
  }
}

// Single use: build fills and reads every member, so each fixture needs a fresh Builder.
class Builder {
 public:
  // Returns at the first contradiction; otherwise `pads` is a bit mask choosing which optional
  // nodes get a pad in lay_out.
  PairFixture build(const Expr& test, int alternative, unsigned pads) {
    collect(test, alternative, true);
    if (!fixture_.contradiction.empty()) return fixture_;
    // Equalities go first, so slots tied by far() share one resistor before any slot gets a part
    // of its own.
    for (const auto& [a, b] : equalities_) equate(a, b);
    // Every required slot gets a value, a fresh resistor's ∧ end when no equality has named it.
    for (const std::string& slot : required_) value_of(slot);
    for (int f : meets_) {
      const auto [x, y] = meeting_ends(f);
      // An F meeting puts two ends in one node of free size; a far end creates its lone slot's
      // resistor on the way.
      join({id_of(x), id_of(y)}, 0);
    }
    for (const std::string& slot : required_) {
      if (slot[0] != 'S') continue;
      const auto [x, y] = junction_ends(std::stoi(slot.substr(1)));
      // An S junction is exactly three ids: the two ends and the S slot's own resistor end.
      join({id_of(x), id_of(y), values_[slot]}, 3);
    }
    // An X term wants the two terminals alone together (two ids); a B term only wants them in one
    // node.
    for (const auto& [a, b, alone] : pair_terms_) join({pair_id(0, a), pair_id(1, b)}, alone ? 2 : 0);
    // Lone neighbours last, since the ids they need may have been made above.
    for (int e = 0; e < 2; ++e)
      for (int m = 0; m < 3; ++m)
        if (values_.contains(lone_slot(e, m))) join({pair_id(e, m), values_[lone_slot(e, m)]}, 2);
    // equate and join can record contradictions after collect, so this is checked again before
    // laying out.
    if (!fixture_.contradiction.empty()) return fixture_;
    lay_out(pads);
    return fixture_;
  }

 private:
  static std::string pair_id(int e, int m) { return ELEMENTS[e] + MARKS[m]; }
  // Slot names are n1 or n2 followed by a mark, as the tests name lone neighbours.
  static std::string lone_slot(int e, int m) { return "n" + std::to_string(e + 1) + MARKS[m]; }

  // Keeps only the first reason, so later failures do not replace it.
  void contradict(const std::string& why) {
    if (fixture_.contradiction.empty()) fixture_.contradiction = why;
  }

  // Accepts an or only at the top, ands of terms below it, and four term shapes; anything else is
  // a contradiction.
  void collect(const Expr& e, int alternative, bool top) {
    if (e.kind == Expr::Kind::Binary && e.text == "or") {
      if (!top) return contradict("an or below the top");
      std::vector<const Expr*> alts;
      const Expr* at = &e;
      // The or chain nests to the left, so walking args[0] and putting each right side in front
      // rebuilds the written order: for A or B or C, alts ends as A, B, C.
      while (at->kind == Expr::Kind::Binary && at->text == "or") {
        alts.insert(alts.begin(), &at->args[1]);
        at = &at->args[0];
      }
      alts.insert(alts.begin(), at);
      // The alternative wraps modulo the count, and the chosen branch is read with top false, so
      // an or inside it is rejected.
      return collect(*alts[static_cast<std::size_t>(alternative) % alts.size()], 0, false);
    }
    if (e.kind == Expr::Kind::Binary && e.text == "and") {
      collect(e.args[0], 0, false);
      collect(e.args[1], 0, false);
      return;
    }
    if (e.kind == Expr::Kind::Name) return flag(e.text, true);
    if (e.kind == Expr::Kind::Unary && e.text == "not" && e.args[0].kind == Expr::Kind::Name)
      return flag(e.args[0].text, false);
    if (e.kind == Expr::Kind::Binary && e.text == "!=" && e.args[0].kind == Expr::Kind::Name &&
        e.args[1].kind == Expr::Kind::Text && e.args[1].text.empty()) {
      // A slot compared by != with an empty text is only recorded as one that must get a value.
      required_.push_back(e.args[0].text);
      return;
    }
    // Only name = far(name), in either order, is understood, stored as the name and the name
    // inside far.
    if (e.kind == Expr::Kind::Binary && e.text == "=") {
      const auto far_of = [](const Expr& x) -> const Expr* {
        return x.kind == Expr::Kind::Call && x.text == "far" && x.args[0].kind == Expr::Kind::Name ? &x.args[0] : nullptr;
      };
      if (e.args[0].kind == Expr::Kind::Name && far_of(e.args[1]) != nullptr) {
        equalities_.emplace_back(e.args[0].text, far_of(e.args[1])->text);
        return;
      }
      if (far_of(e.args[0]) != nullptr && e.args[1].kind == Expr::Kind::Name) {
        equalities_.emplace_back(e.args[1].text, far_of(e.args[0])->text);
        return;
      }
    }
    contradict("a term the builder does not know");
  }

  void flag(const std::string& name, bool positive) {
    // F flags must be positive and carry a number; other flags are a letter followed by N1's mark
    // and then N2's.
    if (name[0] == 'F') {
      if (positive) meets_.push_back(std::stoi(name.substr(1)));
      else contradict("a negated F flag");
      return;
    }
    // Each mark is read as MARKS[0].size() bytes, which works because the three marks have the
    // same UTF-8 length.
    const std::string_view rest = std::string_view(name).substr(1);
    const int a = mark_index(rest.substr(0, MARKS[0].size()));
    const int b = mark_index(rest.substr(MARKS[0].size()));
    if ((name[0] != 'B' && name[0] != 'X') || a < 0 || b < 0) return contradict("unknown flag " + name);
    // A negated X becomes a check in lay_out that the two terminals are not alone together; a
    // negated B cannot be built.
    if (!positive) {
      if (name[0] != 'X') return contradict("a negated B flag");
      not_alone_.emplace_back(a, b);
      return;
    }
    // The bool is true for X, which later fixes that node at exactly two ids.
    pair_terms_.emplace_back(a, b, name[0] == 'X');
  }

  // Resistors are numbered in order of creation, and lay_out rebuilds every resistor id from
  // parts_.
  std::string new_part() { return "电阻" + std::to_string(++parts_); }

  // a is the far end of b's part.
  void equate(const std::string& a, const std::string& b) {
    // Neither known: a new part gets b on its ∧ end and a on its ∨ end; one known: the other
    // becomes its partner terminal; both known: they must already be partners.
    const bool has_a = values_.contains(a);
    const bool has_b = values_.contains(b);
    if (!has_a && !has_b) {
      const std::string part = new_part();
      values_[b] = part + "∧";
      values_[a] = part + "∨";
    } else if (!has_a) {
      values_[a] = analysis::partner_terminal_name(values_[b]);
    } else if (!has_b) {
      values_[b] = analysis::partner_terminal_name(values_[a]);
    } else if (values_[a] != analysis::partner_terminal_name(values_[b])) {
      contradict(a + " and " + b + " name different parts");
    }
  }

  const std::string& value_of(const std::string& slot) {
    if (!values_.contains(slot)) values_[slot] = new_part() + "∧";
    return values_[slot];
  }

  // A far end is the partner of the lone slot's value, so asking for it creates that slot's
  // resistor when none exists yet.
  std::string id_of(const End& end) {
    if (!end.far) return pair_id(end.element, end.mark);
    return analysis::partner_terminal_name(value_of(lone_slot(end.element, end.mark)));
  }

  // Union-find without path compression; an id seen for the first time becomes its own root.
  std::string find(const std::string& id) {
    if (!parent_.contains(id)) parent_[id] = id;
    std::string root = id;
    while (parent_[root] != root) root = parent_[root];
    return root;
  }

  // Puts the ids in one node; `size` (when not 0) is the number of ids it must have.
  void join(const std::vector<std::string>& ids, int size) {
    // All ids join the first one's root, and a size is recorded against ids[0], so it applies to
    // whatever class that id ends up in.
    const std::string root = find(ids[0]);
    for (const std::string& id : ids) {
      const std::string other = find(id);
      if (other != root) parent_[other] = root;
    }
    if (size != 0) sized_.emplace_back(ids[0], size);
  }

  void lay_out(unsigned pads) {
    // Every id: the pair's six and both ends of every part made.
    std::vector<std::string> ids;
    // Ids never joined to anything still form classes of one, such as the unused far end of a lone
    // resistor.
    for (int e = 0; e < 2; ++e)
      for (int m = 0; m < 3; ++m) ids.push_back(pair_id(e, m));
    for (int p = 1; p <= parts_; ++p)
      for (const char* end : {"∧", "∨"}) ids.push_back("电阻" + std::to_string(p) + end);
    std::map<std::string, std::vector<std::string>> classes;
    std::vector<std::string> roots;
    // Roots keep first-seen order, which the later stable sorts preserve among equal ranks.
    for (const std::string& id : ids) {
      const std::string root = find(id);
      if (!classes.contains(root)) roots.push_back(root);
      classes[root].push_back(id);
    }
    std::map<std::string, int> exact;
    // Two different sizes for one class conflict; a class may fall short of its size but not
    // exceed it.
    for (const auto& [id, size] : sized_) {
      const std::string root = find(id);
      if (exact.contains(root) && exact[root] != size)
        contradict("one node must have " + std::to_string(size) + " and " + std::to_string(exact[root]) + " ids");
      exact[root] = size;
    }
    for (const auto& [root, size] : exact)
      if (static_cast<int>(classes[root].size()) > size)
        contradict("a node that must have " + std::to_string(size) + " ids gets " + std::to_string(classes[root].size()));
    // A lone neighbour's node holds nothing of the other element.
    for (int e = 0; e < 2; ++e) {
      for (int m = 0; m < 3; ++m) {
        if (!values_.contains(lone_slot(e, m))) continue;
        for (const std::string& id : classes[find(pair_id(e, m))])
          if (id.starts_with(ELEMENTS[1 - e])) contradict("a lone neighbour's node holds the other element");
      }
    }
    std::set<std::string> padded;
    // A negated X only matters when N1a and N2b form a node of just those two ids; such a node
    // gets a pad, which an exact size forbids.
    for (const auto& [a, b] : not_alone_) {
      const std::string root = find(pair_id(0, a));
      if (root == find(pair_id(1, b)) && classes[root].size() == 2) {
        if (exact.contains(root)) contradict("a node of exactly two ids that must not be alone");
        padded.insert(root);
      }
    }
    // Each remaining unsized node of two or more ids takes the next bit of `pads`: with three such
    // nodes, pads = 5 pads the first and the third.
    int optional = 0;
    for (const std::string& root : roots) {
      if (exact.contains(root) || classes[root].size() < 2 || padded.contains(root)) continue;
      if ((pads >> optional) & 1u) padded.insert(root);
      ++optional;
    }
    // The count tells fire_case how many masks are worth trying.
    fixture_.optional_pads = optional;
    if (!fixture_.contradiction.empty()) return;

    // The pair's names come first in the order of the elements: the node of N1
    // (with N2 if one holds both), then one of N2, then the rest.
    const auto holds = [&](const std::string& root, int e) {
      return std::any_of(classes[root].begin(), classes[root].end(), [&](const std::string& id) { return id.starts_with(ELEMENTS[e]); });
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const std::string& x, const std::string& y) {
      const auto rank = [&](const std::string& r) { return holds(r, 0) && holds(r, 1) ? 0 : holds(r, 0) ? 1 : holds(r, 1) ? 2 : 3; };
      return rank(x) < rank(y);
    });
    // When the first two nodes hold nothing of element 1, the first node that does moves to second
    // place: ranks 1, 1, 2, 3 become 1, 2, 1, 3.
    if (roots.size() > 2 && !holds(roots[0], 1) && !holds(roots[1], 1)) {
      const auto second = std::find_if(roots.begin(), roots.end(), [&](const std::string& r) { return holds(r, 1); });
      if (second != roots.end()) std::rotate(roots.begin() + 1, second, second + 1);
    }
    std::size_t next_pad = 0;
    for (const std::string& root : roots) {
      std::vector<std::string> node = classes[root];
      // Within a node, element 0's terminals come first, then element 1's, then the rest.
      std::stable_sort(node.begin(), node.end(), [](const std::string& x, const std::string& y) {
        const auto rank = [](const std::string& id) { return id.starts_with(ELEMENTS[0]) ? 0 : id.starts_with(ELEMENTS[1]) ? 1 : 2; };
        return rank(x) < rank(y);
      });
      if (padded.contains(root)) {
        // Pads are handed out in node order, so the first two padded nodes get the source's poles
        // and later ones rheostat ends; more than twelve pads is a contradiction.
        if (next_pad >= std::size(PADS)) return contradict("more pads than the builder has");
        node.emplace_back(PADS[next_pad++]);
      }
      fixture_.nodes.push_back(analysis::node_text(node));
    }
  }

  PairFixture fixture_;
  // Name and the name inside far, from a = far(b) terms.
  std::vector<std::pair<std::string, std::string>> equalities_;
  // Slots that must get a value: S junctions and any other slot named in a != term.
  std::vector<std::string> required_;
  std::vector<int> meets_;
  // N1 mark, N2 mark, and whether the flag was X.
  std::vector<std::tuple<int, int, bool>> pair_terms_;
  // N1 mark and N2 mark of each negated X flag.
  std::vector<std::pair<int, int>> not_alone_;
  // Slot name to the resistor terminal id assigned to it.
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> parent_;
  // Ids with the exact size of the node they end up in.
  std::vector<std::pair<std::string, int>> sized_;
  int parts_ = 0;
};

}  // namespace

// A fresh Builder per call, since a Builder keeps its state.
PairFixture build_pair_fixture(const Expr& test, int alternative, unsigned pads) {
  Builder builder;
  return builder.build(test, alternative, pads);
}

FiredCase fire_case(const CaseRow& row, int alternative) {
  FiredCase outcome;
  // Masks count up from zero, each rebuilding the fixture with a different choice of padded nodes.
  for (unsigned pads = 0;; ++pads) {
    const PairFixture fixture = build_pair_fixture(row.test, alternative, pads);
    // Any contradiction ends the search and is reported.
    if (!fixture.contradiction.empty()) {
      outcome.contradiction = fixture.contradiction;
      return outcome;
    }
    NodeList nodes = analysis::parse_node_texts(fixture.nodes);
    CompositeList composites = testing::composites_up_to(1);
    int counter = 1;
    // Copied before the scan, whose results are read back from nodes and composites.
    const NodeList before = nodes;
    const std::optional<int> fired = scan_two_element_pairs(two_element_cases(), nodes, composites, counter);
    // Only this row's own case counts; another case firing means it took the arrangement first.
    if (fired == row.number) {
      outcome.fired = true;
      outcome.texts = fixture.nodes;
      outcome.before = before;
      outcome.after = std::move(nodes);
      outcome.composites = std::move(composites);
      return outcome;
    }
    // taken_by is the case that fired with no optional pads, 0 when none did.
    if (pads == 0) outcome.taken_by = fired.value_or(0);
    // Stops after the last mask over at most eight optional nodes: three optional nodes try masks
    // 0 to 7, none tries only mask 0.
    if (pads + 1 >= (1u << std::min(fixture.optional_pads, 8))) return outcome;
  }
}

// The node list with the source across the ends of the composite the case made
// (its poles kept where the arrangement already has them as pads).
std::optional<NodeList> powered_fixture(const FiredCase& fired, int source_ends, bool source_swapped) {
  // The composite the case made is the last one in the list.
  const std::string& g = fired.composites.back().name;
  std::vector<std::string> ends;
  // A structure holding 〓 is the three-terminal fold, so the source goes across one of its three
  // terminal pairs chosen by source_ends % 3; otherwise across ∧ and ∨.
  if (fired.composites.back().structure.find("〓") != std::string::npos) {
    static const char* const pairs[3][2] = {{"○", "●"}, {"○", "◎"}, {"◎", "●"}};
    ends = {g + pairs[source_ends % 3][0], g + pairs[source_ends % 3][1]};
  } else {
    ends = {g + "∧", g + "∨"};
  }
  if (source_swapped) std::swap(ends[0], ends[1]);
  NodeList nodes = fired.before;
  // Poles the arrangement already holds as pads stay where they are.
  bool has[2] = {false, false};
  for (const Node& n : nodes) {
    has[0] = has[0] || analysis::node_holds(n, "拟电源1∧");
    has[1] = has[1] || analysis::node_holds(n, "拟电源1∨");
  }
  const char* const poles[2] = {"拟电源1∧", "拟电源1∨"};
  std::size_t taken = nodes.size();
  for (int p = 0; p < 2; ++p) {
    if (has[p]) continue;
    for (const std::string& end : ends) {
      std::size_t at = 0;
      while (at < nodes.size() && !analysis::node_holds(fired.after[at], end)) ++at;
      // The poles never share a node: a pole skips the node just given the other and any node
      // already holding it.
      if (at == nodes.size() || at == taken) continue;
      if (analysis::node_holds(nodes[at], poles[1 - p])) continue;
      nodes[at].push_back(poles[p]);
      taken = at;
      has[p] = true;
      break;
    }
    // No end offered a usable node for this pole, so there is no powered arrangement.
    if (!has[p]) return std::nullopt;
  }
  return nodes;
}

// Counts the or chain along args[0] as collect walks it: A or B or C holds two ors, so 3; a test
// with no top or gives 1.
int alternatives_of(const Expr& test) {
  int n = 1;
  for (const Expr* at = &test; at->kind == Expr::Kind::Binary && at->text == "or"; at = &at->args[0]) ++n;
  return n;
}

}  // namespace brelvane::diagram::patterns::testing
