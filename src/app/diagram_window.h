#pragma once
// DiagramWindow: the schematic of the powered circuit on its own canvas, with
// refresh, save and close buttons. Modeless, one at most; DiagramWindows owns it,
// builds the diagram into it and serves the main window's commands.
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/circuit_diagram.h"
#include "model/experiment.h"
#include "platform/image_canvas.h"

class QPushButton;
class QScrollArea;

namespace brelvane::platform {
class Dialogs;
}

namespace brelvane::app {

// Where the canvas and the buttons go for a window of w × h (c: the chrome
// height correction). Sizes never go below 0.
struct DiagramWindowLayout {
  int canvas_width = 0;
  int canvas_height = 0;
  int buttons_top = 0;
  int refresh_left = 0;
  int save_left = 0;
  int exit_left = 0;
};
DiagramWindowLayout diagram_window_layout(int w, int h, int c);

// The window size for a page: the page with the chrome around it (c: the chrome
// height correction) where that fits in `room`, the largest size the screen
// leaves the window; otherwise clamped to `room`, with room made for the scroll
// bars (vbar_width, hbar_height) along the side that still fits.
QSize diagram_window_size(QSize page, QSize room, int c, int vbar_width, int hbar_height);
// The canvas size in a page area of `area`: the whole page, grown to fill what
// the scroll bars the page needs leave of the area.
QSize diagram_canvas_size(QSize area, QSize page, int vbar_width, int hbar_height);

// Makes a canvas the picture of a page of width × height; false when its
// pixels cannot be had. The program resizes the canvas; tests pass one that fails.
using PagePictureMaker = std::function<bool(platform::ImageCanvas& canvas, int width, int height)>;

// 电路图画板: shows the page's picture at its top-left, white where the widget
// is larger. The picture is made once a page, at the page's size, so that
// resizing the window never copies it.
class DiagramCanvas final : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramCanvas(QWidget* parent);
  platform::ImageCanvas& canvas() { return canvas_; }
  const platform::ImageCanvas& canvas() const { return canvas_; }
  // A white picture for a new page, the last one let go first; false when its
  // pixels cannot be had.
  bool new_page(int width, int height, const PagePictureMaker& make_picture);
  // Puts a page's picture back, sharing its pixels.
  void put_back(const QImage& picture);
  // Resizes the widget; the picture stays as it is.
  void resize_canvas(int width, int height);
  // Writes what the canvas shows (the picture, white beyond it) as a picture
  // file; false when it cannot be written.
  bool write_picture(const std::string& path) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::ImageCanvas canvas_;
};

class DiagramWindows;

class DiagramWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int DESIGNED_WIDTH = 447;
  static constexpr int DESIGNED_HEIGHT = 381;

  DiagramWindow(DiagramWindows& host, model::Experiment& experiment, QWidget* parent);
  // Marks the diagram window closed.
  ~DiagramWindow() override;

  DiagramCanvas* canvas() const { return canvas_; }
  // The area the canvas scrolls in.
  QScrollArea* page_view() const { return page_view_; }
  QPushButton* refresh_button() const { return refresh_; }
  QPushButton* save_button() const { return save_; }
  QPushButton* exit_button() const { return exit_; }
  // Lays out the canvas and the buttons for the window's present size.
  void relayout();
  // Sizes the window to a page of width × height, never past the available
  // area of its screen (the page then scrolls), and moves it back onto that
  // area where it sticks out. The canvas holds the whole page either way.
  void fit_to_page(int width, int height);
  // Cuts the window loose from its host before it is destroyed later: from then
  // on it touches neither the host nor the experiment.
  void detach() { host_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  DiagramWindows* host_;  // nullptr once detached
  model::Experiment& experiment_;
  QScrollArea* page_view_;
  DiagramCanvas* canvas_;  // 电路图画板
  QPushButton* refresh_;   // 刷新按钮
  QPushButton* save_;      // 保存按钮
  QPushButton* exit_;      // 退出按钮
  bool was_minimized_ = false;  // diagram_was_minimized
  QSize page_size_;             // the page last fitted; the canvas never gets smaller
};

class DiagramWindows {
 public:
  // `owner` is the main window, above which the diagram window stays;
  // `open_file` opens a saved picture with the desktop's default program.
  DiagramWindows(model::Experiment& experiment, platform::Dialogs& dialogs,
                 std::function<bool(const std::string&)> open_file, QWidget* owner = nullptr,
                 PagePictureMaker make_picture = nullptr);
  // Closes the window while the experiment it writes to still exists.
  ~DiagramWindows();
  DiagramWindows(const DiagramWindows&) = delete;
  DiagramWindows& operator=(const DiagramWindows&) = delete;

  // The menu item "画出电路图": opens the window, or rebuilds the open one and
  // brings it to the front.
  void on_draw_diagram_menu_selected();
  // Button 6 of 工具条1: the same, returning a minimised window to normal first.
  void on_diagram_button();

  // Plans the page, sizes the window to it and draws it; 0 when drawn (the
  // window shows it), 1 when refused (the message was shown and the window is
  // gone): a page the planner refuses, or one whose picture cannot be had.
  int build_circuit_diagram();
  // The window's created event and its refresh button.
  void on_window_created_or_refreshed();
  void on_save_button();
  void on_exit_button();

  DiagramWindow* window() const { return window_; }
  // The last diagram drawn, sharing the canvas's pixels; null after a refusal.
  const QImage& diagram_image() const { return diagram_image_; }

 private:
  void open_window();
  void destroy_window();
  int refuse(std::string_view message, std::string_view title);

  model::Experiment& experiment_;
  platform::Dialogs& dialogs_;
  std::function<bool(const std::string&)> open_file_;
  QWidget* owner_;
  QPointer<DiagramWindow> window_;
  std::vector<QPointer<DiagramWindow>> closing_;  // detached, waiting for their deletion
  PagePictureMaker make_picture_;
  QImage diagram_image_;
};

}  // namespace brelvane::app
