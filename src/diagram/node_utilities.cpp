/*
 * Stateless helpers over node lists and node texts that the diagram's rules share: membership
 * tests, recognising and swapping the ○ ◎ ● end marks, picking one id out of a short list, and
 * asking whether a terminal's partner is wired onward. Each returns a fresh value or appends to
 * the list the caller passes in.
 */
#include "diagram/node_utilities.h"

#include <algorithm>

namespace brelvane::diagram {

bool node_holds_id(const Node& node, std::string_view id) {
  return std::find(node.begin(), node.end(), id) != node.end();
}

bool text_holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool has_three_terminal_mark(std::string_view id) {
  const std::string_view mark = analysis::mark_of(id);
  return mark == FIRST_END || mark == MIDDLE_END || mark == SECOND_END;
}

void list_three_terminal_elements(const NodeList& nodes, std::vector<std::string>& names) {
  for (const Node& node : nodes) {
    for (const std::string& id : node) {
      // Unlike has_three_terminal_mark, a mark anywhere in the id counts here, so structure texts
      // that hold several marked ids are covered too.
      if (!text_holds(id, FIRST_END) && !text_holds(id, MIDDLE_END) && !text_holds(id, SECOND_END)) continue;
      std::string name = analysis::part_name_of(id);
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
}

std::string mirror_three_terminal_text(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  // Example: "R1○|R2●" becomes "R1●|R2○". Other bytes are copied one at a time, so a multi-byte
  // character passes through whole over several steps.
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(FIRST_END)) {
      result += SECOND_END;
      i += FIRST_END.size();
    } else if (rest.starts_with(SECOND_END)) {
      result += FIRST_END;
      i += SECOND_END.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

std::string other_of_pair(std::string_view t, const std::vector<std::string>& pair) {
  if (pair.empty()) return {};
  // When T is not the first id, the first id is returned even if T is not in the pair at all.
  if (pair[0] == t) return pair.size() > 1 ? pair[1] : std::string();
  return pair[0];
}

std::string third_of_list(std::string_view a, std::string_view b, const std::vector<std::string>& list) {
  const auto holds = [&list](std::string_view x) { return std::find(list.begin(), list.end(), x) != list.end(); };
  if (!holds(a) || !holds(b)) return {};
  // Scanning from the back makes the last qualifying entry win.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!it->empty() && *it != a && *it != b) return *it;
  }
  return {};
}

float max_of_five(float a, float b, float c, float d, float e) {
  float best = a;
  for (float v : {b, c, d, e}) {
    // A strict comparison keeps the earliest of equal values.
    if (v > best) best = v;
  }
  return best;
}

int classify_terminal_far_end(const NodeList& nodes, std::string_view terminal) {
  // A marked three-terminal end is answered with 3 before any node is searched.
  if (has_three_terminal_mark(terminal)) return 3;
  const std::string partner = analysis::partner_terminal_name(terminal);
  for (const Node& node : nodes) {
    // Only the first node holding the partner decides: alone in that node gives 1, shared gives 2.
    if (node_holds_id(node, partner)) return node.size() == 1 ? 1 : 2;
  }
  return 1;
}

}  // namespace brelvane::diagram
