#include "analysis/reduction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "analysis/indexed_reduction.h"
#include "analysis/short_text_hash.h"
#include "core/text.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

constexpr std::string_view DIAGRAM_SOURCE = "拟电源1";

}  // namespace

namespace detail {

// The part name that the type never folds into a virtual component.
std::string_view protected_name(ReductionType type) {
  switch (type) {
    case ReductionType::MainCircuit: return model::SOURCE_NAME;
    case ReductionType::Ohmmeter: return model::MULTIMETER_NAME;
    case ReductionType::Diagram: return DIAGRAM_SOURCE;
    case ReductionType::CurrentMeters: break;
  }
  return {};
}

// Whether a part may become a member of a series chain or a dangling removal.
bool part_eligible(std::string_view part, const ReductionContext& c) {
  if (c.type == ReductionType::CurrentMeters) return is_meter_path_part(part, c);
  return part != protected_name(c.type);
}

bool computes_resistance(ReductionType type) {
  return type == ReductionType::MainCircuit || type == ReductionType::Ohmmeter;
}

}  // namespace detail

namespace {

using detail::add_virtual;
using detail::computes_resistance;
using detail::part_eligible;
using detail::protected_name;

using model::MARK_NEGATIVE;
using model::MARK_POSITIVE;

constexpr std::array<std::string_view, 3> END_MARKS = {"○", "◎", "●"};

// Whether an id may become a member of a parallel group.
bool parallel_id_eligible(std::string_view id, const ReductionContext& c) {
  if (c.type == ReductionType::CurrentMeters) return is_meter_path_id(id, c);
  if (c.type == ReductionType::Diagram && has_end_mark(id)) return false;
  return part_view(id) != protected_name(c.type);
}

bool node_has_end_mark(const Node& node) {
  return std::any_of(node.begin(), node.end(), [](const std::string& id) { return has_end_mark(id); });
}

// "∧" and "∨" are three UTF-8 bytes that differ in the last one only, which lets
// is_partner compare the two ids but their last bytes in one go.
static_assert(MARK_POSITIVE.size() == 3 && MARK_NEGATIVE.size() == 3 &&
              MARK_POSITIVE.substr(0, 2) == MARK_NEGATIVE.substr(0, 2) && MARK_POSITIVE[2] != MARK_NEGATIVE[2]);

// Whether b is a's partner (same id, the other mark), without building the text.
// The shorted and parallel rules ask this for many pairs on every step.
bool is_partner(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size() || n < 3) return false;
  const char la = a[n - 1], lb = b[n - 1];
  const bool swapped = (la == MARK_POSITIVE[2] && lb == MARK_NEGATIVE[2]) ||
                       (la == MARK_NEGATIVE[2] && lb == MARK_POSITIVE[2]);
  return swapped && a[n - 3] == MARK_POSITIVE[0] && a[n - 2] == MARK_POSITIVE[1] &&
         std::memcmp(a.data(), b.data(), n - 1) == 0;
}

// Ids with a mark grouped by part name in a small open-addressed table, so that
// partners are found without sorting or allocating per id (the rules that use it
// run on every reduction step).
struct PartGroups {
  struct Entry {
    std::string_view part;
    std::size_t node;  // or position, as the user counts
    bool positive;     // its mark is "∧"
    bool flag;         // the user's test of the id
    int next;          // the next entry of the same part, -1 for none
    std::uint64_t hash;  // of the part, so that probes rarely compare texts
  };
  std::vector<Entry> entries;
  std::vector<int> heads;  // per slot, the last entry of a part
  std::vector<int> slot_of;  // per entry, its slot

  void clear() {
    entries.clear();
    slot_of.clear();
  }

  void add(std::string_view id, std::size_t node, bool flag) {
    const bool positive = id.ends_with(MARK_POSITIVE);
    if (!positive && !id.ends_with(MARK_NEGATIVE)) return;  // no partner
    const std::string_view part = id.substr(0, id.size() - MARK_POSITIVE.size());
    entries.push_back({part, node, positive, flag, -1, short_text_hash(part)});
  }

  void link() {
    std::size_t size = 16;
    int bits = 4;
    while (size < 2 * entries.size()) size *= 2, ++bits;
    heads.assign(size, -1);
    slot_of.resize(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const Entry& entry = entries[e];
      std::size_t slot = static_cast<std::size_t>(entry.hash >> (64 - bits));
      auto other_part = [&](int head) {
        const Entry& at = entries[static_cast<std::size_t>(head)];
        return at.hash != entry.hash || at.part != entry.part;
      };
      while (heads[slot] >= 0 && other_part(heads[slot])) slot = (slot + 1) & (size - 1);
      entries[e].next = heads[slot];
      heads[slot] = static_cast<int>(e);
      slot_of[e] = static_cast<int>(slot);
    }
  }

  // The entries of the part of entry e, the last added first.
  int first_of(std::size_t e) const { return heads[static_cast<std::size_t>(slot_of[e])]; }
};

float width_of(std::string_view part, const ReductionContext& c) {
  return virtual_part_layout_width(part, *c.virtual_components);
}
float height_of(std::string_view part, const ReductionContext& c) {
  return virtual_part_layout_height(part, *c.virtual_components);
}

double structure_resistance(const std::string& structure, const ReductionContext& c) {
  if (!computes_resistance(c.type)) return 0.0;
  static const ComponentList no_components;
  static const ComponentIndex none(no_components);
  return equivalent_resistance_of_description(c.components ? *c.components : none, *c.virtual_components,
                                              structure);
}

}  // namespace

namespace detail {

std::string add_virtual(const ReductionContext& c, std::string structure, float width, float height,
                        std::string_view kind) {
  const double resistance = structure_resistance(structure, c);
  return add_virtual(c, std::move(structure), resistance, width, height, kind);
}

namespace {

void write_virtual_name(int number, std::string& out) {
  char text[VIRTUAL_PREFIX.size() + 12];
  VIRTUAL_PREFIX.copy(text, VIRTUAL_PREFIX.size());
  const auto [end, error] = std::to_chars(text + VIRTUAL_PREFIX.size(), text + sizeof text, number);
  (void)error;  // an int always fits
  out.assign(text, end);
}

}  // namespace

std::string virtual_name(int number) {
  std::string name;
  write_virtual_name(number, name);
  return name;
}

std::string add_virtual(const ReductionContext& c, std::string structure, double resistance, float width,
                        float height, std::string_view kind) {
  add_virtual_record(c, std::move(structure), resistance, width, height, kind);
  return c.virtual_components->back().name;
}

void add_virtual_record(const ReductionContext& c, std::string structure, double resistance, float width,
                        float height, std::string_view kind) {
  int& counter = *c.virtual_component_counter;
  ++counter;
  // Built in place: a large circuit makes a record for nearly every part.
  VirtualComponent& v = c.virtual_components->emplace_back();
  write_virtual_name(counter, v.name);
  v.equivalent_resistance = resistance;
  v.structure = std::move(structure);
  if (c.type == ReductionType::Diagram) {
    v.layout_width = width;
    v.layout_height = height;
  }
  v.kind = kind;
}

}  // namespace detail

namespace {

std::string plus(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

}  // namespace

MeterParts::MeterParts(std::vector<std::string> names) : names_(std::move(names)) {
  std::sort(names_.begin(), names_.end());
}

bool MeterParts::holds(std::string_view part) const {
  return std::binary_search(names_.begin(), names_.end(), part, std::less<>());
}

ReductionContext make_reduction_context(ReductionType type, const ComponentIndex* components,
                                        VirtualComponentList& virtuals, int& counter) {
  ReductionContext context;
  context.type = type;
  context.components = components;
  context.virtual_components = &virtuals;
  context.virtual_component_counter = &counter;
  return context;
}

bool is_meter_path_part(std::string_view part, const ReductionContext& c) {
  return part.starts_with(VIRTUAL_PREFIX) || (c.meter_parts && c.meter_parts->holds(part));
}

bool is_meter_path_id(std::string_view id, const ReductionContext& c) { return is_meter_path_part(part_view(id), c); }

bool has_end_mark(std::string_view text) {
  return std::any_of(END_MARKS.begin(), END_MARKS.end(),
                     [&](std::string_view mark) { return text.find(mark) != std::string_view::npos; });
}

int remove_shorted_parts(NodeList& nodes, const ReductionContext& c, int& changed) {
  if (c.type == ReductionType::Diagram) return SOURCE_NOT_SHORTED;
  const std::string_view guarded = protected_name(c.type);
  for (Node& node : nodes) {
    if (node.size() < 2) continue;
    // The pairs come from the node as it was before any removal in it.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    if (node.size() <= 16) {
      for (std::size_t j = 0; j < node.size(); ++j) {
        if (node[j].empty()) continue;
        for (std::size_t k = j + 1; k < node.size(); ++k)
          if (!node[k].empty() && is_partner(node[j], node[k])) pairs.emplace_back(j, k);
      }
    } else {
      // A large node (a rail that many parts share): its ids grouped by part.
      static thread_local PartGroups groups;  // keeps its buffers between calls
      groups.clear();
      for (std::size_t k = 0; k < node.size(); ++k) groups.add(node[k], k, true);
      groups.link();
      for (std::size_t x = 0; x < groups.entries.size(); ++x)
        for (int y = groups.first_of(x); y >= 0; y = groups.entries[static_cast<std::size_t>(y)].next) {
          const PartGroups::Entry& a = groups.entries[x];
          const PartGroups::Entry& b = groups.entries[static_cast<std::size_t>(y)];
          if (a.positive != b.positive && b.node > a.node) pairs.emplace_back(a.node, b.node);
        }
      std::sort(pairs.begin(), pairs.end());
    }
    if (pairs.empty()) continue;
    const Node split = node;
    for (const auto& [j, k] : pairs) {
      const std::string& id = split[j];
      if (!guarded.empty() && c.type != ReductionType::CurrentMeters &&
          (id == plus(guarded, MARK_POSITIVE) || id == plus(guarded, MARK_NEGATIVE)))
        return SOURCE_SHORTED;
      if (c.type == ReductionType::CurrentMeters && !is_meter_path_id(id, c)) continue;
      replace_terminals_in_place(node, id, "", split[k], "");
      changed = RULE_CHANGED;
    }
  }
  return SOURCE_NOT_SHORTED;
}

int reduce_series_chains(NodeList& nodes, const ReductionContext& c) {
  const bool diagram = c.type == ReductionType::Diagram;
  auto usable = [&](const Node& node) { return node.size() == 2 && !(diagram && node_has_end_mark(node)); };
  int result = RULE_UNCHANGED;
  while (true) {
    std::size_t seed = nodes.size();
    for (std::size_t i = 0; i < nodes.size() && seed == nodes.size(); ++i) {
      if (!usable(nodes[i])) continue;
      const std::string_view p1 = part_view(nodes[i][0]);
      const std::string_view p2 = part_view(nodes[i][1]);
      if (p1 != p2 && part_eligible(p1, c) && part_eligible(p2, c)) seed = i;
    }
    if (seed == nodes.size()) return result;

    const std::string id1 = nodes[seed][0];
    const std::string id2 = nodes[seed][1];
    std::string first = partner_terminal_name(id1);
    std::string last = id2;
    std::string chain = first + "-" + last;
    float width = width_of(part_name_of(id1), c) + width_of(part_name_of(id2), c);
    float height = max_float(height_of(part_name_of(id1), c), height_of(part_name_of(id2), c));
    // One pass over the other nodes that drops the seed and the merged nodes in
    // place, keeping the order of the rest.
    std::size_t kept = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      if (n == seed) continue;
      Node& node = nodes[n];
      if (usable(node)) {
        const std::string& a = node[0];
        const std::string& b = node[1];
        const std::string_view pa = part_view(a);
        const std::string_view pb = part_view(b);
        const std::string_view* added = nullptr;  // the new member's part
        if (first == a && part_eligible(pb, c)) {
          first = partner_terminal_name(b);
          chain = first + "-" + chain;
          added = &pb;
        } else if (first == b && part_eligible(pa, c)) {
          first = partner_terminal_name(a);
          chain = first + "-" + chain;
          added = &pa;
        } else if (is_partner(last, a) && part_eligible(pb, c)) {
          last = b;
          chain += "-" + b;
          added = &pb;
        } else if (is_partner(last, b) && part_eligible(pa, c)) {
          last = a;
          chain += "-" + a;
          added = &pa;
        }
        if (added) {
          width += width_of(*added, c);
          height = max_float(height, height_of(*added, c));
          continue;
        }
      }
      if (kept != n) nodes[kept] = std::move(node);
      ++kept;
    }
    nodes.resize(kept);

    const std::string start = first;
    const std::string end = partner_terminal_name(last);
    const std::string name = add_virtual(c, std::move(chain), width, height, "-");
    const std::string name_pos = name + std::string(MARK_POSITIVE);
    const std::string name_neg = name + std::string(MARK_NEGATIVE);
    for (Node& node : nodes)
      for (std::string& id : node) {
        if (id.empty()) continue;
        if (id == start)
          id = name_pos;
        else if (id == end)
          id = name_neg;
      }
    result = RULE_CHANGED;
  }
}

namespace {

// The first pair of nodes i < j, in list order, both of more than two ids, that
// two members or more join; (size, size) for none.
std::pair<std::size_t, std::size_t> first_parallel_pair(const NodeList& nodes, const ReductionContext& c) {
  const std::size_t none = nodes.size();
  std::size_t big = 0;
  for (const Node& node : nodes) big += node.size() > 2;
  if (big < 2) return {none, none};

  // Every id of the large nodes with a mark, grouped by part.
  static thread_local PartGroups groups;  // keeps its buffers between calls
  groups.clear();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].size() > 2)
      for (const std::string& id : nodes[i]) groups.add(id, i, true);
  // Eligibility from the part already split off (the same test as parallel_id_eligible).
  const std::string_view guarded = protected_name(c.type);
  for (std::size_t e = 0; e < groups.entries.size(); ++e) {
    PartGroups::Entry& entry = groups.entries[e];
    if (c.type == ReductionType::CurrentMeters)
      entry.flag = is_meter_path_part(entry.part, c);
    else
      entry.flag = entry.part != guarded && !(c.type == ReductionType::Diagram && has_end_mark(entry.part));
  }
  groups.link();

  // For each node i in order, the nodes j > i that hold partners of its members;
  // the first i with some j reached twice or more gives the pair.
  std::vector<std::size_t> reached;
  const std::vector<PartGroups::Entry>& entries = groups.entries;
  for (std::size_t x = 0; x < entries.size();) {
    const std::size_t i = entries[x].node;
    reached.clear();
    for (; x < entries.size() && entries[x].node == i; ++x) {
      const PartGroups::Entry& r = entries[x];
      if (!r.flag) continue;
      for (int y = groups.first_of(x); y >= 0; y = entries[static_cast<std::size_t>(y)].next) {
        const PartGroups::Entry& partner = entries[static_cast<std::size_t>(y)];
        if (r.positive != partner.positive && partner.node > i) reached.push_back(partner.node);
      }
    }
    if (reached.size() < 2) continue;
    std::sort(reached.begin(), reached.end());
    for (std::size_t k = 0; k + 1 < reached.size(); ++k)
      if (reached[k] == reached[k + 1]) return {i, reached[k]};
  }
  return {none, none};
}

}  // namespace

int reduce_parallel_groups(NodeList& nodes, const ReductionContext& c) {
  int result = RULE_UNCHANGED;
  while (true) {
    const auto [gi, gj] = first_parallel_pair(nodes, c);
    if (gi == nodes.size()) return result;

    std::vector<std::pair<std::string, std::string>> members;
    for (const std::string& r : nodes[gi]) {
      if (r.empty() || !parallel_id_eligible(r, c)) continue;
      for (const std::string& s : nodes[gj])
        if (!s.empty() && is_partner(r, s)) members.emplace_back(r, s);
    }

    const std::string name = std::string(VIRTUAL_PREFIX) + std::to_string(*c.virtual_component_counter + 1);
    const std::string name_pos = name + std::string(MARK_POSITIVE);
    const std::string name_neg = name + std::string(MARK_NEGATIVE);
    std::string structure;
    float width = 0.0f, height = 0.0f;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const auto& [r, s] = members[k];
      structure = r + "|" + structure;
      const std::string part = part_name_of(r);
      width = max_float(width_of(part, c), width) + 0.5f;
      height = height + height_of(part, c);
      for (std::size_t n : {gi, gj}) {
        if (k == 0)
          replace_terminals_in_place(nodes[n], r, name_pos, s, name_neg);
        else
          replace_terminals_in_place(nodes[n], r, "", s, "");
      }
    }
    add_virtual(c, std::move(structure), width, height, "|");
    result = RULE_CHANGED;
  }
}

std::optional<BridgeMatch> find_bridge_network(const NodeList& nodes, const std::vector<std::string>& parts,
                                               const ReductionContext& c) {
  const bool diagram = c.type == ReductionType::Diagram;
  const std::string_view guarded = protected_name(c.type);
  std::unordered_map<std::string_view, std::size_t> part_index;
  for (std::size_t i = 0; i < parts.size(); ++i) part_index.emplace(parts[i], i);
  auto member_index = [&](std::string_view part) -> std::size_t {
    if (part == guarded) return parts.size();
    const auto found = part_index.find(part);
    return found == part_index.end() ? parts.size() : found->second;
  };
  auto member_id = [&](const std::string& id) { return !id.empty() && !(diagram && has_end_mark(id)); };

  // The three-id nodes that hold each id, and those that hold a member id of each part.
  std::unordered_map<std::string_view, std::vector<std::size_t>> id_nodes;
  std::unordered_map<std::string, std::vector<std::size_t>> part_nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].size() != 3) continue;
    for (const std::string& id : nodes[i]) {
      if (id.empty()) continue;
      id_nodes[id].push_back(i);
      if (!member_id(id)) continue;
      std::vector<std::size_t>& list = part_nodes[part_name_of(id)];
      if (list.empty() || list.back() != i) list.push_back(i);
    }
  }
  auto share_node = [&](const std::string& p, const std::string& q) {
    const auto a = part_nodes.find(p), b = part_nodes.find(q);
    if (a == part_nodes.end() || b == part_nodes.end()) return false;
    std::size_t x = 0, y = 0;
    while (x < a->second.size() && y < b->second.size()) {
      if (a->second[x] == b->second[y]) return true;
      if (a->second[x] < b->second[y])
        ++x;
      else
        ++y;
    }
    return false;
  };
  // The ordered pairs of distinct member parts that a junction node offers
  // besides the branch terminal.
  auto arm_pairs = [&](const std::vector<std::size_t>& junctions, const std::string& branch) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t n : junctions) {
      std::vector<std::string> others;
      for (const std::string& id : nodes[n]) {
        if (!member_id(id)) continue;
        std::string part = part_name_of(id);
        if (part != branch && member_index(part) < parts.size() &&
            std::find(others.begin(), others.end(), part) == others.end())
          others.push_back(std::move(part));
      }
      for (const std::string& p : others)
        for (const std::string& q : others)
          if (p != q && std::find(pairs.begin(), pairs.end(), std::pair{p, q}) == pairs.end()) pairs.emplace_back(p, q);
    }
    return pairs;
  };
  // The first junction node holding the branch terminal and member ids of both
  // arms; gives those ids.
  auto junction_ids = [&](const std::vector<std::size_t>& junctions, const std::string& p, const std::string& q,
                          std::string& id_p, std::string& id_q) {
    for (std::size_t n : junctions) {
      std::string found_p, found_q;
      for (const std::string& id : nodes[n]) {
        if (!member_id(id)) continue;
        const std::string part = part_name_of(id);
        if (part == p && found_p.empty()) found_p = id;
        if (part == q && found_q.empty()) found_q = id;
      }
      if (!found_p.empty() && !found_q.empty()) {
        id_p = found_p;
        id_q = found_q;
        return;
      }
    }
  };

  for (const std::string& branch : parts) {
    if (branch == guarded) continue;
    const auto a_nodes = id_nodes.find(branch + std::string(MARK_POSITIVE));
    const auto b_nodes = id_nodes.find(branch + std::string(MARK_NEGATIVE));
    if (a_nodes == id_nodes.end() || b_nodes == id_nodes.end()) continue;
    const auto upper = arm_pairs(a_nodes->second, branch);
    const auto lower = arm_pairs(b_nodes->second, branch);
    std::optional<std::array<std::size_t, 4>> best;
    const std::pair<std::string, std::string>*best_upper = nullptr, *best_lower = nullptr;
    for (const auto& up : upper)
      for (const auto& low : lower) {
        if (low.first == up.first || low.first == up.second || low.second == up.first || low.second == up.second)
          continue;
        if (!share_node(up.first, low.first) || !share_node(up.second, low.second)) continue;
        const std::array<std::size_t, 4> key = {member_index(up.first), member_index(up.second),
                                                member_index(low.first), member_index(low.second)};
        if (!best || key < *best) {
          best = key;
          best_upper = &up;
          best_lower = &low;
        }
      }
    if (!best) continue;
    BridgeMatch match;
    match.branch = branch;
    match.arms[0] = best_upper->first;
    match.arms[1] = best_upper->second;
    match.arms[2] = best_lower->first;
    match.arms[3] = best_lower->second;
    junction_ids(a_nodes->second, match.arms[0], match.arms[1], match.j, match.k);
    junction_ids(b_nodes->second, match.arms[2], match.arms[3], match.l, match.m);
    return match;
  }
  return std::nullopt;
}

int reduce_bridge_network(NodeList& nodes, const ReductionContext& c) {
  if (c.type == ReductionType::CurrentMeters || nodes.size() <= 3) return RULE_UNCHANGED;
  std::vector<std::string> parts;
  list_parts_in_nodes(nodes, parts);
  int result = RULE_UNCHANGED;
  while (const std::optional<BridgeMatch> m = find_bridge_network(nodes, parts, c)) {
    const std::string pj = partner_terminal_name(m->j), pk = partner_terminal_name(m->k);
    const std::string pl = partner_terminal_name(m->l), pm = partner_terminal_name(m->m);
    const std::string x_pos = m->branch + std::string(MARK_POSITIVE);
    const std::string x_neg = m->branch + std::string(MARK_NEGATIVE);
    std::string structure = pj + "#" + m->k + "#" + x_pos + "#" + pl + "#" + m->m;

    float width = 0.0f, height = 0.0f;
    if (c.type == ReductionType::Diagram) {
      auto w = [&](const std::string& p) { return width_of(p, c); };
      auto h = [&](const std::string& p) { return height_of(p, c); };
      width = max_float(w(m->arms[0]), w(m->arms[2])) + w(m->branch) + max_float(w(m->arms[1]), w(m->arms[3])) + 1;
      const float top = max_float(h(m->arms[0]), h(m->arms[1]));
      const float bottom = max_float(h(m->arms[2]), h(m->arms[3]));
      if ((top + bottom) / 2 - (h(m->branch) + 1) >= -1e-7f)
        height = top + bottom;
      else
        height = top / 2 + h(m->branch) + bottom / 2 + 1;
    }
    const std::string name = std::string(VIRTUAL_PREFIX) + std::to_string(*c.virtual_component_counter + 1);
    const std::string name_pos = name + std::string(MARK_POSITIVE);
    const std::string name_neg = name + std::string(MARK_NEGATIVE);
    for (Node& node : nodes) {
      replace_terminals_in_place(node, pj, name_pos, pk, name_neg);
      replace_terminals_in_place(node, m->j, "", m->k, "");
      replace_terminals_in_place(node, m->l, "", m->m, "");
      replace_terminals_in_place(node, pl, "", pm, "");
      replace_terminals_in_place(node, x_pos, "", x_neg, "");
    }
    add_virtual(c, std::move(structure), width, height, "#");
    result = RULE_CHANGED;
  }
  return result;
}

namespace {

// Goes through the nodes in order and takes every eligible id that stands alone
// in its node out of the list, with its partner, wherever they stand (dropping
// the empty items of each node that held one); a node that loses items this way
// is looked at when its turn comes, as it then stands. The ids are marked dead
// through an index instead of searched for in every node per removal, and the
// nodes are compacted once at the end. Whether it took anything out.
template <typename Eligible>
bool remove_lone_ids(NodeList& nodes, Eligible eligible) {
  auto lone = [](const Node& node) { return node.size() == 1 && !node[0].empty(); };
  bool any = false;
  for (const Node& node : nodes)
    if (lone(node) && eligible(node[0])) any = true;
  if (!any) return false;  // nothing goes, so no node can come to stand alone
  constexpr std::uint32_t NONE = static_cast<std::uint32_t>(-1);
  // Items numbered through the list; the items of an id chained by number.
  std::vector<std::uint32_t> begin(nodes.size() + 1, 0), node_of, next;
  for (std::size_t q = 0; q < nodes.size(); ++q) begin[q + 1] = begin[q] + static_cast<std::uint32_t>(nodes[q].size());
  node_of.resize(begin.back());
  next.assign(begin.back(), NONE);
  std::unordered_map<std::string_view, std::uint32_t, ShortTextHash> first;
  first.reserve(begin.back());
  for (std::size_t q = nodes.size(); q-- > 0;)
    for (std::size_t k = nodes[q].size(); k-- > 0;) {
      const std::uint32_t item = begin[q] + static_cast<std::uint32_t>(k);
      node_of[item] = static_cast<std::uint32_t>(q);
      if (nodes[q][k].empty()) continue;
      auto [at, fresh] = first.try_emplace(nodes[q][k], item);
      if (!fresh) {
        next[item] = at->second;
        at->second = item;
      }
    }
  std::vector<char> dead(begin.back(), 0), touched(nodes.size(), 0);
  std::vector<std::uint32_t> live(nodes.size());
  for (std::size_t q = 0; q < nodes.size(); ++q) live[q] = begin[q + 1] - begin[q];
  auto take_out = [&](std::string_view id) {
    const auto found = first.find(id);
    if (found == first.end()) return;
    for (std::uint32_t item = found->second; item != NONE; item = next[item]) {
      if (dead[item]) continue;
      const std::uint32_t q = node_of[item];
      dead[item] = 1;
      --live[q];
      if (touched[q]) continue;
      touched[q] = 1;  // a node that held one loses its empty items too
      for (std::uint32_t k = begin[q]; k < begin[q + 1]; ++k)
        if (!dead[k] && nodes[q][k - begin[q]].empty()) {
          dead[k] = 1;
          --live[q];
        }
    }
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (live[i] != 1) continue;
    std::uint32_t item = begin[i];
    while (dead[item]) ++item;
    const std::string& t = nodes[i][item - begin[i]];
    if (t.empty() || !eligible(t)) continue;
    // The items stay in place until the end, so t may be read after it goes.
    const std::string partner = partner_terminal_name(t);
    take_out(t);
    take_out(partner);
  }
  for (std::size_t q = 0; q < nodes.size(); ++q) {
    if (live[q] == begin[q + 1] - begin[q]) continue;
    Node& node = nodes[q];
    std::size_t kept = 0;
    for (std::size_t k = 0; k < node.size(); ++k)
      if (!dead[begin[q] + k]) {
        if (kept != k) node[kept] = std::move(node[k]);
        ++kept;
      }
    node.resize(kept);
  }
  return true;
}

}  // namespace

int prune_dangling_parts(NodeList& nodes, const ReductionContext& c, std::vector<FreeSubcircuit>& free_subcircuits) {
  int result = RULE_UNCHANGED;
  if (c.type != ReductionType::Diagram) {
    const bool removed = remove_lone_ids(nodes, [&](const std::string& t) {
      switch (c.type) {
        case ReductionType::MainCircuit: return !t.starts_with(model::SOURCE_NAME);
        case ReductionType::Ohmmeter: return !t.starts_with(model::TYPE_MULTIMETER);
        default: return is_meter_path_id(t, c);
      }
    });
    if (removed) result = RULE_CHANGED;
  }

  std::vector<std::string> parts;
  list_parts_in_nodes(nodes, parts);
  std::unordered_map<std::string, int> present;
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (!id.empty()) ++present[id];
  auto count = [&](const std::string& id) {
    const auto found = present.find(id);
    return found == present.end() ? 0 : found->second;
  };
  std::vector<std::string> gone;
  for (const std::string& part : parts) {
    if (!part_eligible(part, c)) continue;
    const std::string pos = part + std::string(MARK_POSITIVE);
    const std::string neg = part + std::string(MARK_NEGATIVE);
    const bool has_pos = count(pos) > 0, has_neg = count(neg) > 0;
    if (has_pos == has_neg) continue;
    if (c.type == ReductionType::Diagram)
      free_subcircuits.push_back({has_pos ? pos : neg, width_of(part, c), height_of(part, c)});
    present.erase(pos);
    present.erase(neg);
    gone.push_back(pos);
    gone.push_back(neg);
    result = RULE_CHANGED;
  }
  // The choices above read only `present`, so the ids all go in one pass.
  remove_id_set_from_nodes(nodes, gone);

  const std::size_t before = nodes.size();
  std::erase_if(nodes, [](const Node& node) { return node.empty(); });
  if (nodes.size() != before) result = RULE_CHANGED;
  return result;
}

LoopReduction reduce_driven_circuit(const NodeList& source, NodeList& nodes, const ReductionContext& context,
                                    std::string_view positive, std::string_view negative) {
  if (const std::optional<LoopReduction> indexed = detail::reduce_indexed(source, nodes, context, positive, negative))
    return *indexed;
  nodes = source;
  return reduce_driven_circuit(nodes, context, positive, negative);
}

LoopReduction reduce_driven_circuit(NodeList& nodes, const ReductionContext& context,
                                    std::string_view positive, std::string_view negative) {
  if (const std::optional<LoopReduction> indexed = detail::reduce_indexed(nodes, nodes, context, positive, negative))
    return *indexed;
  // The same loop rule by rule, for what the indexes do not cover.
  LoopReduction result;
  while (true) {
    int changed = RULE_UNCHANGED;
    if (remove_shorted_parts(nodes, context, changed) == SOURCE_SHORTED) {
      result.shorted = true;
      return result;
    }
    if (reduce_series_chains(nodes, context) == RULE_CHANGED) changed = RULE_CHANGED;
    if (reduce_parallel_groups(nodes, context) == RULE_CHANGED) changed = RULE_CHANGED;
    if (changed == RULE_UNCHANGED && reduce_bridge_network(nodes, context) == RULE_CHANGED) changed = RULE_CHANGED;
    if (changed == RULE_UNCHANGED) {
      std::vector<FreeSubcircuit> discarded;
      if (prune_dangling_parts(nodes, context, discarded) == RULE_CHANGED) changed = RULE_CHANGED;
    }
    for (const Node& node : nodes)
      if (node.size() == 1 && (node[0] == positive || node[0] == negative)) result.open = true;
    if (result.open || changed == RULE_UNCHANGED) return result;
  }
}

}  // namespace brelvane::analysis
