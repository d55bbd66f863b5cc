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
  s.resistance = r;
  s.current = guarded_divide(emf, internal_resistance + r);
  s.internal_drop = internal_resistance * s.current;
  s.voltage = internal_resistance == 0.0 ? emf : r * s.current;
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

Drive reversed(Drive d) { return {-d.voltage, -d.current}; }

// resistance_of_name for a name that no virtual component has.
double component_resistance(std::string_view name, const ComponentIndex& components) {
  ComponentIndex::Part part{};
  const model::ComponentRecord* c = components.find(name, part);
  return c ? ComponentIndex::part_resistance(*c, part) : 0.0;
}

// A member's record (nullptr for a real part) and resistance, looked up once.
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

  KnownMember look_up(std::string_view name) const {
    const VirtualComponent* record = find_virtual_component(virtuals, name);
    return {record, record ? record->equivalent_resistance : component_resistance(name, components)};
  }
  void potentials(std::string_view name, double va, double vb, Drive drive, const VirtualComponent* record);
  void listed(const VirtualMembers::Range& range, double va, double vb, Drive drive);
  void member(const VirtualMembers::Member& m, double near, double far, Drive drive);
};

// A series member carries the group's current, a parallel one takes the
// group's voltage.
Drive series_share(Drive group, double resistance) { return {group.current * resistance, group.current}; }
Drive parallel_share(Drive group, double resistance) {
  return {group.voltage, guarded_divide(group.voltage, resistance)};
}

// distribute_potentials on a component whose record (nullptr for a real part)
// the caller has found.
void HandDown::potentials(std::string_view name, double va, double vb, Drive drive, const VirtualComponent* v) {
  if (!v) {
    results.push_back({std::string(name), va, vb, drive.current, circuit_id, drive.voltage});
    return;
  }
  if (members) {
    if (const VirtualMembers::Range* range = members->range_of(static_cast<std::size_t>(v - virtuals.data()))) {
      listed(*range, va, vb, drive);
      return;
    }
  }
  auto member = [](std::string_view item) { return part_view(item); };
  // Written by its "∧": the text ends in that character.
  auto positive = [](std::string_view item) { return item.ends_with(model::MARK_POSITIVE); };
  // An item's member gets (near, far) and the drive from near to far when it
  // is written by its "∧", else both the other way round.
  auto hand_down = [&](std::string_view item, double near, double far, Drive d, const VirtualComponent* record) {
    if (positive(item))
      potentials(member(item), near, far, d, record);
    else
      potentials(member(item), far, near, reversed(d), record);
  };

  // The record stays in place while its members are handed down (the list is not
  // changed here), so its structure is read in place.
  char op = 0;
  if (v->structure.find('|') != std::string::npos) {
    for_each_item(v->structure, op, [&](std::string_view item) {
      const KnownMember known = look_up(member(item));
      hand_down(item, va, vb, parallel_share(drive, known.resistance), known.record);
    });
  } else if (v->structure.find('-') != std::string::npos) {
    double passed = 0.0;
    for_each_item(v->structure, op, [&](std::string_view item) {
      const KnownMember known = look_up(member(item));
      const double rk = known.resistance;
      hand_down(item, va - drive.current * passed, va - drive.current * (passed + rk), series_share(drive, rk),
                known.record);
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
    KnownMember known[5];
    for (int i = 0; i < 5; ++i) known[i] = look_up(member(items[i]));
    double currents[5];
    share_bridge_current(known[0].resistance, known[1].resistance, known[2].resistance, known[3].resistance,
                         known[4].resistance, drive.current, currents);
    Drive shares[5];
    for (int i = 0; i < 5; ++i) shares[i] = {known[i].resistance * currents[i], currents[i]};
    // The junctions' potentials, from the voltages of the arms that leave P.
    const double v_a = va - shares[0].voltage;
    const double v_b = va - shares[3].voltage;
    hand_down(items[0], va, v_a, shares[0], known[0].record);
    hand_down(items[1], v_a, vb, shares[1], known[1].record);
    hand_down(items[2], v_a, v_b, shares[2], known[2].record);
    hand_down(items[3], va, v_b, shares[3], known[3].record);
    hand_down(items[4], v_b, vb, shares[4], known[4].record);
  }
}

// The members of a record that the member table lists, as the structure text
// would give them: the same members in the same order, the same resistances.
void HandDown::listed(const VirtualMembers::Range& range, double va, double vb, Drive drive) {
  double passed = 0.0;
  for (int k = range.begin; k < range.end; ++k) {
    const VirtualMembers::Member& m = members->members[static_cast<std::size_t>(k)];
    if (range.op == '-') {
      member(m, va - drive.current * passed, va - drive.current * (passed + m.resistance),
             series_share(drive, m.resistance));
      passed += m.resistance;
    } else {
      member(m, va, vb, parallel_share(drive, m.resistance));
    }
  }
}

// A listed member gets (near, far) and the drive from near to far when it is
// written by its "∧", else both the other way round; what potentials() does
// with a known member, without reading its record unless only its structure
// text tells its members.
void HandDown::member(const VirtualMembers::Member& m, double near, double far, Drive drive) {
  const double va = m.positive ? near : far;
  const double vb = m.positive ? far : near;
  const Drive own = m.positive ? drive : reversed(drive);
  if (m.record < 0) {
    const std::string& name = members->leaves[static_cast<std::size_t>(m.leaf)].name;
    // Made in place: a large circuit has a record for nearly every part.
    results.push_back({name, va, vb, own.current, circuit_id, own.voltage});
    return;
  }
  if (const VirtualMembers::Range* range = members->range_of(static_cast<std::size_t>(m.record))) {
    listed(*range, va, vb, own);
    return;
  }
  const VirtualComponent& record = virtuals[static_cast<std::size_t>(m.record)];
  potentials(record.name, va, vb, own, &record);
}

}  // namespace

void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double va, double vb, Drive drive, int circuit_id,
                           std::vector<PartResult>& results, const VirtualMembers* members) {
  HandDown hand_down{components, virtuals, members, circuit_id, results};
  hand_down.potentials(name, va, vb, drive, find_virtual_component(virtuals, name));
}

void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double va, double vb, int circuit_id,
                           std::vector<PartResult>& results, const VirtualMembers* members) {
  const double r = resistance_of_name(name, components, virtuals);
  distribute_potentials(components, virtuals, name, va, vb, Drive{va - vb, guarded_divide(va - vb, r)}, circuit_id,
                        results, members);
}

void distribute_loop(const ComponentIndex& components, const VirtualComponentList& virtuals, std::string_view name,
                     std::string_view at_pole, const LoopSolution& loop, int circuit_id,
                     std::vector<PartResult>& results, const VirtualMembers* members) {
  const Drive drive{loop.voltage, loop.current};
  const std::string_view mark = core::last_char(at_pole);
  if (mark == model::MARK_POSITIVE)
    distribute_potentials(components, virtuals, name, loop.voltage, 0.0, drive, circuit_id, results, members);
  else if (mark == model::MARK_NEGATIVE)
    distribute_potentials(components, virtuals, name, 0.0, loop.voltage, reversed(drive), circuit_id, results,
                          members);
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
