#pragma once
// The help file beside the program: written from the copy compiled into the
// program when it is missing or differs from it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brelvane::app {

inline constexpr std::string_view HELP_FILE_NAME = "Brelvane使用帮助.chm";


enum class HelpFileResult {
  Unchanged,  // the file on disk already was the built-in copy
  Written,    // the built-in copy was written
  Failed,     // it had to be written and could not be
};

// Makes the file at `path` the built-in copy, whose digest is `builtin_digest`.
// The write goes through a temporary file, so a failure leaves the old file.
HelpFileResult ensure_help_file(const std::string& path, std::span<const std::uint8_t> builtin,
                                std::string_view builtin_digest);

}  // namespace brelvane::app
