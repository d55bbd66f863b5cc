/*
 * A modal dialog that edits one parameter of the selected component. The constructor creates and
 * names the widgets, wires the buttons, and installs an event filter on the entry box. It then
 * calls lay_out_for_mode, which sizes the window by mode. Enter in the box, or OK with the input
 * option checked, runs apply_parameter_entry: check_entry_for either refuses the entry, which
 * shows a message and clears the box, or the value is committed and the dialog accepted. In the
 * three meter modes, OK with the default option checked commits the ideal outcome instead.
 */
#include "panels/parameter_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include "panels/parameter_commit.h"
#include "panels/parameter_entry.h"
#include "platform/dialogs.h"

namespace brelvane::panels {

namespace {

// Builds the QString from pointer and length, so the view needs no terminating null.
QString qt_text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Admits, while the user types, only the characters that can make up the entry
// of the mode: an integer for the cell count, else a decimal number or one of
// the words of the ideal meters. The checks on OK hold for any text anyway.
class EntryValidator final : public QValidator {
 public:
  EntryValidator(bool integer, QObject* parent) : QValidator(parent), integer_(integer) {}

  // Each character must come from the allowed sets; any other makes the text Invalid, and the line
  // edit refuses that edit. An empty text is Acceptable, so the box can be cleared.
  State validate(QString& input, int&) const override {
    // Digits, signs and spaces, each in ASCII and full-width form; the only set of the cell count
    // mode.
    static const QString INTEGER_CHARS = QStringLiteral("0123456789０１２３４５６７８９+-＋－ 　");
    // Admitted outside the cell count mode only: the decimal point and exponent letters in both
    // widths, and the characters of the ideal entries.
    static const QString DECIMAL_CHARS = QStringLiteral(".．eEｅＥ≈∞无穷大");
    for (const QChar ch : input) {
      if (INTEGER_CHARS.contains(ch)) continue;
      if (!integer_ && DECIMAL_CHARS.contains(ch)) continue;
      return Invalid;
    }
    return Acceptable;
  }

 private:
  // True in the cell count mode, where only the integer set is admitted.
  bool integer_;
};

}  // namespace

ParameterDialog::ParameterDialog(std::string mode, model::Experiment& experiment, PanelControls& panel,
                                 model::Services& services, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      mode_(std::move(mode)),
      experiment_(experiment),
      panel_(panel),
      services_(services),
      dialogs_(dialogs),
      prompt_label_(new QLabel(QStringLiteral("请选择或输入参数值："), this)),
      default_option_(new QRadioButton(this)),
      input_option_(new QRadioButton(this)),
      entry_box_(new QLineEdit(this)),
      ok_button_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_button_(new QPushButton(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("ParameterDialog"));
  prompt_label_->setObjectName(QStringLiteral("参数修改提示标签"));
  default_option_->setObjectName(QStringLiteral("默认参数单选框"));
  input_option_->setObjectName(QStringLiteral("输入参数单选框"));
  entry_box_->setObjectName(QStringLiteral("参数编辑框"));
  ok_button_->setObjectName(QStringLiteral("确定修改按钮"));
  cancel_button_->setObjectName(QStringLiteral("取消修改按钮"));

  prompt_label_->setGeometry(16, 5, 160, 16);
  default_option_->setGeometry(20, 28, 120, 24);
  input_option_->setGeometry(20, 56, 120, 24);
  // Enter belongs to the entry box alone: no button may take it as a default.
  ok_button_->setAutoDefault(false);
  cancel_button_->setAutoDefault(false);

  // Lets eventFilter see the box's focus and Enter key before the box handles them.
  entry_box_->installEventFilter(this);
  connect(input_option_, &QRadioButton::clicked, this, [this] { on_input_option_clicked(); });
  connect(ok_button_, &QPushButton::clicked, this, [this] { on_parameter_ok_clicked(); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { reject(); });

  // Runs after every widget exists, since it places them, sets texts and validator by mode and
  // gives the box focus.
  lay_out_for_mode();
}

void ParameterDialog::lay_out_for_mode() {
  setWindowTitle(qt_text(mode_));
  const bool meter = is_meter_mode(mode_);
  // Meter modes need room for the two options: the buttons move from 64 to 92 and the window from
  // 130 to 158 pixels, plus the experiment's chrome correction.
  const int button_top = meter ? 92 : 64;
  setFixedSize(251, experiment_.chrome_height_correction + (meter ? 158 : 130));
  // In meter modes the box sits to the right of the input option's mark; otherwise it takes the
  // row under the prompt.
  if (meter) entry_box_->setGeometry(40, 54, 188, 26);
  else entry_box_->setGeometry(16, 24, 212, 26);
  // The box covers the input option up to its check mark.
  entry_box_->raise();
  ok_button_->setGeometry(48, button_top, 60, 24);
  cancel_button_->setGeometry(136, button_top, 60, 24);
  default_option_->setVisible(meter);
  input_option_->setVisible(meter);
  if (meter) {
    // The default option names the ideal value: infinite for the voltmeter, about zero for the
    // galvanometer and ammeter.
    default_option_->setText(mode_ == MODE_VOLTMETER_RESISTANCE ? QStringLiteral("无穷大") : QStringLiteral("约等于零"));
  } else {
    prompt_label_->setText(mode_ == MODE_CELL_COUNT ? QStringLiteral("请输入干电池数：") : QStringLiteral("请输入参数值："));
  }
  // Parented to the box, which deletes it.
  entry_box_->setValidator(new EntryValidator(mode_ == MODE_CELL_COUNT, entry_box_));
  entry_box_->setFocus();
  // Called directly as well, so the input option starts checked whether or not a FocusIn event
  // arrives now.
  on_parameter_box_got_focus();
}

bool ParameterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entry_box_) {
    // Any focus on the box, by click or Tab, selects the input option.
    if (event->type() == QEvent::FocusIn) {
      on_parameter_box_got_focus();
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A text of spaces alone is not empty here and goes on to be refused.
        if (!entry().empty()) apply_parameter_entry();
        return true;  // Enter on an empty entry does nothing, and never closes the dialog
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ParameterDialog::on_parameter_box_got_focus() {
  default_option_->setChecked(false);
  input_option_->setChecked(true);
}

void ParameterDialog::on_input_option_clicked() {
  // Moves focus to the box only when it holds no character other than spaces.
  if (compact_entry(entry()).empty()) entry_box_->setFocus();
}

void ParameterDialog::on_parameter_ok_clicked() {
  // The entry is compared untrimmed: spaces alone are refused as incorrect input.
  if (input_option_->isChecked() && !entry().empty()) {
    apply_parameter_entry();
  } else if (!default_option_->isHidden() && default_option_->isChecked()) {
    // The ideal outcome carries no number and no typed text.
    commit_parameter_value(experiment_, panel_, services_, mode_, EntryOutcome::Ideal, 0.0, "");
    accept();
  } else {
    // Input checked with an empty box closes the dialog as Cancel, with nothing committed.
    reject();
  }
}

void ParameterDialog::apply_parameter_entry() {
  const std::string typed = entry();
  const EntryCheck check =
      check_entry_for(experiment_.selected_component(), mode_, typed, panel_.text(PanelBox::Name));
  if (check.outcome == EntryOutcome::Refused) {
    // The dialog stays open for a new entry.
    refuse(check.message, check.title, check.information_icon);
    return;
  }
  commit_parameter_value(experiment_, panel_, services_, mode_, check.outcome, check.number, typed);
  accept();
}

void ParameterDialog::refuse(const std::string& message, const std::string& title, bool information_icon) {
  dialogs_.message(message, title, information_icon ? platform::DialogIcon::Information : platform::DialogIcon::None);
  entry_box_->clear();
  entry_box_->setFocus();
  // Re-checks the input option even when the box already had focus and no FocusIn follows.
  on_parameter_box_got_focus();
}

// The raw text, spaces included; callers trim or compact it as they need.
std::string ParameterDialog::entry() const { return entry_box_->text().toStdString(); }

}  // namespace brelvane::panels
