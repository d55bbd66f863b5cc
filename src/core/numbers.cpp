#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/real.h"

namespace brelvane::core {

std::string format_int(std::int64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  return std::string(buf, end);
}

std::string format_real(double value) {
  if (std::isnan(value)) return value < 0 ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[48];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 13);
  (void)ec;
  return std::string(buf, end);
}

double as_saved(double value) { return read_number(format_real(value)); }

bool is_value_in_range(double value) {
  auto inside = [](double v) { return is_positive(v) && within_value_limit(v); };
  return inside(value) && inside(as_saved(value));
}

namespace {

// Folds one UTF-8 character starting at s[i] to ASCII where it is a full-width
// form (U+FF01..U+FF5E, and U+3000 the ideographic space); returns the number of
// bytes consumed and the folded character, or 0 for anything else.
std::size_t fold_char(std::string_view s, std::size_t i, char& out) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    out = static_cast<char>(c);
    return 1;
  }
  std::size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
  if (i + len > s.size()) len = s.size() - i;
  out = 0;
  if (len == 3) {
    const unsigned cp = ((c & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
    if (cp >= 0xFF01 && cp <= 0xFF5E) out = static_cast<char>(cp - 0xFEE0);
    else if (cp == 0x3000) out = ' ';
  }
  return len;
}

// The text folded to ASCII up to its first character that cannot take part in a
// number; `whole` tells whether that was the end of the text.
struct Folded {
  std::string text;
  bool whole = true;
};

Folded fold_text(std::string_view text) {
  Folded folded;
  folded.text.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char c = 0;
    i += fold_char(text, i, c);
    if (c == 0) {
      folded.whole = false;
      break;
    }
    folded.text.push_back(c);
  }
  return folded;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest number at s[p]: optional sign, digits with an optional point (at
// least one digit in all), and an exponent only where it has a digit.
struct Scanned {
  std::size_t mantissa = 0;  // after the sign
  std::size_t end = 0;       // one past the number
  bool negative = false;
  bool found = false;        // false: no digit, no number
};

Scanned scan_number(std::string_view s, std::size_t p) {
  Scanned n;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    n.negative = s[p] == '-';
    ++p;
  }
  n.mantissa = p;
  std::size_t digits = 0;
  while (p < s.size() && is_digit(s[p])) ++p, ++digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && is_digit(s[p])) ++p, ++digits;
  }
  n.found = digits > 0;
  n.end = p;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
    const std::size_t exp_digits = q;
    while (q < s.size() && is_digit(s[q])) ++q;
    if (q > exp_digits) n.end = q;
  }
  return n;
}

// Whether a number too large or too small for a double is small: the power of
// ten of its first nonzero digit, from the point and the exponent, is negative.
// Out of range it is far from 0 either way, so the exponent's digits saturate.
bool underflows(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;  // all zeros (from_chars never calls that out of range)
  std::int64_t power = first < point ? static_cast<std::int64_t>(point - first) - 1
                                     : -static_cast<std::int64_t>(first - point);
  if (e != std::string_view::npos) {
    std::string_view exponent = number.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    if (negative || exponent.starts_with('+')) exponent.remove_prefix(1);
    std::int64_t value = 0;
    for (const char c : exponent) value = std::min<std::int64_t>(value * 10 + (c - '0'), 1'000'000'000'000);
    power += negative ? -value : value;
  }
  return power < 0;
}

// The value of a scanned number; overflow gives +-infinity, underflow 0.
double scanned_value(std::string_view s, const Scanned& n) {
  double value = 0.0;
  const char* first = s.data() + n.mantissa;
  const char* last = s.data() + n.end;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  (void)ptr;
  if (ec == std::errc::result_out_of_range)
    value = underflows(std::string_view(first, static_cast<std::size_t>(last - first)))
                ? 0.0
                : std::numeric_limits<double>::infinity();
  return n.negative ? -value : value;
}

}  // namespace

double read_number(std::string_view text) {
  const std::string folded = fold_text(text).text;
  std::size_t p = 0;
  while (p < folded.size() && (folded[p] == ' ' || folded[p] == '\t' || folded[p] == '\r' || folded[p] == '\n')) ++p;
  const Scanned n = scan_number(folded, p);
  return n.found ? scanned_value(folded, n) : 0.0;
}

std::optional<double> read_strict_number(std::string_view text) {
  const Folded folded = fold_text(text);
  if (!folded.whole) return std::nullopt;
  const Scanned n = scan_number(folded.text, 0);
  if (!n.found || n.end != folded.text.size()) return std::nullopt;
  return scanned_value(folded.text, n);
}

namespace {

std::int32_t clamp_real(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t truncate_to_int(double value) { return clamp_real(std::trunc(value)); }
std::int32_t floor_to_int(double value) { return clamp_real(std::floor(value)); }
std::int32_t round_half_away_to_int(double value) { return clamp_real(std::round(value)); }

std::int32_t clamp_to_int(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace brelvane::core
