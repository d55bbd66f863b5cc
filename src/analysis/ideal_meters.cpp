// Readings of the meters that the solution treats as shorts (ideal ammeters and
// galvanometers, the multimeter on a current range) or as open (ideal voltmeters,
// the multimeter on a voltage range).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analysis/meters.h"
#include "analysis/open_parts.h"
#include "analysis/reduction.h"
#include "analysis/short_text_hash.h"
#include "core/real.h"
#include "model/component_states.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

using model::MARK_NEGATIVE;
using model::MARK_POSITIVE;

std::string pos(const std::string& name) { return name + std::string(MARK_POSITIVE); }
std::string neg(const std::string& name) { return name + std::string(MARK_NEGATIVE); }

bool in_range(int v, int low, int high) { return v >= low && v <= high; }

bool multimeter_on_current_range(const model::ComponentRecord& c) {
  return c.type_key == model::TYPE_MULTIMETER && model::multimeter_on_dc_amperes(c.state);
}

std::size_t node_holding(const NodeList& nodes, const std::string& id) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (node_holds(nodes[i], id)) return i;
  return nodes.size();
}

// Joins the nodes of two ids: the later node goes into the earlier one.
void join_nodes(NodeList& nodes, std::size_t a, std::size_t b) {
  const std::size_t low = std::min(a, b), high = std::max(a, b);
  nodes[low].insert(nodes[low].end(), nodes[high].begin(), nodes[high].end());
  nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(high));
}

struct MeterReading {
  std::string name;
  double current = 0.0;  // amperes from "∧" to "∨"
};

// The working list with every other meter-path element contracted into one node
// and its ids taken out, so that M's nodes hold the parts whose currents meet there.
NodeList contract_meter_nodes(const std::string& meter, const NodeList& working, const model::Experiment& e,
                              const VirtualComponentList& virtuals) {
  NodeList nodes = working;
  std::vector<std::string> elements;
  for (std::size_t i = 0; i < e.component_list.size(); ++i) {
    const model::ComponentRecord& c = e.component_list[i];
    if (is_ideal_current_meter(c) || multimeter_on_current_range(c)) elements.push_back(c.name);
    if (i < virtuals.size()) elements.push_back(virtuals[i].name);
  }
  for (const std::string& x : elements) {
    if (x == meter) continue;
    const std::size_t a = node_holding(nodes, pos(x)), b = node_holding(nodes, neg(x));
    if (a < nodes.size() && b < nodes.size() && a != b) join_nodes(nodes, a, b);
  }
  std::vector<std::string> ids;
  for (const std::string& x : elements)
    if (x != meter) {
      ids.push_back(pos(x));
      ids.push_back(neg(x));
    }
  remove_id_set_from_nodes(nodes, ids);
  return nodes;
}

// Hands a current down through the pass's virtual components to the meters in them.
void hand_down_meter_current(const std::string& name, double current, const VirtualComponentList& virtuals,
                             std::vector<MeterReading>& readings) {
  const VirtualComponent* v = find_virtual_component(virtuals, name);
  if (!v) {
    readings.push_back({name, current});
    return;
  }
  char op = 0;
  const std::vector<std::string> items = structure_items(v->structure, &op);
  if (op != '|' && op != '-') return;
  // An infinite current (a short with no resistance at all) reaches every branch whole.
  const bool infinite = std::abs(current - core::INFINITE_READING) <= core::EPSILON ||
                        std::abs(current + core::INFINITE_READING) <= core::EPSILON;
  for (const std::string& item : items) {
    const std::string_view mark = mark_of(item);
    double sign = 0.0;
    if (mark == MARK_POSITIVE)
      sign = 1.0;
    else if (mark == MARK_NEGATIVE)
      sign = -1.0;
    else
      continue;
    const double share =
        op == '|' && !infinite ? current / static_cast<double>(items.size()) : current;
    hand_down_meter_current(part_name_of(item), sign * share, virtuals, readings);
  }
}

// A node list that takes ids and joins without a search of every node per id.
// A node is known by its place at creation: a join keeps the earlier node and
// drops the later, so the nodes left stand in order of creation, and the first
// node holding an id is the earliest of the nodes its items went into, each
// followed to the node it was joined into. A node's items are a linked list, so
// that a join appends the later node's items in one step.
constexpr std::uint32_t NO_NODE = static_cast<std::uint32_t>(-1);

class JoinableNodes {
 public:
  // The list must outlive this: its ids are read in place.
  explicit JoinableNodes(const NodeList& nodes) {
    std::size_t ids = 0;
    for (const Node& node : nodes) ids += node.size();
    first_item_.reserve(ids);
    for (const Node& node : nodes) {
      const std::uint32_t q = add_node();
      for (const std::string& id : node) append_view(q, id);
    }
  }
  std::uint32_t add_node() {
    head_.push_back(NO_ITEM);
    tail_.push_back(NO_ITEM);
    joined_into_.push_back(static_cast<std::uint32_t>(head_.size() - 1));
    return static_cast<std::uint32_t>(head_.size() - 1);
  }
  void append(std::uint32_t q, std::string&& id) { append_view(q, added_.emplace_back(std::move(id))); }
  // The first node that holds the id; NO_NODE for none.
  std::uint32_t holding(const std::string& id) {
    const auto found = first_item_.find(id);
    if (found == first_item_.end()) return NO_NODE;
    std::uint32_t first = NO_NODE;
    for (std::uint32_t item = found->second; item != NO_ITEM; item = next_same_[item])
      first = std::min(first, living(node_of_[item]));
    return first;
  }
  // The later node's items go at the end of the earlier one's.
  void join(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t low = std::min(a, b), high = std::max(a, b);
    if (head_[high] != NO_ITEM) {
      (tail_[low] == NO_ITEM ? head_[low] : next_in_node_[tail_[low]]) = head_[high];
      tail_[low] = tail_[high];
    }
    joined_into_[high] = low;
  }
  NodeList nodes() const {
    NodeList list;
    for (std::uint32_t q = 0; q < head_.size(); ++q) {
      if (joined_into_[q] != q) continue;
      Node& node = list.emplace_back();
      for (std::uint32_t item = head_[q]; item != NO_ITEM; item = next_in_node_[item]) node.emplace_back(items_[item]);
    }
    return list;
  }

 private:
  static constexpr std::uint32_t NO_ITEM = static_cast<std::uint32_t>(-1);
  // Ids of the given list are kept as views into it, added ones in added_.
  void append_view(std::uint32_t q, std::string_view id) {
    const auto item = static_cast<std::uint32_t>(items_.size());
    items_.push_back(id);
    next_in_node_.push_back(NO_ITEM);
    node_of_.push_back(q);
    next_same_.push_back(NO_ITEM);
    (tail_[q] == NO_ITEM ? head_[q] : next_in_node_[tail_[q]]) = item;
    tail_[q] = item;
    if (id.empty()) return;  // an empty item matches no id
    auto [at, fresh] = first_item_.try_emplace(items_.back(), item);
    if (!fresh) {
      next_same_[item] = at->second;
      at->second = item;
    }
  }
  std::uint32_t living(std::uint32_t q) {
    std::uint32_t root = q;
    while (joined_into_[root] != root) root = joined_into_[root];
    while (joined_into_[q] != root) q = std::exchange(joined_into_[q], root);
    return root;
  }

  std::vector<std::string_view> items_;
  std::deque<std::string> added_;  // the ids not in the given list; stable for the views
  std::vector<std::uint32_t> next_in_node_, node_of_, next_same_;
  std::vector<std::uint32_t> head_, tail_, joined_into_;
  std::unordered_map<std::string_view, std::uint32_t, ShortTextHash> first_item_;
};

// The records of a solution by name, in order: what a node's ids find.
class RecordNames {
 public:
  explicit RecordNames(const std::vector<PartResult>& results) : next_(results.size(), NONE) {
    for (std::size_t i = results.size(); i-- > 0;) {
      auto [at, fresh] = first_.try_emplace(results[i].name, i);
      if (!fresh) next_[i] = std::exchange(at->second, i);
    }
  }
  // The first record of the part that an id ("∧" or "∨" after the name) is a
  // terminal of; NONE for none.
  std::size_t first_of_id(std::string_view id) const {
    if (!id.ends_with(MARK_POSITIVE) && !id.ends_with(MARK_NEGATIVE)) return NONE;
    const auto found = first_.find(id.substr(0, id.size() - MARK_POSITIVE.size()));
    return found == first_.end() ? NONE : found->second;
  }
  // The record after this one of the same name; NONE for none.
  std::size_t next(std::size_t record) const { return next_[record]; }

  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

 private:
  std::unordered_map<std::string_view, std::size_t, ShortTextHash> first_;
  std::vector<std::size_t> next_;
};

// The records of a solution as edges between the nodes of the joined list, each
// carrying its part's voltage, so that a voltmeter reads the sum of the
// voltages along a path between its nodes instead of the difference of their
// potentials (which keeps few digits of a small voltage on large potentials).
class VoltagePaths {
 public:
  // Both lists must outlive this. A record joins the first nodes that hold its
  // two terminals.
  VoltagePaths(const NodeList& nodes, const std::vector<PartResult>& results, const RecordNames& names)
      : results_(results) {
    std::vector<std::uint32_t> start(results.size(), NO_NODE), end(results.size(), NO_NODE);
    for (std::size_t n = 0; n < nodes.size(); ++n)
      for (const std::string& id : nodes[n]) {
        std::vector<std::uint32_t>& at = id.ends_with(MARK_POSITIVE) ? start : end;
        for (std::size_t r = names.first_of_id(id); r != RecordNames::NONE; r = names.next(r))
          if (at[r] == NO_NODE) at[r] = static_cast<std::uint32_t>(n);
      }
    first_edge_.assign(nodes.size() + 1, 0);
    for (std::size_t r = 0; r < results.size(); ++r)
      if (joins(start[r], end[r])) ++first_edge_[start[r] + 1], ++first_edge_[end[r] + 1];
    for (std::size_t n = 0; n < nodes.size(); ++n) first_edge_[n + 1] += first_edge_[n];
    edges_.resize(first_edge_.back());
    std::vector<std::uint32_t> next(first_edge_.begin(), first_edge_.end() - 1);
    for (std::size_t r = 0; r < results.size(); ++r) {
      if (!joins(start[r], end[r])) continue;
      const auto record = static_cast<std::uint32_t>(r);
      edges_[next[start[r]]++] = {end[r], record, true};
      edges_[next[end[r]]++] = {start[r], record, false};
    }
  }

  // The voltage from node a to node b along records of one circuit: on a path
  // where every voltage falls the same way if there is one, so that the sum
  // keeps its digits, else on the shortest; nullopt where none joins them.
  std::optional<double> between(std::uint32_t a, std::uint32_t b, int circuit) {
    for (const int way : {1, -1, 0})
      if (const std::optional<double> v = search(a, b, circuit, way)) return v;
    return std::nullopt;
  }

 private:
  struct Edge {
    std::uint32_t to;
    std::uint32_t record;
    bool forward;  // from the record's "∧" node to its "∨" node
  };

  // Breadth first from a over the edges of the circuit whose voltage, taken
  // along the step, is not below zero (way 1), not above (way -1) or any (0).
  std::optional<double> search(std::uint32_t a, std::uint32_t b, int circuit, int way) {
    constexpr std::uint32_t UNSEEN = static_cast<std::uint32_t>(-1);
    const std::size_t count = first_edge_.size() - 1;
    arrived_by_.assign(count, UNSEEN);  // the edge a node was reached by
    from_.assign(count, UNSEEN);
    arrived_by_[a] = static_cast<std::uint32_t>(edges_.size());  // the start: no edge
    queue_.assign(1, a);
    for (std::size_t head = 0; head < queue_.size() && arrived_by_[b] == UNSEEN; ++head) {
      const std::uint32_t x = queue_[head];
      for (std::uint32_t k = first_edge_[x]; k < first_edge_[x + 1]; ++k) {
        const Edge& edge = edges_[k];
        if (arrived_by_[edge.to] != UNSEEN || results_[edge.record].circuit_id != circuit) continue;
        const double v = drop(edge);
        if ((way > 0 && v < 0.0) || (way < 0 && v > 0.0)) continue;
        arrived_by_[edge.to] = k;
        from_[edge.to] = x;
        queue_.push_back(edge.to);
      }
    }
    if (arrived_by_[b] == UNSEEN) return std::nullopt;
    double sum = 0.0;
    for (std::uint32_t x = b; x != a; x = from_[x]) sum += drop(edges_[arrived_by_[x]]);
    return sum;
  }
  static bool joins(std::uint32_t a, std::uint32_t b) { return a != NO_NODE && b != NO_NODE && a != b; }
  double drop(const Edge& edge) const {
    const double v = results_[edge.record].voltage;
    return edge.forward ? v : -v;
  }

  const std::vector<PartResult>& results_;
  std::vector<std::uint32_t> first_edge_;  // per node, and one past the last
  std::vector<Edge> edges_;
  std::vector<std::uint32_t> arrived_by_, from_, queue_;
};

}  // namespace

void measure_ideal_ammeter_currents(model::Experiment& e, const NodeList& meter_nodes,
                                    const std::vector<PartResult>& results) {
  if (results.empty()) return;
  std::vector<std::string> meter_names;
  for (const model::ComponentRecord& c : e.component_list)
    if (is_ideal_current_meter(c) || multimeter_on_current_range(c)) meter_names.push_back(c.name);
  const MeterParts meter_parts(std::move(meter_names));

  NodeList working = meter_nodes;
  take_out_open_parts(e.component_list, e.lamp_damage_mode, working);
  for (const model::ComponentRecord& c : e.component_list)
    if (c.type_key == model::TYPE_MULTIMETER && (c.state == model::MULTIMETER_OFF ||
                                                  in_range(c.state, model::MULTIMETER_AC_VOLTS_FIRST, model::MULTIMETER_DC_VOLTS_LAST)))
      remove_ids_from_nodes(working, {pos(c.name), neg(c.name)});

  VirtualComponentList virtuals;
  int counter = 0;
  ReductionContext context = make_reduction_context(ReductionType::CurrentMeters, nullptr, virtuals, counter);
  context.meter_parts = &meter_parts;
  while (true) {
    int changed = RULE_UNCHANGED;
    remove_shorted_parts(working, context, changed);
    if (reduce_series_chains(working, context) == RULE_CHANGED) changed = RULE_CHANGED;
    if (reduce_parallel_groups(working, context) == RULE_CHANGED) changed = RULE_CHANGED;
    if (changed == RULE_UNCHANGED) {
      std::vector<FreeSubcircuit> discarded;
      if (prune_dangling_parts(working, context, discarded) == RULE_CHANGED) changed = RULE_CHANGED;
    }
    if (changed == RULE_UNCHANGED) break;
  }

  std::vector<std::string> meters;
  for (const Node& node : working) {
    if (node.size() < 2) continue;
    for (const std::string& id : node) {
      if (!is_meter_path_id(id, context)) continue;
      std::string name = part_name_of(id);
      if (std::find(meters.begin(), meters.end(), name) == meters.end()) meters.push_back(std::move(name));
    }
  }

  std::vector<MeterReading> readings;
  for (const std::string& meter : meters) {
    const NodeList contracted = contract_meter_nodes(meter, working, e, virtuals);
    const std::string meter_pos = pos(meter), meter_neg = neg(meter);
    // The current that the other parts bring into one of the meter's nodes
    // leaves through the meter. Currents that meet there flowing in and out
    // would cancel and lose their digits, so the first of its nodes where they
    // all flow one way gives it; where none does, the first with a current.
    std::optional<double> one_way, first;
    for (const Node& node : contracted) {
      const bool at_start = node_holds(node, meter_pos);
      if (!at_start && !node_holds(node, meter_neg)) continue;
      double sum = 0.0;
      bool matched = false, in = false, out = false;
      for (const std::string& id : node) {
        const bool positive = id.ends_with(MARK_POSITIVE);
        if (!positive && !id.ends_with(MARK_NEGATIVE)) continue;
        const std::string_view part = part_view(id);
        for (const PartResult& r : results) {
          if (r.name != part) continue;
          const double into = positive ? -r.current : r.current;  // into the node through that part
          sum += at_start ? into : -into;
          matched = true;
          in = in || into > 0.0;
          out = out || into < 0.0;
        }
      }
      if (!matched) continue;
      if (!first) first = sum;
      if (!(in && out)) {
        one_way = sum;
        break;
      }
    }
    if (one_way || first) hand_down_meter_current(meter, one_way ? *one_way : *first, virtuals, readings);
  }

  for (const MeterReading& reading : readings)
    for (model::ComponentRecord& c : e.component_list) {
      if (c.name != reading.name) continue;
      if (!is_ideal_current_meter(c) && !multimeter_on_current_range(c)) continue;
      c.current_reading = reading.current;
      c.in_circuit = 1;
      break;
    }
}

NodeList join_nodes_without_results(const model::Experiment& e, const std::vector<PartResult>& results,
                                    const NodeList& circuit_nodes) {
  NodeList nodes = circuit_nodes;
  std::vector<std::string> conducting;
  for (const model::ComponentRecord& c : e.component_list) {
    if (c.name == model::SOURCE_NAME || c.name == model::MULTIMETER_NAME) continue;
    if (model::is_ideal_meter(c)) continue;
    if (c.type_key == model::TYPE_SWITCH || c.type_key == model::TYPE_DOUBLE_THROW) continue;
    if (c.type_key == model::TYPE_RESISTANCE_BOX && c.resistance == 0.0) continue;
    if (c.type_key == model::TYPE_LAMP && c.state == model::LAMP_BURNT_OUT) continue;
    if (c.type_key == model::TYPE_RHEOSTAT) {
      const std::string left = c.name + std::string(model::SIDE_LEFT);
      const std::string right = c.name + std::string(model::SIDE_RIGHT);
      if (c.state != model::RHEOSTAT_SLIDER_LEFT_END) conducting.push_back(left);
      if (c.state != model::RHEOSTAT_SLIDER_RIGHT_END) conducting.push_back(right);
      continue;
    }
    conducting.push_back(c.name);
  }
  // The names with a record, looked up instead of scanned for each part.
  std::unordered_set<std::string_view, ShortTextHash> with_result;
  with_result.reserve(results.size());
  for (const PartResult& r : results) with_result.insert(r.name);
  // A few parts (a rheostat's unused half) are searched for node by node; past
  // that the nodes are indexed, so that many open branches stay linear.
  constexpr int SEARCHES_BEFORE_INDEX = 8;
  int searches = 0;
  std::optional<JoinableNodes> indexed;
  for (const std::string& x : conducting) {
    if (with_result.contains(x)) continue;
    // No current: both terminals at one potential.
    if (!indexed && ++searches > SEARCHES_BEFORE_INDEX) indexed.emplace(nodes);
    if (indexed) {
      std::string p = pos(x), n = neg(x);
      const std::uint32_t a = indexed->holding(p), b = indexed->holding(n);
      if (a == NO_NODE && b == NO_NODE) {
        const std::uint32_t fresh = indexed->add_node();
        indexed->append(fresh, std::move(p));
        indexed->append(fresh, std::move(n));
      } else if (b == NO_NODE) {
        indexed->append(a, std::move(n));
      } else if (a == NO_NODE) {
        indexed->append(b, std::move(p));
      } else if (a != b) {
        indexed->join(a, b);
      }
      continue;
    }
    const std::size_t a = node_holding(nodes, pos(x)), b = node_holding(nodes, neg(x));
    if (a == nodes.size() && b == nodes.size())
      nodes.push_back({pos(x), neg(x)});
    else if (b == nodes.size())
      nodes[a].push_back(neg(x));
    else if (a == nodes.size())
      nodes[b].push_back(pos(x));
    else if (a != b)
      join_nodes(nodes, a, b);
  }
  return indexed ? indexed->nodes() : nodes;
}

void set_voltmeter_readings(model::Experiment& e, const NodeList& joined, const std::vector<PartResult>& results) {
  // A node shared by the main and the ohmmeter circuit relates their potentials.
  bool junction = false;
  double v0 = 0.0, v1 = 0.0;
  const bool both = std::any_of(results.begin(), results.end(), [](const PartResult& r) { return r.circuit_id == 0; }) &&
                    std::any_of(results.begin(), results.end(), [](const PartResult& r) { return r.circuit_id == 1; });
  if (both)
    for (const PartResult& l : results) {
      if (l.circuit_id != 0) continue;
      for (const PartResult& m : results) {
        if (m.circuit_id != 1) continue;
        for (const Node& node : joined) {
          const bool lp = node_holds(node, pos(l.name)), ln = node_holds(node, neg(l.name));
          const bool mp = node_holds(node, pos(m.name)), mn = node_holds(node, neg(m.name));
          if (lp && mp) {
            v0 = l.potential_start, v1 = m.potential_start;
          } else if (ln && mn) {
            v0 = l.potential_end, v1 = m.potential_end;
          } else if (lp && mn) {
            v0 = l.potential_start, v1 = m.potential_end;
          } else if (ln && mp) {
            v0 = l.potential_end, v1 = m.potential_start;
          } else {
            continue;
          }
          junction = true;
        }
      }
    }

  // The records by name, so that a node finds the first record met there
  // through its own ids instead of every record searching the node; made at the
  // first voltmeter.
  std::optional<RecordNames> names;
  // The potential and circuit of the node that holds an id, from the first record met there.
  auto potential_at = [&](const std::string& id, double& v, int& circuit, std::size_t& n) {
    n = node_holding(joined, id);
    if (n == joined.size()) return false;
    if (!names) names.emplace(results);
    std::size_t first = RecordNames::NONE;
    for (const std::string& item : joined[n]) first = std::min(first, names->first_of_id(item));
    if (first == RecordNames::NONE) return false;
    const PartResult& r = results[first];
    v = node_holds(joined[n], pos(r.name)) ? r.potential_start : r.potential_end;
    circuit = r.circuit_id;
    return true;
  };
  // The voltage of a record of the circuit that joins node a to node b
  // directly, taken from a to b: a voltmeter across one part reads that part's
  // voltage. Searched from the smaller node.
  auto across_one_part = [&](std::size_t a, std::size_t b, int circuit) -> std::optional<double> {
    const bool from_a = joined[a].size() <= joined[b].size();
    const Node& near = joined[from_a ? a : b];
    const Node& far = joined[from_a ? b : a];
    for (const std::string& id : near) {
      const bool positive = id.ends_with(MARK_POSITIVE);
      for (std::size_t r = names->first_of_id(id); r != RecordNames::NONE; r = names->next(r)) {
        const PartResult& record = results[r];
        if (record.circuit_id != circuit || !node_holds(far, positive ? neg(record.name) : pos(record.name))) continue;
        // The record's voltage runs from its "∧" node to its "∨" node.
        return positive == from_a ? record.voltage : -record.voltage;
      }
    }
    return std::nullopt;
  };

  std::optional<VoltagePaths> paths;  // made at the first voltmeter across more than one part
  for (model::ComponentRecord& c : e.component_list) {
    const bool voltmeter = is_ideal_voltmeter(c) || (c.type_key == model::TYPE_MULTIMETER && model::multimeter_on_dc_volts(c.state));
    if (!voltmeter) continue;
    double va = 0.0, vb = 0.0;
    int ca = 0, cb = 0;
    std::size_t na = 0, nb = 0;
    if (!potential_at(pos(c.name), va, ca, na) || !potential_at(neg(c.name), vb, cb, nb)) continue;
    if (ca == cb) {
      c.in_circuit = 1;
      std::optional<double> along = na == nb ? 0.0 : across_one_part(na, nb, ca);
      if (!along) {
        if (!paths) paths.emplace(joined, results, *names);
        along = paths->between(static_cast<std::uint32_t>(na), static_cast<std::uint32_t>(nb), ca);
      }
      c.voltage_reading = along ? *along : va - vb;
    } else if (junction) {
      c.in_circuit = 1;
      c.voltage_reading = ca == 0 ? (va - v0 + v1) - vb : (va - v1 + v0) - vb;
    } else {
      c.in_circuit = 0;
      c.voltage_reading = 0.0;
    }
  }
}

}  // namespace brelvane::analysis
