#include "analysis/node_texts.h"

#include <algorithm>

#include "core/text.h"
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

void merge_wires_into_nodes(const std::vector<model::WireRecord>& wires, NodeList& nodes) {
  for (const model::WireRecord& wire : wires) merge_join_into_nodes(wire.start_terminal, wire.end_terminal, nodes);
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

std::string part_name_of(std::string_view id) { return model::terminal_component_name(id); }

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
  for (const Node& node : nodes)
    for (const std::string& id : node) {
      if (id.empty()) continue;
      std::string part = part_name_of(id);
      if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end())
        parts.push_back(std::move(part));
    }
}

}  // namespace brelvane::analysis
