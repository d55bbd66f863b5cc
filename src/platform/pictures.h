#pragma once
// Decoding pictures held in memory: BMP and GIF through Qt, JPEG through libjpeg.
#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"

namespace brelvane::platform {

std::optional<core::Bitmap> decode_jpeg(const std::vector<std::uint8_t>& bytes);
// Any picture the program carries, by its bytes; JPEG goes to libjpeg.
std::optional<core::Bitmap> decode_picture(const std::vector<std::uint8_t>& bytes);
// A picture compiled into the program (a Qt resource path such as ":/pictures/x.gif").
std::optional<core::Bitmap> load_resource_picture(const std::string& resource_path);

}  // namespace brelvane::platform
