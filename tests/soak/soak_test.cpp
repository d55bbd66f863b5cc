// A long seeded run of random pointer, key and dialog events against the real
// main window, with the model's invariants checked after every event. Now and
// then the diagram window is opened from the tool bar or the menu, refreshed or
// closed, and must show the circuit's page as it stands or be gone after the
// refusal's message.
//
//   BRELVANE_SOAK_SEED=<n>    replays one run (the seed is printed on failure)
//   BRELVANE_SOAK_EVENTS=<n>  events per run (default 10000)
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>

#include <QLabel>

#include "app/diagram_window.h"
#include "diagram/circuit_diagram.h"
#include "interaction/canvas_controller.h"
#include "interaction/pointer_state.h"
#include "lessons/lab_fixture.h"
#include "model/consistency.h"
#include "model/part_names.h"
#include "panels/meter_face_window.h"
#include "panels/multimeter_window.h"
#include "panels/resistance_box_window.h"

namespace brelvane::testing {
namespace {

// Object names of the tool bar's radio buttons. `choose_tool` draws from only the first three
// entries once the bench is crowded, so the tools that add no component must stay in front.
constexpr const char* TOOL_BUTTONS[] = {"单选框_选择", "单选框_删除", "单选框_导线",  "单选框_电源",
                                        "单选框_开关", "单选框_双掷", "单选框_电灯",  "单选框_电阻",
                                        "单选框_电阻箱", "单选框_变阻器", "单选框_电动机", "单选框_电流计",
                                        "单选框_电流表", "单选框_电压表", "单选框_多用表"};
// `edit_value` picks with `pick(5)`, so this list must keep exactly five boxes.
constexpr const char* PANEL_BOXES[] = {"电压编辑框", "电阻值编辑框", "触点位编辑框", "额压编辑框", "额流编辑框"};
// The entries mix plain values with negative, huge, tiny, non-numeric and empty text and a
// full-width digit. The parameter dialog therefore meets both text it takes and text it must turn
// away.
constexpr const char* ENTRIES[] = {"0", "1", "2", "4", "5", "6", "9", "10", "0.6", "3.8", "47", "1000", "-3", "1e300",
                                   "abc", "", "99999", "0.0000001", "３"};

// An unset or empty variable gives the fallback. Otherwise `strtoul` reads base 10, so text with
// no leading digits, such as "abc", gives 0.
std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Connection points and a body spot of each type, relative to the top-left.
std::vector<Spot> terminal_offsets(const model::ComponentRecord& c) {
  // These offsets only aim the soak's clicks. `spot` and `terminal_spot` pick one of them at
  // random, so the order of the list carries no meaning.
  const std::string_view t = c.type_key;
  if (t == model::TYPE_SOURCE) {
    // A source in state 0 has two fixed terminals. For any other state the far terminal moves with
    // the state: state 2 puts it at x=144, matching a 144×34 body in `body_size`.
    if (c.state == 0) return {{21, 5}, {54, 5}};
    return {{0, 17}, {72 * c.state, 17}};
  }
  if (t == model::TYPE_SWITCH) return {{23, 62}, {129, 62}};
  if (t == model::TYPE_DOUBLE_THROW) return {{23, 62}, {94, 67}, {182, 62}};
  if (t == model::TYPE_LAMP) return {{22, 96}, {128, 96}};
  if (t == model::TYPE_RESISTOR) return {{1, 12}, {118, 10}};
  if (t == model::TYPE_RESISTANCE_BOX) return {{20, 48}, {154, 48}};
  if (t == model::TYPE_RHEOSTAT) return {{59, 40}, {9, 12}, {200, 12}, {164, 40}};
  if (t == model::TYPE_MOTOR) return {{28, 89}, {104, 103}};
  if (t == model::TYPE_DUAL_AMMETER || t == model::TYPE_DUAL_VOLTMETER) return {{38, 131}, {67, 131}, {97, 131}};
  // The multimeter has no terminals here, so callers fall through or retry. Its leads are reached
  // through the shaft and tip spots instead.
  if (t == model::TYPE_MULTIMETER) return {};
  return {{38, 131}, {97, 131}};
}

// This is the box `spot` picks a body point in. The fallback 177×165 covers the meter terminals
// that `terminal_offsets` places at y=131.
Spot body_size(const model::ComponentRecord& c) {
  const std::string_view t = c.type_key;
  if (t == model::TYPE_SOURCE) return c.state == 0 ? Spot{75, 110} : Spot{72 * c.state, 34};
  if (t == model::TYPE_SWITCH) return {153, 80};
  if (t == model::TYPE_DOUBLE_THROW) return {206, 80};
  if (t == model::TYPE_LAMP) return {153, 113};
  if (t == model::TYPE_RESISTOR) return {119, 24};
  if (t == model::TYPE_RESISTANCE_BOX) return {175, 112};
  if (t == model::TYPE_RHEOSTAT) return {208, 74};
  if (t == model::TYPE_MOTOR) return {165, 118};
  if (t == model::TYPE_MULTIMETER) return {140, 251};
  return {177, 165};
}

// Every random choice goes through `pick` or `chance` on `rng`, which the test seeds once. A seed
// plus an event count therefore fixes the sequence of actions tried.
class Soak : public Lab {
 protected:
  std::mt19937 rng;
  std::uint32_t seed = 0;
  int event = 0;
  // `note` trims this list to the last 25 entries.
  std::deque<std::string> recent;  // the last events, for the failure report
  // Each edit bumps this twice, once before its click and once after. A queued answer from an
  // earlier edit therefore compares unequal and does nothing.
  int dialog_token = 0;            // the edit whose dialog a pending answer belongs to
  int diagrams_shown = 0, diagrams_refused = 0;

  // Returns a uniform value in 0..n-1, so n must be at least 1; callers check for empty lists
  // first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
  void note(const std::string& what) {
    recent.push_back(std::to_string(event) + ": " + what);
    if (recent.size() > 25) recent.pop_front();
  }
  static std::string text(Spot s) { return "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")"; }

  // Somewhere worth pressing: terminals, bodies, sliders, wire points, the
  // multimeter's leads, or anywhere on (and a little beyond) the bench.
  Spot spot() {
    const auto& parts = lab().component_list;
    // The roll splits the choice of spot: 0–39 a terminal, below 60 a body, below 75 a wire point,
    // below 85 a multimeter lead, and anything else the bench. A low roll whose branch finds
    // nothing falls through to the next one; for example, rolling 10 on a multimeter ends in the
    // body branch.
    const int roll = pick(100);
    // A jitter of −3..3 px on each axis lands near a point rather than only exactly on it.
    const int jitter_x = pick(7) - 3, jitter_y = pick(7) - 3;
    if (!parts.empty() && roll < 40) {
      const model::ComponentRecord& c = parts[static_cast<std::size_t>(pick(static_cast<int>(parts.size())))];
      const auto terminals = terminal_offsets(c);
      if (!terminals.empty()) {
        const Spot t = terminals[static_cast<std::size_t>(pick(static_cast<int>(terminals.size())))];
        return {c.x + t.x + jitter_x, c.y + t.y + jitter_y};
      }
    }
    if (!parts.empty() && roll < 60) {
      const model::ComponentRecord& c = parts[static_cast<std::size_t>(pick(static_cast<int>(parts.size())))];
      // Half the time a rheostat aims at its slider, whose x moves with the component's state.
      if (c.type_key == model::TYPE_RHEOSTAT && chance(0.5)) return {c.x + c.state + 52 + jitter_x, c.y + 10};
      const Spot size = body_size(c);
      // Adding 1 to each `pick` lets the right and bottom edges be hit too.
      return {c.x + pick(size.x + 1), c.y + pick(size.y + 1)};
    }
    if (roll < 75) {
      // Free wires are used when there are any and either no connected wires exist or a 40% chance
      // passes.
      const bool free = !lab().free_wire_list.empty() && (lab().wire_list.empty() || chance(0.4));
      const auto& wires = free ? lab().free_wire_list : lab().wire_list;
      if (!wires.empty()) {
        const model::WireRecord& wire = wires[static_cast<std::size_t>(pick(static_cast<int>(wires.size())))];
        if (!wire.points.empty()) {
          const int n = static_cast<int>(wire.points.size());
          // 40% of the time the pick takes an end point, either end equally; otherwise it takes
          // any point of the wire.
          const int i = chance(0.4) ? (chance(0.5) ? 0 : n - 1) : pick(n);
          const model::PointRecord p = wire.points[static_cast<std::size_t>(i)];
          return {p.x + jitter_x, p.y + jitter_y};
        }
      }
    }
    if (lab().multimeter() && roll < 85) {
      switch (pick(4)) {
        case 0: return red_shaft();
        case 1: return black_shaft();
        case 2: return red_tip();
        default: return black_tip();
      }
    }
    // This reaches 20 px past each edge: `pick(width + 40) - 20` spans −20..width+19.
    return {pick(bench()->width() + 40) - 20, pick(bench()->height() + 40) - 20};
  }

  void choose_tool() {
    // A crowded bench gets fewer new components.
    const bool crowded = lab().component_list.size() > 14;
    // On a crowded bench (more than 14 components) only the first three tools can be chosen.
    const char* button = TOOL_BUTTONS[pick(crowded ? 3 : 15)];
    note(std::string("tool ") + button);
    choose(button);
  }

  void edit_value() {
    const char* box = PANEL_BOXES[pick(5)];
    const char* entry = ENTRIES[pick(static_cast<int>(std::size(ENTRIES)))];
    const bool accept = chance(0.8);
    note(std::string("edit ") + box + " '" + entry + "'" + (accept ? "" : " cancelled"));
    // The token is taken before the click. The queued answer can then tell whether it still
    // belongs to this edit.
    const int token = ++dialog_token;
    // The answer is queued with a zero timer before the click, so it runs from the event loop.
    // There it can find the dialog that the click opened as the active modal widget.
    QTimer::singleShot(0, &w(), [this, token, entry, accept] {
      auto* dialog = qobject_cast<panels::ParameterDialog*>(QApplication::activeModalWidget());
      // If the click opened no dialog, or the answer belongs to an older edit, it leaves
      // everything alone.
      if (!dialog || token != dialog_token) return;
      if (accept) {
        auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("参数编辑框"));
        QTest::mouseClick(line, Qt::LeftButton);
        // Ctrl+A selects the current text so that typing replaces it instead of appending to it.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        type(line, QString::fromUtf8(entry));
        QTest::keyClick(line, Qt::Key_Return);
      }
      // If the dialog is still up, because the entry was cancelled or not taken, the cancel button
      // and then `reject` close it. No modal dialog then outlives the event.
      if (dialog->isVisible()) QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("取消修改按钮")), Qt::LeftButton);
      if (dialog->isVisible()) dialog->reject();
    });
    QLineEdit* target = panel_box(box);
    QTest::mouseClick(target, Qt::LeftButton);
    QApplication::processEvents();
    // Without this second bump, an answer that found no dialog could later act on the dialog of a
    // following edit.
    ++dialog_token;  // an answer that found no dialog never answers a later one
  }

  // A click somewhere on an open instrument window.
  bool click_instrument() {
    std::vector<QWidget*> open;
    if (auto* m = w().instruments().multimeter_window()) open.push_back(m->findChild<QWidget*>(QStringLiteral("多用表面画板")));
    if (auto* b = w().instruments().resistance_box_window()) open.push_back(b->findChild<QWidget*>(QStringLiteral("电阻箱画板")));
    if (auto* f = w().instruments().face_window()) open.push_back(f);
    if (open.empty()) return false;
    QWidget* target = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
    if (!target) return false;
    const QPoint p(pick(target->width()), pick(target->height()));
    note("instrument " + target->objectName().toStdString() + " " + text({p.x(), p.y()}));
    // 30% of the time the pointer only hovers over the instrument instead of clicking it.
    if (chance(0.3)) QTest::mouseMove(target, p);
    else QTest::mouseClick(target, Qt::LeftButton, {}, p);
    return true;
  }

  void round_trip() {
    const std::string file = path("soak.aie");
    note("save and open");
    dialogs.file_answers.push_back(file);
    // The first command is answered with the queued path. If it wrote nothing, the rest of the
    // round trip is skipped.
    command(3);
    if (!std::filesystem::exists(file)) return;
    model::Experiment saved = lab();
    // 30% of the time the file is edited as by hand before it is reopened. `saved` then holds what
    // the edited file says.
    if (chance(0.3)) raise_to_the_counters_end(file, saved);
    // The message count is taken before opening, so only messages raised by this open are checked.
    const std::size_t messages = dialogs.messages.size();
    dialogs.file_answers.push_back(file);
    command(2);
    // What the program wrote itself never reads as damaged.
    for (std::size_t i = messages; i < dialogs.messages.size(); ++i)
      EXPECT_EQ(dialogs.messages[i].text.find("已损坏"), std::string::npos) << dialogs.messages[i].text;
    // Only the number of components is compared, while both wire lists must match exactly.
    EXPECT_EQ(lab().component_list.size(), saved.component_list.size());
    EXPECT_EQ(lab().wire_list, saved.wire_list);
    EXPECT_EQ(lab().free_wire_list, saved.free_wire_list);
    // Removing the file lets the next round trip start without it.
    std::filesystem::remove(file);
  }

  // Edits the saved file as a hand might: one numbered part takes the highest
  // number a name may have, or the one below, with its wires. Parts placed
  // after it opens must still take names of the program's form. `saved`
  // becomes what the edited file holds.
  void raise_to_the_counters_end(const std::string& file, model::Experiment& saved) {
    // Candidates exclude sources, multimeters and names whose number is not positive.
    std::vector<const model::ComponentRecord*> numbered;
    for (const model::ComponentRecord& c : saved.component_list)
      if (c.type_key != model::TYPE_SOURCE && c.type_key != model::TYPE_MULTIMETER &&
          model::name_number(c.name, c.type_key) > 0)
        numbered.push_back(&c);
    if (numbered.empty()) return;
    const model::ComponentRecord& part = *numbered[static_cast<std::size_t>(pick(static_cast<int>(numbered.size())))];
    // The new number is `COUNTER_LIMIT` or one below it.
    const std::int32_t number = model::COUNTER_LIMIT - pick(2);
    // Types that share a counter draw from one set of numbers. If any such part already holds the
    // chosen number, the edit is skipped so that no two names collide.
    const int counter = model::find_component_type(part.type_key)->counter;
    for (const model::ComponentRecord& c : saved.component_list)
      if (model::find_component_type(c.type_key)->counter == counter && model::name_number(c.name, c.type_key) == number)
        return;
    const std::string name = model::form_name(part, number);
    note("in the file " + part.name + " renamed " + name);
    const std::string text = file_text(file);
    // The name wherever it stands whole: not inside a longer number, nor as
    // the end of 双掷开关 or of an ideal meter's name.
    std::string edited;
    // The loop walks the file's text from `at`, copying it into `edited` and replacing each whole
    // occurrence of the part's name.
    for (std::size_t at = 0;;) {
      const std::size_t found = text.find(part.name, at);
      const std::string_view before = std::string_view(text).substr(0, found);
      const std::size_t end = found + part.name.size();
      if (found == std::string::npos) {
        edited += text.substr(at);
        break;
      }
      // A match counts as whole only if no digit follows it and it is not preceded by 双掷 or 理想.
      // For example, for 开关1 the text 开关12 is kept because '2' follows, and 双掷开关1 is kept because
      // of its prefix.
      const bool whole = !(end < text.size() && text[end] >= '0' && text[end] <= '9') && !before.ends_with("双掷") &&
                         !before.ends_with("理想");
      // Matches that are not whole are copied unchanged. `at` moves past the match either way, so
      // the same text is never matched twice.
      edited += text.substr(at, found - at) + (whole ? name : part.name);
      at = end;
    }
    write_file_text(file, edited);
    model::Experiment read;
    // The edited text must still parse as an undamaged experiment.
    EXPECT_FALSE(model::parse_experiment_text(read, edited).damaged());
    // The round trip then compares the reopened bench with the edited contents rather than the
    // original save.
    saved = std::move(read);
  }

  // A terminal's connection point, when there is a component with terminals.
  std::optional<Spot> terminal_spot() {
    const auto& parts = lab().component_list;
    // At most four tries are made. A bench of only terminal-less parts, or an empty one, gives
    // `nullopt`.
    for (int tries = 0; tries < 4 && !parts.empty(); ++tries) {
      const model::ComponentRecord& c = parts[static_cast<std::size_t>(pick(static_cast<int>(parts.size())))];
      const auto terminals = terminal_offsets(c);
      if (terminals.empty()) continue;
      const Spot t = terminals[static_cast<std::size_t>(pick(static_cast<int>(terminals.size())))];
      // Unlike `spot`, no jitter is added, so a wire starts exactly on the terminal.
      return Spot{c.x + t.x, c.y + t.y};
    }
    return std::nullopt;
  }

  // The wire tool from one terminal to another, or to bare canvas for a free wire.
  void draw_wire() {
    const auto from = terminal_spot();
    // With no terminal to start from, the event chooses a tool instead.
    if (!from) return choose_tool();
    // 80% of the time the wire aims at another terminal. Otherwise it ends at any spot, which may
    // leave a free wire.
    const auto to = chance(0.8) ? terminal_spot() : std::nullopt;
    const Spot end = to ? *to : spot();
    note("wire " + text(*from) + " to " + text(end));
    choose("单选框_导线");
    click(*from);
    // Zero to three moves wander within ±40 px of the midpoint before the final click.
    for (int i = pick(4); i > 0; --i) move({(from->x + end.x) / 2 + pick(81) - 40, (from->y + end.y) / 2 + pick(81) - 40});
    click(end);
  }

  // A test lead picked up and put down on a terminal or elsewhere.
  void move_lead() {
    const auto target = chance(0.8) ? terminal_spot() : std::nullopt;
    const Spot end = target ? *target : spot();
    const bool red = chance(0.5);
    note(std::string(red ? "red" : "black") + " lead to " + text(end));
    choose("单选框_选择");
    // A lead is picked up by clicking its shaft and put down by the next click.
    click(red ? red_shaft() : black_shaft());
    click(end);
  }

  // The diagram window: opened from the tool bar or the menu, refreshed, or closed.
  void use_diagram() {
    app::DiagramWindows& diagrams = w().diagram_windows();
    app::DiagramWindow* window = diagrams.window();
    const std::size_t messages = dialogs.messages.size();
    // Roll 0 closes the window and roll 1 refreshes it, but only while a window is open; roll 2
    // uses the menu. Any other roll, including 0 or 1 with no window open, uses the tool bar.
    const int roll = pick(4);
    if (window && roll == 0) {
      note("diagram closed");
      QTest::mouseClick(window->exit_button(), Qt::LeftButton);
      // Posted deferred deletions are delivered before checking that no window remains.
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(diagrams.window(), nullptr);
      return;
    }
    if (window && roll == 1) {
      note("diagram refreshed");
      QTest::mouseClick(window->refresh_button(), Qt::LeftButton);
    } else if (roll == 2) {
      note("diagram from the menu");
      file_menu({"画出电路图"});
    } else {
      note("diagram from the tool bar");
      command(6);
    }
    // The page is planned again from the model so that what the window shows can be compared with
    // it.
    const diagram::DiagramPage page = diagram::plan_circuit_diagram(lab());
    app::DiagramWindow* shown = diagrams.window();
    if (page.result == 0) {
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->isVisible());
      EXPECT_EQ(shown->canvas()->canvas().width(), page.width);
      EXPECT_EQ(shown->canvas()->canvas().height(), page.height);
      // A drawn page must raise no message at all.
      EXPECT_EQ(dialogs.messages.size(), messages);
      ++diagrams_shown;
    } else {
      ++diagrams_refused;
      EXPECT_EQ(shown, nullptr);
      // A refusal raises exactly one message, whose text and title are the page's own.
      ASSERT_EQ(dialogs.messages.size(), messages + 1);
      EXPECT_EQ(dialogs.messages.back().text, page.refusal_message);
      EXPECT_EQ(dialogs.messages.back().title, page.refusal_title);
    }
  }

  void play_one() {
    // Out of 1000: 8% tool, 10% wire, 3% lead (a plain click without a multimeter), 21% click, 12%
    // move, 12% drag, 7% double click, 6% right click and 5% edit. Next come 6% instrument (the
    // colour bar when none is open), 2% colour bar, 2% key, 0.2% new, 0.2% afresh, 0.4% lamp mode,
    // 0.5% round trip, 1.5% diagram, and 3.2% press and hold.
    const int roll = pick(1000);
    if (roll < 80) return choose_tool();
    if (roll < 180) return draw_wire();
    if (roll < 210 && lab().multimeter()) return move_lead();
    if (roll < 420) {
      const Spot s = spot();
      note("click " + text(s));
      return click(s);
    }
    if (roll < 540) {
      const Spot s = spot();
      note("move " + text(s));
      return move(s);
    }
    if (roll < 660) {
      const Spot from = spot();
      // Half the time the drag goes to another spot, otherwise within ±60 px of its start.
      Spot to = chance(0.5) ? spot() : Spot{from.x + pick(121) - 60, from.y + pick(121) - 60};
      const int steps = 1 + pick(4);
      note("drag " + text(from) + " to " + text(to) + " in " + std::to_string(steps));
      return drag(from, to, steps);
    }
    if (roll < 730) {
      const Spot s = spot();
      note("double click " + text(s));
      return double_click(s);
    }
    if (roll < 790) {
      const Spot s = spot();
      note("right click " + text(s));
      return right_click(s);
    }
    if (roll < 840) return edit_value();
    if (roll < 900 && click_instrument()) return;
    if (roll < 920) {
      const int x = pick(w().form().colour_bar->width());
      note("colour bar " + std::to_string(x));
      QTest::mouseClick(w().form().colour_bar, Qt::LeftButton, {}, QPoint(x, 12));
      return;
    }
    if (roll < 940) {
      static constexpr Qt::Key KEYS[] = {Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_A};
      const Qt::Key key = KEYS[pick(5)];
      // The key is logged as its Qt enum value.
      note("key " + std::to_string(key));
      QTest::keyClick(bench(), key);
      return;
    }
    if (roll < 942) {
      // Any question this command asks is answered No. The answers are cleared afterwards so an
      // unused one cannot answer a later question.
      dialogs.question_answers.push_back(platform::Answer::No);
      note("new experiment");
      command(1);
      dialogs.question_answers.clear();
      return;
    }
    if (roll < 944) {
      note("start afresh");
      return command(8);
    }
    if (roll < 948) {
      const bool mode = chance(0.5);
      note(std::string("lamp mode ") + (mode ? "1" : "0"));
      return file_menu({"电灯损坏模拟", mode ? "损坏前瞬间状况（不推荐）" : "损坏后真实状况（默认）"});
    }
    if (roll < 953) return round_trip();
    if (roll < 968) return use_diagram();
    const Spot s = spot();
    note("press and hold " + text(s));
    // A short press, move by (7,3) and release sent straight to the bench, without going through
    // the `drag` helper.
    QTest::mousePress(bench(), Qt::LeftButton, {}, QPoint(s.x, s.y));
    QTest::mouseMove(bench(), QPoint(s.x + 7, s.y + 3));
    QTest::mouseRelease(bench(), Qt::LeftButton, {}, QPoint(s.x + 7, s.y + 3));
  }

  // ---- invariants ----
  void check_invariants() {
    const model::Experiment& e = lab();
    // Each problem the model reports is recorded as a failure. The loop then stops after this
    // event.
    for (const std::string& problem : model::experiment_problems(e)) ADD_FAILURE() << problem;
    for (const std::string& problem : model::name_problems(e)) ADD_FAILURE() << problem;

    const interaction::PointerState& p = w().canvas_controller().pointer();
    // A selected wire's index counts from 1 within its own list. With no wire selected, the index
    // must be 0.
    if (p.selected_wire_kind == interaction::WIRE_KIND_CONNECTED) {
      EXPECT_TRUE(p.selected_wire_index >= 1 && p.selected_wire_index <= static_cast<std::int32_t>(e.wire_list.size()));
    } else if (p.selected_wire_kind == interaction::WIRE_KIND_FREE) {
      EXPECT_TRUE(p.selected_wire_index >= 1 &&
                  p.selected_wire_index <= static_cast<std::int32_t>(e.free_wire_list.size()));
    } else {
      EXPECT_EQ(p.selected_wire_index, 0);
    }
    EXPECT_LE(p.grabbed_wire_point_index, static_cast<std::int32_t>(p.grabbed_wire_points.size()));
    // A held probe requires a multimeter on the bench.
    if (p.held_probe != interaction::PROBE_NONE) { EXPECT_NE(e.multimeter_index, 0); }
    // Every action above ends with the button released, so handlers must not leave the press state
    // set.
    EXPECT_FALSE(p.left_button_down) << "every event ends with the button up";
    EXPECT_FALSE(p.slider_drag_active || p.component_drag_active || p.loose_end_drag_active);
    EXPECT_FALSE(e.solving_busy);
    // The model's flag must match whether a diagram window exists.
    EXPECT_EQ(e.diagram_window_open, w().diagram_windows().window() != nullptr);
  }
};

TEST_F(Soak, RandomEventsKeepTheModelSound) {
  const std::uint32_t events = env_number("BRELVANE_SOAK_EVENTS", 10000);
  // Without the variable, a random seed is used. It is printed so the run can be replayed.
  seed = env_number("BRELVANE_SOAK_SEED", std::random_device{}());
  rng.seed(seed);
  std::cout << "soak seed " << seed << ", " << events << " events\n";
  open_lab();
  check_invariants();
  std::size_t most_parts = 0, most_wires = 0;
  // `event` is a member so that `note` can label each entry with it.
  for (event = 1; event <= static_cast<int>(events); ++event) {
    play_one();
    check_invariants();
    most_parts = std::max(most_parts, lab().component_list.size());
    most_wires = std::max(most_wires, lab().wire_list.size());
    // At the first failure the run stops. The event count given for replay makes a replay end at
    // the failing event.
    if (HasFailure()) {
      std::ostringstream log;
      for (const std::string& line : recent) log << "  " << line << "\n";
      log << "components:";
      for (const model::ComponentRecord& c : lab().component_list) log << " " << c.name;
      log << "\nwires:";
      for (const model::WireRecord& wire : lab().wire_list) log << " " << wire.start_terminal << "-" << wire.end_terminal;
      log << "\nfree wires:";
      for (const model::WireRecord& wire : lab().free_wire_list) log << " " << wire.start_terminal << "-" << wire.end_terminal;
      log << "\n";
      FAIL() << "replay with BRELVANE_SOAK_SEED=" << seed << " BRELVANE_SOAK_EVENTS=" << event
             << "; the last events:\n" << log.str();
    }
  }
  // The largest bench sizes and the diagram counts show how much the run exercised.
  std::cout << "at most " << most_parts << " components and " << most_wires << " wires; the diagram shown "
            << diagrams_shown << " times, refused " << diagrams_refused << " times\n";
}

}  // namespace
}  // namespace brelvane::testing
