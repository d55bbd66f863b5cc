/*
 * Holds an image canvas, starting at 561 by 456, and paints it unscaled at the widget's top-left.
 */
#include "view/display_canvas.h"

#include <QPainter>
#include <QResizeEvent>

namespace brelvane::view {

DisplayCanvas::DisplayCanvas(QWidget* parent) : QWidget(parent), canvas_(561, 456) {
  setObjectName(QStringLiteral("显示画板"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

void DisplayCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_.image());
}

void DisplayCanvas::resizeEvent(QResizeEvent* event) {
  // The canvas only grows, so it always covers the opaque widget; shrinking the window keeps its
  // size.
  if (event->size().width() > canvas_.width() || event->size().height() > canvas_.height())
    canvas_.resize(std::max(event->size().width(), canvas_.width()),
                   std::max(event->size().height(), canvas_.height()));
  QWidget::resizeEvent(event);
}

}  // namespace brelvane::view
