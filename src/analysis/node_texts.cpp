#include "analysis/node_texts.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "analysis/short_text_hash.h"
#include "core/text.h"
#include "model/component_types.h"
#include "model/terminals.h"

namespace brelvane::analysis {

std::string node_text(const Node& node) {
  std::string text;
  for (const std::string& id : node) {
    text += id;
    text += '|';
  }
  return text;
}

Node parse_node_text(std::string_view text) { return core::split_pieces(text, "|"); }

NodeList parse_node_texts(const std::vector<std::string>& texts) {
  NodeList nodes;
  nodes.reserve(texts.size());
  for (const std::string& text : texts) nodes.push_back(parse_node_text(text));
  return nodes;
}

std::vector<std::string> node_texts(const NodeList& nodes) {
  std::vector<std::string> texts;
  texts.reserve(nodes.size());
  for (const Node& node : nodes) texts.push_back(node_text(node));
  return texts;
}

bool node_holds(const Node& node, std::string_view id) {
  return !id.empty() && std::find(node.begin(), node.end(), id) != node.end();
}

namespace {

// Joins every node that holds the id into the first of them.
void join_nodes_holding(const std::string& id, NodeList& nodes) {
  std::size_t first = nodes.size();
  for (std::size_t i = 0; i < nodes.size();) {
    if (!node_holds(nodes[i], id)) {
      ++i;
    } else if (first == nodes.size()) {
      first = i++;
    } else {
      Node& into = nodes[first];
      into.insert(into.end(), nodes[i].begin(), nodes[i].end());
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

std::size_t find_node(const NodeList& nodes, const std::string& id) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (node_holds(nodes[i], id)) return i;
  return nodes.size();
}

}  // namespace

void merge_join_into_nodes(const std::string& a, const std::string& b, NodeList& nodes) {
  if (!nodes.empty()) {
    join_nodes_holding(a, nodes);
    join_nodes_holding(b, nodes);
  }
  const std::size_t na = find_node(nodes, a);
  const std::size_t nb = find_node(nodes, b);
  const std::size_t none = nodes.size();
  if (na == none && nb == none) {
    if (a == b)
      nodes.push_back(Node{a});
    else
      nodes.push_back(Node{a, b});
  } else if (nb == none) {
    nodes[na].push_back(b);
  } else if (na == none) {
    nodes[nb].push_back(a);
  } else if (na != nb) {
    const std::size_t low = std::min(na, nb);
    const std::size_t high = std::max(na, nb);
    nodes[low].insert(nodes[low].end(), nodes[high].begin(), nodes[high].end());
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(high));
  }
}

namespace {

// Node positions by id in an open-addressed table. A key is a view that must
// outlive the table: into the wire list, or into the nodes' own ids.
class IdNodes {
 public:
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  // Empties the table for about this many ids, keeping its buffers.
  void reset(std::size_t expected) {
    bits_ = 6;
    while ((std::size_t{1} << bits_) < 2 * expected) ++bits_;
    slots_.assign(std::size_t{1} << bits_, Slot{});
    keys_.clear();
    nodes_.clear();
    keys_.reserve(expected);
    nodes_.reserve(expected);
  }
  // The node of an id, or NONE.
  std::size_t find(std::string_view key) const {
    const Slot slot = slots_[probe(key, short_text_hash(key))];
    return slot.key_plus_one ? nodes_[slot.key_plus_one - 1] : NONE;
  }
  // Adds a non-empty id that is not there yet.
  void add(std::string_view key, std::size_t node) {
    if (2 * (keys_.size() + 1) > slots_.size()) grow();
    const std::uint64_t hash = short_text_hash(key);
    keys_.push_back(key);
    nodes_.push_back(static_cast<std::uint32_t>(node));
    slots_[probe(key, hash)] = Slot{static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(hash)};
  }

 private:
  // A key's position + 1 (0 for a free slot) and the low half of its hash, so
  // that a probe reads a key only when the hashes agree; the keys and their
  // nodes in order of addition beside.
  struct Slot {
    std::uint32_t key_plus_one = 0;
    std::uint32_t tag = 0;
  };
  // From the top bits of the hash, into which every byte of the key is mixed.
  std::size_t probe(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    std::size_t at = static_cast<std::size_t>(hash >> (64 - bits_));
    for (; slots_[at].key_plus_one; at = (at + 1) & mask)
      if (slots_[at].tag == tag && short_text_equal(keys_[slots_[at].key_plus_one - 1], key)) break;
    return at;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    ++bits_;
    slots_.assign(2 * old.size(), Slot{});
    for (const Slot& slot : old)
      if (slot.key_plus_one) {
        const std::string_view key = keys_[slot.key_plus_one - 1];
        slots_[probe(key, short_text_hash(key))] = slot;
      }
  }
  std::vector<Slot> slots_;
  std::vector<std::string_view> keys_;
  std::vector<std::uint32_t> nodes_;
  int bits_ = 6;
};

// The wire merge's work lists. A thread keeps one set from call to call: for a
// large circuit they are large, and lists made afresh on every analysis would
// take their pages from the system again each time.
struct WireMerge {
  struct Item {
    std::string* own;          // one of the nodes' own ids, moved out at the end
    const std::string* wire;   // else a wire's, copied
    int next;
  };
  IdNodes where;
  std::vector<Item> items;
  // Per node: its first and last item and its size, and the node that took it in
  // (itself while it stands).
  std::vector<int> head, tail, into;
  std::vector<std::size_t> size;
};

}  // namespace

void merge_wires_into_nodes(const std::vector<model::WireRecord>& wires, NodeList& nodes) {
  // While every id stands in one node at most (as the analysis builds its lists),
  // an index from id to node finds the nodes. A node is a linked list of its ids
  // until the end, joined nodes pointing at the one that took them in; only the
  // nodes that are left are written out, each at once, which leaves the same
  // lists as joining them in place.
  static thread_local WireMerge merge;  // it calls nothing that merges again
  std::size_t ids = 0;
  for (const Node& node : nodes) ids += node.size();
  IdNodes& where = merge.where;
  // The wires that join a node's k ids are k - 1 or more: about one new id a
  // wire (the table grows where there are more).
  where.reset(ids + wires.size() + 1);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const std::string& id : nodes[i]) {
      if (id.empty()) continue;
      if (where.find(id) != IdNodes::NONE) {
        for (const model::WireRecord& wire : wires) merge_join_into_nodes(wire.start_terminal, wire.end_terminal, nodes);
        return;
      }
      where.add(id, i);
    }
  std::vector<WireMerge::Item>& items = merge.items;
  items.clear();
  items.reserve(2 * wires.size() + 2 * nodes.size());
  std::vector<int>& head = merge.head;
  std::vector<int>& tail = merge.tail;
  std::vector<int>& into = merge.into;
  std::vector<std::size_t>& size = merge.size;
  head.clear();
  tail.clear();
  into.clear();
  size.clear();
  const std::size_t reserve = nodes.size() + wires.size();
  head.reserve(reserve);
  tail.reserve(reserve);
  into.reserve(reserve);
  size.reserve(reserve);
  auto new_node = [&]() {
    head.push_back(-1);
    tail.push_back(-1);
    into.push_back(static_cast<int>(into.size()));
    size.push_back(0);
    return into.size() - 1;
  };
  auto append = [&](std::size_t n, std::string* own, const std::string* wire) {
    const int k = static_cast<int>(items.size());
    items.push_back({own, wire, -1});
    if (tail[n] < 0)
      head[n] = k;
    else
      items[static_cast<std::size_t>(tail[n])].next = k;
    tail[n] = k;
    ++size[n];
  };
  auto root = [&](std::size_t n) {
    while (into[n] != static_cast<int>(n)) {
      into[n] = into[static_cast<std::size_t>(into[n])];
      n = static_cast<std::size_t>(into[n]);
    }
    return n;
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    new_node();
    for (std::string& id : nodes[i]) append(i, &id, nullptr);
  }
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  auto find = [&](const std::string& id) {
    if (id.empty()) return NONE;
    const std::size_t at = where.find(id);
    return at == NONE ? NONE : root(at);
  };
  // An id from a wire, new to the nodes.
  auto add_new = [&](std::size_t n, const std::string& id) {
    append(n, nullptr, &id);
    if (!id.empty()) where.add(id, n);
  };
  for (const model::WireRecord& wire : wires) {
    const std::string& a = wire.start_terminal;
    const std::string& b = wire.end_terminal;
    const std::size_t na = find(a), nb = find(b);
    if (na == NONE && nb == NONE) {
      const std::size_t n = new_node();
      add_new(n, a);
      if (a != b) add_new(n, b);
    } else if (nb == NONE) {
      add_new(na, b);
    } else if (na == NONE) {
      add_new(nb, a);
    } else if (na != nb) {
      const std::size_t low = std::min(na, nb), high = std::max(na, nb);
      if (head[high] >= 0) {
        if (tail[low] < 0)
          head[low] = head[high];
        else
          items[static_cast<std::size_t>(tail[low])].next = head[high];
        tail[low] = tail[high];
      }
      size[low] += size[high];
      into[high] = static_cast<int>(low);
    }
  }
  NodeList joined;
  joined.reserve(into.size());
  for (std::size_t n = 0; n < into.size(); ++n) {
    if (into[n] != static_cast<int>(n)) continue;
    Node& node = joined.emplace_back();
    node.reserve(size[n]);
    for (int k = head[n]; k >= 0; k = items[static_cast<std::size_t>(k)].next) {
      const WireMerge::Item& item = items[static_cast<std::size_t>(k)];
      if (item.own)
        node.push_back(std::move(*item.own));
      else
        node.push_back(*item.wire);
    }
  }
  nodes = std::move(joined);
}

Node replace_terminals_in_node(const Node& node, std::string_view id1, std::string_view replacement1,
                               std::string_view id2, std::string_view replacement2, std::string_view id3,
                               std::string_view replacement3) {
  Node out;
  out.reserve(node.size());
  for (const std::string& item : node) {
    std::string_view value = item;
    if (!id1.empty() && item == id1)
      value = replacement1;
    else if (!id2.empty() && item == id2)
      value = replacement2;
    else if (!id3.empty() && item == id3)
      value = replacement3;
    if (!value.empty()) out.emplace_back(value);
  }
  return out;
}

void replace_terminals_in_place(Node& node, std::string_view id1, std::string_view replacement1,
                                std::string_view id2, std::string_view replacement2) {
  bool emptied = false;
  for (std::string& item : node) {
    if (!id1.empty() && item == id1)
      item = replacement1;
    else if (!id2.empty() && item == id2)
      item = replacement2;
    emptied = emptied || item.empty();
  }
  if (emptied) std::erase_if(node, [](const std::string& item) { return item.empty(); });
}

std::string replace_terminals_in_node_text(std::string_view text, std::string_view id1,
                                           std::string_view replacement1, std::string_view id2,
                                           std::string_view replacement2, std::string_view id3,
                                           std::string_view replacement3) {
  return node_text(replace_terminals_in_node(parse_node_text(text), id1, replacement1, id2, replacement2,
                                             id3, replacement3));
}

void remove_ids_from_nodes(NodeList& nodes, std::initializer_list<std::string_view> ids) {
  for (Node& node : nodes) {
    bool hit = false;
    for (const std::string& item : node)
      for (std::string_view id : ids)
        if (!id.empty() && item == id) hit = true;
    if (!hit) continue;
    std::erase_if(node, [&](const std::string& item) {
      if (item.empty()) return true;
      for (std::string_view id : ids)
        if (item == id) return true;
      return false;
    });
  }
}

void remove_id_set_from_nodes(NodeList& nodes, const std::vector<std::string>& ids) {
  if (ids.empty()) return;
  std::unordered_set<std::string_view, ShortTextHash> set;
  set.reserve(ids.size());
  for (const std::string& id : ids)
    if (!id.empty()) set.insert(id);
  if (set.empty()) return;
  // Removing group by group drops an id wherever it stands, and the empty items
  // of every node that held one: the same as removing them all at once.
  for (Node& node : nodes) {
    bool hit = false;
    for (const std::string& item : node)
      if (set.contains(item)) {
        hit = true;
        break;
      }
    if (!hit) continue;
    std::erase_if(node, [&](const std::string& item) { return item.empty() || set.contains(item); });
  }
}

std::string partner_terminal_name(std::string_view id) { return model::partner_terminal_name(id); }

std::string_view part_view(std::string_view id) {
  // The usual marks are three UTF-8 bytes and two GBK bytes.
  if (id.ends_with(model::MARK_POSITIVE) || id.ends_with(model::MARK_NEGATIVE))
    return id.substr(0, id.size() - model::MARK_POSITIVE.size());
  return core::gbk_drop_last(id, 2);
}

std::string part_name_of(std::string_view id) { return std::string(part_view(id)); }

std::string_view mark_of(std::string_view id) { return core::last_char(id); }

std::string first_chain_terminal(std::string_view chain) {
  return std::string(chain.substr(0, chain.find('-')));
}

std::string last_chain_terminal(std::string_view chain) {
  const std::size_t at = chain.rfind('-');
  return std::string(at == std::string_view::npos ? chain : chain.substr(at + 1));
}

void list_parts_in_nodes(const NodeList& nodes, std::vector<std::string>& parts) {
  parts.clear();
  std::unordered_set<std::string_view> seen;
  for (const Node& node : nodes)
    for (const std::string& id : node) {
      const std::string_view part = part_view(id);
      if (!part.empty() && seen.insert(part).second) parts.emplace_back(part);
    }
}

}  // namespace brelvane::analysis
