/*
 * Shows a PanelCanvas by painting its image canvas whole on each paint event, and forwards left
 * presses, left releases and every move as integer canvas coordinates to whichever callbacks are
 * set. Also builds the loader for compiled-in pictures and the numbered file names the windows ask
 * it for.
 */
#include "panels/panel_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/pictures.h"

namespace brelvane::panels {

PanelCanvas::PanelCanvas(const QString& object_name, int width, int height, QWidget* parent)
    : QWidget(parent), canvas_(width, height) {
  setObjectName(object_name);
  // The image covers the whole widget, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The widget is exactly the canvas's size, so event positions are canvas pixels with no scaling.
  setFixedSize(width, height);
}

void PanelCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_.image());
}

void PanelCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && on_left_press) on_left_press(p.x(), p.y());
}

void PanelCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && on_left_release) on_left_release(p.x(), p.y());
}

void PanelCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (on_move) on_move(p.x(), p.y());
}

void PanelCanvas::mouseDoubleClickEvent(QMouseEvent*) {}

PictureLoader resource_pictures() {
  return [](const std::string& file_name) { return platform::load_resource_picture(":/pictures/" + file_name); };
}

std::string numbered_file(std::string_view stem, int number, std::string_view extension) {
  std::string name(stem);
  name += '_';
  // For example ("multimeter_large_switch", 7, "png") gives "multimeter_large_switch_07.png"; 10
  // and above get no padding.
  if (number < 10) name += '0';
  name += std::to_string(number);
  name += '.';
  name += extension;
  return name;
}

}  // namespace brelvane::panels
