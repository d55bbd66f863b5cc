#include "panels/meter_face_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "model/component_types.h"
#include "panels/meter_face.h"

namespace brelvane::panels {

MeterFaceWindow::MeterFaceWindow(model::Experiment& experiment, PictureLoader pictures, QWidget* parent)
    : QWidget(parent, Qt::Window),
      experiment_(experiment),
      pictures_(std::move(pictures)),
      front_(new PanelCanvas(QStringLiteral("前面画板"), FACE_WIDTH, FACE_HEIGHT, this)),
      middle_(FACE_WIDTH, FACE_HEIGHT),
      back_(FACE_WIDTH, FACE_WIDTH) {
  setObjectName(QStringLiteral("MeterFaceWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The client area is the face itself, whatever the window's frame; the frame
  // is the window system's, so no height correction for it applies.
  front_->move(0, 0);
  setFixedSize(FACE_WIDTH, FACE_HEIGHT);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screen_width = screen ? screen->geometry().width() : 0;
  move(screen_width / 2 - FACE_WIDTH / 2, 0);
  experiment_.face_window_open = true;
  show_caption();
}

MeterFaceWindow::~MeterFaceWindow() {
  face_picture_.reset();
  experiment_.face_window_open = false;
  experiment_.face_window_meter.clear();
}

void MeterFaceWindow::show_caption() {
  setWindowTitle(QString::fromStdString(model::display_name(experiment_.face_window_meter)));
}

void MeterFaceWindow::draw_meter_face_window(std::string_view type_key, double range, double value) {
  // The face is loaded afresh at every draw: the meter shown may have changed type.
  face_picture_.reset();
  if (const std::string file = face_picture_file(type_key); !file.empty()) face_picture_ = pictures_(file);
  draw_meter_face(back_, face_picture_ ? &*face_picture_ : nullptr, type_key, range, value);
  middle_.copy_from(back_, 0, 0, FACE_WIDTH, FACE_HEIGHT, 0, 0, core::RasterOp::Copy);
  front_->canvas().copy_from(middle_, 0, 0, FACE_WIDTH, FACE_HEIGHT, 0, 0, core::RasterOp::Copy);
  front_->update();
}

}  // namespace brelvane::panels
