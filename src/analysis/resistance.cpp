#include "analysis/resistance.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/short_text_hash.h"
#include "core/real.h"
#include "core/text.h"
#include "model/component_types.h"

namespace brelvane::analysis {

namespace {

// The slot to start probing at (the hash's top bits) and the tag (its low half).
std::size_t name_slot(std::uint64_t hash, int bits) { return static_cast<std::size_t>(hash >> (64 - bits)); }
std::uint32_t name_tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash); }

}  // namespace

ComponentIndex::ComponentIndex(const ComponentList& components) : list_(&components) {
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 2 * components.size()) ++bits_;
  slots_.assign(std::size_t{1} << bits_, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string_view name = components[i].name;
    const std::uint64_t hash = short_text_hash(name);
    const std::uint32_t tag = name_tag(hash);
    std::size_t at = name_slot(hash, bits_);
    bool repeated = false;
    for (; slots_[at].index_plus_one != 0; at = (at + 1) & mask)
      if (slots_[at].tag == tag && short_text_equal(components[slots_[at].index_plus_one - 1].name, name)) {
        repeated = true;
        break;
      }
    if (!repeated)
      slots_[at] = Slot{static_cast<std::uint32_t>(i + 1), tag};  // the first of a name stays
    else
      names_repeat_ = true;
    if (name.starts_with(VIRTUAL_PREFIX)) virtual_like_names_ = true;
  }
}

std::size_t ComponentIndex::first_of(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t hash = short_text_hash(name);
  const std::uint32_t tag = name_tag(hash);
  for (std::size_t at = name_slot(hash, bits_);; at = (at + 1) & mask) {
    const Slot slot = slots_[at];
    if (slot.index_plus_one == 0) return std::string_view::npos;
    if (slot.tag == tag && short_text_equal((*list_)[slot.index_plus_one - 1].name, name))
      return slot.index_plus_one - 1;
  }
}

const model::ComponentRecord* ComponentIndex::find(std::string_view name, Part& part) const {
  if (!virtual_like_names_ && name.starts_with(VIRTUAL_PREFIX)) return nullptr;
  std::size_t best = list_->size();
  if (const std::size_t whole = first_of(name); whole != std::string_view::npos) {
    best = whole;
    part = Part::Whole;
  }
  // A half's name ends in its side; the sides are spelled out so that the
  // comparisons are of known lengths.
  auto half = [&](std::string_view side, Part which) {
    const std::size_t at = first_of(name.substr(0, name.size() - side.size()));
    if (at != std::string_view::npos && at < best) {
      best = at;
      part = which;
    }
  };
  if (name.ends_with(model::SIDE_LEFT)) half(model::SIDE_LEFT, Part::Left);
  if (name.ends_with(model::SIDE_RIGHT)) half(model::SIDE_RIGHT, Part::Right);
  return best < list_->size() ? &(*list_)[best] : nullptr;
}

double ComponentIndex::part_resistance(const model::ComponentRecord& c, Part part) {
  switch (part) {
    case Part::Left: return c.resistance * c.state / 100.0;  // from "左∧" to the slider
    case Part::Right: return c.resistance * (1.0 - c.state / 100.0);
    case Part::Whole: break;
  }
  return c.resistance;
}

namespace {

// The lookup of structure members: components first, then virtual components.
double member_resistance(std::string_view member, const ComponentIndex& components,
                         const VirtualComponentList& virtuals) {
  ComponentIndex::Part part{};
  if (const model::ComponentRecord* c = components.find(member, part)) return ComponentIndex::part_resistance(*c, part);
  if (const VirtualComponent* v = find_virtual_component(virtuals, member)) return v->equivalent_resistance;
  return 0.0;
}

// Calls f with each member of a structure text: the pieces between the
// operators (the empty piece after a final operator being none), with every
// "∧" and "∨" deleted.
template <class F>
void for_each_member(std::string_view structure, char op, std::string& scratch, F&& f) {
  using model::MARK_NEGATIVE;
  using model::MARK_POSITIVE;
  std::size_t start = 0;
  while (start < structure.size()) {
    std::size_t at = structure.find(op, start);
    if (at == std::string_view::npos) at = structure.size();
    const std::string_view piece = structure.substr(start, at - start);
    std::string_view body = piece;
    if (body.ends_with(MARK_POSITIVE) || body.ends_with(MARK_NEGATIVE)) body.remove_suffix(MARK_POSITIVE.size());
    if (body.find(MARK_POSITIVE) == std::string_view::npos && body.find(MARK_NEGATIVE) == std::string_view::npos) {
      f(body);
    } else {
      scratch = core::replace_all(core::replace_all(piece, MARK_POSITIVE, ""), MARK_NEGATIVE, "");
      f(std::string_view(scratch));
    }
    start = at + 1;
  }
}

}  // namespace

double resistance_of_name(std::string_view name, const ComponentIndex& components,
                          const VirtualComponentList& virtuals) {
  if (const VirtualComponent* v = find_virtual_component(virtuals, name)) return v->equivalent_resistance;
  ComponentIndex::Part part{};
  if (const model::ComponentRecord* c = components.find(name, part)) return ComponentIndex::part_resistance(*c, part);
  return 0.0;
}

double equivalent_resistance_of_description(const ComponentIndex& components,
                                            const VirtualComponentList& virtuals, std::string_view structure) {
  const bool dash = structure.find('-') != std::string_view::npos;
  const bool bar = structure.find('|') != std::string_view::npos;
  const bool hash = structure.find('#') != std::string_view::npos;
  std::string_view op;
  if (dash && !bar && !hash)
    op = "-";
  else if (bar && !dash && !hash)
    op = "|";
  else if (hash && !dash && !bar)
    op = "#";
  else
    return -1.0;

  // The members' resistances in order; every reduction step asks this, so the
  // pieces are read in place.
  SeriesSum series;
  ParallelSum parallel;
  double r[5] = {0, 0, 0, 0, 0};  // bridge
  std::size_t count = 0;
  std::string scratch;
  for_each_member(structure, op[0], scratch, [&](std::string_view member) {
    const double ohms = member_resistance(member, components, virtuals);
    if (op == "-") series.add(ohms);
    if (op == "|") parallel.add(ohms);
    if (op == "#" && count < 5) r[count] = ohms;
    ++count;
  });
  if (op == "-") return series.resistance();
  if (op == "|") return parallel.resistance();
  BridgeVoltages unused;
  return solve_bridge_network(r[0], r[1], r[2], r[3], r[4], 0.0, unused);
}

namespace {

// The bridge in closed form. With Δ = c·(a + b)·(d + e) + a·b·(d + e) + d·e·(a + b)
// and S = (a + d)·(b + e) + c·(a + b + d + e), the equivalent resistance is Δ / S,
// and a member carries n / S of the current entering at P (n / Δ per volt).
// Every n is a sum of positive products, so the shares keep their digits, but
// the branch's b·d − a·e, which vanishes at balance.
struct BridgeTerms {
  double n[5];  // per member in the structure's order: arm 1, arm 2, the branch, arm 3, arm 4
  double s;
  double delta;
};

BridgeTerms bridge_terms(double a, double b, double c, double d, double e) {
  BridgeTerms t{};
  const double cd_ce_de = c * d + c * e + d * e;
  const double ac_bc_ab = a * c + b * c + a * b;
  t.n[0] = b * d + cd_ce_de;  // arm 1, P to A
  t.n[1] = a * e + cd_ce_de;  // arm 2, A to Q
  t.n[2] = b * d - a * e;     // the branch, A to B
  t.n[3] = a * e + ac_bc_ab;  // arm 3, P to B
  t.n[4] = b * d + ac_bc_ab;  // arm 4, B to Q
  t.s = (a + d) * (b + e) + c * (a + b + d + e);
  t.delta = c * (a + b) * (d + e) + a * b * (d + e) + d * e * (a + b);
  return t;
}

// Δ / S; a bridge made of shorts (S = 0, and then Δ = 0) is a short.
double bridge_resistance(const BridgeTerms& t) { return guarded_divide(t.delta, t.s); }

}  // namespace

double solve_bridge_network(double a, double b, double c, double d, double e, double U,
                            BridgeVoltages& v) {
  const BridgeTerms t = bridge_terms(a, b, c, d, e);
  // A zero Δ is a zero-resistance path from P to Q: the currents are unbounded.
  auto current = [&](int k) { return guarded_divide(t.n[k] * U, t.delta); };
  v.u1 = a * current(0);
  v.u2 = b * current(1);
  v.u3 = c * current(2);
  v.u4 = d * current(3);
  v.u5 = e * current(4);
  return bridge_resistance(t);
}

double share_bridge_current(double a, double b, double c, double d, double e, double current,
                            double (&currents)[5]) {
  const BridgeTerms t = bridge_terms(a, b, c, d, e);
  for (int k = 0; k < 5; ++k) currents[k] = guarded_divide(t.n[k] * current, t.s);
  return bridge_resistance(t);
}

}  // namespace brelvane::analysis
