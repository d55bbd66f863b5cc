#pragma once
// The reduction rules that shrink a node list into an equivalent network: shorted
// parts, series chains, parallel groups, bridges and dangling parts. The same
// rules serve the main circuit, the ohmmeter circuit, the ideal-ammeter network
// and the circuit diagram; the reduction type decides what each protects and
// computes.
#include <optional>
#include <string>
#include <vector>

#include "analysis/node_texts.h"
#include "analysis/resistance.h"
#include "analysis/virtual_components.h"
#include "analysis/virtual_members.h"

namespace brelvane::analysis {

enum class ReductionType : int {
  MainCircuit = 1,   // protects "电源1"; computes resistances
  Ohmmeter = 2,      // protects "多用表1"; computes resistances
  CurrentMeters = 3, // only meter-path parts take part
  Diagram = 4,       // protects "拟电源1", avoids the end marks; computes layout sizes
};

// The parts whose currents the CurrentMeters type follows: the ideal ammeters
// and galvanometers, and the multimeter on a current range, by name. Virtual
// components always count.
class MeterParts {
 public:
  MeterParts() = default;
  explicit MeterParts(std::vector<std::string> names);
  bool holds(std::string_view part) const;

 private:
  std::vector<std::string> names_;  // sorted
};

// What one reduction run shares between its rule calls.
struct ReductionContext {
  ReductionType type = ReductionType::MainCircuit;
  // Current meters: the parts on a meter path besides the virtual components.
  const MeterParts* meter_parts = nullptr;
  // The component list, for resistances in the main and ohmmeter types; the
  // diagram may leave it empty.
  const ComponentIndex* components = nullptr;
  // The virtual components made so far and their counter, which always equals
  // their number.
  VirtualComponentList* virtual_components = nullptr;
  int* virtual_component_counter = nullptr;
  // Where given (a type that computes resistances), the series and parallel
  // records that the indexed loop makes list their members here and leave
  // their structure texts empty; the records made rule by rule keep theirs.
  VirtualMembers* members = nullptr;
};

// A context over the given lists.
ReductionContext make_reduction_context(ReductionType type, const ComponentIndex* components,
                                        VirtualComponentList& virtuals, int& counter);

// Whether a part, or the part of a terminal id, lies on a meter path: a virtual
// component or one of the context's meter parts.
bool is_meter_path_part(std::string_view part, const ReductionContext& context);
bool is_meter_path_id(std::string_view id, const ReductionContext& context);
// Whether a text carries one of the diagram's end marks "○", "◎", "●".
bool has_end_mark(std::string_view text);

// What the rules return. They stay ints, with the diagram's own rules
// (diagram/rules.h) sharing the signature: 1 for a change, else 0.
inline constexpr int RULE_UNCHANGED = 0;
inline constexpr int RULE_CHANGED = 1;
// What remove_shorted_parts returns.
inline constexpr int SOURCE_NOT_SHORTED = 0;
inline constexpr int SOURCE_SHORTED = 1;

// Removes pairs of a part's two terminals that share a node. Returns
// SOURCE_SHORTED when the type's protected source is shorted (removals made
// before stay made); otherwise SOURCE_NOT_SHORTED, setting `changed` to
// RULE_CHANGED when something was removed.
int remove_shorted_parts(NodeList& nodes, const ReductionContext& context, int& changed);
// Each returns RULE_CHANGED when it made at least one virtual component.
int reduce_series_chains(NodeList& nodes, const ReductionContext& context);
int reduce_parallel_groups(NodeList& nodes, const ReductionContext& context);
int reduce_bridge_network(NodeList& nodes, const ReductionContext& context);
// Removes parts with one end hanging free and drops empty nodes; in the diagram
// type each removed part is listed in `free_subcircuits`. Returns RULE_CHANGED on a change.
int prune_dangling_parts(NodeList& nodes, const ReductionContext& context,
                         std::vector<FreeSubcircuit>& free_subcircuits);

// The reduction loop of a circuit driven between two terminals: shorted parts,
// series chains and parallel groups on every pass, the bridge rule and then the
// dangling parts only on a pass that changed nothing else. It stops when the
// protected source is shorted, when a node is left holding only one of the two
// driving terminals (an open loop), or when nothing changes any more.
struct LoopReduction {
  bool shorted = false;
  bool open = false;
};
LoopReduction reduce_driven_circuit(NodeList& nodes, const ReductionContext& context,
                                    std::string_view positive, std::string_view negative);
// The same on a copy of `source` left in `nodes` (the reduced list), without
// copying the source's texts where the indexes read them.
LoopReduction reduce_driven_circuit(const NodeList& source, NodeList& nodes, const ReductionContext& context,
                                    std::string_view positive, std::string_view negative);

// One bridge found in a node list: the bridge branch, the four arms in the order
// arm 1 (P-A), arm 2 (A-Q), arm 3 (P-B), arm 4 (B-Q), and the ids J, K (arms 1
// and 2 at junction A) and L, M (arms 3 and 4 at junction B).
struct BridgeMatch {
  std::string branch;
  std::string arms[4];
  std::string j, k, l, m;
  friend bool operator==(const BridgeMatch&, const BridgeMatch&) = default;
};
// The bridge that the rule takes first: the first 5-tuple (branch, arm 1..4) of
// distinct parts of `parts`, in their nested order, whose junctions and outer
// nodes all exist as nodes of exactly three ids.
std::optional<BridgeMatch> find_bridge_network(const NodeList& nodes, const std::vector<std::string>& parts,
                                               const ReductionContext& context);

}  // namespace brelvane::analysis
