#pragma once
// One hash for the short texts (part names, terminal ids) that the analysis
// keeps in its open-addressed tables.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace brelvane::analysis {

// The first and last eight bytes and the length, mixed so that every byte
// reaches the high bits, which the tables index by.
inline std::uint64_t short_text_hash(std::string_view key) {
  std::uint64_t head = 0, tail = 0;
  if (key.size() >= 8) {
    std::memcpy(&head, key.data(), 8);
    std::memcpy(&tail, key.data() + key.size() - 8, 8);
  } else {
    std::memcpy(&head, key.data(), key.size());
  }
  // Head and tail overlap in keys of 8 to 16 bytes: mixed apart so that shared
  // bytes do not cancel.
  std::uint64_t h = head * 0x9E3779B97F4A7C15ull ^ (tail + key.size()) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  return h * 0x165667B19E3779F9ull;
}

// The hash as the standard containers take it.
struct ShortTextHash {
  std::size_t operator()(std::string_view key) const { return static_cast<std::size_t>(short_text_hash(key)); }
};

// Whether two texts are equal; texts of 8 to 16 bytes (most ids) are compared
// as two words, without a call.
inline bool short_text_equal(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8 || n > 16) return a == b;
  std::uint64_t a0, a1, b0, b1;
  std::memcpy(&a0, a.data(), 8);
  std::memcpy(&a1, a.data() + n - 8, 8);
  std::memcpy(&b0, b.data(), 8);
  std::memcpy(&b1, b.data() + n - 8, 8);
  return a0 == b0 && a1 == b1;
}

}  // namespace brelvane::analysis
