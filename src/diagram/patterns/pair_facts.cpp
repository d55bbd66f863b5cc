/*
 * Works out the facts of an ordered pair of three-terminal elements from a node list, in two ways
 * that must give equal results: a scan of every node, and a reading through a NodeIndex that
 * visits only the nodes holding the ids in question. Both start from named_pair. Both fill the B
 * and X flags and the lone neighbours first, then the neighbours' far ends, and only then the F
 * flags and S third ids, because those rows refer to far ends. The rest of the file keys and
 * prunes pairs, builds facts for unjoined pairs, and serves every field to the tables under its
 * name.
 */
#include "diagram/patterns/pair_facts.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/node_texts.h"
#include "analysis/virtual_components.h"
#include "diagram/node_utilities.h"
#include "diagram/virtual_source.h"

namespace brelvane::diagram::patterns {

namespace {

// True when any of the three pair marks occurs in the id as text_holds finds it, so a terminal id
// of another three-terminal element is never taken as plain.
bool carries_mark(std::string_view id) {
  for (std::string_view mark : PAIR_MARKS)
    if (text_holds(id, mark)) return true;
  return false;
}

// An id of a two-terminal part or composite: not empty, not the source's, no end mark.
bool plain(std::string_view id) {
  return !id.empty() && analysis::part_view(id) != VIRTUAL_SOURCE && !carries_mark(id);
}

// Used to skip a two-id node that joins the pair directly, so that such a node is never recorded
// as a lone neighbour of either element.
bool holds_any_of(const Node& node, const std::array<std::string, 3>& ids) {
  for (const std::string& id : ids)
    if (node_holds_id(node, id)) return true;
  return false;
}

// A terminal of the pair (element e, mark m) or the far end of its lone
// neighbour; the far end of an absent neighbour is absent.
struct End {
  // 0 for N1, 1 for N2.
  int element;
  // Index into PAIR_MARKS: 0 ○, 1 ●, 2 ◎.
  int mark;
  // When set, the End stands for the far end of the terminal's lone neighbour rather than the
  // terminal itself.
  bool far;
};

// The text an End stands for, or nullptr when it needs an absent neighbour.
const std::string* text_of(const End& end, const PairFacts& f,
                           const std::array<std::array<std::string, 3>, 2>& fars) {
  // The returned pointer points into f or fars, so it is valid only while both live.
  if (!end.far) return &f.ids[end.element][end.mark];
  // An empty lone entry means no neighbour, so a row needing it is skipped: its F flag stays 0 and
  // its S third stays empty.
  if (f.lone[end.element][end.mark].empty()) return nullptr;
  return &fars[end.element][end.mark];
}

// F1 … F27: far(n1a) with far(n2b); N1a with far(n2b); far(n1a) with N2b; a and
// b each running ○, ●, ◎.
std::array<std::pair<End, End>, 27> meeting_rows() {
  // Three blocks of nine, each indexed 3 * a + b; for example a = 1, b = 2 gives row 9 + 5 = 14,
  // that is F15, N1● with far(n2◎).
  std::array<std::pair<End, End>, 27> rows{};
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      rows[3 * a + b] = {{0, a, true}, {1, b, true}};
      rows[9 + 3 * a + b] = {{0, a, false}, {1, b, true}};
      rows[18 + 3 * a + b] = {{0, a, true}, {1, b, false}};
    }
  }
  return rows;
}

// S1 … S36: for each mark a of N1 (○, ●, ◎) twelve rows: N1a with N2b, N1a
// with far(n2b), N2b with far(n1a), far(n1a) with far(n2b).
std::array<std::pair<End, End>, 36> junction_rows() {
  // Blocks of twelve per mark a, with sub-blocks at offsets 0, 3, 6 and 9; for example a = 2, b =
  // 0 at offset 6 gives row 30, that is S31, N2○ with far(n1◎).
  std::array<std::pair<End, End>, 36> rows{};
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      rows[12 * a + b] = {{0, a, false}, {1, b, false}};
      rows[12 * a + 3 + b] = {{0, a, false}, {1, b, true}};
      rows[12 * a + 6 + b] = {{1, b, false}, {0, a, true}};
      rows[12 * a + 9 + b] = {{0, a, true}, {1, b, true}};
    }
  }
  return rows;
}

// The pair's names and terminal ids, nothing read yet.
PairFacts named_pair(std::string_view n1, std::string_view n2) {
  // For a name "A" the ids are "A○", "A●" and "A◎", in PAIR_MARKS order; all flags are zero and
  // all other texts empty.
  PairFacts f;
  f.names = {std::string(n1), std::string(n2)};
  for (int e = 0; e < 2; ++e)
    for (int m = 0; m < 3; ++m) f.ids[e][m] = f.names[e] + std::string(PAIR_MARKS[m]);
  return f;
}

// The far ends of the lone neighbours found.
std::array<std::array<std::string, 3>, 2> far_ends(const PairFacts& f) {
  std::array<std::array<std::string, 3>, 2> fars;
  for (int e = 0; e < 2; ++e)
    for (int m = 0; m < 3; ++m)
      if (!f.lone[e][m].empty()) fars[e][m] = analysis::partner_terminal_name(f.lone[e][m]);
  return fars;
}

}  // namespace

// Node by node: the definition, which the indexed reading below must equal.
PairFacts gather_pair_facts(const NodeList& nodes, std::string_view n1, std::string_view n2) {
  PairFacts f = named_pair(n1, n2);

  // Pair flags and lone neighbours. Nodes are asked for whole ids: a switch's
  // "开关1∨" must not be found inside a double-throw switch's "双掷开关1∨".
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Node& node = nodes[i];
    // Only a node of exactly two ids sets an X flag or yields a lone neighbour.
    const bool two = node.size() == 2;
    for (int a = 0; a < 3; ++a) {
      if (!node_holds_id(node, f.ids[0][a])) continue;
      for (int b = 0; b < 3; ++b) {
        if (!node_holds_id(node, f.ids[1][b])) continue;
        // The B flag is indexed by the mark on N1 times three plus the mark on N2: N1◎ with N2●
        // sets entry 3 * 2 + 1 = 7.
        f.joined[3 * a + b] = 1;
        if (two) f.alone[3 * a + b] = 1;
      }
    }
    if (!two) continue;
    for (int e = 0; e < 2; ++e) {
      for (int m = 0; m < 3; ++m) {
        // A node that also holds any id of the other element joins the pair itself and gives no
        // lone neighbour.
        if (!node_holds_id(node, f.ids[e][m]) || holds_any_of(node, f.ids[1 - e])) continue;
        std::string other = other_of_pair(f.ids[e][m], nodes[i]);
        // If several nodes qualify, the last one in list order wins; the indexed reading visits
        // the same nodes in ascending order, so it keeps the same one.
        if (plain(other)) f.lone[e][m] = std::move(other);
      }
    }
  }

  const auto fars = far_ends(f);
  // The row tables are built once, on the first call, and shared by every later call of either
  // reading.
  static const auto meeting = meeting_rows();
  static const auto junctions = junction_rows();
  for (const Node& node : nodes) {
    for (std::size_t r = 0; r < meeting.size(); ++r) {
      const std::string* x = text_of(meeting[r].first, f, fars);
      const std::string* y = text_of(meeting[r].second, f, fars);
      // A flag, once set, stays set; one node holding both texts is enough.
      if (x != nullptr && y != nullptr && node_holds_id(node, *x) && node_holds_id(node, *y)) f.meets[r] = 1;
    }
  }
  // Third ids compare whole ids, in nodes of exactly three.
  for (const Node& node : nodes) {
    if (node.size() != 3) continue;
    for (std::size_t r = 0; r < junctions.size(); ++r) {
      const std::string* x = text_of(junctions[r].first, f, fars);
      const std::string* y = text_of(junctions[r].second, f, fars);
      if (x == nullptr || y == nullptr) continue;
      std::string third = third_of_list(*x, *y, node);
      // As with lone neighbours, the last qualifying three-id node in list order wins, and a
      // result is kept only when plain accepts it.
      if (plain(third)) f.thirds[r] = std::move(third);
    }
  }
  return f;
}

namespace {

// The nodes (ascending) that hold both ids.
std::vector<std::size_t> holding_both(const NodeIndex& index, std::string_view x, std::string_view y) {
  // std::set_intersection needs both lists ascending, which NodeIndex guarantees, so the result is
  // ascending too; it is empty when either id is held nowhere.
  std::vector<std::size_t> both;
  const std::vector<std::size_t>* a = index.nodes_of(x);
  const std::vector<std::size_t>* b = index.nodes_of(y);
  if (a == nullptr || b == nullptr) return both;
  std::set_intersection(a->begin(), a->end(), b->begin(), b->end(), std::back_inserter(both));
  return both;
}

}  // namespace

PairFacts gather_pair_facts(const NodeList& nodes, const NodeIndex& index, std::string_view n1, std::string_view n2) {
  PairFacts f = named_pair(n1, n2);

  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      // Only nodes holding both terminals are visited; the result is the same as testing every
      // node.
      for (const std::size_t i : holding_both(index, f.ids[0][a], f.ids[1][b])) {
        f.joined[3 * a + b] = 1;
        if (nodes[i].size() == 2) f.alone[3 * a + b] = 1;
      }
    }
  }
  for (int e = 0; e < 2; ++e) {
    for (int m = 0; m < 3; ++m) {
      const std::vector<std::size_t>* at = index.nodes_of(f.ids[e][m]);
      if (at == nullptr) continue;
      // The nodes are visited in ascending order, so the last qualifying node wins, as it does in
      // the scan.
      for (const std::size_t i : *at) {
        if (nodes[i].size() != 2 || holds_any_of(nodes[i], f.ids[1 - e])) continue;
        std::string other = other_of_pair(f.ids[e][m], nodes[i]);
        if (plain(other)) f.lone[e][m] = std::move(other);
      }
    }
  }

  const auto fars = far_ends(f);
  static const auto meeting = meeting_rows();
  static const auto junctions = junction_rows();
  for (std::size_t r = 0; r < meeting.size(); ++r) {
    const std::string* x = text_of(meeting[r].first, f, fars);
    const std::string* y = text_of(meeting[r].second, f, fars);
    // The F flag needs only one node holding both texts.
    if (x != nullptr && y != nullptr && !holding_both(index, *x, *y).empty()) f.meets[r] = 1;
  }
  for (std::size_t r = 0; r < junctions.size(); ++r) {
    const std::string* x = text_of(junctions[r].first, f, fars);
    const std::string* y = text_of(junctions[r].second, f, fars);
    if (x == nullptr || y == nullptr) continue;
    // The nodes are visited in ascending order, and nodes not of size three are skipped, so the
    // same third wins as in the scan.
    for (const std::size_t i : holding_both(index, *x, *y)) {
      if (nodes[i].size() != 3) continue;
      std::string third = third_of_list(*x, *y, nodes[i]);
      if (plain(third)) f.thirds[r] = std::move(third);
    }
  }
  return f;
}

// The ids are left out because they follow from the names; each text is ended by the unit
// separator, so "ab" then "c" differs from "a" then "bc", and each flag, being 0 or 1, becomes one
// digit.
std::string facts_key(const PairFacts& f) {
  std::string key;
  auto add = [&key](std::string_view text) {
    key += text;
    key += '\x1f';
  };
  for (const std::string& name : f.names) add(name);
  for (const auto& lone : f.lone)
    for (const std::string& id : lone) add(id);
  for (const int flag : f.joined) key += static_cast<char>('0' + flag);
  for (const int flag : f.alone) key += static_cast<char>('0' + flag);
  for (const int flag : f.meets) key += static_cast<char>('0' + flag);
  for (const std::string& third : f.thirds) add(third);
  return key;
}

// The string_view keys point into the list's own strings, which is why the index is valid only
// while the list is unchanged.
NodeIndex::NodeIndex(const NodeList& nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const std::string& id : nodes[i]) {
      std::vector<std::size_t>& at = holding_[id];
      // Node indexes arrive in increasing order, so each list stays ascending; the back() test
      // stops a node that holds an id twice from being listed twice.
      if (at.empty() || at.back() != i) at.push_back(i);
    }
}

const std::vector<std::size_t>* NodeIndex::nodes_of(std::string_view id) const {
  const auto it = holding_.find(id);
  return it == holding_.end() ? nullptr : &it->second;
}

std::vector<std::vector<std::size_t>> nodes_near_elements(const NodeList& nodes, const NodeIndex& index,
                                                          const std::vector<std::string>& names) {
  // Sorting and deduplicating each list keeps it ascending and free of repeats, as share_a_node's
  // merge walk requires.
  std::vector<std::vector<std::size_t>> near(names.size());
  for (std::size_t u = 0; u < names.size(); ++u) {
    std::vector<std::size_t>& list = near[u];
    for (std::string_view mark : PAIR_MARKS) {
      const std::string id = names[u] + std::string(mark);
      const std::vector<std::size_t>* at = index.nodes_of(id);
      if (at == nullptr) continue;
      for (const std::size_t i : *at) {
        list.push_back(i);
        if (nodes[i].size() != 2) continue;
        const std::string other = other_of_pair(id, nodes[i]);
        // Adds the nodes at the far end of the other id of a two-id node, where the F and S facts
        // can be read.
        if (const std::vector<std::size_t>* far = index.nodes_of(analysis::partner_terminal_name(other)))
          list.insert(list.end(), far->begin(), far->end());
      }
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return near;
}

// A merge walk over two ascending lists that stops at the first common index; it returns false
// when either list is empty.
bool share_a_node(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() && j != b.end()) {
    if (*i == *j) return true;
    if (*i < *j) ++i;
    else ++j;
  }
  return false;
}

// Only names, ids and lone neighbours are filled; the flags stay zero and the thirds empty. For
// example, present = 0b000101 sets lone[0][0] and lone[0][2], numbered 91 and 93.
PairFacts unjoined_pair_facts(unsigned present, unsigned shared) {
  PairFacts f;
  f.names = {"拟组件91", "拟组件92"};
  static constexpr std::array<std::array<int, 2>, 4> SHARED{{{-1, -1}, {0, 1}, {0, 2}, {1, 2}}};
  for (int e = 0; e < 2; ++e) {
    for (int m = 0; m < 3; ++m) {
      f.ids[e][m] = f.names[e] + std::string(PAIR_MARKS[m]);
      // Each neighbour a part of its own, so no two far ends meet.
      if (present & (1u << (3 * e + m))) f.lone[e][m] = "电阻" + std::to_string(91 + 3 * e + m) + "∧";
    }
    // Two bits per element select a mark pair; for example shared = 0b0110 gives element 0 code 2,
    // which is ○ and ◎ on part 81, and element 1 code 1, which is ○ and ● on part 82. These
    // override any neighbours set from present.
    const std::array<int, 2> both = SHARED[(shared >> (2 * e)) & 3u];
    if (both[0] < 0) continue;
    const std::string part = "电阻" + std::to_string(81 + e);
    f.lone[e][both[0]] = part + "∧";
    f.lone[e][both[1]] = part + "∨";
  }
  return f;
}

namespace {

enum class Slot { Name, Id, Lone, Joined, Alone, Meets, Third };

// Maps each table name to its field and flat index: names e; ids and lone 3 * e + m; B and X 3 * a
// + b; F1 to F27 and S1 to S36 their number less one. The table is built once on first use.
const std::unordered_map<std::string, std::pair<Slot, int>>& slots() {
  static const auto table = [] {
    std::unordered_map<std::string, std::pair<Slot, int>> t;
    for (int e = 0; e < 2; ++e) {
      const std::string big = "N" + std::to_string(e + 1);
      const std::string small = "n" + std::to_string(e + 1);
      t[big] = {Slot::Name, e};
      for (int m = 0; m < 3; ++m) {
        t[big + std::string(PAIR_MARKS[m])] = {Slot::Id, 3 * e + m};
        t[small + std::string(PAIR_MARKS[m])] = {Slot::Lone, 3 * e + m};
      }
    }
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const std::string marks = std::string(PAIR_MARKS[a]) + std::string(PAIR_MARKS[b]);
        t["B" + marks] = {Slot::Joined, 3 * a + b};
        t["X" + marks] = {Slot::Alone, 3 * a + b};
      }
    }
    for (int i = 0; i < 27; ++i) t["F" + std::to_string(i + 1)] = {Slot::Meets, i};
    for (int i = 0; i < 36; ++i) t["S" + std::to_string(i + 1)] = {Slot::Third, i};
    return t;
  }();
  return table;
}

}  // namespace

std::optional<Value> PairScope::name(std::string_view name) const {
  // Names bound on the scope are tried first, so they shadow the facts.
  if (std::optional<Value> bound = BoundScope::name(name)) return bound;
  const auto& table = slots();
  const auto it = table.find(std::string(name));
  if (it == table.end()) return std::nullopt;
  const int i = it->second.second;
  switch (it->second.first) {
    case Slot::Name:
      return Value::of(facts_.names[i]);
    case Slot::Id:
      // The flat index splits back into element and mark: "N2◎" has index 5, which reads
      // ids[1][2].
      return Value::of(facts_.ids[i / 3][i % 3]);
    case Slot::Lone:
      return Value::of(facts_.lone[i / 3][i % 3]);
    case Slot::Joined:
      // Flags are served as numbers.
      return Value::of(static_cast<double>(facts_.joined[i]));
    case Slot::Alone:
      return Value::of(static_cast<double>(facts_.alone[i]));
    case Slot::Meets:
      return Value::of(static_cast<double>(facts_.meets[i]));
    case Slot::Third:
      return Value::of(facts_.thirds[i]);
  }
  return std::nullopt;
}

double PairScope::layout_width(std::string_view name) const {
  return analysis::virtual_part_layout_width(name, composites_);
}

double PairScope::layout_height(std::string_view name) const {
  return analysis::virtual_part_layout_height(name, composites_);
}

const std::vector<std::string>& pair_fact_names() {
  // The names come in the unordered map's iteration order, which has no fixed sequence; the list
  // is built once.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, slot] : slots()) n.push_back(name);
    return n;
  }();
  return names;
}

}  // namespace brelvane::diagram::patterns
