/*
 * Plans and draws the circuit diagram. Planning builds the powered circuit's node list, refuses
 * circuits beyond the bounds, folds the source and series switches, and then runs rule passes
 * until nothing changes. lay_out_diagram_page turns what is left, at most two nodes, into a page
 * size and layout, with the free sub-circuits found by pruning listed below the source row.
 * Drawing reads only what the plan stored in the page: the load terminal, composites, uses and
 * anchors.
 */
#include "diagram/circuit_diagram.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "analysis/reduction.h"
#include "core/canvas.h"
#include "core/real.h"
#include "diagram/netlist.h"
#include "diagram/node_utilities.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/renderer.h"
#include "diagram/rules.h"
#include "diagram/shorted_and_bundles.h"
#include "diagram/terminal_resolution.h"
#include "diagram/virtual_source.h"

namespace brelvane::diagram {

namespace {

using analysis::ReductionType;

// Real to pixel, toward zero.
int px(double value) { return static_cast<int>(value); }

// A refused page keeps result 1 and zero size, so draw_circuit_diagram returns without touching
// the canvas.
DiagramPage refused(std::string_view message, std::string_view title) {
  DiagramPage page;
  page.result = 1;
  page.refusal_message = std::string(message);
  page.refusal_title = std::string(title);
  return page;
}

// True when a two-id node joins the source's two ends directly, in either order; this is the
// shorted source.
bool is_source_pair(const Node& node) {
  return node.size() == 2 && ((node[0] == VIRTUAL_SOURCE_PLUS && node[1] == VIRTUAL_SOURCE_MINUS) ||
                              (node[0] == VIRTUAL_SOURCE_MINUS && node[1] == VIRTUAL_SOURCE_PLUS));
}

// The load's entry: the companion of "拟电源1∧" in the two two-id nodes.
std::string load_terminal_of(const NodeList& nodes) {
  // Returns the first companion found, or empty when no node holds the plus end; reads node[1], so
  // lay_out_diagram_page checks that both nodes hold two ids before calling.
  for (const Node& node : nodes) {
    if (node[0] == VIRTUAL_SOURCE_PLUS) return node[1];
    if (node[1] == VIRTUAL_SOURCE_PLUS) return node[0];
  }
  return {};
}

}  // namespace

int has_bare_source_terminal(const NodeList& nodes) {
  for (const Node& node : nodes)
    if (node.size() == 1 && (node[0] == VIRTUAL_SOURCE_PLUS || node[0] == VIRTUAL_SOURCE_MINUS)) return 1;
  return 0;
}

// Counts distinct part names over every terminal id, so a part's several terminals count once; an
// empty list gives 0.
int powered_part_count(const NodeList& nodes) {
  std::unordered_set<std::string> parts;
  for (const Node& node : nodes)
    for (const std::string& id : node) parts.insert(analysis::part_name_of(id));
  return static_cast<int>(parts.size());
}

// The product is taken in 64 bits. For example, 100 parts with 100 three-terminal elements give
// 1,000,000, within 101·101·100 = 1,020,100; 600 parts pass the first test, but with 3
// three-terminal elements they give 1,080,000 and are refused.
bool beyond_planning(const NodeList& base) {
  const int parts = powered_part_count(base);
  if (parts > MAX_DIAGRAM_PARTS) return true;
  std::vector<std::string> three_terminal;
  list_three_terminal_elements(base, three_terminal);
  return std::int64_t{parts} * parts * static_cast<std::int64_t>(three_terminal.size()) >
         MAX_PARTS_SQUARED_TIMES_THREE_TERMINAL;
}

// Uses is cleared before classification, so a reused list never carries old entries.
NodeList base_diagram_nodes(const model::Experiment& experiment, ThreeTerminalUseList& uses) {
  NodeList nodes;
  analysis::merge_wires_into_nodes(wires_for_diagram_nodes(experiment.wire_list), nodes);
  mark_three_terminal_ends(nodes);
  extract_source_connected_nodes(nodes);
  uses.clear();
  classify_three_terminal_components(experiment.component_list, nodes, uses);
  return nodes;
}

void reduce_diagram_nodes(NodeList& nodes, CompositeList& composites, int& counter,
                          std::vector<FreeSubcircuit>& free_found) {
  // Built once before the loop, with the same composites list and counter that the diagram rules
  // below receive.
  const analysis::ReductionContext context =
      analysis::make_reduction_context(ReductionType::Diagram, nullptr, composites, counter);
  patterns::UnmatchedPairs unmatched;
  bool changed = true;
  // Ends only after a whole pass in which no rule and no fallback returns 1.
  while (changed) {
    changed = false;
    // Every rule of this group runs in every pass, whatever the earlier ones did.
    changed |= analysis::reduce_series_chains(nodes, context) == 1;
    changed |= analysis::reduce_parallel_groups(nodes, context) == 1;
    changed |= reduce_three_terminal_pairs(nodes, composites, counter) == 1;
    changed |= reduce_one_three_terminal_patterns(nodes, composites, counter) == 1;
    changed |= reduce_two_three_terminal_patterns(nodes, composites, counter, &unmatched) == 1;
    changed |= reduce_shorted_element(nodes, composites, counter) == 1;
    changed |= reduce_dangling_bundle(nodes, composites, counter) == 1;
    changed |= reduce_three_terminal_with_dangling(nodes, composites, counter) == 1;
    changed |= extend_dangling_composites(nodes, composites, counter) == 1;
    // Fallbacks, one at a time.
    if (!changed) changed = analysis::prune_dangling_parts(nodes, context, free_found) == 1;
    if (!changed) changed = reduce_bridged_three_terminal(nodes, composites, counter) == 1;
    if (!changed) changed = analysis::reduce_bridge_network(nodes, context) == 1;
  }
}

DiagramPage plan_circuit_diagram(const model::Experiment& experiment) {
  // Written as a negated comparison so that a NaN emf is refused as well.
  if (!(std::fabs(experiment.source_emf) > core::EPSILON)) return refused(NO_SOURCE_MESSAGE, NO_SOURCE_TITLE);
  ThreeTerminalUseList uses;
  const NodeList base = base_diagram_nodes(experiment, uses);
  if (beyond_planning(base)) return refused(BEYOND_DRAWING_MESSAGE, BEYOND_DRAWING_TITLE);
  // A working copy; base stays unreduced because the free sub-circuits are anchored in it.
  NodeList nodes = base;
  CompositeList composites;
  int counter = 0;
  fold_source_and_series_switches(nodes, composites, counter);
  std::vector<FreeSubcircuit> free_found;
  reduce_diagram_nodes(nodes, composites, counter, free_found);
  return lay_out_diagram_page(std::move(nodes), base, std::move(composites), std::move(uses), free_found);
}

DiagramPage lay_out_diagram_page(NodeList nodes, const NodeList& base, CompositeList composites,
                                 ThreeTerminalUseList uses, const std::vector<FreeSubcircuit>& free_found) {
  // More than two nodes left means the reduction did not end at one load between the source's
  // ends.
  if (nodes.size() > 2) return refused(BEYOND_DRAWING_MESSAGE, BEYOND_DRAWING_TITLE);
  DiagramPage page;
  page.composites = std::move(composites);
  page.three_terminal_uses = std::move(uses);
  reverse_copy_free_circuits(free_found, page.free_circuits);
  find_free_circuit_anchor_nodes(page.free_circuits, base, page.composites, page.anchors);
  const int t = static_cast<int>(page.free_circuits.size());
  float u = 0.0f;
  float v = 0.0f;
  // u is the widest free sub-circuit and v their summed height, in layout units; with none, both
  // stay 0 and t is 0.
  for (const FreeSubcircuit& free : page.free_circuits) {
    if (free.layout_width > u) u = free.layout_width;
    v += free.layout_height;
  }

  // Example: a load 3 wide and 2 high plus one free circuit 1×1 gives width max(348, 3·96+60) =
  // 348 and height max(200, (2+1+1)·48 + 20 + 80) = 292.
  if (has_bare_source_terminal(nodes) == 0 && nodes.size() == 2) {
    // A load row needs both remaining nodes to join exactly one load terminal
    // to one source end; anything else would give an empty page.
    if (nodes[0].size() != 2 || nodes[1].size() != 2) return refused(BEYOND_DRAWING_MESSAGE, BEYOND_DRAWING_TITLE);
    page.load_terminal = load_terminal_of(nodes);
    if (page.load_terminal.empty()) return refused(BEYOND_DRAWING_MESSAGE, BEYOND_DRAWING_TITLE);
    const std::string load = analysis::part_name_of(page.load_terminal);
    const float w = analysis::virtual_part_layout_width(load, page.composites);
    const float h = analysis::virtual_part_layout_height(load, page.composites);
    page.layout = PageLayout::LoadAndSource;
    page.width = std::max(
        MIN_PAGE_WIDTH,
        static_cast<int>(std::floor(static_cast<double>(analysis::max_float(w, u)) * DIAGRAM_UNIT_WIDTH + 60)));
    page.height = std::max(MIN_PAGE_HEIGHT, static_cast<int>(std::floor(
                                                (static_cast<double>(h) + static_cast<double>(v) + 1) *
                                                    DIAGRAM_UNIT_HEIGHT +
                                                20.0 * t + 80)));
    page.load_height = px(static_cast<double>(h) * DIAGRAM_UNIT_HEIGHT);
  } else {
    // Also taken when a bare source end remains or when fewer than two nodes are left.
    page.layout = PageLayout::SourceAlone;
    page.width = std::max(MIN_PAGE_WIDTH,
                          static_cast<int>(std::floor(static_cast<double>(u) * DIAGRAM_UNIT_WIDTH + 60)));
    page.height = std::max(MIN_PAGE_HEIGHT, static_cast<int>(std::floor(
                                                (static_cast<double>(v) + 1) * DIAGRAM_UNIT_HEIGHT + 20.0 * t + 60)));
    page.source_shorted = !nodes.empty() && is_source_pair(nodes[0]);
  }
  // Multiplied in 64 bits so that a huge page cannot overflow int before the test.
  if (static_cast<std::int64_t>(page.width) * page.height > MAX_PAGE_PIXELS)
    return refused(BEYOND_DRAWING_MESSAGE, BEYOND_DRAWING_TITLE);
  page.remaining_nodes = std::move(nodes);
  page.result = 0;
  return page;
}

// Positions follow the planner's sums: the load row at y 30, the source row at h + 50, and the
// free circuits from h + 115, with their heading 25 px above.
void draw_circuit_diagram(const DiagramPage& page, const model::Experiment& experiment, core::Canvas& canvas) {
  if (page.result != 0) return;
  canvas.clear();
  // The renderer empties an anchor once its number is drawn, so each number
  // appears once on the page.
  NodeList anchors = page.anchors;
  const RenderContext context{canvas, anchors, page.composites, page.three_terminal_uses, experiment};
  const int j = page.width;
  const float row_width = static_cast<float>(j - 60);
  auto render = [&](std::string_view entry, int x, int y, float w, float h, int anchor_mark_style) {
    render_diagram_element(context, entry, x, y, w, h, anchor_mark_style, 0, "");
  };

  int free_top = 0;
  if (page.layout == PageLayout::LoadAndSource) {
    const int h = page.load_height;
    render(page.load_terminal, 30, 30, row_width, static_cast<float>(h), 0);
    canvas.set_pen(core::BLACK, 0);
    // The return wires drop from the middle of the load row to h + 74, inside the source row drawn
    // at h + 50.
    canvas.line(30, px(h / 2.0 + 30), 30, h + 74);
    canvas.line(j - 30, px(h / 2.0 + 30), j - 30, h + 74);
    render(VIRTUAL_SOURCE_PLUS, 30, h + 50, row_width, static_cast<float>(DIAGRAM_UNIT_HEIGHT), 0);
    free_top = h + 115;
  } else if (page.source_shorted) {
    render(VIRTUAL_SOURCE_PLUS, 30, 30, row_width, static_cast<float>(DIAGRAM_UNIT_HEIGHT), 0);
    canvas.set_pen(core::BLACK, 0);
    canvas.line(30, 54, 30, 74);
    canvas.line(canvas.width() - 30, 54, j - 30, 74);
    canvas.line(30, 74, j - 30, 74);
    free_top = 115;
  } else {
    // Only the open source row is drawn with anchor mark style 1.
    render(VIRTUAL_SOURCE_PLUS, 30, 30, row_width, static_cast<float>(DIAGRAM_UNIT_HEIGHT), 1);
    free_top = 115;
  }

  if (page.free_circuits.empty()) return;
  int b = free_top;
  canvas.set_text_colour(core::BLACK);
  canvas.text(30, b - 25, "相关编号游离电路：");
  // For each free circuit, its number and a 5-pixel ellipse are drawn at its middle height and the
  // circuit at x 40, then b moves 20 px past it, matching the planner's 20 per circuit.
  for (std::size_t i = 0; i < page.free_circuits.size(); ++i) {
    const FreeSubcircuit& free = page.free_circuits[i];
    const double hp = static_cast<double>(free.layout_height) * DIAGRAM_UNIT_HEIGHT;
    const double wp = static_cast<double>(free.layout_width) * DIAGRAM_UNIT_WIDTH;
    canvas.text(30, px(b + hp / 2 - 6), std::to_string(i + 1));
    canvas.set_pen(core::BLACK, 0);
    canvas.ellipse(36, px(b + hp / 2 - 2), 41, px(b + hp / 2 + 3));
    render(free.name, 40, b, static_cast<float>(wp), static_cast<float>(hp), 0);
    b = px(b + hp + 20);
  }
}

}  // namespace brelvane::diagram
