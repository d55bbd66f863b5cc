#include "app/main_form.h"

#include <QAction>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include "app/main_layout.h"
#include "interaction/tools.h"
#include "view/display_canvas.h"

namespace brelvane::app {

namespace {

struct CommandEntry {
  const char* caption;  // empty for a separator
  const char* tooltip;
  const char* picture;  // our own picture of the button
};

// 工具条1 by 0-based button index; the exit button (10) is appended at start-up.
constexpr CommandEntry COMMANDS[] = {
    {"", "", ""},
    {"新建", "新建一个试验", "toolbar_01.png"},
    {"打开", "打开试验文件", "toolbar_02.png"},
    {"保存", "保存当前试验", "toolbar_03.png"},
    {"", "", ""},
    {"模拟图", "保存模拟图", "toolbar_04.png"},
    {"电路图", "画出电路图", "toolbar_05.png"},
    {"", "", ""},
    {"开始", "直接开始一个项目设计", "toolbar_06.png"},
    {"帮助", "详细使用帮助", "toolbar_07.png"},
};
constexpr CommandEntry EXIT_COMMAND = {"退出", "退出实验室", "toolbar_08.png"};

QString q(const char* text) { return QString::fromUtf8(text); }
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <typename Widget, typename Name>
Widget* place(Widget* widget, Name object_name, int x, int y, int w, int h) {
  widget->setObjectName(q(object_name));
  widget->setGeometry(x, y, w, h);
  return widget;
}

QLabel* label(QWidget* parent, const char* object_name, const char* caption, int x, int y, int w, int h) {
  return place(new QLabel(q(caption), parent), object_name, x, y, w, h);
}

QLineEdit* edit_box(QWidget* parent, const char* object_name, int x, int y, int w, int h) {
  auto* edit = place(new QLineEdit(QStringLiteral("*"), parent), object_name, x, y, w, h);
  // Values are changed through the panel's dialogs, never typed in.
  edit->setReadOnly(true);
  return edit;
}

QAction* add_command(QToolBar* bar, const CommandEntry& entry) {
  if (*entry.caption == '\0') return bar->addSeparator();
  QAction* action = bar->addAction(q(entry.caption));
  action->setToolTip(q(entry.tooltip));
  const QIcon icon(QStringLiteral(":/pictures/") + q(entry.picture));
  if (!icon.isNull()) action->setIcon(icon);
  return action;
}

QToolBar* tool_bar(QWidget* parent, const char* object_name) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(q(object_name));
  bar->setMovable(false);
  bar->setFloatable(false);
  return bar;
}

void build_settings_panel(MainForm& f, QWidget* client) {
  f.settings_box = place(new QGroupBox(client), "分组框1", 650, 64, 132, 460);
  QGroupBox* box = f.settings_box;
  f.settings_heading = label(box, "标签_设置", "当前元件设置", 4, 8, 124, 24);
  f.name_label = label(box, "名称标签", "名称：", 4, 32, 36, 20);
  f.name_edit = edit_box(box, "名称编辑框", 40, 32, 88, 20);
  f.category_label = label(box, "类别标签", "类别：", 4, 52, 36, 20);
  f.category_edit = edit_box(box, "类别编辑框", 40, 52, 88, 20);
  f.voltage_label = label(box, "电压标签", "电压(Ⅴ)：", 4, 72, 56, 20);
  f.voltage_edit = edit_box(box, "电压编辑框", 60, 72, 68, 20);
  f.resistance_label = label(box, "电阻值标签", "电阻(Ω)：", 4, 92, 56, 20);
  f.resistance_edit = edit_box(box, "电阻值编辑框", 60, 92, 68, 20);
  f.contact_label = label(box, "触点位标签", "触点位置(%)：\r\n", 4, 112, 77, 20);
  f.contact_edit = edit_box(box, "触点位编辑框", 81, 112, 47, 20);
  f.rated_voltage_label = label(box, "额压标签", "额定电压(V)：", 4, 132, 76, 20);
  f.rated_voltage_edit = edit_box(box, "额压编辑框", 80, 132, 48, 20);
  f.rated_current_label = label(box, "额流标签", "额定电流(A)：", 4, 152, 76, 20);
  f.rated_current_edit = edit_box(box, "额流编辑框", 80, 152, 48, 20);
  // Captions stand at the top, as the designed two-line caption of 触点位标签
  // needs, a little lowered to line up with the text of the boxes.
  for (QLabel* caption : {f.name_label, f.category_label, f.voltage_label, f.resistance_label, f.contact_label,
                          f.rated_voltage_label, f.rated_current_label}) {
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setContentsMargins(0, 3, 0, 0);
  }
  f.value_mark = label(box, "问对框", "", 113, 36, 12, 12);
  f.separator = label(box, "标签3", "", 4, 172, 124, 4);
  f.separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  f.description_heading = label(box, "标签_说明", "当前元件说明", 4, 176, 124, 24);
  f.description = label(box, "元件说明标签", "", 6, DESCRIPTION_TOP, 120, 224);
  for (QLabel* heading : {f.settings_heading, f.description_heading}) {
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
  }
  f.description->setWordWrap(true);
  f.description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  f.colour_bar = label(box, "彩条框", "", 0, 436, 130, 24);
  f.colour_bar->setPixmap(QPixmap(QStringLiteral(":/pictures/colour_bar.png")));
  // The mark sits on top of the name box.
  f.value_mark->raise();
}

}  // namespace

QRadioButton* MainForm::tool_button(std::string_view tool) const {
  for (const ToolButton& entry : tools)
    if (entry.tool == tool) return entry.button;
  return nullptr;
}

MainForm build_main_form(QWidget* client) {
  MainForm f;

  // The menu bar's upper 16 pixels lie above the client area; its buttons sit
  // in the visible part.
  f.menu_bar = tool_bar(client, "菜单工具条");
  f.menu_bar->setGeometry(0, -16, 784, 40);
  const char* menu_captions[2] = {"文件&F", "帮助&H"};
  for (int i = 0; i < 2; ++i) {
    // Placed by hand: the bar's own layout would centre them on the hidden part.
    auto* button = new QToolButton(f.menu_bar);
    button->setText(q(menu_captions[i]));
    button->setAutoRaise(true);
    button->setGeometry(2 + 45 * i, 17, 45, 22);
    f.menu_buttons[static_cast<std::size_t>(i)] = button;
  }

  // The focus box hides behind 工具条1, which is made after it.
  f.focus_box = place(new QLineEdit(client), "焦点编辑框", 384, 40, 12, 16);

  f.command_bar = tool_bar(client, "工具条1");
  f.command_bar->setGeometry(0, 20, 556, 48);
  f.command_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  f.command_bar->setIconSize(QSize(24, 24));
  f.command_bar->setAutoFillBackground(true);
  for (const CommandEntry& entry : COMMANDS) f.commands.push_back(add_command(f.command_bar, entry));

  f.tool_box_back = label(client, "工具箱底标签", "", 0, 69, 85, 109);
  f.tool_box_title = label(client, "工具箱顶标签", "工具箱", 8, 70, 72, 24);
  f.component_box_back = label(client, "元件箱底标签", "", 0, 192, 85, 324);
  f.component_box_title = label(client, "元件箱顶标签", "\r\n元件箱", 4, 193, 75, 24);
  for (QLabel* box_label : {f.tool_box_back, f.tool_box_title, f.component_box_back, f.component_box_title})
    box_label->setAutoFillBackground(true);
  for (QLabel* title : {f.tool_box_title, f.component_box_title}) {
    title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
  }

  static_assert(TOOL_BUTTON_COUNT == interaction::TOOL_BUTTON_COUNT);
  for (int i = 0; i < TOOL_BUTTON_COUNT; ++i) {
    const interaction::ToolButton& entry = interaction::TOOL_BUTTONS[i];
    auto* button = place(new QRadioButton(q(entry.caption), client), entry.object_name, 5, entry.y, 77, 24);
    // The program checks one button and unchecks the others itself, so Qt's
    // grouping stays out of the way.
    button->setAutoExclusive(false);
    f.tools[static_cast<std::size_t>(i)] = {button, entry.tool};
  }
  // Under the caption of 单选框_导线 rather than through it.
  f.wire_colour_label = label(client, "导线色标签", "", 24, 165, 30, 2);
  f.wire_colour_label->setAutoFillBackground(true);

  f.display_canvas = new view::DisplayCanvas(client);
  f.display_canvas->setGeometry(84, 68, 561, 456);

  build_settings_panel(f, client);

  f.hint_box = place(new QPlainTextEdit(client), "提示编辑框", 4, 528, 775, 40);
  f.hint_box->setReadOnly(true);
  // A narrower margin than Qt's lets the two-line hints fit the designed
  // 40-pixel height without a scroll bar; longer reading texts still scroll.
  f.hint_box->document()->setDocumentMargin(2);
  return f;
}

void add_exit_button(MainForm& form) {
  form.commands.push_back(add_command(form.command_bar, EXIT_COMMAND));
}

}  // namespace brelvane::app
