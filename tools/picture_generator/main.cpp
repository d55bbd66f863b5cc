// Draws every picture of the program into a folder (normally resources/pictures/),
// and on request a contact sheet of them all for looking them over.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

#include "jpeg_writer.h"
#include "paint_kit.h"
#include "pictures.h"

using namespace picture_generator;

namespace {

bool write_picture(const QString& folder, const NamedPicture& picture) {
  const QString path = QDir(folder).filePath(picture.file);
  // Names ending in .jpg go through the libjpeg writer at quality 95. Any other name goes to
  // QImageWriter, which takes the format from the file's suffix.
  if (picture.file.endsWith(".jpg")) {
    if (write_jpeg(picture.image, path, 95)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(picture.file));
    return false;
  }
  QImageWriter writer(path);
  if (!writer.write(picture.image)) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(picture.file),
                 qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

// Every picture at twice its size on a grey sheet, with its file name.
QImage contact_sheet(const std::vector<NamedPicture>& pictures) {
  const int columns = 6, cell_w = 300, cell_h = 280;
  // The row count is rounded up, so 13 pictures make 3 rows.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  QImage sheet(columns * cell_w, rows * cell_h, QImage::Format_RGB32);
  sheet.fill(QColor(200, 200, 200));
  QPainter p(&sheet);
  p.setFont(label_font(12));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cell_w, cy = static_cast<int>(i / columns) * cell_h;
    const QImage& image = pictures[i].image;
    // The scale is at most 2 and shrinks to fit the cell, leaving a margin and room for the name.
    // A 32 × 32 button becomes 64 × 64. A 451 × 300 face gets min(2, 290/451, 250/300) ≈ 0.643,
    // about 290 × 192.
    const double scale = std::min({2.0, (cell_w - 10.0) / image.width(), (cell_h - 30.0) / image.height()});
    const QSize size(static_cast<int>(image.width() * scale), static_cast<int>(image.height() * scale));
    p.drawImage(QRect(QPoint(cx + 5, cy + 5), size), image);
    p.setPen(Qt::black);
    p.drawText(cx + 5, cy + cell_h - 8, pictures[i].file);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_generator <output folder> [--sheet <file.png>]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  std::vector<NamedPicture> all;
  for (auto group : {component_pictures, meter_pictures, multimeter_pictures, interface_pictures,
                      instrument_pictures}) {
    // Each group returns its vector by value, so its pictures can be moved rather than copied.
    for (NamedPicture& picture : group()) all.push_back(std::move(picture));
  }
  bool ok = true;
  // write_picture is called before the && so one failure does not skip the remaining files. ok
  // only records that something failed.
  for (const NamedPicture& picture : all) ok = write_picture(folder, picture) && ok;
  // --sheet is recognised only as the second argument, followed by a file name. Any other extra
  // arguments are ignored.
  if (argc >= 4 && QString(argv[2]) == "--sheet") {
    ok = contact_sheet(all).save(QString::fromLocal8Bit(argv[3])) && ok;
  }
  std::printf("%zu pictures written to %s\n", all.size(), argv[1]);
  // The exit code is 1 if any file or the sheet could not be written, and 2 for a usage error.
  return ok ? 0 : 1;
}
