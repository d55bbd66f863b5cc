/*
 * Shows the circuit diagram in its own window and keeps that window in step with the experiment.
 * DiagramWindows has at most one live DiagramWindow. To show a diagram it plans a page, makes the
 * canvas's picture, fits the window to the screen and draws. It also keeps a copy of the image so
 * the picture can be restored after a minimize. A refused plan shows a message and destroys the
 * window. The window's buttons only call back into the host, and the experiment's
 * diagram_window_open flag records whether a diagram is showing.
 */
#include "app/diagram_window.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>

#include "app/picture_export.h"
#include "platform/dialogs.h"

namespace brelvane::app {

namespace {

constexpr int CANVAS_LEFT = 4;
constexpr int CANVAS_TOP = 4;
constexpr int BUTTON_WIDTH = 64;
constexpr int BUTTON_HEIGHT = 27;

constexpr char SAVE_TITLE[] = "保存电路图：";
constexpr char SAVE_FILTER[] = "图片文件(*.BMP *.bmp);;支持的图象文件(JPG,BMP,GIF)(*.jpg *.bmp *.gif);;所有文件(*.*)";
constexpr char SAVED_QUESTION[] = "成功保存电路图片，是否查看？";

}  // namespace

// The frame takes 15 pixels across and 77 plus c down, and the buttons sit 65 plus c above the
// bottom. For example, w=448, h=360 and c=0 give a 433×283 canvas, buttons at top 295, and lefts
// 108, 192 and 276.
DiagramWindowLayout diagram_window_layout(int w, int h, int c) {
  DiagramWindowLayout layout;
  layout.canvas_width = std::max(0, w - 15);
  layout.canvas_height = std::max(0, h - 77 - c);
  layout.buttons_top = h - 65 - c;
  layout.refresh_left = w / 2 - 116;
  layout.save_left = w / 2 - 32;
  layout.exit_left = (w / 2 - 32) + 84;
  return layout;
}

// The inverse of the layout: the window size that shows the page unscrolled, capped at the room.
// For example, a room of 800×600, bars of 17 and a 900×300 page with c=0: width 915 exceeds 800,
// so it scrolls across; height 377+17 fits, so it does not scroll down; the result is 800×394.
QSize diagram_window_size(QSize page, QSize room, int c, int vbar_width, int hbar_height) {
  const int width = page.width() + 15;
  const int height = page.height() + 77 + c;
  room = room.expandedTo(QSize(0, 0));
  // Once one side scrolls, its bar takes room from the other side, which may
  // then have to scroll too.
  const bool across = width > room.width() || (height > room.height() && width + vbar_width > room.width());
  const bool down = height > room.height() || (across && height + hbar_height > room.height());
  return QSize(std::min(width + (down ? vbar_width : 0), room.width()),
               std::min(height + (across ? hbar_height : 0), room.height()));
}

// The canvas is the visible area less any bars the page needs, but never smaller than the page, so
// the area scrolls exactly when the page is larger. For example, a 300×200 page in a 433×283 area
// gives a 433×283 canvas with white around the picture.
QSize diagram_canvas_size(QSize area, QSize page, int vbar_width, int hbar_height) {
  const bool across =
      page.width() > area.width() || (page.height() > area.height() && page.width() > area.width() - vbar_width);
  const bool down = page.height() > area.height() || (across && page.height() > area.height() - hbar_height);
  const QSize shown(area.width() - (down ? vbar_width : 0), area.height() - (across ? hbar_height : 0));
  return shown.expandedTo(page).expandedTo(QSize(0, 0));
}

DiagramCanvas::DiagramCanvas(QWidget* parent) : QWidget(parent), canvas_(432, 304) {
  setObjectName(QStringLiteral("电路图画板"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(canvas_.width(), canvas_.height());
}

// The old pixels are released before make_picture sizes the new page, so the two pages are never
// held together; false means the new picture could not be made.
bool DiagramCanvas::new_page(int width, int height, const PagePictureMaker& make_picture) {
  canvas_.release();
  return make_picture(canvas_, width, height);
}

void DiagramCanvas::put_back(const QImage& picture) {
  canvas_.assign(picture);
  update();
}

void DiagramCanvas::resize_canvas(int width, int height) {
  resize(std::max(0, width), std::max(0, height));
  update();
}

// When the widget is larger than the picture, the file takes the widget's size. The picture is
// copied to its top-left, and the rest stays as a new ImageCanvas of that size holds it.
bool DiagramCanvas::write_picture(const std::string& path) const {
  const QSize picture(canvas_.width(), canvas_.height());
  const QSize shown = size().expandedTo(picture);
  if (shown == picture) return write_picture_file(canvas_, path);
  platform::ImageCanvas whole(shown.width(), shown.height());
  whole.copy_from(canvas_, 0, 0, picture.width(), picture.height(), 0, 0, core::RasterOp::Copy);
  return write_picture_file(whole, path);
}

void DiagramCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& picture = canvas_.image();
  // White fills only the part of the region outside the picture; the clip then widens again so
  // that drawImage covers the rest.
  painter.setClipRegion(event->region() - QRegion(picture.rect()));
  painter.fillRect(rect(), Qt::white);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, picture);
}

DiagramWindow::DiagramWindow(DiagramWindows& host, model::Experiment& experiment, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(&host),
      experiment_(experiment),
      page_view_(new QScrollArea(this)),
      canvas_(new DiagramCanvas(this)),
      refresh_(new QPushButton(QStringLiteral("刷 新"), this)),
      save_(new QPushButton(QStringLiteral("保 存"), this)),
      exit_(new QPushButton(QStringLiteral("退 出"), this)) {
  setObjectName(QStringLiteral("DiagramWindow"));
  setWindowTitle(QStringLiteral("电路图"));
  setAttribute(Qt::WA_DeleteOnClose);
  refresh_->setObjectName(QStringLiteral("刷新按钮"));
  save_->setObjectName(QStringLiteral("保存按钮"));
  exit_->setObjectName(QStringLiteral("退出按钮"));
  for (QPushButton* button : {refresh_, save_, exit_}) button->resize(BUTTON_WIDTH, BUTTON_HEIGHT);
  // A page the screen has no room for scrolls; a page that fits fills the
  // area exactly, with no frame, no bars and the refresh button still first
  // to take the focus.
  page_view_->setFrameShape(QFrame::NoFrame);
  page_view_->setFocusPolicy(Qt::NoFocus);
  page_view_->setWidget(canvas_);
  canvas_->setAutoFillBackground(false);  // it paints every pixel itself
  page_view_->move(CANVAS_LEFT, CANVAS_TOP);
  move(50, 50);
  resize(DESIGNED_WIDTH, DESIGNED_HEIGHT);
  relayout();
  // A refused rebuild and the exit button destroy the window later, never
  // under its own button's handler.
  connect(refresh_, &QPushButton::clicked, this, [this] {
    if (host_ != nullptr) host_->on_window_created_or_refreshed();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    if (host_ != nullptr) host_->on_save_button();
  });
  connect(exit_, &QPushButton::clicked, this, [this] {
    if (host_ != nullptr) host_->on_exit_button();
  });
}

// Only a window still attached to its host clears the flag; destroy_window clears the flag itself
// before it detaches the window.
DiagramWindow::~DiagramWindow() {
  if (host_ != nullptr) experiment_.diagram_window_open = false;
}

void DiagramWindow::relayout() {
  const DiagramWindowLayout layout = diagram_window_layout(width(), height(), experiment_.chrome_height_correction);
  page_view_->resize(layout.canvas_width, layout.canvas_height);
  // The canvas size depends on page_size_ and the bar sizes, so relayout must run after either the
  // page or the window size changes.
  const QSize canvas = diagram_canvas_size(QSize(layout.canvas_width, layout.canvas_height), page_size_,
                                           page_view_->verticalScrollBar()->sizeHint().width(),
                                           page_view_->horizontalScrollBar()->sizeHint().height());
  canvas_->resize_canvas(canvas.width(), canvas.height());
  refresh_->move(layout.refresh_left, layout.buttons_top);
  save_->move(layout.save_left, layout.buttons_top);
  exit_->move(layout.exit_left, layout.buttons_top);
}

void DiagramWindow::fit_to_page(int width, int height) {
  page_size_ = QSize(std::max(0, width), std::max(0, height));
  // The frame is known only once the window exists on the platform, and even
  // then some window systems tell it only after the window is first shown.
  if (windowHandle() == nullptr) create();
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const QRect available = screen()->availableGeometry();
  resize(diagram_window_size(page_size_, available.size().shrunkBy(frame), experiment_.chrome_height_correction,
                             page_view_->verticalScrollBar()->sizeHint().width(),
                             page_view_->horizontalScrollBar()->sizeHint().height()));
  // pos() and move() place the frame; the frame is never larger than the area.
  const QRect outer(pos(), size().grownBy(frame));
  // This shift brings the frame inside the available area, and a left or top overflow wins over a
  // right or bottom one. For example, a frame left edge at -10 with the area's left at 0 gives
  // dx=10.
  const int dx = std::max(available.left() - outer.left(), std::min(0, available.right() - outer.right()));
  const int dy = std::max(available.top() - outer.top(), std::min(0, available.bottom() - outer.bottom()));
  if (dx != 0 || dy != 0) move(pos() + QPoint(dx, dy));
  relayout();
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void DiagramWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || host_ == nullptr) return;
  const Qt::WindowStates state = windowState();
  // A minimize is remembered so that the next return to a normal state, not maximized or full
  // screen, puts the last picture back.
  if (state & Qt::WindowMinimized) {
    was_minimized_ = true;
  } else if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && was_minimized_) {
    // Back to normal: the last diagram is put back on the canvas.
    if (!host_->diagram_image().isNull()) canvas_->put_back(host_->diagram_image());
    was_minimized_ = false;
  }
}

DiagramWindows::DiagramWindows(model::Experiment& experiment, platform::Dialogs& dialogs,
                               std::function<bool(const std::string&)> open_file, QWidget* owner,
                               PagePictureMaker make_picture)
    : experiment_(experiment),
      dialogs_(dialogs),
      open_file_(std::move(open_file)),
      owner_(owner),
      make_picture_(std::move(make_picture)) {
  // Without a maker, a page is made by resizing the canvas, whose result says whether that
  // succeeded.
  if (!make_picture_)
    make_picture_ = [](platform::ImageCanvas& canvas, int width, int height) { return canvas.resize(width, height); };
}

DiagramWindows::~DiagramWindows() {
  // Windows that Qt has already deleted read as null through QPointer, and deleting null does
  // nothing.
  delete window_.data();
  for (const QPointer<DiagramWindow>& window : closing_) delete window.data();
}

void DiagramWindows::open_window() {
  if (window_) destroy_window();
  window_ = new DiagramWindow(*this, experiment_, owner_);
  on_window_created_or_refreshed();
}

void DiagramWindows::destroy_window() {
  experiment_.diagram_window_open = false;
  if (!window_) return;
  DiagramWindow* window = window_.data();
  window_ = nullptr;
  window->detach();
  window->hide();
  // Later, since this may run under one of the window's own buttons.
  window->deleteLater();
  // Entries for windows that have since been deleted are dropped before the new one is added, so
  // closing_ does not grow without limit.
  std::erase_if(closing_, [](const QPointer<DiagramWindow>& w) { return w.isNull(); });
  closing_.emplace_back(window);
}

void DiagramWindows::on_draw_diagram_menu_selected() {
  if (!experiment_.diagram_window_open) {
    open_window();
    return;
  }
  build_circuit_diagram();
  if (window_) {
    window_->raise();
    window_->activateWindow();
  }
}

// Unlike the menu, which rebuilds first and then raises, the button first restores a minimized
// window and raises it, then rebuilds.
void DiagramWindows::on_diagram_button() {
  if (!experiment_.diagram_window_open) {
    open_window();
    return;
  }
  if (window_) {
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
  }
  build_circuit_diagram();
}

// Always returns 1, so a caller can return the result directly as a failed build. The saved image
// is dropped and the window hidden before the message appears.
int DiagramWindows::refuse(std::string_view message, std::string_view title) {
  diagram_image_ = QImage();
  if (window_) window_->hide();
  dialogs_.message(std::string(message), std::string(title), platform::DialogIcon::Information);
  destroy_window();
  return 1;
}

// Returns 0 when a diagram is shown and 1 when it is refused. A window is created here if none
// exists, and the image is copied only after drawing so that changeEvent can restore it.
int DiagramWindows::build_circuit_diagram() {
  const diagram::DiagramPage page = diagram::plan_circuit_diagram(experiment_);
  if (page.result != 0) return refuse(page.refusal_message, page.refusal_title);
  if (!window_) window_ = new DiagramWindow(*this, experiment_, owner_);
  DiagramWindow& window = *window_;
  // The last page's pixels go before the next page's are asked for.
  diagram_image_ = QImage();
  if (!window.canvas()->new_page(page.width, page.height, make_picture_))
    return refuse(diagram::BEYOND_DRAWING_MESSAGE, diagram::BEYOND_DRAWING_TITLE);
  window.fit_to_page(page.width, page.height);
  diagram::draw_circuit_diagram(page, experiment_, window.canvas()->canvas());
  window.canvas()->update();
  diagram_image_ = window.canvas()->canvas().image();
  window.show();
  return 0;
}

void DiagramWindows::on_window_created_or_refreshed() {
  // The flag follows the outcome, so a refused build leaves the diagram marked closed.
  experiment_.diagram_window_open = build_circuit_diagram() == 0;
}

void DiagramWindows::on_save_button() {
  if (!window_) return;
  platform::FileDialogRequest request;
  request.title = SAVE_TITLE;
  request.filter = SAVE_FILTER;
  request.default_extension = "BMP";
  const auto path = dialogs_.save_file(request);
  // window_ is checked again after the dialog, since the QPointer reads null once the window has
  // been deleted.
  if (!path || !window_) return;
  if (!window_->canvas()->write_picture(*path)) {
    dialogs_.message("无法保存电路图片“" + *path + "”，请检查文件名和文件夹是否可写。", "错误：",
                     platform::DialogIcon::Critical);
    return;
  }
  // No is the default: Enter must not start another program.
  if (dialogs_.question(SAVED_QUESTION, "信息：", platform::DefaultButton::No) != platform::Answer::Yes) return;
  // open_file_ reports whether a program opened the saved file; false brings up the warning.
  if (!open_file_(*path))
    dialogs_.message("无法打开“" + *path + "”：没有找到打开这种文件的程序。", "提示：", platform::DialogIcon::Warning);
}

void DiagramWindows::on_exit_button() { destroy_window(); }

}  // namespace brelvane::app
