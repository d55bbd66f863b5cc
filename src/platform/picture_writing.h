#pragma once
// Encoding pictures for the user's files: BMP, JPEG through libjpeg, GIF
// through giflib, and the other formats of Qt's image writers (PNG among them),
// chosen by the file name. Writing the bytes is the caller's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/canvas.h"

namespace brelvane::platform {

struct PictureFormat {
  enum Encoder { Bmp, Jpeg, Gif, QtWriter };
  PictureFormat(Encoder encoder = Bmp, std::string qt_name = {}) : encoder(encoder), qt_name(std::move(qt_name)) {}
  bool operator==(const PictureFormat&) const = default;

  Encoder encoder;
  std::string qt_name;  // the Qt image writer's format ("png"), for QtWriter only
};

// The format a file name asks for by its extension, in either case: ".jpg" and
// ".jpeg" JPEG, ".gif" GIF, ".bmp" BMP, one of Qt's image writers for any other
// extension that names one; BMP for every other name.
PictureFormat picture_format_of(std::string_view file_name);

// The bytes of a whole file of the format; nullopt for an empty bitmap or when
// the encoder fails.
std::optional<std::vector<std::uint8_t>> encode_picture(const core::Bitmap& bitmap, const PictureFormat& format);

// The bytes for a file of that name, in the format the name asks for.
std::optional<std::vector<std::uint8_t>> encode_picture_for_file(const core::Bitmap& bitmap,
                                                                 std::string_view file_name);
// The same for the whole picture of any canvas (the experiment's component
// layer, the diagram's page): a BMP name gets the canvas's own BMP bytes.
std::optional<std::vector<std::uint8_t>> encode_canvas_for_file(const core::Canvas& canvas,
                                                                std::string_view file_name);

}  // namespace brelvane::platform
