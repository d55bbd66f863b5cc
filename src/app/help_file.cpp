/*
 * Compares the file on disk with the built-in copy by MD5 digest and rewrites it atomically only
 * when it is absent or differs.
 */
#include "app/help_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/file_writing.h"
#include "core/digest.h"

namespace brelvane::app {

HelpFileResult ensure_help_file(const std::string& path, std::span<const std::uint8_t> builtin,
                                std::string_view builtin_digest) {
  const std::filesystem::path file(path);
  std::error_code error;
  // When the check itself fails it returns false with error set, and the file is then written as
  // if missing.
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> on_disk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (core::md5_hex(on_disk) == builtin_digest) return HelpFileResult::Unchanged;
  }
  return write_file_atomically(path, builtin) ? HelpFileResult::Written : HelpFileResult::Failed;
}

}  // namespace brelvane::app
