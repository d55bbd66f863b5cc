/*
 * Builds the brush and eraser pointers from pictures in the Qt resources, each with its hot spot
 * given in picture pixels.
 */
#include "interaction/cursors.h"

#include <QPixmap>

namespace brelvane::interaction {

namespace {

QCursor picture_cursor(const QString& resource, int hot_x, int hot_y) {
  const QPixmap pixmap(resource);
  // A picture that fails to load gives the arrow pointer instead.
  if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(pixmap, hot_x, hot_y);
}

}  // namespace

QCursor brush_cursor() { return picture_cursor(QStringLiteral(":/pictures/cursor_brush.png"), 11, 26); }
QCursor eraser_cursor() { return picture_cursor(QStringLiteral(":/pictures/cursor_eraser.png"), 6, 13); }

}  // namespace brelvane::interaction
