/*
 * Text helpers over the diagram's end marks and side words: flipping a three-terminal id between
 * its ○ and ● ends, flipping 左 and 右, and spotting a bare virtual-source terminal in a list. Both
 * flips give the empty text for any input they do not know.
 */
#include "diagram/end_marks.h"

#include "core/text.h"
#include "diagram/node_utilities.h"

namespace brelvane::diagram {

std::string opposite_end_mark(std::string_view terminal) {
  // Only the final character is examined, so a mark elsewhere in the id does not count.
  const std::string_view mark = core::last_char(terminal);
  std::string_view replacement;
  if (mark == FIRST_END)
    replacement = SECOND_END;
  else if (mark == SECOND_END)
    replacement = FIRST_END;
  else
    return {};
  // The id ends in the mark, so its last occurrence is the final character.
  std::string out(core::drop_last_char(terminal));
  out += replacement;
  return out;
}

bool has_bare_source_terminal(const std::vector<std::string>& texts) {
  for (const std::string& t : texts)
    if (t == "拟电源1∧" || t == "拟电源1∨") return true;
  return false;
}

std::string opposite_side_word(std::string_view side_word) {
  if (side_word == SIDE_LEFT) return std::string(SIDE_RIGHT);
  if (side_word == SIDE_RIGHT) return std::string(SIDE_LEFT);
  return {};
}

}  // namespace brelvane::diagram
