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
// outlive the table: into the wire list, or into a copy of the first ids.
class IdNodes {
 public:
  explicit IdNodes(std::size_t expected) {
    bits_ = 6;
    while ((std::size_t{1} << bits_) < 2 * expected) ++bits_;
    slots_.assign(std::size_t{1} << bits_, Slot{});
  }
  // The node of an id, or none.
  std::size_t* find(std::string_view key) {
    Slot& slot = slots_[probe(key)];
    return slot.used ? &slot.node : nullptr;
  }
  // Adds an id that is not there yet.
  void add(std::string_view key, std::size_t node) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    slots_[probe(key)] = Slot{key, node, true};
    ++used_;
  }

 private:
  struct Slot {
    std::string_view key;
    std::size_t node = 0;
    bool used = false;
  };
  // The top bits of a product, into which every byte of the key is mixed.
  std::size_t hash(std::string_view key) const {
    return static_cast<std::size_t>(short_text_hash(key) >> (64 - bits_));
  }
  std::size_t probe(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash(key) & mask;
    while (slots_[at].used && slots_[at].key != key) at = (at + 1) & mask;
    return at;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    ++bits_;
    slots_.assign(2 * old.size(), Slot{});
    for (const Slot& slot : old)
      if (slot.used) slots_[probe(slot.key)] = slot;
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  int bits_ = 6;
};

}  // namespace

void merge_wires_into_nodes(const std::vector<model::WireRecord>& wires, NodeList& nodes) {
  // While every id stands in one node at most (as the analysis builds its lists),
  // an index from id to node finds the nodes. Joined nodes are dropped at the end,
  // which leaves the same order as dropping them at once.
  std::vector<std::string> first_ids;  // stable keys for the ids already in nodes
  for (const Node& node : nodes)
    for (const std::string& id : node)
      if (!id.empty()) first_ids.push_back(id);
  IdNodes where(first_ids.size() + 2 * wires.size());
  {
    std::size_t k = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (const std::string& id : nodes[i]) {
        if (id.empty()) continue;
        const std::string& key = first_ids[k++];
        if (where.find(key)) {
          for (const model::WireRecord& wire : wires)
            merge_join_into_nodes(wire.start_terminal, wire.end_terminal, nodes);
          return;
        }
        where.add(key, i);
      }
  }
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::vector<bool> dropped(nodes.size(), false);
  auto find = [&](const std::string& id) {
    if (id.empty()) return NONE;
    const std::size_t* at = where.find(id);
    return at ? *at : NONE;
  };
  // An id from a wire, new to the nodes.
  auto add_new = [&](std::size_t n, const std::string& id) {
    nodes[n].push_back(id);
    if (!id.empty()) where.add(id, n);
  };
  for (const model::WireRecord& wire : wires) {
    const std::string& a = wire.start_terminal;
    const std::string& b = wire.end_terminal;
    const std::size_t na = find(a), nb = find(b);
    if (na == NONE && nb == NONE) {
      nodes.emplace_back();
      dropped.push_back(false);
      add_new(nodes.size() - 1, a);
      if (a != b) add_new(nodes.size() - 1, b);
    } else if (nb == NONE) {
      add_new(na, b);
    } else if (na == NONE) {
      add_new(nb, a);
    } else if (na != nb) {
      const std::size_t low = std::min(na, nb), high = std::max(na, nb);
      Node& into = nodes[low];
      for (std::string& id : nodes[high]) {
        if (!id.empty()) *where.find(id) = low;
        into.push_back(std::move(id));
      }
      nodes[high].clear();
      dropped[high] = true;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!dropped[i]) {
      if (kept != i) nodes[kept] = std::move(nodes[i]);
      ++kept;
    }
  nodes.resize(kept);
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
