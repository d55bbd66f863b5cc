#pragma once
// Encoding pictures for the user's files: BMP, JPEG through libjpeg and GIF
// through giflib, chosen by the file name. Writing the bytes is the caller's.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/canvas.h"

namespace brelvane::platform {

enum class PictureFormat { Bmp, Jpeg, Gif };

// The format a file name asks for: ".jpg" JPEG, ".gif" GIF (either case), BMP
// for ".bmp" and every other name.
PictureFormat picture_format_of(std::string_view file_name);

// The bytes of a whole file of the format; nullopt for an empty bitmap or when
// the encoder fails.
std::optional<std::vector<std::uint8_t>> encode_picture(const core::Bitmap& bitmap, PictureFormat format);

// The bytes for a file of that name, in the format the name asks for.
std::optional<std::vector<std::uint8_t>> encode_picture_for_file(const core::Bitmap& bitmap,
                                                                 std::string_view file_name);
// The same for the whole picture of any canvas (the experiment's component
// layer, the diagram's page): a BMP name gets the canvas's own BMP bytes.
std::optional<std::vector<std::uint8_t>> encode_canvas_for_file(const core::Canvas& canvas,
                                                                std::string_view file_name);

}  // namespace brelvane::platform
