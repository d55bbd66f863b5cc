#pragma once
// The circuit diagram of an experiment: the powered circuit reduced to one load
// between the two ends of the virtual source, laid out as a page. Planning reads
// the experiment and decides the page (its size and what goes where) or the
// refusal; drawing puts a planned page onto a canvas of the page's size. Neither
// needs a screen: the diagram window sizes itself to the page and draws on its
// own canvas.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_types.h"
#include "model/experiment.h"

namespace brelvane::diagram {

inline constexpr std::string_view NO_SOURCE_MESSAGE = "没有元件与电源相连，与电源相连的电路，程序才画出电路图。";
inline constexpr std::string_view NO_SOURCE_TITLE = "提示：";
inline constexpr std::string_view BEYOND_DRAWING_MESSAGE = "您设计的电路超出了程序的绘图能力，如有必要请联系软件作者。";
inline constexpr std::string_view BEYOND_DRAWING_TITLE = "提示";

// Layout units in pixels, at the page's scale.
inline constexpr int DIAGRAM_UNIT_WIDTH = 96;
inline constexpr int DIAGRAM_UNIT_HEIGHT = 48;
// The smallest page.
inline constexpr int MIN_PAGE_WIDTH = 348;
inline constexpr int MIN_PAGE_HEIGHT = 200;

// The largest page drawn, in pixels: its picture, at 4 bytes a pixel, stays
// within 128 MB. A larger page is refused before any picture is made.
inline constexpr std::int64_t MAX_PAGE_PIXELS = 32'000'000;
// What the planner takes on, measured on the slowest shapes found so that every
// circuit within both bounds plans in about a second: at most this many parts
// (the source among them), of which a ladder of resistors, each rung taking
// one more pass over the whole circuit, is the slowest;
inline constexpr int MAX_DIAGRAM_PARTS = 600;
// and at most this many for the square of the parts times the rheostats and
// double-throw switches in three-terminal use: each of them is weighed against
// the whole circuit in every pass, and a circuit of n parts may take up to n
// passes. A chain of 100 of them and the source is the most, so every circuit
// of up to 100 parts is taken on. Beyond either bound a circuit is refused
// before any reduction.
inline constexpr std::int64_t MAX_PARTS_SQUARED_TIMES_THREE_TERMINAL = 101 * 101 * 100;

enum class PageLayout {
  LoadAndSource,  // the load row, the two return wires and the source row below it
  SourceAlone,    // the source row only (open, or shorted by a wire)
};

struct DiagramPage {
  int result = 1;  // 0 planned, 1 refused
  std::string refusal_message;
  std::string refusal_title;

  int width = 0;   // pixels
  int height = 0;  // pixels
  PageLayout layout = PageLayout::SourceAlone;
  std::string load_terminal;  // the load's entry terminal (LoadAndSource)
  int load_height = 0;        // pixels (LoadAndSource)
  bool source_shorted = false;  // the source's two ends share a node (SourceAlone)

  // What the renderer reads while it draws the page.
  CompositeList composites;
  ThreeTerminalUseList three_terminal_uses;
  std::vector<FreeSubcircuit> free_circuits;  // numbered: entry i is number i + 1
  NodeList anchors;                           // one base node per numbered free sub-circuit

  NodeList remaining_nodes;  // what the reduction left
};

// 1 when some node is one of the virtual source's ends alone ("拟电源1∧|" or
// "拟电源1∨|"), else 0.
int has_bare_source_terminal(const NodeList& nodes);

// The number of parts, the source among them, that the node list joins.
int powered_part_count(const NodeList& nodes);
// Whether the powered circuit's node list lies beyond the planner's bounds.
bool beyond_planning(const NodeList& base);

// The node list of the powered circuit before any reduction: wires mapped,
// merged, marked, cut down to the source's circuit and classified.
NodeList base_diagram_nodes(const model::Experiment& experiment, ThreeTerminalUseList& uses);

// Repeats reduction passes over the working nodes until one changes nothing.
// The parts that hang free are appended to `free_found` in the order found.
void reduce_diagram_nodes(NodeList& nodes, CompositeList& composites, int& counter,
                          std::vector<FreeSubcircuit>& free_found);

// The whole run short of drawing: refused without a source, beyond the
// planner's bounds, when the reduction leaves more than one load, and for a
// page of more than MAX_PAGE_PIXELS.
DiagramPage plan_circuit_diagram(const model::Experiment& experiment);
// Its last steps: the size tests and the page for what the reduction left
// (`base` is the node list before reduction, where free sub-circuits anchor).
DiagramPage lay_out_diagram_page(NodeList nodes, const NodeList& base, CompositeList composites,
                                 ThreeTerminalUseList uses, const std::vector<FreeSubcircuit>& free_found);

// Clears the canvas and draws the planned page on it; the canvas is expected
// to be the page's size. The experiment is the one planned from (its symbols
// show switch positions and cell counts). A refused page draws nothing.
void draw_circuit_diagram(const DiagramPage& page, const model::Experiment& experiment, core::Canvas& canvas);

}  // namespace brelvane::diagram
