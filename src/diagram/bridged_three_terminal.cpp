// Two-terminal elements that bridge two terminals of a three-terminal element
// fold with it into a composite that is itself a three-terminal element.
#include "diagram/node_utilities.h"
#include "diagram/rules.h"
#include "diagram/three_terminal_common.h"

namespace brelvane::diagram {

namespace {

using namespace three_terminal;

// Narrows a size to float, the type analysis::max_float compares and the record's layout fields
// hold.
float f32(double v) { return static_cast<float>(v); }

// The bridges of X: e between its ends, f between its first end and middle, g
// between its middle and second end; each held as one of its terminal ids.
struct Bridges {
  // A field stays empty when no bridge of that kind was found; when several parts bridge the same
  // pair of ends, the last one in `parts` is kept.
  std::string e, f, g;
};

// Tests each other part's terminals Y∧ and Y∨ against X's three marked ends; the if-else chain
// lets a part fill at most one field, the first match in the order e, f, g.
Bridges find_bridges(const NodeList& nodes, const std::string& x, const std::vector<std::string>& parts) {
  const std::string xf = with_mark(x, FIRST_END), xm = with_mark(x, MIDDLE_END), xs = with_mark(x, SECOND_END);
  Bridges found;
  for (const std::string& y : parts) {
    if (y == "拟电源1" || y == x) continue;
    const std::string yp = y + "∧", yn = y + "∨";
    const bool fp = joined(nodes, xf, yp), fn = joined(nodes, xf, yn);
    const bool sp = joined(nodes, xs, yp), sn = joined(nodes, xs, yn);
    const bool mp = joined(nodes, xm, yp), mn = joined(nodes, xm, yn);
    // The kept id is Y's terminal on X's first end for e and f, and on X's middle for g: Y∨ on the
    // first end with Y∧ on the second end gives e = Y∨.
    if (fp && sn)
      found.e = yp;
    else if (fn && sp)
      found.e = yn;
    else if (fp && mn)
      found.f = yp;
    else if (fn && mp)
      found.f = yn;
    else if (sp && mn)
      found.g = yn;
    else if (sn && mp)
      found.g = yp;
  }
  return found;
}

// Folds X and its bridges into one composite, renames X's three ends to the composite's and clears
// the bridge terminals; with no bridge it returns false and changes nothing.
bool fold_bridged(NodeList& nodes, CompositeList& composites, int& counter, const std::string& x,
                  const std::vector<std::string>& parts) {
  const Bridges b = find_bridges(nodes, x, parts);
  const bool e = !b.e.empty(), f = !b.f.empty(), g = !b.g.empty();
  if (!e && !f && !g) return false;

  const auto w = [&](const std::string& t) { return width_of_terminal(t, composites); };
  const auto h = [&](const std::string& t) { return height_of_terminal(t, composites); };
  const double wx = analysis::virtual_part_layout_width(x, composites);
  const double hx = analysis::virtual_part_layout_height(x, composites);
  const auto fmax = [](double a, double c) { return double(analysis::max_float(f32(a), f32(c))); };

  analysis::VirtualComponent record;
  const std::string head = with_mark(x, FIRST_END);
  double width = 0, height = 0;
  // Every case adds 0.5 to the width, and each case with an f or g bridge adds 0.375 to the
  // height. With X 2 wide and 1 high and only e, 1 wide and 1 high: width max(2, 1) + 0.5 = 2.5,
  // height 1 + 1 = 2.
  if (e && !f && !g) {
    record.structure = head + "┿" + b.e;
    width = fmax(wx, w(b.e)) + 0.5, height = hx + h(b.e);
  } else if (f && !e && !g) {
    record.structure = head + "┾" + b.f;
    width = wx + w(b.f) + 0.5, height = hx + h(b.f) + 0.375;
  } else if (g && !e && !f) {
    record.structure = head + "╆" + b.g;
    width = wx + w(b.g) + 0.5, height = hx + h(b.g) + 0.375;
  } else if (f && g && !e) {
    record.structure = head + "╀" + b.f + "╀" + b.g;
    width = wx + w(b.f) + w(b.g) + 0.5, height = hx + fmax(h(b.f), h(b.g)) + 0.375;
  } else if (e && f && !g) {
    record.structure = head + "╁" + b.e + "╁" + b.f;
    width = fmax(w(b.e), wx + w(b.f)) + 0.5, height = hx + h(b.e) + h(b.f) + 0.375;
  } else if (e && g && !f) {
    record.structure = head + "╉" + b.e + "╉" + b.g;
    width = fmax(w(b.e), wx + w(b.g)) + 0.5, height = hx + h(b.e) + h(b.g) + 0.375;
  } else {
    // Reached only with all three bridges; every other nonempty mix is handled above.
    record.structure = head + "╂" + b.e + "╂" + b.f + "╂" + b.g;
    width = fmax(w(b.e), wx + w(b.f) + w(b.g)) + 0.5;
    height = hx + h(b.e) + fmax(h(b.f), h(b.g)) + 0.375;
  }
  ++counter;
  record.name = composite_name(counter);
  record.layout_width = f32(width);
  record.layout_height = f32(height);
  record.kind = "左";
  composites.push_back(record);

  const std::string& n = record.name;
  replace_everywhere(nodes, head, with_mark(n, FIRST_END), with_mark(x, SECOND_END), with_mark(n, SECOND_END),
                     with_mark(x, MIDDLE_END), with_mark(n, MIDDLE_END));
  // Each bridge terminal and its partner are replaced by the empty id, since the composite now
  // stands for the bridge.
  for (const std::string* slot : {&b.e, &b.f, &b.g}) {
    if (!slot->empty()) replace_everywhere(nodes, *slot, "", analysis::partner_terminal_name(*slot), "");
  }
  return true;
}

}  // namespace

// Folds one X per round, then relists names and parts, because a fold renames X's ends. Returns 1
// if any fold happened, else 0.
int reduce_bridged_three_terminal(NodeList& nodes, CompositeList& composites, int& counter) {
  int result = 0;
  for (bool again = true; again;) {
    again = false;
    std::vector<std::string> names;
    list_three_terminal_elements(nodes, names);
    if (names.empty()) return result;
    std::vector<std::string> parts;
    analysis::list_parts_in_nodes(nodes, parts);
    for (const std::string& x : names) {
      if (fold_bridged(nodes, composites, counter, x, parts)) {
        result = 1;
        again = true;
        break;
      }
    }
  }
  return result;
}

}  // namespace brelvane::diagram
