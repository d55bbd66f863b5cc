/*
 * Checks a recorded drawing by what it connects, through two union-finds. Wire lines become
 * pieces, and pieces that continue one another merge into runs; each run yields its ends. A second
 * union-find over the runs, plus one slot per given terminal point, joins runs where an end
 * reaches the nearest runs, where crossings meet at a junction dot, where a terminal point touches
 * them, and where a free sub-circuit's entry meets its number mark. Loose ends, stray dots, bad
 * symbol boxes and terminal-less wiring become faults, and the drawn nets are then compared as
 * sets with the intended ones, which nets_from_nodes builds from the model's nodes.
 */
#include "support/connection_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>

namespace brelvane::test {

namespace {

constexpr int TOL = CONNECTION_TOLERANCE;

enum class Direction { Horizontal, Vertical, Point, Slanted };

struct Piece {
  int x1, y1, x2, y2;
  const RecordedLine* line;
  // A zero-length stroke is tested first, so a dot is a Point rather than Horizontal or Vertical.
  Direction direction() const {
    if (x1 == x2 && y1 == y2) return Direction::Point;
    if (y1 == y2) return Direction::Horizontal;
    if (x1 == x2) return Direction::Vertical;
    return Direction::Slanted;
  }
};

struct Point {
  int x, y;
};

// A square neighbourhood, not a circle: (10, 10) and (13, 7) are near, while (14, 10) and (10, 10)
// are not.
bool near_points(Point a, Point b) { return std::abs(a.x - b.x) <= TOL && std::abs(a.y - b.y) <= TOL; }

// Goes through the piece's line, so upright pieces keep the per-axis measure of
// distance_to_stroke.
double distance_to_piece(Point p, const Piece& s) { return distance_to_stroke(p.x, p.y, *s.line); }

bool near_piece(Point p, const Piece& s) { return distance_to_piece(p, s) <= TOL; }

// The crossing point of two pieces, if they meet at all.
std::optional<std::pair<double, double>> crossing(const Piece& a, const Piece& b) {
  // The segments are solved as a.start + t·r = b.start + u·s. For a = (0,0)–(10,0) and b =
  // (5,−5)–(5,5), denom is 100 and t = u = 0.5, which gives (5, 0).
  const double rx = a.x2 - a.x1, ry = a.y2 - a.y1, sx = b.x2 - b.x1, sy = b.y2 - b.y1;
  const double denom = rx * sy - ry * sx;
  if (denom == 0.0) return std::nullopt;  // parallel: collinear ones are merged into runs
  const double qx = b.x1 - a.x1, qy = b.y1 - a.y1;
  const double t = (qx * sy - qy * sx) / denom, u = (qx * ry - qy * rx) / denom;
  // Both parameters must lie in [0, 1], so the crossing must sit on both segments; touching
  // endpoints count.
  if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return std::nullopt;
  return std::make_pair(a.x1 + t * rx, a.y1 + t * ry);
}

// Whether two upright pieces form one run. On one line they do where they
// overlap or meet within the tolerance. Up to the tolerance apart across, they do
// only end to end (truncation drift where one wire continues another): two
// wires that run side by side for longer than that are two wires.
bool collinear_meet(const Piece& a, const Piece& b) {
  // Only Horizontal or Vertical pieces of the same direction merge, so every run has a single
  // direction, and Point and Slanted runs each hold one piece.
  const Direction d = a.direction();
  if (d != b.direction() || (d != Direction::Horizontal && d != Direction::Vertical)) return false;
  const bool h = d == Direction::Horizontal;
  const int across_a = h ? a.y1 : a.x1, across_b = h ? b.y1 : b.x1;
  if (std::abs(across_a - across_b) > TOL) return false;
  const int lo_a = h ? std::min(a.x1, a.x2) : std::min(a.y1, a.y2);
  const int hi_a = h ? std::max(a.x1, a.x2) : std::max(a.y1, a.y2);
  const int lo_b = h ? std::min(b.x1, b.x2) : std::min(b.y1, b.y2);
  const int hi_b = h ? std::max(b.x1, b.x2) : std::max(b.y1, b.y2);
  const int gap = std::max(lo_a, lo_b) - std::min(hi_a, hi_b);  // negative: the length they share
  if (gap > TOL) return false;
  // Examples: y=10 over 0..20 and y=12 over 22..40 give gap 2, so they merge end to end. y=10 over
  // 0..20 and y=12 over 5..30 give gap −15, a shared length of 15 > 3, so they stay two runs.
  // Pieces on the same line always merge once the gap is within the tolerance.
  return across_a == across_b || -gap <= TOL;
}

// No ranks: join hangs a's root under b's root, and find halves paths as it climbs.
struct UnionFind {
  std::vector<std::size_t> parent;
  explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), std::size_t{0}); }
  std::size_t find(std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) { parent[find(a)] = find(b); }
};

// `run` indexes the owning run. `touched` is set once the end meets another run, a terminal point,
// a number mark or a free sub-circuit entry; an untouched end is reported as loose unless an
// exemption applies.
struct End {
  Point at;
  std::size_t run;
  const RecordedLine* lead;  // set when the end is a lead's outer end
  bool touched = false;
};

struct Run {
  std::vector<std::size_t> pieces;
};

std::string point_text(Point p) {
  std::string s(1, '(');
  s += std::to_string(p.x);
  s += ", ";
  s += std::to_string(p.y);
  s += ')';
  return s;
}

std::string net_text(const Net& net) {
  std::string s = "{";
  for (const std::string& id : net) {
    if (s.size() > 1) s += ", ";
    s += id;
  }
  return s + "}";
}

// The ends of one run. An upright run ends at its two extremes along its line; an
// extreme reached only by leads' inner ends belongs to the symbols and is no end.
void collect_ends(const std::vector<Piece>& pieces, const Run& run, std::size_t index, std::vector<End>& ends) {
  // All pieces share the first one's direction because collinear_meet merges only like directions.
  const Piece& first = pieces[run.pieces.front()];
  const Direction d = first.direction();
  struct Candidate {
    Point at;
    const RecordedLine* line;
    bool outer;  // the outer end of a lead
  };
  std::vector<Candidate> candidates;
  for (std::size_t pi : run.pieces) {
    const Piece& p = pieces[pi];
    for (Point e : {Point{p.x1, p.y1}, Point{p.x2, p.y2}}) {
      const bool outer = p.line->is_lead() && e.x == p.line->outer_x && e.y == p.line->outer_y;
      candidates.push_back({e, p.line, outer});
    }
  }
  // Finds the lowest or highest coordinate along the line and picks a candidate there. Inner lead
  // ends are skipped, and an outer lead end is preferred so the End carries its lead. If only
  // inner lead ends reach that extreme, that side has no end at all.
  const auto add_extreme = [&](auto key, bool lowest) {
    int best = lowest ? INT32_MAX : INT32_MIN;
    for (const Candidate& c : candidates) best = lowest ? std::min(best, key(c.at)) : std::max(best, key(c.at));
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
      if (key(c.at) != best) continue;
      const bool inner = c.line->is_lead() && !c.outer;
      if (inner) continue;
      if (!chosen || (c.outer && !chosen->outer)) chosen = &c;
    }
    if (chosen) ends.push_back({chosen->at, index, chosen->outer ? chosen->line : nullptr});
  };
  if (d == Direction::Point) {
    // A Point run has one piece, whose two candidates are the same spot, so one End at most.
    const Candidate& c = candidates.front();
    const bool inner = c.line->is_lead() && !c.outer;
    if (!inner) ends.push_back({c.at, index, c.outer ? c.line : nullptr});
  } else if (d == Direction::Slanted) {
    // A slanted run has one piece, so both of its endpoints are ends, except a lead's inner end.
    for (const Candidate& c : candidates) {
      if (c.line->is_lead() && !c.outer) continue;
      ends.push_back({c.at, index, c.outer ? c.line : nullptr});
    }
  } else {
    const bool h = d == Direction::Horizontal;
    const auto key = [h](Point p) { return h ? p.x : p.y; };
    add_extreme(key, true);
    add_extreme(key, false);
  }
}

}  // namespace

// Upright strokes use the larger per-axis overshoot beyond the stroke's box. For (0,0)–(10,0) and
// the point (12, 2), dx = dy = 2, so the distance is 2. Slanted strokes use the true distance to
// the point's projection, clamped to the segment.
double distance_to_stroke(double x, double y, const RecordedLine& l) {
  if (l.x1 == l.x2 || l.y1 == l.y2) {
    const double dx = std::max({0.0, std::min(l.x1, l.x2) - x, x - std::max(l.x1, l.x2)});
    const double dy = std::max({0.0, std::min(l.y1, l.y2) - y, y - std::max(l.y1, l.y2)});
    return std::max(dx, dy);
  }
  const double vx = l.x2 - l.x1, vy = l.y2 - l.y1;
  const double t = std::clamp(((x - l.x1) * vx + (y - l.y1) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(x - (l.x1 + t * vx), y - (l.y1 + t * vy));
}

std::string ConnectionResult::summary() const {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  s += "drawn nets:";
  for (const Net& n : drawn_nets) {
    s += ' ';
    s += net_text(n);
  }
  return s;
}

// A terminal drawn by several leads appears once.
std::set<std::string> drawn_terminals(const Recording& recording) {
  std::set<std::string> ids;
  for (const RecordedLine& l : recording.lines)
    if (l.is_lead()) ids.insert(l.lead_terminal);
  return ids;
}

ConnectionResult check_connections(const Recording& recording, const ConnectionExpectation& expected) {
  ConnectionResult result;
  for (const std::string& f : recording.note_faults) result.faults.push_back("note: " + f);

  // Pieces and runs.
  std::vector<Piece> pieces;
  // The pass over pairs is quadratic in the number of pieces.
  for (const RecordedLine* l : recording.wires()) pieces.push_back({l->x1, l->y1, l->x2, l->y2, l});
  UnionFind merge(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      if (collinear_meet(pieces[i], pieces[j])) merge.join(i, j);
  std::vector<Run> runs;
  std::vector<std::size_t> run_of(pieces.size());
  {
    // Runs are numbered in the order of their first piece, so run indices follow the recording's
    // order of lines.
    std::map<std::size_t, std::size_t> index_of_root;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const auto [it, fresh] = index_of_root.emplace(merge.find(i), runs.size());
      if (fresh) runs.emplace_back();
      runs[it->second].pieces.push_back(i);
      run_of[i] = it->second;
    }
  }
  std::vector<End> ends;
  for (std::size_t r = 0; r < runs.size(); ++r) collect_ends(pieces, runs[r], r, ends);

  const auto near_run = [&](Point p, std::size_t r) {
    for (std::size_t pi : runs[r].pieces)
      if (near_piece(p, pieces[pi])) return true;
    return false;
  };

  // Nets: one element per run, then one per terminal point.
  const std::size_t point_base = runs.size();
  // Slots 0..runs−1 stand for runs, and slot point_base+g stands for terminal point g.
  UnionFind nets(runs.size() + expected.terminal_points.size());

  // Ends meeting ends or other runs. An end joins the nearest runs within the
  // tolerance only: a wire that turns a corner exactly on another is not also
  // joined to a third that passes a pixel or two beyond the corner.
  for (End& e : ends) {
    // Every distance starts above the tolerance, so a run never reached stays out. Only runs tied
    // exactly at the smallest distance join: with run B at 0 and run C at 2, the end joins only B.
    std::vector<double> distance(runs.size(), TOL + 1.0);
    double nearest = TOL + 1.0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (r == e.run) continue;
      for (std::size_t pi : runs[r].pieces) distance[r] = std::min(distance[r], distance_to_piece(e.at, pieces[pi]));
      nearest = std::min(nearest, distance[r]);
    }
    if (nearest > TOL) continue;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (r == e.run || distance[r] != nearest) continue;
      nets.join(e.run, r);
      e.touched = true;
    }
  }
  // Crossings join only at a junction dot.
  const std::vector<const RecordedLine*> dots = recording.dots();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      // Pieces of one run never cross-join, and T joints are left to the end pass above. A
      // crossing joins only when a dot lies within the tolerance on each axis.
      if (run_of[i] == run_of[j]) continue;
      const auto c = crossing(pieces[i], pieces[j]);
      if (!c) continue;
      for (const RecordedLine* d : dots) {
        if (std::abs(d->x1 - c->first) <= TOL && std::abs(d->y1 - c->second) <= TOL) {
          nets.join(run_of[i], run_of[j]);
          break;
        }
      }
    }
  }
  // Terminal points.
  for (std::size_t g = 0; g < expected.terminal_points.size(); ++g) {
    const TerminalPoint& tp = expected.terminal_points[g];
    const Point p{tp.x, tp.y};
    bool on_any = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      // A terminal point joins every run within the tolerance, not just the nearest.
      if (!near_run(p, r)) continue;
      nets.join(point_base + g, r);
      on_any = true;
    }
    for (End& e : ends)
      if (near_points(e.at, p)) e.touched = true;
    if (!on_any) result.faults.push_back("terminal point " + tp.name + " at " + point_text(p) + " touches no wire");
  }
  // Number marks: each must stand on a run; an end at a mark is where a free
  // sub-circuit hangs.
  std::map<int, std::vector<std::size_t>> runs_of_mark;
  for (const AnchorMark& m : recording.anchor_marks) {
    const Point p{m.x, m.y};
    // Marks sharing a number collect their runs under one key, and a free sub-circuit joins all of
    // them.
    std::vector<std::size_t>& found = runs_of_mark[m.number];
    bool on_any = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (!near_run(p, r)) continue;
      found.push_back(r);
      on_any = true;
    }
    for (End& e : ends)
      if (near_points(e.at, p)) e.touched = true;
    if (!on_any)
      result.faults.push_back("number " + std::to_string(m.number) + " at " + point_text(p) + " stands on no wire");
  }
  // Free sub-circuits join the wire that bears their number.
  std::set<std::string> entry_terminals;
  for (const FreeSubcircuitEntry& f : expected.free_subcircuits) {
    const std::string which = "free sub-circuit " + std::to_string(f.number);
    std::vector<std::size_t> entry_runs;
    // A non-negative x gives the entry as a point; otherwise the entry is every run holding a lead
    // of the named terminal. Such a terminal is remembered so its lead end may hang loose.
    if (f.x >= 0) {
      const Point p{f.x, f.y};
      for (std::size_t r = 0; r < runs.size(); ++r)
        if (near_run(p, r)) entry_runs.push_back(r);
      for (End& e : ends)
        if (near_points(e.at, p)) e.touched = true;
      if (entry_runs.empty()) result.faults.push_back(which + ": nothing drawn at its entry " + point_text(p));
    } else {
      entry_terminals.insert(f.terminal);
      for (std::size_t pi = 0; pi < pieces.size(); ++pi)
        if (pieces[pi].line->lead_terminal == f.terminal) entry_runs.push_back(run_of[pi]);
      if (entry_runs.empty()) result.faults.push_back(which + ": no lead of " + f.terminal);
    }
    if (entry_runs.empty()) continue;
    const auto marks = runs_of_mark.find(f.number);
    if (marks == runs_of_mark.end()) {
      result.faults.push_back(which + ": its number is drawn nowhere");
      continue;
    }
    // Every entry run joins every run under the mark, so a sub-circuit with two entry runs and one
    // mark run makes two joins.
    for (std::size_t r : entry_runs)
      for (std::size_t m : marks->second) nets.join(r, m);
  }

  // Terminals that the intended nets leave alone may end in the air.
  std::set<std::string> lone;
  {
    std::map<std::string, int> seen;
    for (const Net& n : expected.nets) {
      // Counts each id across all intended nets. A net of a single id marks that terminal as lone,
      // so its lead may end in the air.
      for (const std::string& id : n) ++seen[id];
      if (n.size() == 1) lone.insert(*n.begin());
    }
    for (const auto& [id, count] : seen)
      if (count > 1) result.faults.push_back("intended nets hold " + id + " more than once");
  }
  const auto on_open_side = [&](Point p) {
    for (const OpenSide& side : expected.open_sides)
      if (std::abs(p.x - side.x) <= TOL && p.y >= side.y1 - TOL && p.y <= side.y2 + TOL) return true;
    return false;
  };
  for (const End& e : ends) {
    if (e.touched || on_open_side(e.at)) continue;
    // Ends of leads to lone or entry terminals are exempt; the message lists the lead terminals in
    // the run.
    if (e.lead && (lone.count(e.lead->lead_terminal) || entry_terminals.count(e.lead->lead_terminal))) continue;
    std::string what;
    for (std::size_t pi : runs[e.run].pieces)
      if (pieces[pi].line->is_lead()) what += " " + pieces[pi].line->lead_terminal;
    result.faults.push_back("loose end at " + point_text(e.at) + (what.empty() ? "" : " (run of" + what + ")"));
  }
  for (const RecordedLine* d : dots) {
    const Point p{d->x1, d->y1};
    bool on_any = false;
    // The dot's position is x1, y1, and it only needs to lie within the tolerance of some run.
    for (std::size_t r = 0; r < runs.size() && !on_any; ++r) on_any = near_run(p, r);
    if (!on_any) result.faults.push_back("junction dot at " + point_text(p) + " on no wire");
  }

  // Symbol boxes.
  std::vector<const SymbolBox*> boxes;
  // Boxes marked empty are skipped entirely.
  for (const SymbolBox& b : recording.symbols)
    if (!b.empty) boxes.push_back(&b);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const SymbolBox& a = *boxes[i];
    // x2 must be at most width−1, so a box reaching the last column plus one leaves the page.
    if (a.x1 < 0 || a.y1 < 0 || a.x2 >= recording.width || a.y2 >= recording.height)
      result.faults.push_back("symbol " + a.name + " leaves the page");
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const SymbolBox& b = *boxes[j];
      // The comparisons are strict, so boxes that only share an edge do not overlap.
      if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
        result.faults.push_back("symbols " + a.name + " and " + b.name + " overlap");
    }
  }

  // Drawn nets against the intended ones.
  std::map<std::size_t, Net> by_root;
  std::map<std::size_t, Point> somewhere;
  // Groups runs by their final root, collecting lead terminal ids. `somewhere` keeps the first
  // run's first point as a place to name in a fault.
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t root = nets.find(r);
    Net& net = by_root[root];
    const Piece& p0 = pieces[runs[r].pieces.front()];
    somewhere.emplace(root, Point{p0.x1, p0.y1});
    for (std::size_t pi : runs[r].pieces)
      if (pieces[pi].line->is_lead()) net.insert(pieces[pi].line->lead_terminal);
  }
  // Terminal points join their net by name, which may also form a net of their own.
  for (std::size_t g = 0; g < expected.terminal_points.size(); ++g)
    by_root[nets.find(point_base + g)].insert(expected.terminal_points[g].name);
  for (const auto& [root, net] : by_root) {
    // A net with no ids is reported and left out of drawn_nets.
    if (net.empty()) {
      result.faults.push_back("wiring at " + point_text(somewhere[root]) + " joins no terminal");
      continue;
    }
    result.drawn_nets.push_back(net);
  }
  std::sort(result.drawn_nets.begin(), result.drawn_nets.end());
  // Comparing as sets lets the order of nets and duplicate nets drop out.
  const std::set<Net> drawn(result.drawn_nets.begin(), result.drawn_nets.end());
  const std::set<Net> intended(expected.nets.begin(), expected.nets.end());
  for (const Net& n : drawn)
    if (!intended.count(n)) result.faults.push_back("drawn net " + net_text(n) + " is not an intended net");
  for (const Net& n : intended)
    if (!drawn.count(n)) result.faults.push_back("intended net " + net_text(n) + " is not drawn as one net");
  return result;
}

// Ids are mapped, then filtered to those shown. Shown ids in no node become single-id nets, so an
// intended net also covers terminals that should end alone.
NetList nets_from_nodes(const analysis::NodeList& nodes, const std::set<std::string>& shown,
                        const std::function<std::string(std::string_view)>& to_drawn_id) {
  NetList out;
  std::set<std::string> placed;
  for (const analysis::Node& node : nodes) {
    Net net;
    for (const std::string& id : node) {
      std::string drawn = to_drawn_id ? to_drawn_id(id) : id;
      if (shown.count(drawn)) net.insert(std::move(drawn));
    }
    if (net.empty()) continue;
    placed.insert(net.begin(), net.end());
    out.push_back(std::move(net));
  }
  for (const std::string& id : shown)
    if (!placed.count(id)) out.push_back(Net{id});
  // Two model ids drawn as one terminal join their nodes.
  for (bool merged = true; merged;) {
    merged = false;
    // Merges any two nets sharing an id and rescans from the start after each erase. Example:
    // nodes {A,B} and {C,D}, with B and C both drawn as X, give {A,X} and {X,D}, then {A,X,D}.
    for (std::size_t i = 0; i < out.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < out.size() && !merged; ++j) {
        if (std::none_of(out[j].begin(), out[j].end(), [&](const std::string& id) { return out[i].count(id); }))
          continue;
        out[i].insert(out[j].begin(), out[j].end());
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  return out;
}

NetList nets_from_wires(const std::vector<model::WireRecord>& wires, const std::set<std::string>& shown,
                        const std::function<std::string(std::string_view)>& to_drawn_id) {
  analysis::NodeList nodes;
  // Builds the nodes from the wires with the analysis layer's merge, then applies the same
  // filtering.
  analysis::merge_wires_into_nodes(wires, nodes);
  return nets_from_nodes(nodes, shown, to_drawn_id);
}

}  // namespace brelvane::test
