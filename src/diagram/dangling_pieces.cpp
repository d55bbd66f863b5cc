// A three-terminal element with two-terminal pieces hanging from its terminals
// (leading nowhere) folds with them into one composite; a composite with one
// piece grows into the two-piece form when a second piece hangs on it later.
#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/rules.h"
#include "diagram/three_terminal_common.h"

namespace brelvane::diagram {

namespace {

using namespace three_terminal;

// Marks given to a composite's new terminals; they are the same glyphs that the symbol drawing
// tests for polarity.
const std::string_view POSITIVE = "∧";
const std::string_view NEGATIVE = "∨";

// The piece hanging on a terminal: the other item of its node when the node holds
// exactly two and that item's element leads nowhere else; empty for none.
std::string piece_on(const NodeList& nodes, std::string_view terminal) {
  const int at = node_holding(nodes, terminal);
  // A terminal held by no node has no piece.
  if (at < 0) return {};
  const Node& node = nodes[static_cast<std::size_t>(at)];
  // Only a node of exactly two items counts: the terminal itself and one partner.
  if (node.size() != 2) return {};
  std::string other = other_of_pair(terminal, node);
  // The virtual source is never folded in as a piece.
  if (analysis::part_view(other) == "拟电源1") return {};
  // Only the result 1 from classify_terminal_far_end makes the partner a piece; any other result
  // leaves the terminal without one.
  if (classify_terminal_far_end(nodes, other) != 1) return {};
  return other;
}

float w_of(std::string_view name, const CompositeList& c) { return analysis::virtual_part_layout_width(name, c); }
float h_of(std::string_view name, const CompositeList& c) { return analysis::virtual_part_layout_height(name, c); }
float fmax(float a, float b) { return analysis::max_float(a, b); }
// Narrows a double layout value to float, so each sum is rounded once after being computed in
// double.
float f32(double v) { return static_cast<float>(v); }

// One element with pieces on it, folded by the row its pieces select; false when
// no row applies (no piece, or pieces on all three terminals).
bool fold_element(NodeList& nodes, CompositeList& composites, int& counter, const std::string& x) {
  const std::string xm = with_mark(x, MIDDLE_END), xf = with_mark(x, FIRST_END), xs = with_mark(x, SECOND_END);
  const std::string on_middle = piece_on(nodes, xm);
  const std::string on_first = piece_on(nodes, xf);
  const std::string on_second = piece_on(nodes, xs);
  const bool m = !on_middle.empty(), f = !on_first.empty(), s = !on_second.empty();

  const float wx = w_of(x, composites), hx = h_of(x, composites);
  const auto w = [&](const std::string& t) { return width_of_terminal(t, composites); };
  const auto h = [&](const std::string& t) { return height_of_terminal(t, composites); };

  analysis::VirtualComponent record;
  std::string a, b;
  // What X's middle, first and second terminals become; "" removes.
  std::string to_middle, to_first, to_second;
  // The name uses counter + 1, but the counter is only incremented once a row applies, so a failed
  // fold leaves it and the list unchanged.
  const std::string n = composite_name(counter + 1);
  const std::string np = with_mark(n, POSITIVE), nn = with_mark(n, NEGATIVE);
  // A piece on the first terminal only: width = max(wx, wa) + 1 and height = hx + ha + 0.25. For
  // example, wx = 2, wa = 1, hx = 1 and ha = 1 give 3 by 2.25. X's middle becomes the composite's
  // positive terminal, its second end the negative, and its first end is removed.
  if (f && !m && !s) {
    a = on_first;
    record.structure = x + "◎!" + a;
    record.kind = "左";
    record.layout_width = f32(double(fmax(wx, w(a))) + 1.0);
    record.layout_height = f32(double(hx) + double(h(a)) + 0.25);
    to_middle = np, to_second = nn;
  } else if (s && !m && !f) {
    a = on_second;
    record.structure = x + "◎!" + a;
    record.kind = "右";
    record.layout_width = f32(double(fmax(wx, w(a))) + 1.0);
    record.layout_height = f32(double(hx) + double(h(a)) + 0.25);
    to_middle = np, to_first = nn;
  } else if (m && !f && !s) {
    a = on_middle;
    record.structure = x + "○$" + a;
    record.kind = "左";
    record.layout_width = f32(double(wx) + double(w(a)) + 0.75);
    record.layout_height = f32(double(hx) + double(h(a)));
    to_first = np, to_second = nn;
  } else if (f && s && !m) {
    a = on_first, b = on_second;
    record.structure = x + "◎^" + a + "^" + b;
    record.kind = "左";
    record.layout_width = f32(double(fmax(w(a), f32(double(wx) + double(w(b))))) + 0.5);
    record.layout_height = f32(double(h(a)) + double(fmax(h(b), hx)) + 0.125);
    to_middle = np;
  } else if (m && s && !f) {
    a = on_middle, b = on_second;
    record.structure = x + "○~" + a + "~" + b;
    record.kind = "左";
    record.layout_width = f32(double(fmax(w(a), w(b))) + double(wx) + 0.25);
    record.layout_height = f32(double(h(a)) + double(fmax(h(b), hx)));
    to_first = np;
  } else if (m && f && !s) {
    a = on_middle, b = on_first;
    record.structure = x + "●~" + a + "~" + b;
    record.kind = "右";
    record.layout_width = f32(double(fmax(w(a), w(b))) + double(wx) + 0.25);
    record.layout_height = f32(double(h(a)) + double(fmax(h(b), hx)));
    to_second = np;
  } else {
    return false;
  }
  ++counter;
  record.name = n;
  composites.push_back(record);
  // Each of X's three terminals is replaced by its new name, or removed where that name is empty.
  replace_everywhere(nodes, xm, to_middle, xf, to_first, xs, to_second);
  // Each absorbed piece and its partner terminal are removed from every node, so they cannot be
  // found again.
  for (const std::string& piece : {a, b}) {
    if (!piece.empty()) replace_everywhere(nodes, piece, "", analysis::partner_terminal_name(piece), "");
  }
  return true;
}

// The two-piece form of a one-piece composite when a new piece B hangs on one of
// its terminals; false when the record is none of those forms.
bool extend_record(NodeList& nodes, CompositeList& composites, std::size_t index) {
  // A reference into the list stays valid here because this function never adds records.
  analysis::VirtualComponent& r = composites[index];
  const bool bang = text_holds(r.structure, "!");
  // Only the one-piece forms, made with ! or $, can grow. Two-piece forms use ^ or ~ and return
  // false, so a record extends at most once.
  if (!bang && !text_holds(r.structure, "$")) return false;
  const std::string np = with_mark(r.name, POSITIVE), nn = with_mark(r.name, NEGATIVE);
  const std::string on_positive = piece_on(nodes, np), on_negative = piece_on(nodes, nn);
  // Exactly one of the composite's two terminals must carry a new piece; both or neither returns
  // false.
  if (on_positive.empty() == on_negative.empty()) return false;
  const bool at_negative = !on_negative.empty();
  const std::string b = at_negative ? on_negative : on_positive;

  const std::string_view code = bang ? "!" : "$";
  // The structure is split at the first code: p1 is X with its shape glyph, and a is the piece
  // already folded in.
  const std::size_t cut = r.structure.find(code);
  const std::string p1 = r.structure.substr(0, cut);
  const std::string a = r.structure.substr(cut + code.size());
  const std::string x = analysis::part_name_of(p1);

  const auto w = [&](const std::string& t) { return width_of_terminal(t, composites); };
  const auto h = [&](const std::string& t) { return height_of_terminal(t, composites); };
  const float wx = w_of(x, composites), hx = h_of(x, composites);
  const float wa = w(a), ha = h(a), wb = w(b), hb = h(b);
  const bool left = r.kind == "左", right = r.kind == "右";

  std::string structure, kind;
  float width = 0, height = 0;
  // A new piece on the negative terminal of a left ! record gives the same ^ layout as
  // fold_element's row for pieces on both ends.
  if (at_negative && bang && left) {
    structure = p1 + "^" + a + "^" + b, kind = "左";
    width = f32(double(fmax(wa, f32(double(wx) + double(wb)))) + 0.5);
    height = f32(double(ha) + double(fmax(hb, hx)) + 0.125);
  } else if (at_negative && bang && right) {
    structure = p1 + "^" + b + "^" + a, kind = "左";
    width = f32(double(fmax(wb, f32(double(wx) + double(wa)))) + 0.5);
    height = f32(double(hb) + double(fmax(ha, hx)) + 0.125);
  } else if (at_negative && !bang && left) {
    structure = p1 + "~" + a + "~" + b, kind = "左";
    width = f32(double(fmax(wa, wb)) + double(wx) + 0.25);
    height = f32(double(ha) + double(fmax(hb, hx)));
  } else if (!at_negative && bang && left) {
    structure = core::replace_all(p1, MIDDLE_END, SECOND_END) + "~" + b + "~" + a, kind = "右";
    width = f32(double(fmax(wb, wa)) + double(wx) + 0.25);
    height = f32(double(hb) + double(fmax(ha, hx)));
  } else if (!at_negative && bang && right) {
    structure = core::replace_all(p1, MIDDLE_END, FIRST_END) + "~" + b + "~" + a, kind = "左";
    width = f32(double(fmax(wb, wa)) + double(wx) + 0.25);
    height = f32(double(hb) + double(fmax(ha, hx)));
  } else if (!at_negative && !bang && left) {
    structure = core::replace_all(p1, FIRST_END, SECOND_END) + "~" + a + "~" + b, kind = "右";
    width = f32(double(fmax(wa, wb)) + double(wx) + 0.25);
    height = f32(double(ha) + double(fmax(hb, hx)));
  } else {
    return false;
  }
  r.structure = structure;
  r.kind = kind;
  r.layout_width = width;
  r.layout_height = height;

  const std::string pb = analysis::partner_terminal_name(b);
  // With the piece on the negative terminal, that terminal and the piece's two terminals are
  // removed. Otherwise the positive terminal goes, and the negative terminal is renamed to
  // positive, so the composite's one remaining terminal is always the positive one.
  if (at_negative) {
    replace_everywhere(nodes, nn, "", b, "", pb, "");
  } else {
    replace_everywhere(nodes, np, "", b, "", pb, "");
    replace_everywhere(nodes, nn, np);
  }
  return true;
}

}  // namespace

// Folds one element at a time and restarts with a fresh element list after each fold, because the
// nodes have changed. It stops after a full pass with no fold and returns 1 if any fold happened.
int reduce_three_terminal_with_dangling(NodeList& nodes, CompositeList& composites, int& counter) {
  int result = 0;
  for (bool again = true; again;) {
    again = false;
    std::vector<std::string> names;
    list_three_terminal_elements(nodes, names);
    for (const std::string& x : names) {
      if (fold_element(nodes, composites, counter, x)) {
        result = 1;
        again = true;
        break;
      }
    }
  }
  return result;
}

// The counter is not used, since no record is added. The loop restarts after every change until a
// full pass extends nothing.
int extend_dangling_composites(NodeList& nodes, CompositeList& composites, int&) {
  int result = 0;
  for (bool again = true; again;) {
    again = false;
    const std::size_t count = composites.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (extend_record(nodes, composites, i)) {
        result = 1;
        again = true;
        break;
      }
    }
  }
  return result;
}

}  // namespace brelvane::diagram
