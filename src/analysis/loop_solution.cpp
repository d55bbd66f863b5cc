#include "analysis/loop_solution.h"

#include "analysis/node_texts.h"
#include "core/text.h"
#include "model/component_types.h"

namespace brelvane::analysis {

std::vector<std::string> structure_items(std::string_view structure, char* op) {
  for (const char c : {'|', '-', '#'}) {
    if (structure.find(c) == std::string_view::npos) continue;
    if (op) *op = c;
    return core::split_pieces(structure, std::string_view(&c, 1));
  }
  if (op) *op = 0;
  return {};
}

LoopSolution solve_source_loop(double emf, double internal_resistance, std::string_view final_component,
                               const ComponentIndex& components, const VirtualComponentList& virtuals) {
  const double r = resistance_of_name(final_component, components, virtuals);
  LoopSolution s;
  s.current = guarded_divide(emf, internal_resistance + r);
  s.internal_drop = internal_resistance * s.current;
  return s;
}

namespace {

// Calls f with each piece of a structure text at its operator, as structure_items
// gives them, without copying them (potentials are handed down through every
// virtual component of a run).
template <class F>
void for_each_item(std::string_view structure, char& op, F&& f) {
  op = 0;
  for (const char c : {'|', '-', '#'})
    if (structure.find(c) != std::string_view::npos) {
      op = c;
      break;
    }
  if (op == 0) return;
  std::size_t start = 0;
  while (start < structure.size()) {
    std::size_t at = structure.find(op, start);
    if (at == std::string_view::npos) at = structure.size();
    f(structure.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

namespace {

// resistance_of_name for a name that no virtual component has.
double component_resistance(std::string_view name, const ComponentIndex& components) {
  ComponentIndex::Part part{};
  const model::ComponentRecord* c = components.find(name, part);
  return c ? ComponentIndex::part_resistance(*c, part) : 0.0;
}

// A member's record (nullptr for a real part) and resistance, when the caller
// has just looked them up (a series member's).
struct KnownMember {
  const VirtualComponent* record;
  double resistance;
};

// What one hand-down shares between its steps.
struct HandDown {
  const ComponentIndex& components;
  const VirtualComponentList& virtuals;
  const VirtualMembers* members;
  int circuit_id;
  std::vector<PartResult>& results;

  void potentials(std::string_view name, double va, double vb, const KnownMember* known);
  void listed(const VirtualMembers::Range& range, double va, double vb, double current);
  void member(const VirtualMembers::Member& m, double near, double far);
};

// distribute_potentials, with what the caller knows of the named component.
void HandDown::potentials(std::string_view name, double va, double vb, const KnownMember* known) {
  const VirtualComponent* v = known ? known->record : find_virtual_component(virtuals, name);
  const double r = known ? known->resistance
                   : v   ? v->equivalent_resistance
                         : component_resistance(name, components);
  const double current = guarded_divide(va - vb, r);
  if (!v) {
    results.push_back({std::string(name), va, vb, current, circuit_id});
    return;
  }
  if (members) {
    if (const VirtualMembers::Range* range = members->range_of(static_cast<std::size_t>(v - virtuals.data()))) {
      listed(*range, va, vb, current);
      return;
    }
  }
  auto member = [](std::string_view item) { return part_view(item); };
  // Written by its "∧": the text ends in that character.
  auto positive = [](std::string_view item) { return item.ends_with(model::MARK_POSITIVE); };
  // An item's member gets (near, far) when it is written by its "∧", else swapped.
  auto hand_down = [&](std::string_view item, double near, double far, const KnownMember* known = nullptr) {
    if (positive(item))
      potentials(member(item), near, far, known);
    else
      potentials(member(item), far, near, known);
  };

  // The record stays in place while its members are handed down (the list is not
  // changed here), so its structure is read in place.
  char op = 0;
  if (v->structure.find('|') != std::string::npos) {
    for_each_item(v->structure, op, [&](std::string_view item) { hand_down(item, va, vb); });
  } else if (v->structure.find('-') != std::string::npos) {
    double passed = 0.0;
    for_each_item(v->structure, op, [&](std::string_view item) {
      const std::string_view m = member(item);
      const VirtualComponent* record = find_virtual_component(virtuals, m);
      const KnownMember known{record, record ? record->equivalent_resistance : component_resistance(m, components)};
      const double rk = known.resistance;
      hand_down(item, va - current * passed, va - current * (passed + rk), &known);
      passed += rk;
    });
  } else {
    std::string_view items[5];
    std::size_t count = 0;
    for_each_item(v->structure, op, [&](std::string_view item) {
      if (count < 5) items[count] = item;
      ++count;
    });
    if (op != '#' || count != 5) return;
    double rs[5];
    for (int i = 0; i < 5; ++i) rs[i] = resistance_of_name(member(items[i]), components, virtuals);
    BridgeVoltages u;
    solve_bridge_network(rs[0], rs[1], rs[2], rs[3], rs[4], va - vb, u);
    const double v_a = va - u.u1;
    const double v_b = va - u.u4;
    hand_down(items[0], va, v_a);
    hand_down(items[1], v_a, vb);
    hand_down(items[2], v_a, v_b);
    hand_down(items[3], va, v_b);
    hand_down(items[4], v_b, vb);
  }
}

// The members of a record that the member table lists, as the structure text
// would give them: the same members in the same order, the same resistances.
void HandDown::listed(const VirtualMembers::Range& range, double va, double vb, double current) {
  double passed = 0.0;
  for (int k = range.begin; k < range.end; ++k) {
    const VirtualMembers::Member& m = members->members[static_cast<std::size_t>(k)];
    if (range.op == '-') {
      member(m, va - current * passed, va - current * (passed + m.resistance));
      passed += m.resistance;
    } else {
      member(m, va, vb);
    }
  }
}

// A listed member gets (near, far) when it is written by its "∧", else swapped;
// what potentials() does with a known member, without reading its record unless
// only its structure text tells its members.
void HandDown::member(const VirtualMembers::Member& m, double near, double far) {
  const double va = m.positive ? near : far;
  const double vb = m.positive ? far : near;
  if (m.record < 0) {
    const std::string& name = members->leaves[static_cast<std::size_t>(m.leaf)].name;
    results.push_back({name, va, vb, guarded_divide(va - vb, m.resistance), circuit_id});
    return;
  }
  if (const VirtualMembers::Range* range = members->range_of(static_cast<std::size_t>(m.record))) {
    listed(*range, va, vb, guarded_divide(va - vb, m.resistance));
    return;
  }
  const VirtualComponent& record = virtuals[static_cast<std::size_t>(m.record)];
  const KnownMember known{&record, m.resistance};
  potentials(record.name, va, vb, &known);
}

}  // namespace

void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double va, double vb, int circuit_id,
                           std::vector<PartResult>& results, const VirtualMembers* members) {
  HandDown{components, virtuals, members, circuit_id, results}.potentials(name, va, vb, nullptr);
}

void virtual_part_contains_source(std::string_view name, const ComponentIndex& components,
                                  const VirtualComponentList& virtuals, bool& found) {
  if (found) return;
  ComponentIndex::Part part{};
  if (components.find(name, part)) {
    if (name == model::SOURCE_NAME) found = true;
    return;
  }
  for (const VirtualComponent& v : virtuals) {
    if (v.name != name) continue;
    for (const std::string& item : structure_items(v.structure)) {
      virtual_part_contains_source(part_name_of(item), components, virtuals, found);
    }
  }
}

}  // namespace brelvane::analysis
