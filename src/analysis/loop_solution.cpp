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

// distribute_potentials, with what the caller knows of the named component.
void hand_down_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                          std::string_view name, double va, double vb, int circuit_id,
                          std::vector<PartResult>& results, const KnownMember* known) {
  const VirtualComponent* v = known ? known->record : find_virtual_component(virtuals, name);
  const double r = known ? known->resistance
                   : v   ? v->equivalent_resistance
                         : component_resistance(name, components);
  const double current = guarded_divide(va - vb, r);
  if (!v) {
    results.push_back({std::string(name), va, vb, current, circuit_id});
    return;
  }
  auto member = [](std::string_view item) { return part_view(item); };
  // Written by its "∧": the text ends in that character.
  auto positive = [](std::string_view item) { return item.ends_with(model::MARK_POSITIVE); };
  // An item's member gets (near, far) when it is written by its "∧", else swapped.
  auto hand_down = [&](std::string_view item, double near, double far, const KnownMember* known = nullptr) {
    if (positive(item))
      hand_down_potentials(components, virtuals, member(item), near, far, circuit_id, results, known);
    else
      hand_down_potentials(components, virtuals, member(item), far, near, circuit_id, results, known);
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

}  // namespace

void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double va, double vb, int circuit_id,
                           std::vector<PartResult>& results) {
  hand_down_potentials(components, virtuals, name, va, vb, circuit_id, results, nullptr);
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
