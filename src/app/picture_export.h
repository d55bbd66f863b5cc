#pragma once
// Saving the picture of the experiment as a bitmap file.
#include <functional>
#include <string>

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

}  // namespace brelvane::app
