#pragma once
// Writing a whole file so that a failure never leaves a half-written one. Every
// file the program writes for the user goes through here: experiments,
// pictures, the help file and the desktop launcher.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brelvane::core {

// Writes the bytes as the whole file at `path` (UTF-8) through a temporary file
// in the same folder, renamed over it once complete; an old file stays as it
// was when anything fails. An existing file must be a regular file that the
// user may write, and the new one keeps its mode. A link is followed, so the
// file it names is replaced. `executable` marks the file executable for
// everyone. False on failure.
bool write_file_atomically(const std::string& path, std::string_view bytes, bool executable = false);
inline bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                  bool executable = false) {
  return write_file_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               executable);
}

}  // namespace brelvane::core
