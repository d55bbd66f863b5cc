#pragma once
// Texts are UTF-8 inside the program. The file format and several rules count
// GBK bytes ("the last two bytes", "the first 10 bytes"); this module is the one
// place that turns such counts into characters: an ASCII character is one GBK
// byte, every other character (CJK, marks such as "∧") two.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvane::core {

// Number of characters (code points) in a UTF-8 text.
std::size_t char_count(std::string_view text);
// The last character, or empty.
std::string_view last_char(std::string_view text);
// The text less its last character.
std::string_view drop_last_char(std::string_view text);
// The first n characters (all of them when there are fewer).
std::string_view first_chars(std::string_view text, std::size_t n);

// The longest head of the text whose GBK length is at most n bytes.
std::string_view gbk_head(std::string_view text, std::size_t n_bytes);
// The text after its first n GBK bytes.
std::string_view gbk_after(std::string_view text, std::size_t n_bytes);
// The text less its last n GBK bytes.
std::string_view gbk_drop_last(std::string_view text, std::size_t n_bytes);
// GBK length of a text.
std::size_t gbk_length(std::string_view text);

// Splits at a separator into the pieces between separators: empty pieces between
// two separators stay, the empty piece after a final separator is no piece, and
// an empty text gives no pieces.
std::vector<std::string> split_pieces(std::string_view text, std::string_view separator);

// Whether a "|"-terminated list such as a node text holds the item as a whole
// piece ("a|b|" holds "b" but not "a|b" or "").
bool holds_item(std::string_view list, std::string_view item);

// Every occurrence of `from` replaced by `to` (from must not be empty).
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// Conversion at the file boundary. nullopt when the input cannot be converted.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);
std::optional<std::string> gbk_to_utf8(std::string_view gbk);

}  // namespace brelvane::core
