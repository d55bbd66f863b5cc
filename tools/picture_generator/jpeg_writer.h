#pragma once
#include <QImage>
#include <QString>

namespace picture_generator {

// Writes a JPEG without chroma subsampling, so that the white round an object stays
// exactly white wherever a whole 8 x 8 block lies outside it (Qt's writer always
// halves the colour resolution, which smears the edges into the white).
bool write_jpeg(const QImage& image, const QString& path, int quality);

}  // namespace picture_generator
