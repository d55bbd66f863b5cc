#include "analysis/indexed_reduction.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <vector>

#include "analysis/short_text_hash.h"
#include "model/component_types.h"

namespace brelvane::analysis::detail {

namespace {

using model::MARK_NEGATIVE;
using model::MARK_POSITIVE;

constexpr int NONE = -1;

// A queue of the smallest first that empties without giving its buffer back,
// so that the network's buffers stay allocated from one run to the next.
template <class T>
struct MinQueue : std::priority_queue<T, std::vector<T>, std::greater<>> {
  void clear() { this->c.clear(); }
};

// Whether the indexes cover a part name read in: not empty, no mark or structure
// operator inside (a structure then reads the same members back), and not a name
// that a later virtual component may take.
bool covered(std::string_view part, int counter) {
  if (part.empty()) return false;
  // "∧" and "∨" differ in their last byte only.
  static_assert(MARK_POSITIVE.substr(0, 2) == MARK_NEGATIVE.substr(0, 2));
  for (std::size_t k = 0; k < part.size(); ++k) {
    const char c = part[k];
    if (c == '-' || c == '|' || c == '#') return false;
    if (c == MARK_POSITIVE[0] && k + 2 < part.size() && part[k + 1] == MARK_POSITIVE[1] &&
        (part[k + 2] == MARK_POSITIVE[2] || part[k + 2] == MARK_NEGATIVE[2]))
      return false;
  }
  if (!part.starts_with(VIRTUAL_PREFIX)) return true;
  const std::string_view rest = part.substr(VIRTUAL_PREFIX.size());
  long n = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  return !(error == std::errc{} && end == rest.data() + rest.size() && n > counter);
}

// Counts per pair of nodes in an open-addressed table; a pair stays once added
// (its count may fall to 0), which keeps probing simple.
class PairCounts {
 public:
  void reset(std::size_t expected) {
    bits_ = 6;
    while ((std::size_t{1} << bits_) < 4 * expected) ++bits_;
    keys_.assign(std::size_t{1} << bits_, EMPTY);
    counts_.assign(keys_.size(), 0);
    used_ = 0;
  }
  int& operator[](std::uint64_t key) {
    std::size_t slot = find(key);
    if (keys_[slot] == EMPTY) {
      if (2 * (used_ + 1) > keys_.size()) {
        grow();
        slot = find(key);
      }
      keys_[slot] = key;
      ++used_;
    }
    return counts_[slot];
  }
  int get(std::uint64_t key) const {
    const std::size_t slot = find(key);
    return keys_[slot] == EMPTY ? 0 : counts_[slot];
  }

 private:
  static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
  std::size_t find(std::uint64_t key) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    while (keys_[slot] != EMPTY && keys_[slot] != key) slot = (slot + 1) & mask;
    return slot;
  }
  void grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<int> counts = std::move(counts_);
    ++bits_;
    keys_.assign(2 * keys.size(), EMPTY);
    counts_.assign(2 * keys.size(), 0);
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (keys[k] != EMPTY) {
        const std::size_t slot = find(keys[k]);
        keys_[slot] = keys[k];
        counts_[slot] = counts[k];
      }
  }
  std::vector<std::uint64_t> keys_;
  std::vector<int> counts_;
  std::size_t used_ = 0;
  int bits_ = 6;
};

// The network with ids as numbers: part p has the ids 2p ("∧") and 2p + 1 ("∨"),
// so that an id's partner is id ^ 1. A node keeps its ids in order, a removed
// one leaving a hole until the node is packed; nodes keep their list positions
// (the rules never insert one), a dropped node leaving a hole too.
class IndexedNetwork {
 public:
  // False when the list has something the indexes do not cover.
  bool build(const NodeList& nodes, const ReductionContext& context);
  void write_back(NodeList& nodes) const;

  int remove_shorted_parts(int& changed);
  int reduce_series_chains();
  int reduce_parallel_groups();
  // The number of an id read in; NONE for one that is not there.
  int find_id(std::string_view id) const;
  // Whether a node holds only this id.
  bool stands_alone(int id) const;

 private:
  struct Place {
    int node = NONE;
    int position = 0;
  };
  struct Pair {
    int node, position, part;
  };

  // The number of a part read in; NONE for one that the indexes do not cover.
  int intern_part(std::string_view part);
  int find_part(std::string_view part) const;
  int new_part(std::string_view name);
  // A part for a virtual component about to be recorded; its name is its record's.
  int new_virtual_part();
  // The part's name: its text as read in, or its record's name.
  const std::string& part_name(int part) const {
    const std::string& text = part_text_[static_cast<std::size_t>(part)];
    if (!text.empty()) return text;
    return (*context_->virtual_components)[static_cast<std::size_t>(record_[static_cast<std::size_t>(part)])].name;
  }
  // Gives the part the record just added; with the member table, the members
  // listed since `begin` too.
  void close_record(int part, std::size_t begin, char op);
  double member_ohms(std::string_view part) const;
  // member_ohms of a virtual component just recorded with this resistance.
  double virtual_ohms(int part, double resistance) const {
    if (computes_ && !components_->virtual_like_names()) return resistance;
    return member_ohms(part_name(part));
  }
  double ohms(int id) const { return ohms_[static_cast<std::size_t>(id >> 1)]; }
  std::string id_text(int id) const {
    return part_name(id >> 1) + std::string(id & 1 ? MARK_NEGATIVE : MARK_POSITIVE);
  }
  void append_id_text(std::string& out, int id) const {
    out += part_name(id >> 1);
    out += id & 1 ? MARK_NEGATIVE : MARK_POSITIVE;
  }
  int node_of(int id) const { return place_[static_cast<std::size_t>(id)].node; }
  bool eligible(int id) const { return eligible_[static_cast<std::size_t>(id >> 1)] != 0; }
  // Lists the member with this id in the member table.
  void add_member(int id);

  // The two ids of a node that holds two, in order.
  std::pair<int, int> two_ids(int node) const;
  bool is_seed(int node) const;
  void touched(int node);
  void remove_id(int id);
  void rename_id(int id, int replacement);
  void drop_node(int node);
  void pack(int node);

  // The parallel index: how many eligible parts join two nodes.
  static std::uint64_t pair_key(int u, int v) {
    if (u > v) std::swap(u, v);
    return (static_cast<std::uint64_t>(u) << 32) | static_cast<std::uint32_t>(v);
  }
  void unlink_part(int part);
  void link_part(int part);
  int joining(int u, int v) const { return joins_.get(pair_key(u, v)); }
  bool parallel_pair(std::uint64_t key) const;

  const ReductionContext* context_ = nullptr;
  const ComponentIndex* components_ = nullptr;
  bool computes_ = false;
  std::vector<std::string> part_text_;
  std::vector<double> ohms_;  // as a structure's member: a component's first, else a virtual component's
  std::vector<char> eligible_;
  std::vector<char> guarded_;
  VirtualMembers* members_table_ = nullptr;  // the context's, where members are listed
  // Per part: its virtual component's list position (read in: only with the
  // member table), or -1.
  std::vector<int> record_;
  bool virtual_eligible_ = false;  // part_eligible of every virtual component's name
  std::vector<int> leaf_;    // per part: its entry in the member table's leaves, or -1
  // Open-addressed by part name: part + 1 (0 for free) and the low half of the
  // name's hash, so that a probe reads a name only when the hashes agree.
  struct Entry {
    int part_plus_one = 0;
    std::uint32_t tag = 0;
  };
  std::vector<Entry> table_;
  int table_bits_ = 0;
  std::vector<Place> place_;
  // Every node's ids, node after node: a node's are those from its begin to its
  // end (one array for all, so that the nodes' ids lie together in memory).
  std::vector<int> item_ids_;
  std::vector<int> item_begin_;
  std::vector<int> item_end_;
  std::span<int> items(int node) {
    const auto n = static_cast<std::size_t>(node);
    return {item_ids_.data() + item_begin_[n], static_cast<std::size_t>(item_end_[n] - item_begin_[n])};
  }
  std::span<const int> items(int node) const {
    const auto n = static_cast<std::size_t>(node);
    return {item_ids_.data() + item_begin_[n], static_cast<std::size_t>(item_end_[n] - item_begin_[n])};
  }
  std::vector<int> live_;
  std::vector<char> alive_;
  int node_count_ = 0;
  std::vector<int> new_pairs_;  // parts that may have come to stand in one node
  // Buffers kept between steps.
  std::vector<Pair> short_pairs_;
  std::vector<int> members_;
  std::vector<int> chain_front_;  // a chain's members before its seed, the nearest first
  std::vector<int> chain_back_;
  MinQueue<int> seeds_;
  PairCounts joins_;
  MinQueue<std::uint64_t> parallel_;
};

bool IndexedNetwork::build(const NodeList& nodes, const ReductionContext& context) {
  context_ = &context;
  static const ComponentList no_components;
  static const ComponentIndex none(no_components);
  components_ = context.components ? context.components : &none;
  computes_ = computes_resistance(context.type);
  members_table_ = computes_ ? context.members : nullptr;
  virtual_eligible_ = part_eligible(virtual_name(1), context);
  record_.clear();
  leaf_.clear();
  part_text_.clear();
  ohms_.clear();
  eligible_.clear();
  guarded_.clear();
  place_.clear();
  new_pairs_.clear();
  seeds_.clear();
  parallel_.clear();
  std::size_t ids = 0;
  for (const Node& node : nodes) ids += node.size();
  table_bits_ = 4;
  while ((std::size_t{1} << table_bits_) < ids + 16) ++table_bits_;  // two ids a part: half full at most
  table_.assign(std::size_t{1} << table_bits_, Entry{});
  node_count_ = static_cast<int>(nodes.size());
  item_ids_.clear();
  item_ids_.reserve(ids);
  item_begin_.assign(nodes.size(), 0);
  item_end_.assign(nodes.size(), 0);
  live_.assign(nodes.size(), 0);
  alive_.assign(nodes.size(), 1);

  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const int begin = static_cast<int>(item_ids_.size());
    item_begin_[n] = begin;
    for (const std::string& text : nodes[n]) {
      const bool positive = text.ends_with(MARK_POSITIVE);
      if (!positive && !text.ends_with(MARK_NEGATIVE)) return false;
      const std::string_view part = std::string_view(text).substr(0, text.size() - MARK_POSITIVE.size());
      const int p = intern_part(part);
      if (p == NONE) return false;
      const int id = 2 * p + (positive ? 0 : 1);
      Place& place = place_[static_cast<std::size_t>(id)];
      if (place.node != NONE) return false;  // an id twice
      place = {static_cast<int>(n), static_cast<int>(item_ids_.size()) - begin};
      item_ids_.push_back(id);
    }
    item_end_[n] = static_cast<int>(item_ids_.size());
    live_[n] = item_end_[n] - begin;
  }
  joins_.reset(part_text_.size());
  // Each step folds a part or more into one record: this many records at most.
  VirtualComponentList& virtuals = *context.virtual_components;
  if (virtuals.capacity() < virtuals.size() + part_text_.size()) virtuals.reserve(virtuals.size() + part_text_.size());
  for (std::size_t p = 0; p < part_text_.size(); ++p) {
    link_part(static_cast<int>(p));
    if (node_of(2 * static_cast<int>(p)) != NONE && node_of(2 * static_cast<int>(p)) == node_of(2 * static_cast<int>(p) + 1))
      new_pairs_.push_back(static_cast<int>(p));
  }
  for (int n = 0; n < node_count_; ++n)
    if (is_seed(n)) seeds_.push(n);
  return true;
}

void IndexedNetwork::write_back(NodeList& nodes) const {
  std::size_t alive = 0;
  for (int n = 0; n < node_count_; ++n) alive += alive_[static_cast<std::size_t>(n)] ? 1 : 0;
  if (nodes.size() < alive) nodes.resize(alive);
  std::size_t kept = 0;
  for (int n = 0; n < node_count_; ++n) {
    if (!alive_[static_cast<std::size_t>(n)]) continue;
    Node& node = nodes[kept++];
    node.clear();
    for (const int id : items(n))
      if (id != NONE) node.push_back(id_text(id));
  }
  nodes.resize(kept);
}

int IndexedNetwork::find_part(std::string_view part) const {
  const std::uint64_t hash = short_text_hash(part);
  const auto tag = static_cast<std::uint32_t>(hash);
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = static_cast<std::size_t>(hash >> (64 - table_bits_));; slot = (slot + 1) & mask) {
    const Entry entry = table_[slot];
    if (entry.part_plus_one == 0) return NONE;
    if (entry.tag == tag && short_text_equal(part_text_[static_cast<std::size_t>(entry.part_plus_one - 1)], part))
      return entry.part_plus_one - 1;
  }
}

int IndexedNetwork::intern_part(std::string_view part) {
  const std::uint64_t hash = short_text_hash(part);
  const auto tag = static_cast<std::uint32_t>(hash);
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(hash >> (64 - table_bits_));
  for (; table_[slot].part_plus_one != 0; slot = (slot + 1) & mask) {
    const Entry entry = table_[slot];
    if (entry.tag == tag && short_text_equal(part_text_[static_cast<std::size_t>(entry.part_plus_one - 1)], part))
      return entry.part_plus_one - 1;
  }
  if (!covered(part, *context_->virtual_component_counter)) return NONE;
  const int p = new_part(part);
  table_[slot] = {p + 1, tag};
  return p;
}

// A part read in.
int IndexedNetwork::new_part(std::string_view name) {
  const int p = static_cast<int>(part_text_.size());
  eligible_.push_back(part_eligible(name, *context_));
  const std::string_view guarded = protected_name(context_->type);
  guarded_.push_back(!guarded.empty() && context_->type != ReductionType::CurrentMeters && name == guarded);
  ohms_.push_back(member_ohms(name));
  int record = -1;
  if (members_table_) {
    const VirtualComponentList& virtuals = *context_->virtual_components;
    if (const VirtualComponent* v = find_virtual_component(virtuals, name)) record = static_cast<int>(v - virtuals.data());
  }
  record_.push_back(record);
  leaf_.push_back(-1);
  part_text_.emplace_back(name);
  place_.resize(part_text_.size() * 2);
  return p;
}

// Virtual components' parts are never looked up by name (only the parts read in
// go into the table), and keep no text of their own: every 拟组件N is eligible
// alike and none is the protected part.
int IndexedNetwork::new_virtual_part() {
  const int p = static_cast<int>(part_text_.size());
  eligible_.push_back(virtual_eligible_);
  guarded_.push_back(0);
  ohms_.push_back(0.0);
  record_.push_back(-1);
  leaf_.push_back(-1);
  part_text_.emplace_back();
  place_.resize(part_text_.size() * 2);
  return p;
}

// The resistance that a structure's reading gives a member.
double IndexedNetwork::member_ohms(std::string_view part) const {
  if (!computes_) return 0.0;
  ComponentIndex::Part which{};
  if (const model::ComponentRecord* c = components_->find(part, which)) return ComponentIndex::part_resistance(*c, which);
  if (const VirtualComponent* v = find_virtual_component(*context_->virtual_components, part))
    return v->equivalent_resistance;
  return 0.0;
}

// A member as the hand-down reads it from a structure text: its record when one
// has its name, else the part with the resistance a structure's reading gives it.
void IndexedNetwork::add_member(int id) {
  const std::size_t p = static_cast<std::size_t>(id >> 1);
  VirtualMembers::Member member;
  member.record = record_[p];
  member.positive = (id & 1) == 0;
  if (member.record >= 0) {
    member.resistance = (*context_->virtual_components)[static_cast<std::size_t>(member.record)].equivalent_resistance;
  } else {
    if (leaf_[p] < 0) {
      leaf_[p] = static_cast<int>(members_table_->leaves.size());
      members_table_->leaves.push_back({part_text_[p]});
    }
    member.leaf = leaf_[p];
    member.resistance = ohms_[p];
  }
  members_table_->members.push_back(member);
}

void IndexedNetwork::close_record(int part, std::size_t begin, char op) {
  const std::size_t record = context_->virtual_components->size() - 1;
  record_[static_cast<std::size_t>(part)] = static_cast<int>(record);
  if (!members_table_) return;
  std::vector<VirtualMembers::Range>& ranges = members_table_->ranges;
  if (ranges.size() <= record) ranges.resize(record + 1);
  ranges[record] = {static_cast<int>(begin), static_cast<int>(members_table_->members.size()), op};
}

int IndexedNetwork::find_id(std::string_view id) const {
  const bool positive = id.ends_with(MARK_POSITIVE);
  if (!positive && !id.ends_with(MARK_NEGATIVE)) return NONE;
  const int p = find_part(id.substr(0, id.size() - MARK_POSITIVE.size()));
  return p == NONE ? NONE : 2 * p + (positive ? 0 : 1);
}

bool IndexedNetwork::stands_alone(int id) const {
  if (id == NONE) return false;
  const int node = node_of(id);
  return node != NONE && live_[static_cast<std::size_t>(node)] == 1;
}

std::pair<int, int> IndexedNetwork::two_ids(int node) const {
  int ids[2] = {NONE, NONE};
  int found = 0;
  for (const int id : items(node))
    if (id != NONE && found < 2) ids[found++] = id;
  return {ids[0], ids[1]};
}

// A node that seeds a series chain: two ids of two different eligible parts.
bool IndexedNetwork::is_seed(int node) const {
  if (!alive_[static_cast<std::size_t>(node)] || live_[static_cast<std::size_t>(node)] != 2) return false;
  const auto [a, b] = two_ids(node);
  return (a >> 1) != (b >> 1) && eligible(a) && eligible(b);
}

void IndexedNetwork::touched(int node) {
  if (is_seed(node)) seeds_.push(node);
  if (items(node).size() > 2 * static_cast<std::size_t>(live_[static_cast<std::size_t>(node)]) + 8) pack(node);
}

void IndexedNetwork::pack(int node) {
  const std::span<int> ids = items(node);
  std::size_t kept = 0;
  for (const int id : ids)
    if (id != NONE) {
      place_[static_cast<std::size_t>(id)].position = static_cast<int>(kept);
      ids[kept++] = id;
    }
  item_end_[static_cast<std::size_t>(node)] = item_begin_[static_cast<std::size_t>(node)] + static_cast<int>(kept);
}

void IndexedNetwork::unlink_part(int part) {
  const int u = node_of(2 * part), v = node_of(2 * part + 1);
  if (!eligible_[static_cast<std::size_t>(part)] || u == NONE || v == NONE || u == v) return;
  --joins_[pair_key(u, v)];
}

void IndexedNetwork::link_part(int part) {
  const int u = node_of(2 * part), v = node_of(2 * part + 1);
  if (!eligible_[static_cast<std::size_t>(part)] || u == NONE || v == NONE || u == v) return;
  const std::uint64_t key = pair_key(u, v);
  if (++joins_[key] >= 2 && parallel_pair(key)) parallel_.push(key);
}

void IndexedNetwork::remove_id(int id) {
  Place& place = place_[static_cast<std::size_t>(id)];
  if (place.node == NONE) return;
  unlink_part(id >> 1);
  const int node = place.node;
  items(node)[static_cast<std::size_t>(place.position)] = NONE;
  --live_[static_cast<std::size_t>(node)];
  place.node = NONE;
  touched(node);
}

void IndexedNetwork::rename_id(int id, int replacement) {
  const Place place = place_[static_cast<std::size_t>(id)];
  if (place.node == NONE) return;
  unlink_part(id >> 1);
  unlink_part(replacement >> 1);
  items(place.node)[static_cast<std::size_t>(place.position)] = replacement;
  place_[static_cast<std::size_t>(id)].node = NONE;
  place_[static_cast<std::size_t>(replacement)] = place;
  link_part(id >> 1);
  link_part(replacement >> 1);
  if (node_of(replacement ^ 1) == place.node) new_pairs_.push_back(replacement >> 1);
  touched(place.node);
}

// A node merged into a chain: gone with its ids.
void IndexedNetwork::drop_node(int node) {
  for (const int id : items(node))
    if (id != NONE) {
      unlink_part(id >> 1);
      place_[static_cast<std::size_t>(id)].node = NONE;
    }
  item_end_[static_cast<std::size_t>(node)] = item_begin_[static_cast<std::size_t>(node)];
  live_[static_cast<std::size_t>(node)] = 0;
  alive_[static_cast<std::size_t>(node)] = 0;
}

int IndexedNetwork::remove_shorted_parts(int& changed) {
  // Only a part whose second id came into its first one's node can be new here;
  // the rule takes them node by node in list order, in each node by position.
  std::vector<Pair>& pairs = short_pairs_;
  pairs.clear();
  for (const int p : new_pairs_) {
    const Place& a = place_[static_cast<std::size_t>(2 * p)];
    const Place& b = place_[static_cast<std::size_t>(2 * p + 1)];
    if (a.node == NONE || a.node != b.node) continue;
    pairs.push_back({a.node, std::min(a.position, b.position), p});
  }
  new_pairs_.clear();
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    return x.node != y.node ? x.node < y.node : x.position < y.position;
  });
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int p = pairs[k].part;
    if (k > 0 && p == pairs[k - 1].part) continue;  // listed twice
    if (guarded_[static_cast<std::size_t>(p)]) return 1;
    if (!eligible_[static_cast<std::size_t>(p)] && context_->type == ReductionType::CurrentMeters) continue;
    remove_id(2 * p);
    remove_id(2 * p + 1);
    changed = 1;
  }
  return 0;
}

int IndexedNetwork::reduce_series_chains() {
  int result = 0;
  while (true) {
    while (!seeds_.empty() && !is_seed(seeds_.top())) seeds_.pop();
    if (seeds_.empty()) return result;
    const int seed = seeds_.top();
    seeds_.pop();

    const auto [id1, id2] = two_ids(seed);
    int first = id1 ^ 1, last = id2;
    std::vector<int>& front = chain_front_;
    std::vector<int>& back = chain_back_;
    front.assign(1, first);
    back.assign(1, last);
    drop_node(seed);
    // One pass over the nodes in order: a node joins the chain when, as the pass
    // reaches it, it holds two ids and one of them is an end of the chain. Only
    // the nodes of the two ends' ids can, so the pass jumps from one to the next.
    int reached = -1;
    while (true) {
      int next = node_count_;
      for (const int end : {first, last ^ 1}) {
        const int n = node_of(end);
        if (n != NONE && n > reached && n < next) next = n;
      }
      if (next == node_count_) break;
      reached = next;
      if (live_[static_cast<std::size_t>(next)] != 2) continue;
      const auto [a, b] = two_ids(next);
      bool merged = true;
      if (first == a && eligible(b)) {
        first = b ^ 1;
        front.push_back(first);
      } else if (first == b && eligible(a)) {
        first = a ^ 1;
        front.push_back(first);
      } else if (last == (a ^ 1) && eligible(b)) {
        last = b;
        back.push_back(last);
      } else if (last == (b ^ 1) && eligible(a)) {
        last = a;
        back.push_back(last);
      } else {
        merged = false;
      }
      if (merged) drop_node(next);
    }

    std::string structure;
    SeriesSum sum;  // as a structure's reading sums it
    const std::size_t begin = members_table_ ? members_table_->members.size() : 0;
    auto take_member = [&](int id) {
      if (members_table_) {
        add_member(id);
      } else {
        if (!structure.empty()) structure += '-';
        append_id_text(structure, id);
      }
      sum.add(ohms(id));
    };
    for (std::size_t k = front.size(); k-- > 0;) take_member(front[k]);
    for (const int id : back) take_member(id);
    const int start = first, end = last ^ 1;
    const int part = new_virtual_part();
    add_virtual_record(*context_, std::move(structure), sum.resistance(), 0.0f, 0.0f, "-");
    close_record(part, begin, '-');
    ohms_[static_cast<std::size_t>(part)] = virtual_ohms(part, sum.resistance());
    rename_id(start, 2 * part);
    if (end != start) rename_id(end, 2 * part + 1);
    result = 1;
  }
}

bool IndexedNetwork::parallel_pair(std::uint64_t key) const {
  const int u = static_cast<int>(key >> 32), v = static_cast<int>(key & 0xFFFFFFFFu);
  return alive_[static_cast<std::size_t>(u)] && alive_[static_cast<std::size_t>(v)] &&
         live_[static_cast<std::size_t>(u)] > 2 && live_[static_cast<std::size_t>(v)] > 2 && joining(u, v) >= 2;
}

int IndexedNetwork::reduce_parallel_groups() {
  int result = 0;
  std::vector<int>& members = members_;
  while (true) {
    // The first pair of nodes in list order, both of more than two ids, that two
    // eligible parts join.
    while (!parallel_.empty() && !parallel_pair(parallel_.top())) parallel_.pop();
    if (parallel_.empty()) return result;
    const std::uint64_t key = parallel_.top();
    parallel_.pop();
    const int gi = static_cast<int>(key >> 32), gj = static_cast<int>(key & 0xFFFFFFFFu);

    // The members in gi's order, found from the smaller node (a rail that many
    // parts share is large, and read only when it is the smaller one).
    members.clear();
    const bool from_gi = live_[static_cast<std::size_t>(gi)] <= live_[static_cast<std::size_t>(gj)];
    for (const int id : items(from_gi ? gi : gj)) {
      if (id == NONE || node_of(id ^ 1) != (from_gi ? gj : gi)) continue;
      const int r = from_gi ? id : id ^ 1;
      if (eligible(r)) members.push_back(r);
    }
    if (!from_gi)
      std::sort(members.begin(), members.end(), [&](int x, int y) {
        return place_[static_cast<std::size_t>(x)].position < place_[static_cast<std::size_t>(y)].position;
      });
    // The structure lists the last member first.
    std::string structure;
    ParallelSum sum;
    const std::size_t begin = members_table_ ? members_table_->members.size() : 0;
    for (std::size_t k = members.size(); k-- > 0;) {
      if (members_table_) {
        add_member(members[k]);
      } else {
        append_id_text(structure, members[k]);
        structure += '|';
      }
      sum.add(ohms(members[k]));
    }
    // Its record comes after the renames, and its resistance with it.
    const int part = new_virtual_part();
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (k == 0) {
        rename_id(members[k], 2 * part);
        rename_id(members[k] ^ 1, 2 * part + 1);
      } else {
        remove_id(members[k]);
        remove_id(members[k] ^ 1);
      }
    }
    const double resistance = computes_ ? sum.resistance() : 0.0;
    add_virtual_record(*context_, std::move(structure), resistance, 0.0f, 0.0f, "|");
    close_record(part, begin, '|');
    ohms_[static_cast<std::size_t>(part)] = virtual_ohms(part, resistance);
    result = 1;
  }
}

}  // namespace

std::optional<LoopReduction> reduce_indexed(const NodeList& source, NodeList& nodes, const ReductionContext& context,
                                            std::string_view positive, std::string_view negative) {
  if (context.type == ReductionType::Diagram) return std::nullopt;
  static thread_local IndexedNetwork network;  // keeps its buffers between runs
  if (!network.build(source, context)) return std::nullopt;
  // The driving terminals are never renamed, and never come back once gone.
  int poles[2] = {network.find_id(positive), network.find_id(negative)};
  LoopReduction result;
  while (true) {
    int changed = 0;
    if (network.remove_shorted_parts(changed) == 1) {
      network.write_back(nodes);
      result.shorted = true;
      return result;
    }
    if (network.reduce_series_chains()) changed = 1;
    if (network.reduce_parallel_groups()) changed = 1;
    if (!changed) {
      // The bridge and dangling rules run on a pass that changed nothing, which is
      // rare: they work on the list, and the indexes are built again after them.
      network.write_back(nodes);
      if (reduce_bridge_network(nodes, context)) changed = 1;
      if (!changed) {
        std::vector<FreeSubcircuit> discarded;
        if (prune_dangling_parts(nodes, context, discarded)) changed = 1;
      }
      if (!changed) {
        for (const Node& node : nodes)
          if (node.size() == 1 && (node[0] == positive || node[0] == negative)) result.open = true;
        return result;
      }
      if (!network.build(nodes, context)) {
        // Not covered any more: the pass ends on the list and the rules go on.
        for (const Node& node : nodes)
          if (node.size() == 1 && (node[0] == positive || node[0] == negative)) result.open = true;
        if (result.open) return result;
        const LoopReduction rest = reduce_driven_circuit(nodes, context, positive, negative);
        return rest;
      }
      poles[0] = network.find_id(positive);
      poles[1] = network.find_id(negative);
    }
    if (network.stands_alone(poles[0]) || network.stands_alone(poles[1])) {
      network.write_back(nodes);
      result.open = true;
      return result;
    }
  }
}

}  // namespace brelvane::analysis::detail
