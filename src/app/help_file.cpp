#include "app/help_file.h"

#include <nettle/md5.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/file_writing.h"

namespace brelvane::app {

std::string md5_hex(std::span<const std::uint8_t> bytes) {
  md5_ctx context;
  md5_init(&context);
  md5_update(&context, bytes.size(), bytes.data());
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text += DIGITS[byte >> 4];
    text += DIGITS[byte & 0x0F];
  }
  return text;
}

HelpFileResult ensure_help_file(const std::string& path, std::span<const std::uint8_t> builtin,
                                std::string_view builtin_digest) {
  const std::filesystem::path file(path);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> on_disk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (md5_hex(on_disk) == builtin_digest) return HelpFileResult::Unchanged;
  }
  return write_file_atomically(path, builtin) ? HelpFileResult::Written : HelpFileResult::Failed;
}

}  // namespace brelvane::app
