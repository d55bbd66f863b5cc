#include "diagram/composite_letters.h"

#include <algorithm>
#include <array>

#include "diagram/node_utilities.h"

namespace brelvane::diagram {

namespace {

// Every composite's letter, in the order they are looked for in a structure: the
// first that occurs decides the drawing. Pattern set A, pattern set B, bridged
// three-terminal elements and the three-terminal composite, pairs of
// three-terminal elements, dangling pieces, and last the operators.
constexpr std::array<std::string_view, 181> LETTERS = {
    "α", "ε", "γ", "ζ", "β", "☆", "△", "◇", "★", "▲", "◆", "≮", "∪", "∝", "≌", "≯", "∩", "∞", "∽",
    "θ", "μ", "ν", "σ", "ι", "ξ", "τ", "η", "λ", "ρ", "κ", "π", "ο", "υ",
    "а", "б", "в", "г", "д", "е", "ё", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п", "р", "с", "т", "у", "ф",
    "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
    "ㄅ", "ㄉ", "ˇ", "ˋ", "ㄓ", "ˊ", "˙", "ㄚ", "ㄞ", "ㄢ", "ㄦ", "ㄆ", "ㄊ", "ㄍ", "ㄐ", "ㄔ", "ㄗ", "ㄧ", "ㄛ", "ㄣ",
    "ㄇ", "ㄋ", "ㄑ", "ㄕ", "ㄘ", "ㄨ", "ㄜ", "ㄠ", "ㄤ", "ㄈ", "ㄌ", "ㄏ", "ㄒ", "ㄖ", "ㄙ", "ㄩ", "ㄝ", "ㄡ", "ㄥ",
    "φ", "ψ", "ω",
    "└", "┌", "┕", "┍", "┖", "┎", "┗", "┏", "┘", "┐", "┙", "┑", "┛", "┓", "┤", "├", "┥", "┝", "┦", "┞", "┧", "┟",
    "┨", "┠", "┩", "┡", "┪", "┢", "┫", "┣", "┴", "┬", "┵", "┭", "┶", "┮", "┷", "┯", "┸", "┰", "┹", "┱", "┺", "┲",
    "┻", "┳", "╄", "┼", "╅", "┽",
    "┾", "╆", "┿", "╁", "╉", "╀", "╂", "〓",
    "≡", "\\", "/", "∴", "∵",
    "$", "!", "^", "~",
    "-", "|", "#", "@", "&", "*",
};
// Where the letters drawn by the three-terminal family begin and end (┾ … ~).
constexpr std::size_t THREE_TERMINAL_FIRST = 158;
constexpr std::size_t OPERATORS_FIRST = 175;
static_assert(LETTERS[THREE_TERMINAL_FIRST] == "┾" && LETTERS[OPERATORS_FIRST] == "-");

}  // namespace

std::string_view composite_letter(std::string_view structure) {
  for (std::string_view letter : LETTERS)
    if (text_holds(structure, letter)) return letter;
  return {};
}

LetterFamily letter_family(std::string_view letter) {
  const auto at = std::find(LETTERS.begin(), LETTERS.end(), letter);
  const auto i = static_cast<std::size_t>(at - LETTERS.begin());
  if (i >= OPERATORS_FIRST) return i < LETTERS.size() ? LetterFamily::Operator : LetterFamily::None;
  return i >= THREE_TERMINAL_FIRST ? LetterFamily::ThreeTerminal : LetterFamily::Pattern;
}


}  // namespace brelvane::diagram
