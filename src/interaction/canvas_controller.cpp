/*
 * Binds the main window's Qt widgets to the canvas pointer handlers. At construction it connects
 * the tool buttons and installs event filters on the canvas and on the controls it watches. The
 * filter turns mouse events into handler calls on the shared CanvasContext, and hovering a
 * cancelling control ends any pointer operation. The controller is also the CanvasUi the handlers
 * call back into: cursors, tool-button checks, wire label colour, pole box and hint text. It
 * redraws the component and wire layers and recomposes the display after each change.
 */
#include "interaction/canvas_controller.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QWidget>

#include "interaction/canvas_events.h"
#include "interaction/cursors.h"
#include "interaction/tools.h"
#include "model/component_types.h"
#include "platform/image_canvas.h"
#include "view/component_drawing.h"
#include "view/display_canvas.h"
#include "view/meter_readings.h"
#include "view/picture_set.h"

namespace brelvane::interaction {

namespace {

// Controls whose hover ends every pointer operation on the canvas.
constexpr std::string_view CANCELLING_CONTROLS[] = {
    "单选框_选择", "单选框_删除", "单选框_导线", "工具箱顶标签", "工具箱底标签", "单选框_电源",
    "单选框_开关", "单选框_电灯", "单选框_电阻", "单选框_电阻箱", "单选框_变阻器", "单选框_电动机",
    "单选框_电流计", "单选框_电流表", "单选框_电压表", "元件箱顶标签", "元件箱底标签", "分组框1",
    "标签_设置", "名称标签", "类别标签", "电压标签", "触点位标签", "额压标签", "额流标签",
    "标签_说明", "元件说明标签", "工具条1", "提示编辑框", "MainWindow",
};
// This label is filtered separately because it cancels on a right-button release, not on hover.
constexpr const char* RESISTANCE_LABEL = "电阻值标签";  // cancels on a right release, not on hover
constexpr const char* COLOUR_BAR = "彩条框";
constexpr const char* COLOUR_LABEL = "导线色标签";
constexpr const char* POLE_BOX = "触点位编辑框";

// Matching is by UTF-8 bytes against the table.
bool is_cancelling(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  for (std::string_view control : CANCELLING_CONTROLS)
    if (std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())) == control) return true;
  return false;
}

QString qname(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// The final return covers any value outside the four listed cases.
QCursor cursor_for(Pointer pointer) {
  switch (pointer) {
    case Pointer::Default:
      return QCursor(Qt::ArrowCursor);
    case Pointer::Cross:
      return QCursor(Qt::CrossCursor);
    case Pointer::Brush:
      return brush_cursor();
    case Pointer::Eraser:
      return eraser_cursor();
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace

CanvasController::CanvasController(QWidget* window, view::DisplayCanvas* canvas, model::Experiment& experiment,
                                   model::Services& services, view::Layers layers, const view::PictureSet& pictures)
    : QObject(window),
      window_(window),
      canvas_(canvas),
      layers_(layers),
      pictures_(pictures),
      context_{experiment, services, *this, pointer_} {
  // bounded(5) yields 0 to 4, so the choice lies in 1 to 5 as the context requires.
  context_.rest_offset_choice = [] { return 1 + static_cast<int>(QRandomGenerator::global()->bounded(5)); };
  // Tracking lets move events reach the filter with no button held, which hover feedback needs.
  canvas_->setMouseTracking(true);
  canvas_->installEventFilter(this);
  bind_controls();
}

void CanvasController::bind_controls() {
  for (const ToolButton& button : TOOL_BUTTONS) {
    auto* widget = window_->findChild<QAbstractButton*>(qname(button.object_name));
    if (!widget) continue;
    const std::string name(button.object_name);
    // The name is copied into the lambda, so the handler does not depend on the table entry's
    // storage.
    connect(widget, &QAbstractButton::clicked, this, [this, name] { on_tool_button_clicked(context_, name); });
  }
  for (std::string_view control : CANCELLING_CONTROLS) {
    // findChild searches only children, so "MainWindow" maps to the window itself.
    QWidget* widget = qname(control) == QStringLiteral("MainWindow") ? window_ : window_->findChild<QWidget*>(qname(control));
    if (!widget) continue;
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // A scroll area's mouse events arrive at its viewport, so the viewport is tracked and filtered
    // too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
      area->viewport()->setMouseTracking(true);
      area->viewport()->installEventFilter(this);
    }
  }
  // These three widgets are filtered for their own press or release behaviour, not for hover
  // cancelling.
  for (const char* name : {RESISTANCE_LABEL, COLOUR_BAR, COLOUR_LABEL}) {
    if (QWidget* widget = window_->findChild<QWidget*>(QString::fromUtf8(name))) {
      widget->setMouseTracking(true);
      widget->installEventFilter(this);
    }
  }
}

// Every watched widget except the canvas gets false, so it still handles its own events.
bool CanvasController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_) return canvas_event(event);
  const QString name = watched->objectName();
  // `mouse` is null for other event types. It is read only after the event type shows a mouse
  // event.
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (name == QString::fromUtf8(COLOUR_BAR)) {
    // The colour is sampled at the press point in the bar's own coordinates.
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
      on_colour_bar_press(context_, colour_bar_colour(mouse->position().toPoint()));
    else if (event->type() == QEvent::MouseMove)
      on_colour_bar_hover(context_);
  } else if (name == QString::fromUtf8(COLOUR_LABEL)) {
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) on_wire_label_press(context_);
  } else if (name == QString::fromUtf8(RESISTANCE_LABEL)) {
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton)
      interaction::cancel_pointer_operations(context_);
  } else if (event->type() == QEvent::MouseMove && over_cancelling_control(mouse->globalPosition().toPoint())) {
    // Decided by what lies under the pointer: a move reaches a bound control also
    // from an unbound child without tracking, and a scroll area's from its viewport.
    interaction::cancel_pointer_operations(context_);
  }
  return false;
}

// Non-mouse events go on to Qt. Every mouse event is consumed here.
bool CanvasController::canvas_event(QEvent* event) {
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return false;
  const QPoint pos = mouse->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Qt delivers a double click as press, release, double click, release: the
      // second press comes as the double click alone.
      if (mouse->button() == Qt::LeftButton)
        on_left_press(context_, pos.x(), pos.y());
      else if (mouse->button() == Qt::RightButton)
        on_right_press(context_);
      return true;
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton)
        on_left_release(context_, pos.x(), pos.y());
      else if (mouse->button() == Qt::RightButton)
        on_right_release(context_, pos.x(), pos.y());
      return true;
    case QEvent::MouseButtonDblClick:
      if (mouse->button() == Qt::LeftButton) on_double_click(context_, pos.x(), pos.y());
      return true;
    case QEvent::MouseMove:
      // While a button is held the canvas receives every move, also those over
      // the controls beside it.
      if (!canvas_->rect().contains(pos) && over_cancelling_control(mouse->globalPosition().toPoint())) {
        interaction::cancel_pointer_operations(context_);
        return true;
      }
      // buttons() reports what is held during the move, whereas button() would be NoButton for a
      // move.
      on_mouse_move(context_, pos.x(), pos.y(), mouse->buttons().testFlag(Qt::LeftButton));
      return true;
    default:
      return false;
  }
}

bool CanvasController::over_cancelling_control(const QPoint& global) const {
  // The first named widget from the one under the pointer outwards decides;
  // unnamed and Qt's own inner widgets (viewports) pass the question on.
  for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
    // The window is matched as "MainWindow" whatever its objectName holds.
    const QString name = w == window_ ? QStringLiteral("MainWindow") : w->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) continue;
    // The first named widget decides even when it is not cancelling, so outer cancelling ancestors
    // are never reached.
    return is_cancelling(name);
  }
  return false;
}

// The colour is read from the bar label's pixmap, or from the bundled picture when the label has
// none.
std::uint32_t CanvasController::colour_bar_colour(const QPoint& pos) const {
  QImage picture;
  if (const auto* label = window_->findChild<QLabel*>(QString::fromUtf8(COLOUR_BAR)); label && !label->pixmap().isNull())
    picture = label->pixmap().toImage();
  else
    picture = QImage(QStringLiteral(":/pictures/colour_bar.png"));
  // An unreadable picture or a point outside it keeps the current wire colour.
  if (picture.isNull() || !picture.rect().contains(pos)) return context_.experiment.current_wire_colour;
  return platform::from_qrgb(picture.pixel(pos));
}

void CanvasController::select_selection_tool() { interaction::select_selection_tool(context_); }

void CanvasController::cancel_pointer_operations() { interaction::cancel_pointer_operations(context_); }

void CanvasController::set_canvas_pointer(Pointer pointer) { canvas_->setCursor(cursor_for(pointer)); }

void CanvasController::set_colour_bar_pointer(Pointer pointer) {
  if (QWidget* bar = window_->findChild<QWidget*>(QString::fromUtf8(COLOUR_BAR))) bar->setCursor(cursor_for(pointer));
}

void CanvasController::check_only_button(std::string_view object_name) {
  // A check set by the program unchecks nothing by itself, and an exclusive
  // group refuses to uncheck its checked button: lift the grouping meanwhile.
  for (const ToolButton& button : TOOL_BUTTONS) {
    auto* widget = window_->findChild<QAbstractButton*>(qname(button.object_name));
    if (!widget) continue;
    const bool exclusive = widget->autoExclusive();
    widget->setAutoExclusive(false);
    // Exactly the named button ends checked. A name matching no button unchecks them all.
    widget->setChecked(button.object_name == object_name);
    widget->setAutoExclusive(exclusive);
  }
}

bool CanvasController::is_button_checked(std::string_view object_name) const {
  const auto* widget = window_->findChild<QAbstractButton*>(qname(object_name));
  return widget && widget->isChecked();
}

void CanvasController::set_wire_label_colour(std::uint32_t colour) {
  if (auto* label = window_->findChild<QWidget*>(QString::fromUtf8(COLOUR_LABEL))) {
    // The palette's Window colour paints only when background filling is on.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, platform::to_qcolor(colour));
    label->setPalette(palette);
  }
}

void CanvasController::focus_component_canvas() { canvas_->setFocus(); }

// The hint box may be either edit type. Any other widget, or none, gives empty text.
std::string CanvasController::hint_text() const {
  const QWidget* box = window_->findChild<QWidget*>(QStringLiteral("提示编辑框"));
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText().toStdString();
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text().toStdString();
  return {};
}

void CanvasController::set_pole_box_enabled(bool enabled) {
  if (auto* box = window_->findChild<QWidget*>(QString::fromUtf8(POLE_BOX))) box->setEnabled(enabled);
}

void CanvasController::set_pole_box_text(const std::string& text) {
  if (auto* box = window_->findChild<QLineEdit*>(QString::fromUtf8(POLE_BOX))) box->setText(QString::fromStdString(text));
}

void CanvasController::compose_layers() {
  view::recompose_layers(context_.experiment, layers_, pictures_);
  // update() schedules a repaint of the recomposed layers rather than painting at once.
  canvas_->update();
}

void CanvasController::draw_new_component(const model::ComponentRecord& c, const std::string& label, int label_dx,
                                          int label_dy) {
  core::Canvas& layer = layers_.components;
  // A rheostat is drawn with its state, and panel meters are drawn at their current range.
  if (c.type_key == model::TYPE_RHEOSTAT)
    view::draw_rheostat(layer, pictures_, c.x, c.y, c.state);
  else if (c.type_key == model::TYPE_DUAL_AMMETER || c.type_key == model::TYPE_DUAL_VOLTMETER ||
           c.type_key == model::TYPE_GALVANOMETER)
    view::draw_panel_meter(layer, pictures_, c.type_key, 0, c.x, c.y, view::meter_range(c));
  else if (c.type_key == model::TYPE_LAMP)
    view::draw_component_picture(layer, pictures_, view::PICTURE_LAMP_FIRST, c.x, c.y);  // dark until analysed
  else if (c.type_key == model::TYPE_MOTOR)
    view::draw_component_picture(layer, pictures_, view::PICTURE_MOTOR_FIRST, c.x, c.y);  // its first frame; the record follows
  else if (c.type_key != model::TYPE_MULTIMETER)  // the composition draws the multimeter on top
    view::draw_component_picture(layer, pictures_, view::component_picture(c, context_.experiment.motor_list), c.x,
                                 c.y);
  // The label is drawn at the given offset from the component's corner, and empty text draws
  // nothing.
  if (!label.empty()) layer.text(c.x + label_dx, c.y + label_dy, label);
  compose_layers();
}

void CanvasController::draw_meter_afresh(const model::ComponentRecord& c) {
  view::draw_panel_meter(layers_.components, pictures_, c.type_key, 0, c.x, c.y, view::meter_range(c));
  compose_layers();
}

void CanvasController::draw_source_afresh(const model::ComponentRecord& c, int old_width, int old_height) {
  // The old picture's rectangle is cleared inclusively: width 40 at x 100 clears 100 through 139,
  // so a smaller new picture leaves nothing behind.
  layers_.components.clear_rect(c.x, c.y, c.x + old_width - 1, c.y + old_height - 1);
  view::draw_component_picture(layers_.components, pictures_, view::component_picture(c, context_.experiment.motor_list),
                               c.x, c.y);
  compose_layers();
}

void CanvasController::draw_wire_segment(int x1, int y1, int x2, int y2, std::uint32_t colour, int width) {
  // The pen is set on the wire layer each time, because the colour and width vary per segment.
  layers_.wires.set_pen(colour, width);
  layers_.wires.line(x1, y1, x2, y2);
  compose_layers();
}

}  // namespace brelvane::interaction
