#pragma once
// Resistances of parts and virtual components, and the closed-form bridge.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/virtual_components.h"
#include "core/real.h"
#include "model/records.h"

namespace brelvane::analysis {

using ComponentList = std::vector<model::ComponentRecord>;

// Finds components by name, and rheostat halves by their part names (name + "左"
// or "右"), without scanning the list each time; the first component in list
// order wins, as a scan would find it. Made once per analysis run (or on the fly
// from a list).
class ComponentIndex {
 public:
  enum class Part { Whole, Left, Right };
  ComponentIndex(const ComponentList& components);  // NOLINT: a list converts on purpose
  // The first component that is the named part, and which part of it; nullptr for none.
  const model::ComponentRecord* find(std::string_view name, Part& part) const;
  // The resistance of that part, by the slider for a half.
  static double part_resistance(const model::ComponentRecord& c, Part part);
  // The list position of the first component of a name; npos for none.
  std::size_t first_of(std::string_view name) const;
  // Whether a component's name begins like a virtual component's.
  bool virtual_like_names() const { return virtual_like_names_; }
  // Whether two components share a name.
  bool names_repeat() const { return names_repeat_; }

 private:

  const ComponentList* list_;
  // Open-addressed by name: every analysis step looks names up here. A slot holds
  // the list position + 1 (0 for free) and the high half of the name's hash, so
  // that a probe reads a name only when the hashes agree.
  struct Slot {
    std::uint32_t index_plus_one = 0;
    std::uint32_t tag = 0;
  };
  std::vector<Slot> slots_;
  int bits_ = 0;
  // Whether a component's name begins like a virtual component's; virtual names
  // are looked up here too, and mostly find nothing.
  bool virtual_like_names_ = false;
  bool names_repeat_ = false;
};

// num / den, kept finite: a denominator of exactly 0 (a path of no resistance)
// gives 0 for a zero numerator and ±INFINITE_READING otherwise. Inline: the
// hand-down divides once for every part.
inline double guarded_divide(double num, double den) {
  if (den == 0.0) {
    if (num == 0.0 || std::isnan(num)) return 0.0;
    return num > 0 ? core::INFINITE_READING : -core::INFINITE_READING;
  }
  const double q = num / den;
  return std::isnan(q) ? 0.0 : q;
}

// The resistance of members in series: every positive one adds.
class SeriesSum {
 public:
  void add(double ohms) {
    if (ohms > 0.0) ohms_ += ohms;
  }
  double resistance() const { return ohms_; }

 private:
  double ohms_ = 0.0;
};

// The resistance of members in parallel: every positive one adds its
// conductance, and one of exactly 0 shorts the group.
class ParallelSum {
 public:
  void add(double ohms) {
    if (ohms > 0.0)
      siemens_ += 1.0 / ohms;
    else if (ohms == 0.0)
      shorted_ = true;
  }
  double resistance() const { return shorted_ || siemens_ == 0.0 ? 0.0 : 1.0 / siemens_; }

 private:
  double siemens_ = 0.0;
  bool shorted_ = false;
};

// The resistance of a part or virtual component by name: a virtual component's
// equivalent resistance first, then a component (its "左"/"右" halves by the
// slider), else 0.
double resistance_of_name(std::string_view name, const ComponentIndex& components,
                          const VirtualComponentList& virtuals);

// The equivalent resistance of a series ("-"), parallel ("|") or bridge ("#")
// structure text; -1 for a text that is none of these. Series and parallel
// members sum as SeriesSum and ParallelSum sum them.
double equivalent_resistance_of_description(const ComponentIndex& components,
                                            const VirtualComponentList& virtuals, std::string_view structure);

// Voltages across the five members of a bridge, each from its written terminal
// to its other one.
struct BridgeVoltages {
  double u1 = 0.0;  // V(P) - V(A), arm 1
  double u2 = 0.0;  // V(A) - V(Q), arm 2
  double u3 = 0.0;  // V(A) - V(B), the bridge branch
  double u4 = 0.0;  // V(P) - V(B), arm 3
  double u5 = 0.0;  // V(B) - V(Q), arm 4
};

// Arms a (P-A), b (A-Q), d (P-B), e (B-Q) and branch c (A-B), with U across P-Q.
// Returns the equivalent resistance between P and Q; fills the voltages.
double solve_bridge_network(double a, double b, double c, double d, double e, double U,
                            BridgeVoltages& voltages);

// The same bridge carrying `current` in at P and out at Q: the currents through
// its members in the order of its structure (arm 1, arm 2, the branch, arm 3,
// arm 4), each from its written terminal to its other one. Returns the
// equivalent resistance.
double share_bridge_current(double a, double b, double c, double d, double e, double current,
                            double (&currents)[5]);

}  // namespace brelvane::analysis
