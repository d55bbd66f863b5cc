/*
 * Decodes picture bytes into core::Bitmap. Bytes starting with the JPEG marker go to libjpeg,
 * which returns fatal errors by longjmp to a setjmp cleanup. All other bytes go to QImage, whose
 * format detection decides, and then to bitmap_from_image. load_resource_picture reads a Qt
 * resource or a file and passes its bytes through the same path.
 */
#include "platform/pictures.h"

#include <QFile>
#include <QImage>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/image_canvas.h"

namespace brelvane::platform {

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void on_jpeg_error(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

void ignore_jpeg_message(j_common_ptr) {}

bool is_jpeg(const std::vector<std::uint8_t>& bytes) {
  // FF D8 is the start-of-image marker, and the next marker begins with FF. Fewer than three bytes
  // fall to Qt.
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

}  // namespace

std::optional<core::Bitmap> decode_jpeg(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = on_jpeg_error;
  error.manager.output_message = ignore_jpeg_message;
  // Everything that must be released after a longjmp lives outside this frame's
  // automatic objects with destructors.
  core::Bitmap* result = new core::Bitmap;
  std::vector<std::uint8_t>* row = new std::vector<std::uint8_t>;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete result;
    delete row;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, this asks libjpeg for three-byte R, G, B samples per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  result->width = static_cast<int>(info.output_width);
  result->height = static_cast<int>(info.output_height);
  result->pixels.resize(static_cast<std::size_t>(result->width) * static_cast<std::size_t>(result->height));
  row->resize(static_cast<std::size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row->data()};
    // Each pixel is packed as 0xFFRRGGBB, the opaque RGB32 layout used elsewhere for Bitmap
    // pixels.
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < result->width; ++x) {
      const std::uint8_t* p = row->data() + x * 3;
      result->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(result->width) + static_cast<std::size_t>(x)] =
          0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The pixels are moved into a local before the heap object is deleted.
  core::Bitmap out = std::move(*result);
  delete result;
  delete row;
  return out;
}

std::optional<core::Bitmap> decode_picture(const std::vector<std::uint8_t>& bytes) {
  if (is_jpeg(bytes)) return decode_jpeg(bytes);
  QImage image;
  // A failed load, including empty bytes, gives nullopt.
  if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
  return bitmap_from_image(image);
}

std::optional<core::Bitmap> load_resource_picture(const std::string& resource_path) {
  QFile file(QString::fromStdString(resource_path));
  // A missing or unreadable path gives nullopt; an empty file then fails to decode.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  return decode_picture(std::vector<std::uint8_t>(data.begin(), data.end()));
}

}  // namespace brelvane::platform
