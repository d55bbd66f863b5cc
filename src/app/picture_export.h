#pragma once
// Saving the picture of the experiment as a bitmap file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas.h"

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::app {

// Asks for a file name and writes the component layer there as BMP bytes,
// whatever the extension; then offers to open the file with `open_file`. A file
// that cannot be written is reported and the old file, if any, is kept.
void save_simulation_picture(const core::Canvas& component_layer, platform::Dialogs& dialogs,
                             const std::function<bool(const std::string&)>& open_file);

// Writes the bytes as the whole file through a temporary file in the same
// folder; false when that failed.
bool write_file_atomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace brelvane::app
