/*
 * Measures and cuts UTF-8 text by characters and by the GBK byte counts the file format uses,
 * splits and searches delimited lists, and converts between UTF-8 and GBK through iconv. Character
 * boundaries come from the UTF-8 continuation-byte pattern: char_length walks forward past
 * continuation bytes, and last_char walks back over them. The GBK functions pair that forward walk
 * with gbk_width, so every cut falls between whole characters. gbk_after and gbk_drop_last are
 * both built on gbk_head.
 */
#include "core/text.h"

#include <iconv.h>

#include <cerrno>

namespace brelvane::core {

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; every other byte starts a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length in bytes of the character that starts at text[i].
std::size_t char_length(std::string_view text, std::size_t i) {
  // Counts the byte at i plus each continuation byte after it, stopping at the end of the text, so
  // a truncated sequence is cut short rather than read past the end.
  std::size_t n = 1;
  while (i + n < text.size() && is_continuation(text[i + n])) ++n;
  return n;
}

std::size_t gbk_width(std::string_view text, std::size_t i) {
  // Judged by the lead byte alone: below 0x80 is ASCII and one GBK byte, and any other lead counts
  // as two.
  return static_cast<unsigned char>(text[i]) < 0x80 ? 1 : 2;
}

std::optional<std::string> convert(std::string_view input, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  // Starts with room for twice the input plus 16 bytes; on E2BIG the loop below doubles the buffer
  // as often as needed and keeps what is already written.
  out.resize(input.size() * 2 + 16);
  char* in_ptr = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  bool ok = true;
  while (in_left > 0) {
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) {
        // Resizing may move the buffer, so the write position is kept as an offset and rebuilt
        // from the new data pointer.
        const std::size_t used = static_cast<std::size_t>(out_ptr - out.data());
        out.resize(out.size() * 2);
        out_ptr = out.data() + used;
        out_left = out.size() - used;
        continue;
      }
      // Any other iconv error, such as an invalid or incomplete sequence, discards the whole
      // result.
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  // Trims the unused tail of the buffer to the bytes iconv actually wrote.
  out.resize(static_cast<std::size_t>(out_ptr - out.data()));
  return out;
}

}  // namespace

std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += is_continuation(c) ? 0 : 1;
  return n;
}

std::string_view last_char(std::string_view text) {
  if (text.empty()) return text;
  std::size_t i = text.size() - 1;
  while (i > 0 && is_continuation(text[i])) --i;
  return text.substr(i);
}

std::string_view drop_last_char(std::string_view text) {
  return text.substr(0, text.size() - last_char(text).size());
}

std::string_view first_chars(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  // Each step takes one whole character, so the cut never splits a multi-byte sequence.
  for (std::size_t k = 0; k < n && i < text.size(); ++k) i += char_length(text, i);
  return text.substr(0, i);
}

std::string_view gbk_head(std::string_view text, std::size_t n_bytes) {
  std::size_t i = 0, used = 0;
  while (i < text.size()) {
    const std::size_t w = gbk_width(text, i);
    // Stops before a character that would pass the limit: gbk_head("a中", 2) keeps only "a", since
    // 1 + 2 > 2.
    if (used + w > n_bytes) break;
    used += w;
    i += char_length(text, i);
  }
  return text.substr(0, i);
}

std::string_view gbk_after(std::string_view text, std::size_t n_bytes) {
  return text.substr(gbk_head(text, n_bytes).size());
}

std::size_t gbk_length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i)) n += gbk_width(text, i);
  return n;
}

std::string_view gbk_drop_last(std::string_view text, std::size_t n_bytes) {
  const std::size_t total = gbk_length(text);
  // Keeps the head whose GBK length is the total less n: "ab中" is 4 bytes, so dropping 2 gives
  // "ab"; an n at or above the total gives an empty view.
  return total <= n_bytes ? text.substr(0, 0) : gbk_head(text, total - n_bytes);
}

std::vector<std::string> split_pieces(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // The loop ends at the end of the text, so a final separator adds no empty piece: "a,,b," split
  // at "," gives "a", "" and "b".
  while (start < text.size()) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  return pieces;
}

bool holds_item(std::string_view list, std::string_view item) {
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t at = list.find('|', start);
    // An item with no trailing "|" still counts as the last piece.
    if (at == std::string_view::npos) at = list.size();
    if (list.substr(start, at - start) == item) return true;
    start = at + 1;
  }
  return false;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(from, start);
    // Searching resumes after each inserted `to`, so text it brings in is never matched again.
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8"); }
std::optional<std::string> gbk_to_utf8(std::string_view gbk) { return convert(gbk, "UTF-8", "GBK"); }

}  // namespace brelvane::core
