#pragma once
// Writing a whole file so that a failure never leaves a half-written one: the
// program's one writer (core/file_writing.h) over byte spans.
#include <cstdint>
#include <span>
#include <string>

namespace brelvane::app {

// Writes the bytes as the whole file through a temporary file in the same
// folder, renamed over `path` once complete; an old file stays as it was when
// that fails. An existing file that the user may not write is refused, and a
// replaced one keeps its mode. `executable` marks the file executable for
// everyone. False on failure.
bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes, bool executable = false);

}  // namespace brelvane::app
