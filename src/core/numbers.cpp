#include "core/numbers.h"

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

}  // namespace

double read_number(std::string_view text) {
  // Fold the text to ASCII as far as it can take part in a number.
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char c = 0;
    i += fold_char(text, i, c);
    if (c == 0) break;
    folded.push_back(c);
  }
  std::size_t p = 0;
  while (p < folded.size() && (folded[p] == ' ' || folded[p] == '\t' || folded[p] == '\r' || folded[p] == '\n')) ++p;
  bool negative = false;
  if (p < folded.size() && (folded[p] == '+' || folded[p] == '-')) {
    negative = folded[p] == '-';
    ++p;
  }
  const std::size_t mantissa = p;
  std::size_t digits = 0;
  while (p < folded.size() && folded[p] >= '0' && folded[p] <= '9') ++p, ++digits;
  if (p < folded.size() && folded[p] == '.') {
    ++p;
    while (p < folded.size() && folded[p] >= '0' && folded[p] <= '9') ++p, ++digits;
  }
  if (digits == 0) return 0.0;
  std::size_t end = p;
  if (p < folded.size() && (folded[p] == 'e' || folded[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < folded.size() && (folded[q] == '+' || folded[q] == '-')) ++q;
    const std::size_t exp_digits = q;
    while (q < folded.size() && folded[q] >= '0' && folded[q] <= '9') ++q;
    if (q > exp_digits) end = q;
  }
  double value = 0.0;
  const char* first = folded.data() + mantissa;
  const char* last = folded.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the exponent's sign.
    const std::string_view rest(first, static_cast<std::size_t>(last - first));
    const auto e = rest.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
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
