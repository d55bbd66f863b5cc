#pragma once
// Small text utilities on the diagram's end marks and side words.
#include <string>
#include <string_view>
#include <vector>

namespace brelvane::diagram {

// Side words: which end of a three-terminal element faces left in the drawing
// ("左": its first end ○).
inline constexpr std::string_view SIDE_LEFT = "左";
inline constexpr std::string_view SIDE_RIGHT = "右";

// The other end of a three-terminal element: an id ending in ○ with that mark
// made ●, and the reverse; the empty text for any other id (◎, ∧, …).
std::string opposite_end_mark(std::string_view terminal);
// Whether a text of the list is exactly 拟电源1∧ or 拟电源1∨ (whole texts: a node
// text such as "拟电源1∧|电阻1∨|", or "拟电源1∧|" itself, does not count).
bool has_bare_source_terminal(const std::vector<std::string>& texts);
// "右" for "左", "左" for "右", the empty text for anything else ("左+右" too:
// a pattern's kind is split before its words are flipped).
std::string opposite_side_word(std::string_view side_word);

}  // namespace brelvane::diagram
