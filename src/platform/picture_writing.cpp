/*
 * Turns bitmaps and canvases into the bytes of a whole picture file, in the format picked from the
 * file name's lower-cased extension. encode_picture checks the bitmap and dispatches to one of
 * three paths: libjpeg writing into memory, giflib with an exact or quantised palette, or Qt's
 * image writers for BMP and the rest. The _for_file wrappers resolve the format first. The canvas
 * one decodes the canvas's BMP bytes back into a bitmap when another format is wanted. libjpeg
 * failures come back through longjmp to a setjmp cleanup, while giflib failures are carried in a
 * flag so the file is still closed.
 */
#include "platform/picture_writing.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include <gif_lib.h>
#include <jpeglib.h>

#include "platform/image_canvas.h"
#include "platform/pictures.h"

namespace brelvane::platform {

namespace {

// The extension of the name's last part, in lower case; empty when it has none.
std::string lower_extension(std::string_view file_name) {
  // Dropping everything up to the last slash or backslash keeps a dot in a folder name from
  // counting. For "dir.v2/file" the extension is empty; for "Photo.JPG" it is "jpg".
  const std::size_t part = file_name.find_last_of("/\\");
  if (part != std::string_view::npos) file_name.remove_prefix(part + 1);
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(file_name.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

// These take the bytes of a 0xAARRGGBB word, the layout of Bitmap pixels.
std::uint8_t red(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 16); }
std::uint8_t green(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 8); }
std::uint8_t blue(std::uint32_t argb) { return static_cast<std::uint8_t>(argb); }

// Through Qt's image writer of that name: BMP, and the formats for which we
// have no encoder of our own.
std::optional<std::vector<std::uint8_t>> encode_by_qt(const core::Bitmap& bitmap, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Converting to RGB888 drops the alpha byte. save() fails when Qt has no writer of that name,
  // giving nullopt.
  if (!image_view(bitmap).convertToFormat(QImage::Format_RGB888).save(&buffer, format)) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The manager must be the first member: libjpeg hands back a pointer to it, and on_jpeg_error
// casts that to the enclosing JpegError.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg expects error_exit not to return; jumping back to the setjmp in the encoder abandons the
// whole compression.
void on_jpeg_error(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void ignore_jpeg_message(j_common_ptr) {}

// Full colour resolution: halving it would smear coloured wires and the edges
// of the pictures into the white round them.
std::optional<std::vector<std::uint8_t>> encode_jpeg(const core::Bitmap& bitmap) {
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = on_jpeg_error;
  // Warnings and messages are swallowed rather than printed.
  error.manager.output_message = ignore_jpeg_message;
  // Nothing with a destructor may live in this frame across a longjmp.
  unsigned char* output = nullptr;
  unsigned long output_size = 0;
  auto* row = static_cast<JSAMPLE*>(std::malloc(static_cast<std::size_t>(bitmap.width) * 3));
  if (!row) return std::nullopt;
  // setjmp returns 0 when first called and nonzero when on_jpeg_error jumps back. The jump
  // releases the codec, any output libjpeg allocated and the row buffer.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(output);
    std::free(row);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  // libjpeg allocates the output buffer and updates output_size as it writes; the buffer is
  // released with free.
  jpeg_mem_dest(&info, &output, &output_size);
  info.image_width = static_cast<JDIMENSION>(bitmap.width);
  info.image_height = static_cast<JDIMENSION>(bitmap.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality 92 is set after jpeg_set_defaults, which would otherwise overwrite it.
  jpeg_set_quality(&info, 92, TRUE);
  for (int c = 0; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    // Sampling factors of 1 on every component keep the chroma at full resolution (no
    // subsampling).
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::uint32_t* line =
        bitmap.pixels.data() + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(bitmap.width);
    for (int x = 0; x < bitmap.width; ++x) {
      row[x * 3] = red(line[x]);
      row[x * 3 + 1] = green(line[x]);
      row[x * 3 + 2] = blue(line[x]);
    }
    JSAMPROW rows[1] = {row};
    // One scanline at a time, packed into the single reused row buffer as R, G, B bytes.
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied out before the libjpeg buffer is freed.
  std::vector<std::uint8_t> bytes(output, output + output_size);
  std::free(output);
  std::free(row);
  return bytes;
}

int append_gif_bytes(GifFileType* file, const GifByteType* data, int length) {
  // UserData is the vector that encode_gif passed to EGifOpen. Returning the whole length tells
  // giflib that every byte was written.
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(file->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

// Palette indexes of every pixel: the picture's own colours when it has at most
// 256 (the experiment's wires and labels stay exact), else a quantised palette.
bool gif_palette(const core::Bitmap& bitmap, std::vector<GifColorType>& palette, std::vector<GifByteType>& indexes) {
  const std::size_t count = bitmap.pixels.size();
  indexes.resize(count);
  std::unordered_map<std::uint32_t, GifByteType> seen;
  bool exact = true;
  for (std::size_t i = 0; i < count && exact; ++i) {
    // The top byte is masked off so pixels differing only in alpha share one palette entry.
    const std::uint32_t rgb = bitmap.pixels[i] & 0xFFFFFFu;
    auto it = seen.find(rgb);
    if (it == seen.end()) {
      // A 257th distinct colour abandons the exact palette. The indexes written so far are then
      // overwritten by the quantiser.
      if (seen.size() == 256) {
        exact = false;
        break;
      }
      it = seen.emplace(rgb, static_cast<GifByteType>(seen.size())).first;
      palette.push_back({red(rgb), green(rgb), blue(rgb)});
    }
    indexes[i] = it->second;
  }
  if (exact) {
    // A colour map has a power-of-two size.
    palette.resize(static_cast<std::size_t>(1) << GifBitSize(static_cast<int>(palette.size())), {0, 0, 0});
    return true;
  }
  std::vector<GifByteType> r(count), g(count), b(count);
  for (std::size_t i = 0; i < count; ++i) {
    r[i] = red(bitmap.pixels[i]);
    g[i] = green(bitmap.pixels[i]);
    b[i] = blue(bitmap.pixels[i]);
  }
  // The quantiser fills a 256-entry map and writes an index for every pixel. A non-OK result makes
  // the GIF encoding fail.
  int size = 256;
  palette.assign(256, {0, 0, 0});
  if (GifQuantizeBuffer(static_cast<unsigned>(bitmap.width), static_cast<unsigned>(bitmap.height), &size, r.data(),
                        g.data(), b.data(), indexes.data(), palette.data()) != GIF_OK)
    return false;
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_gif(const core::Bitmap& bitmap) {
  // GIF stores the width and height in 16 bits, so larger pictures are refused.
  if (bitmap.width > 0xFFFF || bitmap.height > 0xFFFF) return std::nullopt;
  std::vector<GifColorType> palette;
  std::vector<GifByteType> indexes;
  if (!gif_palette(bitmap, palette, indexes)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* file = EGifOpen(&bytes, append_gif_bytes, &error);
  if (!file) return std::nullopt;
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  // The screen takes the palette as its global map with 8 bits of colour resolution and background
  // index 0. The image has no local map and is not interlaced.
  bool ok = map && EGifPutScreenDesc(file, bitmap.width, bitmap.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(file, 0, 0, bitmap.width, bitmap.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < bitmap.height; ++y)
    ok = EGifPutLine(file, indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width),
                     bitmap.width) == GIF_OK;
  // The map can be freed once it is written; GifMakeMapObject copies the palette into it.
  if (map) GifFreeMapObject(map);
  // EGifCloseFile is called before `ok` is tested, so the file is closed and freed even after a
  // failed write.
  ok = EGifCloseFile(file, &error) == GIF_OK && ok;
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace

PictureFormat picture_format_of(std::string_view file_name) {
  const std::string extension = lower_extension(file_name);
  if (extension == "jpg" || extension == "jpeg") return PictureFormat::Jpeg;
  if (extension == "gif") return PictureFormat::Gif;
  // An empty extension or ".bmp" gives BMP before any Qt writer is consulted.
  if (extension.empty() || extension == "bmp") return PictureFormat::Bmp;
  // The Qt writer's name is kept as the lower-cased extension, for encode_by_qt to pass to
  // QImage::save.
  if (QImageWriter::supportedImageFormats().contains(QByteArray::fromStdString(extension)))
    return {PictureFormat::QtWriter, extension};
  return PictureFormat::Bmp;
}

std::optional<std::vector<std::uint8_t>> encode_picture(const core::Bitmap& bitmap, const PictureFormat& format) {
  // The pixel count must match width x height, because every encoder indexes rows as y * width.
  if (bitmap.empty() ||
      bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
    return std::nullopt;
  switch (format.encoder) {
    case PictureFormat::Jpeg: return encode_jpeg(bitmap);
    case PictureFormat::Gif: return encode_gif(bitmap);
    case PictureFormat::QtWriter: return encode_by_qt(bitmap, format.qt_name.c_str());
    case PictureFormat::Bmp: break;
  }
  // BMP, and any encoder value not handled above, goes to Qt's BMP writer.
  return encode_by_qt(bitmap, "BMP");
}

std::optional<std::vector<std::uint8_t>> encode_picture_for_file(const core::Bitmap& bitmap,
                                                                 std::string_view file_name) {
  return encode_picture(bitmap, picture_format_of(file_name));
}

std::optional<std::vector<std::uint8_t>> encode_canvas_for_file(const core::Canvas& canvas,
                                                                std::string_view file_name) {
  const PictureFormat format = picture_format_of(file_name);
  std::vector<std::uint8_t> bmp = canvas.bmp_bytes();
  // A BMP name takes the canvas's bytes as they are. An empty result, such as a failed save, is a
  // failure.
  if (format.encoder == PictureFormat::Bmp) {
    if (bmp.empty()) return std::nullopt;
    return bmp;
  }
  // The canvas interface hands its pixels out as a BMP file only.
  const std::optional<core::Bitmap> bitmap = decode_picture(bmp);
  if (!bitmap) return std::nullopt;
  return encode_picture(*bitmap, format);
}

}  // namespace brelvane::platform
