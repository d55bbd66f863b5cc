#pragma once
// Small helpers that the diagram's rules and renderer share over node texts and
// structure texts.
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_types.h"

namespace brelvane::diagram {

// The diagram's end marks of a three-terminal element: first end, slider or
// common contact, second end.
inline constexpr std::string_view FIRST_END = "○";
inline constexpr std::string_view MIDDLE_END = "◎";
inline constexpr std::string_view SECOND_END = "●";

// "Holds" in its two senses: a node holding an id as one of its items, and a
// text holding another as a substring (UTF-8 matches only at character
// boundaries, so a mark never matches half of a character).
bool node_holds_id(const Node& node, std::string_view id);
bool text_holds(std::string_view text, std::string_view part);

// Whether an id ends in one of the end marks ○ ◎ ●.
bool has_three_terminal_mark(std::string_view id);

// Appends, in order of first appearance, the component name of every id that
// carries an end mark anywhere in it; names already listed are skipped.
void list_three_terminal_elements(const NodeList& nodes, std::vector<std::string>& names);
// Swaps ○ and ● throughout, turning a three-terminal structure end for end.
std::string mirror_three_terminal_text(std::string_view text);
// The other id of a two-id node: the second when the first is t, else the first.
std::string other_of_pair(std::string_view t, const std::vector<std::string>& pair);
// When the list holds both a and b: its last entry that is neither a nor b nor
// empty; otherwise, or when there is none, the empty text.
std::string third_of_list(std::string_view a, std::string_view b, const std::vector<std::string>& list);
// The largest value, omitted ones counting as 0; the first of equal values wins.
float max_of_five(float a, float b, float c = 0.0f, float d = 0.0f, float e = 0.0f);

// Whether the element's other end leads anywhere: 3 when the id itself ends in an
// end mark; else 1 when the partner terminal is alone in its node or in none,
// 2 when its first node holds other ids too.
int classify_terminal_far_end(const NodeList& nodes, std::string_view terminal);

}  // namespace brelvane::diagram
