#pragma once
// The node list of the powered circuit, as the diagram draws it: the wires'
// ends with each rheostat's and double-throw switch's slider pair counted as one
// terminal, the three terminals of those elements marked, only what is joined to
// the power source, and every three-terminal element used with fewer than three
// distinct nodes turned into an ordinary two-terminal one.
#include <vector>

#include "diagram/diagram_types.h"
#include "model/experiment.h"

namespace brelvane::diagram {

// The wires whose two ends still differ once each "右∧" is read as "左∨" (the
// rheostat's two slider-bar terminals and the double-throw switch's common
// contact are one terminal each in the diagram), with their ends so read.
std::vector<model::WireRecord> wires_for_diagram_nodes(const std::vector<model::WireRecord>& wire_list);

// Gives the three terminals of every rheostat and double-throw switch the
// diagram's marks: "左∧" → ○, "左∨" → ◎, "右∨" → ●.
void mark_three_terminal_ends(NodeList& nodes);

// Keeps the nodes that "电源1" reaches through any chain of components, in the
// order they were reached (pass by pass, list order within a pass).
void extract_source_connected_nodes(NodeList& nodes);

// For each rheostat and double-throw switch of the component list, in order:
// appends how the nodes use it and renames its terminals to match. Returns how
// many are in true three-terminal use (mode 0).
int classify_three_terminal_components(const std::vector<model::ComponentRecord>& component_list, NodeList& nodes,
                                       ThreeTerminalUseList& uses);

}  // namespace brelvane::diagram
