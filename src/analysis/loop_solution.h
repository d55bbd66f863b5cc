#pragma once
// The solution of the single loop left after the reduction, and the spreading of
// potentials and currents back through the virtual components to every real part.
#include <string>
#include <string_view>
#include <vector>

#include "analysis/resistance.h"
#include "analysis/virtual_components.h"
#include "analysis/virtual_members.h"

namespace brelvane::analysis {

// The result of one real component (or rheostat half, name + "左"/"右") in one circuit.
struct PartResult {
  std::string name;
  double potential_start = 0.0;  // volts at its "∧"
  double potential_end = 0.0;    // volts at its "∨"
  double current = 0.0;          // amperes from "∧" to "∨"
  int circuit_id = 0;            // 0 main circuit (source "∨" at 0 V), 1 ohmmeter circuit (red lead at 0 V)
  // Volts from "∧" to "∨", worked out down the reduction as products and
  // quotients: a small voltage keeps its digits where the potentials are large.
  double voltage = 0.0;

  friend bool operator==(const PartResult&, const PartResult&) = default;
};

struct LoopSolution {
  double internal_drop = 0.0;  // volts across the source's internal resistance
  double current = 0.0;        // amperes leaving the source at its "∧"
  // Volts across the final component (the terminal voltage): the emf itself
  // without internal resistance, else the current times the final resistance,
  // which keeps its digits where the internal drop takes nearly all of the emf.
  double voltage = 0.0;
  double resistance = 0.0;  // ohms of the final component
};

// The loop of a source (emf, internal resistance) and one final component.
LoopSolution solve_source_loop(double emf, double internal_resistance, std::string_view final_component,
                               const ComponentIndex& components, const VirtualComponentList& virtuals);

// What drives a component from outside: the voltage across it and the current
// through it, both from its "∧" to its "∨".
struct Drive {
  double voltage = 0.0;
  double current = 0.0;
};

// Appends a PartResult for every real component inside the named component (or
// for itself when it is real), given the potentials at its "∧" and "∨" and what
// drives it. A series group hands its current to its members, a parallel group
// its voltage, a bridge the shares of its current; each member's other value is
// a product or a quotient of that with its resistance, never a difference of
// potentials. The records that `members` lists are read from it, the others
// from their structure texts.
void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double potential_start, double potential_end, Drive drive,
                           int circuit_id, std::vector<PartResult>& results, const VirtualMembers* members = nullptr);
// The same, driven by the difference of the two potentials.
void distribute_potentials(const ComponentIndex& components, const VirtualComponentList& virtuals,
                           std::string_view name, double potential_start, double potential_end, int circuit_id,
                           std::vector<PartResult>& results, const VirtualMembers* members = nullptr);

// distribute_potentials on the final component of a solved loop, whose
// terminal `at_pole` (an id ending in "∧" or "∨") shares a node with the pole
// that drives it: that terminal stands at the loop's voltage, the other at 0 V,
// and the loop's current runs from the one to the other. Nothing for an id with
// neither mark.
void distribute_loop(const ComponentIndex& components, const VirtualComponentList& virtuals, std::string_view name,
                     std::string_view at_pole, const LoopSolution& loop, int circuit_id,
                     std::vector<PartResult>& results, const VirtualMembers* members = nullptr);

// Sets `found` when the power source "电源1" lies inside the named component.
void virtual_part_contains_source(std::string_view name, const ComponentIndex& components,
                                  const VirtualComponentList& virtuals, bool& found);

// The pieces of a structure text at its operator ("|" first, then "-", then "#");
// empty when it holds none.
std::vector<std::string> structure_items(std::string_view structure, char* op = nullptr);

}  // namespace brelvane::analysis
