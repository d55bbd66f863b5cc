/*
 * Binds the settings-panel logic to real Qt widgets. The constructor finds the edit boxes, labels
 * and mark label by objectName under the group box and keeps null for any that are missing, so
 * every accessor checks for null. The panel is itself the PanelControls the free functions of
 * settings_contents write through, and the public operations just pass the experiment and the
 * panel on. One event filter on the boxes and the mark label routes clicks to
 * toggle_values_hidden, toggle_source_pole and value_box_pressed, which may open the
 * resistance-box window or a modal ParameterDialog.
 */
#include "panels/settings_panel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include "panels/parameter_dialog.h"
#include "panels/settings_contents.h"
#include "platform/image_canvas.h"
#include "platform/pictures.h"

namespace brelvane::panels {

namespace {

// Converts using the explicit size, because a string_view need not end in a null character.
QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The order of these names must match the enumerators of PanelBox and PanelCaption, because box()
// and label() index the arrays by casting the enum value.
constexpr const char* BOX_NAMES[7] = {"名称编辑框", "类别编辑框", "电压编辑框", "电阻值编辑框",
                                      "触点位编辑框", "额压编辑框", "额流编辑框"};
constexpr const char* CAPTION_NAMES[4] = {"电压标签", "触点位标签", "额流标签", "元件说明标签"};

// Returns an empty pixmap when the picture cannot be loaded or has no pixels. set_mark then shows
// nothing for that mark.
QPixmap load_mark(const char* path) {
  const auto bitmap = platform::load_resource_picture(path);
  if (!bitmap || bitmap->empty()) return {};
  return QPixmap::fromImage(platform::image_view(*bitmap).copy());
}

}  // namespace

SettingsPanel::SettingsPanel(QWidget* group_box, model::Experiment& experiment, model::Services& services,
                             platform::Dialogs& dialogs)
    : QObject(group_box),
      experiment_(experiment),
      services_(services),
      dialogs_(dialogs),
      group_box_(group_box),
      tick_picture_(load_mark(":/pictures/mark_tick.png")),
      question_picture_(load_mark(":/pictures/mark_question.png")) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    QLineEdit* edit = group_box->findChild<QLineEdit*>(QString::fromUtf8(BOX_NAMES[i]));
    boxes_[i] = edit;
    if (!edit) continue;
    // Values are changed through the dialog, never typed into the panel.
    edit->setReadOnly(true);
    // Only boxes that were found get the filter, so a missing widget simply never produces events.
    edit->installEventFilter(this);
  }
  for (std::size_t i = 0; i < captions_.size(); ++i)
    captions_[i] = group_box->findChild<QLabel*>(QString::fromUtf8(CAPTION_NAMES[i]));
  // The description can be several sentences long, so it wraps and sits at the top left of its
  // label.
  if (QLabel* description = captions_[static_cast<std::size_t>(PanelCaption::Description)])
  {
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  mark_label_ = group_box->findChild<QLabel*>(QStringLiteral("问对框"));
  // The mark label needs the filter so that a double-click on it can toggle hidden values.
  if (mark_label_) mark_label_->installEventFilter(this);
}

QLineEdit* SettingsPanel::box(PanelBox which) const { return boxes_[static_cast<std::size_t>(which)]; }
QLabel* SettingsPanel::label(PanelCaption which) const { return captions_[static_cast<std::size_t>(which)]; }

void SettingsPanel::show_component_settings(int index) {
  panels::show_component_settings(experiment_, *this, index);
}

void SettingsPanel::reset_unwired_dual_range_meters() {
  panels::reset_unwired_dual_range_meters(experiment_, *this);
}

void SettingsPanel::clear_component_settings() { panels::clear_component_settings(*this); }

// Resets the colour before writing, because a value set from a dial is shown in black whatever
// colour the box had.
void SettingsPanel::set_resistance_value_text(const std::string& text) {
  set_resistance_colour(RESISTANCE_BLACK);
  set_text(PanelBox::Resistance, text);
}

std::string SettingsPanel::text(PanelBox which) const {
  const QLineEdit* edit = box(which);
  // A missing widget reads as an empty string.
  return edit ? edit->text().toStdString() : std::string();
}

void SettingsPanel::set_text(PanelBox which, std::string_view text) {
  if (QLineEdit* edit = box(which)) {
    edit->setText(qt_text(text));
    edit->setCursorPosition(0);  // show the beginning of a long value
  }
}

void SettingsPanel::set_enabled(PanelBox which, bool enabled) {
  if (QLineEdit* edit = box(which)) edit->setEnabled(enabled);
}

std::string SettingsPanel::caption(PanelCaption which) const {
  const QLabel* l = label(which);
  return l ? l->text().toStdString() : std::string();
}

void SettingsPanel::set_caption(PanelCaption which, std::string_view text) {
  // A label breaks its lines at "\n" alone.
  if (QLabel* l = label(which)) l->setText(qt_text(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void SettingsPanel::set_resistance_colour(core::Colour colour) {
  QLineEdit* edit = box(PanelBox::Resistance);
  if (!edit) return;
  // Only the Text role of a copied palette is changed, so the box keeps its other colours.
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, platform::to_qcolor(colour));
  edit->setPalette(palette);
}

void SettingsPanel::set_mark(ValueMark mark) {
  // The mark is stored before the label check, so mark() reports the last mark set even when the
  // label is missing.
  mark_ = mark;
  if (!mark_label_) return;
  switch (mark) {
    case ValueMark::None: mark_label_->clear(); break;
    case ValueMark::Tick: mark_label_->setPixmap(tick_picture_); break;
    case ValueMark::Question: mark_label_->setPixmap(question_picture_); break;
  }
}

void SettingsPanel::give_focus_away() {
  // Focus goes to the window's 焦点编辑框 if one exists, and otherwise the Services move it to the
  // experiment canvas.
  QWidget* window = group_box_->window();
  if (QWidget* focus_box = window->findChild<QWidget*>(QStringLiteral("焦点编辑框"))) focus_box->setFocus();
  else services_.focus_experiment_canvas();
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A disabled control raises no pointer events; filters would see them anyway.
  if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->isEnabled()) return false;
  // The cast in this lambda is only valid for mouse events. Each caller checks the event type
  // first, and the && short-circuits so the cast happens only for mouse events.
  const auto left_button = [event] { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; };

  if (watched == mark_label_) {
    if (type == QEvent::MouseButtonDblClick && left_button()) toggle_values_hidden(experiment_, *this);
    // The filter always returns false, so the widgets still get every event after the panel has
    // acted on it.
    return false;
  }
  if (watched == box(PanelBox::Name) || watched == box(PanelBox::Category)) {
    // The user can never type into the name and category boxes.
    if (type == QEvent::FocusIn) services_.focus_experiment_canvas();
    return false;
  }
  // The pole is toggled on release rather than on press.
  if (type == QEvent::MouseButtonRelease && watched == box(PanelBox::Contact) && left_button()) {
    toggle_source_pole(experiment_, *this, services_);
    return false;
  }
  // The value boxes react only to a left-button press. Every other event passes through untouched.
  if (type != QEvent::MouseButtonPress || !left_button()) return false;
  if (watched == box(PanelBox::Voltage)) on_value_box_pressed(ValueBox::Voltage);
  else if (watched == box(PanelBox::Resistance)) on_value_box_pressed(ValueBox::Resistance);
  else if (watched == box(PanelBox::RatedVoltage)) on_value_box_pressed(ValueBox::RatedVoltage);
  else if (watched == box(PanelBox::RatedCurrent)) on_value_box_pressed(ValueBox::RatedCurrent);
  return false;
}

void SettingsPanel::on_value_box_pressed(ValueBox which) {
  // value_box_pressed decides from the experiment and the panel whether nothing happens, the
  // resistance-box window opens for the selected component, or a dialog opens.
  const BoxPress press = value_box_pressed(experiment_, *this, which);
  switch (press.action) {
    case BoxPress::Action::Nothing: return;
    case BoxPress::Action::OpenResistanceBoxWindow:
      services_.open_resistance_box_window(experiment_.selected_component_index);
      return;
    case BoxPress::Action::OpenDialog: break;
  }
  // The mode is stored before the dialog is built, and it keeps its value after the modal exec
  // returns, until the next dialog.
  parameter_dialog_mode_ = press.mode;
  ParameterDialog dialog(parameter_dialog_mode_, experiment_, *this, services_, dialogs_, group_box_->window());
  dialog.exec();
}

}  // namespace brelvane::panels
