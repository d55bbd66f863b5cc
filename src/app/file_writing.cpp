/*
 * Hands the byte span and flag straight to the core writer, adding nothing of its own.
 */
#include "app/file_writing.h"

#include "core/file_writing.h"

namespace brelvane::app {

bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes, bool executable) {
  return core::write_file_atomically(path, bytes, executable);
}

}  // namespace brelvane::app
