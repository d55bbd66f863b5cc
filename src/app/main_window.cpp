/*
 * Builds the main window and connects its form, menus, panels, canvas controller and motor timer
 * to the model and view functions, all sharing the one experiment_ by reference. The constructor
 * fills in any missing environment hooks, creates the services (which every later helper takes),
 * then builds the form, panels, menus and connections, and runs start_up last. Pictures load on
 * the first activation or showing. Resizes pass through size_action and main_layout. Every way of
 * closing or starting afresh goes through may_discard_experiment, and exit_confirmed_ keeps the
 * exit command from asking twice.
 */
#include "app/main_window.h"

#include "panels/instrument_windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "app/about_window.h"
#include "app/app_services.h"
#include "app/desktop_launcher.h"
#include "app/diagram_window.h"
#include "app/display_options.h"
#include "app/help_file.h"
#include "app/main_layout.h"
#include "app/picture_export.h"
#include "interaction/canvas_controller.h"
#include "interaction/cursors.h"
#include "help/builtin_help.h"
#include "model/component_states.h"
#include "model/component_types.h"
#include "model/file_commands.h"
#include "model/reset.h"
#include "panels/settings_panel.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "platform/shell.h"
#include "view/display_canvas.h"

namespace brelvane::app {

namespace {

// The client height of the designed window; other windows correct their
// designed heights by the difference to ours.
constexpr int DESIGNED_CLIENT_HEIGHT = 573;

// Changes only the Window role of the widget's own palette; the 0x00BBGGRR colour is converted
// with to_qcolor.
void set_background(QWidget* widget, core::Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, platform::to_qcolor(colour));
  widget->setPalette(palette);
}

}  // namespace

// Both image layers start at 561 x 456 and keep that size until lay_out resizes them to the canvas
// size.
MainWindow::MainWindow(Environment environment, QWidget* parent)
    : QMainWindow(parent), environment_(std::move(environment)), wire_layer_(561, 456), component_layer_(561, 456) {
  setObjectName(QStringLiteral("MainWindow"));
  // An injected dialogs object or settings store is used as given; otherwise the window makes and
  // owns its own, so dialogs_ and settings_ are never null afterwards.
  if (environment_.dialogs == nullptr) own_dialogs_ = std::make_unique<platform::QtDialogs>(this);
  dialogs_ = environment_.dialogs != nullptr ? environment_.dialogs : own_dialogs_.get();
  if (environment_.settings == nullptr) own_settings_ = std::make_unique<platform::SettingsStore>();
  settings_ = environment_.settings != nullptr ? environment_.settings : own_settings_.get();
  // Empty hooks get the platform defaults, so later code calls them without checking.
  if (!environment_.open_file) environment_.open_file = platform::open_with_default_program;
  if (!environment_.end_program) environment_.end_program = [] { QCoreApplication::quit(); };
  if (!environment_.save_experiment) environment_.save_experiment = model::save_experiment_file;
  // The services must exist before the settings panel, instruments, menus and controller, because
  // each of them is given *services_.
  services_ = std::make_unique<AppServices>(*this);

  resize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  // The window tracks the mouse on the plain client widget, so it gets move events even with no
  // button pressed, and the filter turns them into pointer_moved_over_background.
  auto* client = new QWidget(this);
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);
  form_ = build_main_form(client);
  settings_panel_ = new panels::SettingsPanel(form_.settings_box, experiment_, *services_, *dialogs_);
  instruments_ = std::make_unique<panels::InstrumentWindows>(experiment_, *services_, random_, this,
                                                             form_.display_canvas);
  // The open callback always reports success; a failure has already been shown by
  // open_with_default_program.
  diagram_windows_ = std::make_unique<DiagramWindows>(
      experiment_, *dialogs_,
      [this](const std::string& path) {
        open_with_default_program(path);
        return true;
      },
      this);
  // The menus must exist before start_up, because update_option_checks writes to their checkable
  // actions.
  build_menus();
  connect_form();
  canvas_controller_ =
      new interaction::CanvasController(this, form_.display_canvas, experiment_, *services_, layers(), pictures_);
  connect(this, &MainWindow::pointer_moved_over_background, canvas_controller_,
          &interaction::CanvasController::cancel_pointer_operations);
  canvas_controller_->context().rest_offset_choice = [this] { return random_.uniform(1, 5); };

  motor_timer_.setObjectName(QStringLiteral("电机时钟"));
  // The timer ticks every 100 ms but is not started here. Each tick hands the view a callback that
  // runs pending Qt events, then repaints the display canvas.
  motor_timer_.setInterval(100);
  connect(&motor_timer_, &QTimer::timeout, this, [this] {
    view::on_motor_timer_tick(experiment_, layers(), pictures_, [] { QCoreApplication::processEvents(); });
    form_.display_canvas->update();
  });

  // Runs last, once every member it touches exists.
  start_up();
}

MainWindow::~MainWindow() = default;

model::Services& MainWindow::services() { return *services_; }

// Wire layer, component layer and the display canvas's own canvas, in that order.
view::Layers MainWindow::layers() { return {wire_layer_, component_layer_, form_.display_canvas->canvas()}; }

// Searches the file menu and then the help menu, going one sub-menu level deep; the first action
// whose text matches is returned. Needs build_menus to have run.
QAction* MainWindow::menu_item(const QString& text) const {
  for (QMenu* menu : {file_menu_, help_menu_}) {
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
      if (action->menu() != nullptr)
        for (QAction* sub : action->menu()->actions())
          if (sub->text() == text) return sub;
    }
  }
  return nullptr;
}

void MainWindow::build_menus() {
  file_menu_ = new QMenu(QStringLiteral("文件&F"), this);
  file_menu_->setObjectName(QStringLiteral("文件菜单"));
  // Goes through environment_.save_experiment, so an injected save command also serves the menu
  // item.
  auto save = [this] { environment_.save_experiment(experiment_, *services_); };
  file_menu_->addAction(QStringLiteral("新建实验"), this,
                        [this] { model::on_new_experiment_menu(experiment_, *services_); });
  file_menu_->addAction(QStringLiteral("打开实验"), this,
                        [this] { model::on_open_experiment_menu(experiment_, *services_); });
  file_menu_->addAction(QStringLiteral("保存实验"), this, save);
  file_menu_->addSeparator();
  file_menu_->addAction(QStringLiteral("保存模拟图"), this, [this] { on_save_picture_menu(); });
  file_menu_->addAction(QStringLiteral("画出电路图"), this,
                        [this] { diagram_windows_->on_draw_diagram_menu_selected(); });
  file_menu_->addSeparator();

  // The checkable actions are not grouped. Each handler calls update_option_checks, which sets
  // both items of a pair from the experiment, so a pair reads as a single choice even after a
  // click unchecks an item.
  auto option = [this](QMenu* menu, const QString& text, auto handler) {
    QAction* action = menu->addAction(text, this, handler);
    action->setCheckable(true);
    return action;
  };
  QMenu* wires = file_menu_->addMenu(QStringLiteral("导线粗细设置"));
  thick_wires_ = option(wires, QStringLiteral("粗导线"), [this] { on_wire_width_menu(THICK_WIRE_WIDTH); });
  thin_wires_ = option(wires, QStringLiteral("细导线"), [this] { on_wire_width_menu(THIN_WIRE_WIDTH); });
  QMenu* labels = file_menu_->addMenu(QStringLiteral("元件标签显隐"));
  hide_labels_ = option(labels, QStringLiteral("隐藏元件标签"), [this] { on_labels_menu(false); });
  show_labels_ = option(labels, QStringLiteral("显示元件标签"), [this] { on_labels_menu(true); });
  QMenu* lamps = file_menu_->addMenu(QStringLiteral("电灯损坏模拟"));
  lamp_mode_0_ = option(lamps, QStringLiteral("损坏后真实状况（默认）"), [this] { on_lamp_mode_menu(model::LAMP_DAMAGE_BURNS_OUT); });
  lamp_mode_1_ = option(lamps, QStringLiteral("损坏前瞬间状况（不推荐）"), [this] { on_lamp_mode_menu(model::LAMP_DAMAGE_KEEPS_CONDUCTING); });
  file_menu_->addSeparator();
  file_menu_->addAction(QStringLiteral("退出"), this, [this] { on_exit_menu(); });

  help_menu_ = new QMenu(QStringLiteral("帮助&H"), this);
  help_menu_->setObjectName(QStringLiteral("帮助菜单"));
  help_menu_->addAction(QStringLiteral("使用帮助"), this, [this] { on_help_menu(); });
  help_menu_->addAction(QStringLiteral("关于"), this, [this] { on_about_menu(); });
}

void MainWindow::connect_form() {
  // Separators get no connection; the loop index i is the command index that on_command_button
  // switches on.
  for (int i = 0; i < static_cast<int>(form_.commands.size()); ++i)
    if (!form_.commands[static_cast<std::size_t>(i)]->isSeparator())
      connect(form_.commands[static_cast<std::size_t>(i)], &QAction::triggered, this,
              [this, i] { on_command_button(i); });
  for (int i = 0; i < 2; ++i)
    connect(form_.menu_buttons[static_cast<std::size_t>(i)], &QToolButton::clicked, this,
            [this, i] { on_menu_button(i); });
  // A user's click checks its button and unchecks the others, as a radio group;
  // what each tool then does is the canvas controller's business.
  for (const ToolButton& entry : form_.tools)
    connect(entry.button, &QRadioButton::clicked, this, [this, entry] {
      // Checks only the clicked button and unchecks all the others; entry is captured by value.
      for (const ToolButton& other : form_.tools) other.button->setChecked(other.button == entry.button);
    });
}

// The exit button is added after connect_form has run, so it is connected here on its own.
void MainWindow::start_up() {
  update_desktop_launcher(*settings_, environment_.desktop_folder, environment_.program_path);

  add_exit_button(form_);
  connect(form_.commands[EXIT_BUTTON_INDEX], &QAction::triggered, this,
          [this] { on_command_button(EXIT_BUTTON_INDEX); });

  // The display options are read from the settings store into the experiment first, and the menu
  // checks and box colours then follow from them.
  read_display_options(*settings_, experiment_);
  update_option_checks();
  apply_box_colours();

  services_->check_tool_button(model::TYPE_SOURCE);
  experiment_.current_tool = std::string(model::TYPE_SOURCE);
  experiment_.current_wire_colour = core::BLACK;
  set_background(form_.wire_colour_label, experiment_.current_wire_colour);

  // The hint box takes the window's background colour as its Base, so it reads as a label.
  QPalette hint_palette = form_.hint_box->palette();
  hint_palette.setColor(QPalette::Base, palette().color(QPalette::Window));
  form_.hint_box->setPalette(hint_palette);
  form_.colour_bar->setCursor(interaction::brush_cursor());
  form_.display_canvas->setCursor(Qt::CrossCursor);

  setWindowTitle(QStringLiteral("Brelvane V4.0"));
  // Measured before maximising. If height() is 607, as set by the resize in the constructor, the
  // correction is 573 - 607 = -34.
  experiment_.chrome_height_correction = DESIGNED_CLIENT_HEIGHT - height();
  setWindowState(windowState() | Qt::WindowMaximized);
}

// The flag lets only the first WindowActivate or Show load the pictures. The event is always
// passed on to the base class.
bool MainWindow::event(QEvent* event) {
  // Under a desktop without a window manager the window may never be
  // activated; its first showing loads the pictures then.
  if (!activated_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
    activated_ = true;
    on_first_activation();
  }
  return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only moves over the client widget itself count; a move over a child control is delivered to
  // that child. The event is not consumed.
  if (watched == centralWidget() && event->type() == QEvent::MouseMove) emit pointer_moved_over_background();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::on_first_activation() { pictures_ = view::load_pictures(); }

// A resize() here raises a new resize event, which comes back through this switch. The experiment
// is redrawn after every event, including the ones that only raise a dimension.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  switch (size_action(width(), height())) {
    case SizeAction::RaiseHeight: resize(width(), MIN_WINDOW_HEIGHT); break;
    case SizeAction::RaiseWidth: resize(MIN_WINDOW_WIDTH, height()); break;
    case SizeAction::LayOut: lay_out(); break;
  }
  services_->redraw_experiment(0);
}

// Only the fields from main_layout change; the other coordinates and sizes keep their current
// values. The two layers and the display canvas are always given the same size.
void MainWindow::lay_out() {
  const MainLayout layout = main_layout(width(), height(), experiment_.chrome_height_correction);
  form_.menu_bar->resize(layout.bar_width, form_.menu_bar->height());
  form_.command_bar->resize(layout.bar_width, form_.command_bar->height());
  form_.settings_box->setGeometry(layout.settings_left, form_.settings_box->y(), form_.settings_box->width(),
                                  layout.settings_height);
  form_.colour_bar->move(form_.colour_bar->x(), layout.colour_bar_top);
  form_.description->resize(form_.description->width(), layout.description_height);
  component_layer_.resize(layout.canvas_width, layout.canvas_height);
  wire_layer_.resize(layout.canvas_width, layout.canvas_height);
  form_.display_canvas->resize(layout.canvas_width, layout.canvas_height);
  form_.hint_box->setGeometry(form_.hint_box->x(), layout.hint_top, layout.hint_width, form_.hint_box->height());
}

void MainWindow::update_option_checks() {
  // Any width other than THIN_WIRE_WIDTH counts as thick.
  thick_wires_->setChecked(experiment_.wire_width != THIN_WIRE_WIDTH);
  thin_wires_->setChecked(experiment_.wire_width == THIN_WIRE_WIDTH);
  hide_labels_->setChecked(!experiment_.labels_shown);
  show_labels_->setChecked(experiment_.labels_shown);
  lamp_mode_0_->setChecked(experiment_.lamp_damage_mode == model::LAMP_DAMAGE_BURNS_OUT);
  lamp_mode_1_->setChecked(experiment_.lamp_damage_mode == model::LAMP_DAMAGE_KEEPS_CONDUCTING);
}

void MainWindow::apply_box_colours() {
  // The tool box and component box colours depend on the lamp damage mode, so apply_box_colours
  // runs again whenever that mode changes.
  const BoxColours colours = box_colours(experiment_.lamp_damage_mode);
  set_background(form_.tool_box_back, colours.tool_box);
  set_background(form_.tool_box_title, colours.tool_box);
  set_background(form_.component_box_back, colours.component_box);
  set_background(form_.component_box_title, colours.component_box);
}

// Indices 1, 2, 3, 5, 6, 8, 9 and EXIT_BUTTON_INDEX have commands; any other index does nothing.
void MainWindow::on_command_button(int index) {
  switch (index) {
    case 1: model::on_new_experiment_menu(experiment_, *services_); break;
    case 2: model::on_open_experiment_menu(experiment_, *services_); break;
    case 3: environment_.save_experiment(experiment_, *services_); break;
    case 5: on_save_picture_menu(); break;
    case 6: diagram_windows_->on_diagram_button(); break;
    case 8:
      // 开始 starts afresh at once, but asks before a pupil's unsaved work goes.
      if (may_discard_experiment()) model::reset_experiment(experiment_, *services_);
      break;
    case 9: on_help_menu(); break;
    case EXIT_BUTTON_INDEX: on_exit_menu(); break;
    default: break;  // separators
  }
}

void MainWindow::on_menu_button(int index) {
  // Each menu pops up 34 px below the menu bar's top-left corner; the help menu also sits 45 px to
  // the right.
  const QPoint corner = form_.menu_bar->mapToGlobal(QPoint(0, 0));
  if (index == 0) file_menu_->popup(QPoint(corner.x(), corner.y() + 34));
  else if (index == 1) help_menu_->popup(QPoint(corner.x() + 45, corner.y() + 34));
}

void MainWindow::on_wire_width_menu(int width) {
  // Stores the width in the settings and the experiment, then refreshes the checks and redraws.
  set_wire_width(*settings_, experiment_, width);
  update_option_checks();
  services_->redraw_experiment(0);
}

void MainWindow::on_labels_menu(bool shown) {
  set_labels_shown(*settings_, experiment_, shown);
  update_option_checks();
  services_->redraw_experiment(0);
}

// Besides the checks, this recolours the boxes, rewrites the description if a lamp is selected,
// and reanalyses the circuit instead of only redrawing it.
void MainWindow::on_lamp_mode_menu(int mode) {
  set_lamp_damage_mode(*settings_, experiment_, mode);
  update_option_checks();
  apply_box_colours();
  const model::ComponentRecord* selected = experiment_.selected_component();
  if (selected != nullptr && selected->type_key == model::TYPE_LAMP)
    form_.description->setText(QString::fromStdString(lamp_description(mode)));
  services_->analyse_circuit();
}

bool MainWindow::may_discard_experiment() {
  return model::offer_to_save(experiment_, *services_, environment_.save_experiment);
}

// exit_confirmed_ is set only around close(), so closeEvent accepts without asking again. It is
// cleared afterwards so that a later close from the window frame still asks.
void MainWindow::on_exit_menu() {
  if (!may_discard_experiment()) return;
  exit_confirmed_ = true;
  close();
  exit_confirmed_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open. An accepted close also calls the end_program hook.
  if (!exit_confirmed_ && !may_discard_experiment()) {
    event->ignore();
    return;
  }
  event->accept();
  environment_.end_program();
}

// The folder part of the program path, e.g. "a/b/prog" gives "a/b".
std::string MainWindow::program_folder() const {
  return std::filesystem::path(environment_.program_path).parent_path().string();
}

void MainWindow::on_help_menu() {
  const std::string path = (std::filesystem::path(program_folder()) / HELP_FILE_NAME).string();
  QFile builtin(QString::fromUtf8(resources::BUILTIN_HELP_RESOURCE));
  // A resource that cannot be opened gives empty bytes, which is reported like a failed write.
  const QByteArray bytes = builtin.open(QIODevice::ReadOnly) ? builtin.readAll() : QByteArray();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  // ensure_help_file receives the built-in bytes with their digest; only a Failed result stops the
  // file from being opened.
  if (bytes.isEmpty() ||
      ensure_help_file(path, {data, static_cast<std::size_t>(bytes.size())}, resources::builtin_help_digest()) ==
          HelpFileResult::Failed) {
    dialogs_->message("无法写入帮助文件“" + path + "”，请检查程序所在的文件夹是否可以写入。", "错误：",
                      platform::DialogIcon::Critical);
    return;
  }
  open_with_default_program(path);
}

void MainWindow::open_with_default_program(const std::string& path) {
  // A false result from the open hook is shown as a warning naming the path.
  if (!environment_.open_file(path))
    dialogs_->message("无法打开“" + path + "”：没有找到打开这种文件的程序。", "提示：",
                      platform::DialogIcon::Warning);
}

void MainWindow::on_about_menu() {
  // Modal; it gets the chrome height correction measured in start_up.
  AboutWindow about(experiment_.chrome_height_correction, this);
  about.exec();
}

// Only the component layer is saved; the open callback always reports success, because any failure
// is shown inside it.
void MainWindow::on_save_picture_menu() {
  save_simulation_picture(component_layer_, *dialogs_,
                          [this](const std::string& path) {
                            open_with_default_program(path);
                            return true;
                          });
}

}  // namespace brelvane::app
