#pragma once
// Saving the picture of the experiment (and of the diagram) as a picture file.
#include <functional>
#include <string>

#include "core/canvas.h"

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::app {

// Writes the canvas's whole picture as the file at `path`, in the format that
// the name asks for (JPEG for ".jpg", GIF for ".gif", BMP otherwise), through
// the one file writer; an old file stays as it was on failure. False on failure.
// The experiment's picture and the diagram's are both saved with it.
bool write_picture_file(const core::Canvas& canvas, const std::string& path);

// Asks for a file name and writes the component layer's picture there with
// write_picture_file; then offers to open the file with `open_file`. A file
// that cannot be written is reported and the old file, if any, is kept.
void save_simulation_picture(const core::Canvas& component_layer, platform::Dialogs& dialogs,
                             const std::function<bool(const std::string&)>& open_file);

}  // namespace brelvane::app
