#pragma once
// The letters that name how a composite is drawn, in the order the renderer
// looks for them in a structure.
#include <string_view>

namespace brelvane::diagram {

// The letter whose rule draws a structure: the first, in the renderer's order,
// that occurs anywhere in it; empty when none does.
std::string_view composite_letter(std::string_view structure);

// Who draws a letter: the pattern tables, the three-terminal family, or the
// renderer's own operators (- | # @ & *).
enum class LetterFamily { None, Pattern, ThreeTerminal, Operator };
LetterFamily letter_family(std::string_view letter);

}  // namespace brelvane::diagram
