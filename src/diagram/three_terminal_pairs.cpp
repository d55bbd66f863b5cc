// Two three-terminal elements wired terminal for terminal (middle to middle, ends
// to ends, straight or crossed) act as one: they fold into a "≡" composite, which
// is then simplified when some of its terminals lead nowhere.
#include <vector>

#include "core/text.h"
#include "diagram/node_utilities.h"
#include "diagram/rules.h"
#include "diagram/three_terminal_common.h"

namespace brelvane::diagram {

namespace {

using namespace three_terminal;

// Only real elements and "≡" composites pair: a three-ended composite of another
// kind would leave a structure with two codes that nothing can read.
bool pairable(std::string_view name, const CompositeList& composites) {
  // A name without the virtual prefix is a real element and always pairs. A composite pairs only
  // while its kind is "≡" and its structure still holds "≡". Once simplify rewrites the code, it
  // no longer pairs.
  if (!name.starts_with(analysis::VIRTUAL_PREFIX)) return true;
  const analysis::VirtualComponent* record = analysis::find_virtual_component(composites, name);
  return record != nullptr && record->kind == "≡" && text_holds(record->structure, "≡");
}

enum class Wiring { None, Straight, Crossed };

// Middle must meet middle. Straight needs first–first and second–second. Crossed needs a's first
// with b's second and a's second with b's first. Any other arrangement gives None.
Wiring pair_wiring(const NodeList& nodes, std::string_view a, std::string_view b) {
  const auto id = [](std::string_view name, std::string_view mark) { return with_mark(name, mark); };
  if (!joined(nodes, id(a, MIDDLE_END), id(b, MIDDLE_END))) return Wiring::None;
  if (joined(nodes, id(a, FIRST_END), id(b, FIRST_END)) && joined(nodes, id(a, SECOND_END), id(b, SECOND_END)))
    return Wiring::Straight;
  if (joined(nodes, id(a, FIRST_END), id(b, SECOND_END)) && joined(nodes, id(a, SECOND_END), id(b, FIRST_END)))
    return Wiring::Crossed;
  return Wiring::None;
}

// Makes the "≡" composite of a matched pair and gives it A's three places.
void fold_pair(NodeList& nodes, CompositeList& composites, int& counter, const std::string& a, const std::string& b,
               Wiring wiring) {
  const analysis::VirtualComponent* ra = analysis::find_virtual_component(composites, a);
  const analysis::VirtualComponent* rb = analysis::find_virtual_component(composites, b);
  const bool a_composite = a.starts_with(analysis::VIRTUAL_PREFIX) && ra != nullptr;
  const bool b_composite = b.starts_with(analysis::VIRTUAL_PREFIX) && rb != nullptr;
  const bool crossed = wiring == Wiring::Crossed;

  analysis::VirtualComponent record;
  // The counter advances before it is used, so the new composite takes the next unused number.
  ++counter;
  record.name = composite_name(counter);
  // The head is A's whole structure or its first-end id. A real B contributes the terminal that
  // meets A's first end: its second end when crossed, its first end otherwise. A composite B is
  // mirrored when crossed, which gives the same orientation.
  const std::string head = a_composite ? ra->structure : with_mark(a, FIRST_END);
  std::string tail;
  if (b_composite)
    tail = crossed ? mirror_three_terminal_text(rb->structure) : rb->structure;
  else
    tail = with_mark(b, crossed ? SECOND_END : FIRST_END);
  record.structure = head + "≡" + tail;
  // Two real elements give 2.5 by 2.25. Two composites give the sum minus 0.5 in width and minus
  // 0.25 in height. One composite gives its size plus 1: a 2.5 by 2.25 composite with a real
  // element gives 3.5 by 3.25.
  double width = 2.5, height = 2.25;
  if (a_composite && b_composite) {
    width = double(ra->layout_width) + double(rb->layout_width) - 0.5;
    height = double(ra->layout_height) + double(rb->layout_height) - 0.25;
  } else if (a_composite) {
    width = double(ra->layout_width) + 1.0;
    height = double(ra->layout_height) + 1.0;
  } else if (b_composite) {
    width = double(rb->layout_width) + 1.0;
    height = double(rb->layout_height) + 1.0;
  }
  record.layout_width = static_cast<float>(width);
  record.layout_height = static_cast<float>(height);
  record.kind = "≡";
  // The record goes to the back, where reduce_three_terminal_pairs reads its name.
  composites.push_back(record);

  const std::string& n = record.name;
  // Each of A's ids becomes the new composite's id with the same mark, and B's id is replaced with
  // empty text. Because the pair shared nodes mark for mark, each joined node ends up holding the
  // composite's one terminal.
  for (const std::string_view mark : {MIDDLE_END, FIRST_END, SECOND_END})
    replace_everywhere(nodes, with_mark(a, mark), with_mark(n, mark), with_mark(b, mark), "");
}

// The code, kind and size change of a new composite by which of its terminals
// are alone in their nodes.
struct Simplification {
  bool middle = false, first = false, second = false;  // alone
  std::string_view code;
  std::string_view kind;
  bool grows = false;
  std::string_view emptied[2];
  std::string_view to_positive;  // the terminal that becomes K∧
  std::string_view to_negative;  // the terminal that becomes K∨, if any
};

// Exactly one row matches a pattern of alone terminals. All three alone or none alone match no
// row, so the composite stays "≡". Example: middle alone only gives "\\", kind 左, the middle's
// node emptied, first to ∧ and second to ∨.
const Simplification SIMPLIFICATIONS[] = {
    {true, false, false, "\\", "左", false, {MIDDLE_END, {}}, FIRST_END, SECOND_END},
    {false, true, false, "/", "左", true, {FIRST_END, {}}, MIDDLE_END, SECOND_END},
    {false, false, true, "/", "右", true, {SECOND_END, {}}, MIDDLE_END, FIRST_END},
    {true, true, false, "∴", "右", false, {FIRST_END, MIDDLE_END}, SECOND_END, {}},
    {true, false, true, "∴", "左", false, {SECOND_END, MIDDLE_END}, FIRST_END, {}},
    {false, true, true, "∵", "左", true, {FIRST_END, SECOND_END}, MIDDLE_END, {}},
};

void simplify(NodeList& nodes, CompositeList& composites, const std::string& k) {
  // The flags are read before any node is touched, because emptying and renaming below would
  // change them.
  const bool middle = alone(nodes, with_mark(k, MIDDLE_END));
  const bool first = alone(nodes, with_mark(k, FIRST_END));
  const bool second = alone(nodes, with_mark(k, SECOND_END));
  analysis::VirtualComponent* record = three_terminal::record_of(k, composites);
  if (record == nullptr) return;
  for (const Simplification& row : SIMPLIFICATIONS) {
    if (row.middle != middle || row.first != first || row.second != second) continue;
    record->structure = core::replace_all(record->structure, "≡", row.code);
    record->kind = std::string(row.kind);
    // A growing row adds 0.25 units to width and 0.125 to height.
    if (row.grows) {
      record->layout_width = static_cast<float>(double(record->layout_width) + 0.25);
      record->layout_height = static_cast<float>(double(record->layout_height) + 0.125);
    }
    for (const std::string_view mark : row.emptied) {
      if (mark.empty()) continue;
      const int at = node_holding(nodes, with_mark(k, mark));
      // The node is cleared rather than erased, so the positions that node_holding returns stay
      // valid for the renames below.
      if (at >= 0) nodes[static_cast<std::size_t>(at)].clear();
    }
    const std::string positive = with_mark(k, "∧"), negative = with_mark(k, "∨");
    // Only the one node holding that terminal is rewritten.
    if (const int at = node_holding(nodes, with_mark(k, row.to_positive)); at >= 0)
      analysis::replace_terminals_in_place(nodes[static_cast<std::size_t>(at)], with_mark(k, row.to_positive),
                                           positive);
    if (!row.to_negative.empty()) {
      if (const int at = node_holding(nodes, with_mark(k, row.to_negative)); at >= 0)
        analysis::replace_terminals_in_place(nodes[static_cast<std::size_t>(at)], with_mark(k, row.to_negative),
                                             negative);
    }
    // At most one row applies per composite.
    return;
  }
}

}  // namespace

// Each pass lists the elements again, because a fold changes the nodes. A pass folds at most one
// pair and then starts over, and the loop ends on a pass with no match. Simplification waits until
// all folding is done, so a fresh "≡" composite can still pair in later passes. The result is 1 if
// any fold happened.
int reduce_three_terminal_pairs(NodeList& nodes, CompositeList& composites, int& counter) {
  std::vector<std::string> made;
  for (;;) {
    std::vector<std::string> listed, names;
    list_three_terminal_elements(nodes, listed);
    for (std::string& name : listed)
      if (pairable(name, composites)) names.push_back(std::move(name));
    bool matched = false;
    // `!matched` stops both loops after one fold, because `names` no longer reflects the nodes.
    for (std::size_t i = 0; i < names.size() && !matched; ++i) {
      for (std::size_t j = i + 1; j < names.size() && !matched; ++j) {
        const Wiring wiring = pair_wiring(nodes, names[i], names[j]);
        if (wiring == Wiring::None) continue;
        fold_pair(nodes, composites, counter, names[i], names[j], wiring);
        made.push_back(composites.back().name);
        matched = true;
      }
    }
    if (!matched) break;
  }
  for (const std::string& k : made) simplify(nodes, composites, k);
  return made.empty() ? 0 : 1;
}

}  // namespace brelvane::diagram
