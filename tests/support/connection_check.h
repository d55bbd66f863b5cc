#pragma once
// Checks a recorded schematic by what it connects, knowing nothing of the rules
// or letters that drew it.
//
// Pieces are the wire strokes and the component leads (a lead carries its
// terminal id at its outer end; its inner end belongs to the symbol and is no
// wire end). Pieces on one line that overlap or meet within the tolerance merge
// into runs, as do parallel pieces up to the tolerance apart that meet end to end
// (a wire continuing another); parallel pieces that run side by side for longer
// stay two runs. Only a run's ends are ends. An end joins the nearest runs within
// the tolerance: another end, or a run's interior (a T); runs whose interiors
// only cross join only where a junction dot lies within the tolerance of the
// crossing. A free sub-circuit joins the wire that bears its number. The
// tolerance is 3 pixels because every coordinate is truncated on its own; the
// page check (tests/diagram/page_check.h) holds ends to meeting on the pixels.
//
// It fails when the drawn nets differ from the intended ones; on a run end that
// touches nothing and is not a terminal point (a given point, a free
// sub-circuit's entry, a terminal that the intended nets leave alone, a number
// mark, or a given open side); on a junction dot on no run; on symbol boxes that overlap or
// leave the page; on wiring joined to no terminal; and on misused notes.
//
// A page: draw it on a RecordingCanvas of the page's size, then check it against
// nets_from_wires(experiment.wire_list, drawn_terminals(recording)) with each
// free sub-circuit given by its number and its entry (lead or point). An element
// alone: name its entry, exit (and middle) points and write the nets its rows
// describe in terms of those names.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/node_texts.h"
#include "model/records.h"
#include "support/recording_canvas.h"

namespace brelvane::test {

inline constexpr int CONNECTION_TOLERANCE = 3;  // pixels

using Net = std::set<std::string>;  // terminal ids and terminal point names
using NetList = std::vector<Net>;

// A named point where the drawing meets the outside, such as the entry and exit
// of an element drawn alone.
struct TerminalPoint {
  std::string name;
  int x = 0, y = 0;
};

// Free sub-circuit `number` drawn apart: entered by the lead of `terminal`, or,
// when x is not negative, at the point (x, y) (the left end of its box at
// mid-height, for one entered through a composite).
struct FreeSubcircuitEntry {
  int number = 0;
  std::string terminal;
  int x = -1, y = -1;
};

// The far side of something drawn alone whose far ends lead nowhere, such as a
// free sub-circuit's box: a run may end anywhere on this upright line, from y1
// to y2, and joins nothing there.
struct OpenSide {
  int x = 0, y1 = 0, y2 = 0;
};

struct ConnectionExpectation {
  NetList nets;  // the intended nets; every id in one net at most
  std::vector<TerminalPoint> terminal_points;
  std::vector<FreeSubcircuitEntry> free_subcircuits;
  std::vector<OpenSide> open_sides = {};
};

struct ConnectionResult {
  std::vector<std::string> faults;  // one sentence each
  NetList drawn_nets;               // sorted, as drawn
  bool ok() const { return faults.empty(); }
  std::string summary() const;  // faults and drawn nets, for a test's failure message
};

ConnectionResult check_connections(const Recording& recording, const ConnectionExpectation& expected);

// How far (x, y) lies from a stroke: per axis for upright strokes (each
// coordinate is truncated on its own), by distance for slanted ones.
double distance_to_stroke(double x, double y, const RecordedLine& stroke);

// The terminal ids of every lead drawn.
std::set<std::string> drawn_terminals(const Recording& recording);

// Intended nets of a page: the nodes (from the model's wires) with every id that
// the drawing does not show dropped, empty nodes dropped, and each shown id that
// no node holds as a net of its own. `to_drawn_id` turns a model id into the id
// the diagram draws (identity when empty).
NetList nets_from_nodes(const analysis::NodeList& nodes, const std::set<std::string>& shown,
                        const std::function<std::string(std::string_view)>& to_drawn_id = {});
// The same from the wires themselves.
NetList nets_from_wires(const std::vector<model::WireRecord>& wires, const std::set<std::string>& shown,
                        const std::function<std::string(std::string_view)>& to_drawn_id = {});

}  // namespace brelvane::test
