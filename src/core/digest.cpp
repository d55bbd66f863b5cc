#include "core/digest.h"

#include <nettle/md5.h>

namespace brelvane::core {

// Hashes the bytes with nettle's MD5 and writes each of the 16 digest bytes as two lower-case hex
// digits, high nibble first, e.g. 0x3A becomes "3a", giving 32 characters.
std::string md5_hex(std::span<const std::uint8_t> bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), bytes.data());
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : digest) {
    text.push_back(HEX[byte >> 4]);
    text.push_back(HEX[byte & 0x0F]);
  }
  return text;
}

}  // namespace brelvane::core
