// DiagramWindow on a screen of 1024 × 768 (the offscreen platform configured by
// this program's CTest environment): a page larger than the screen scrolls in a
// window that stays on the screen, 保存 still writes the whole page, and a page
// that fits gets the window sized exactly to it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/circuit_builder.h"
#include "app/diagram_window.h"
#include "diagram/circuit_diagram.h"
#include "support/scripted_dialogs.h"

namespace brelvane::app {
namespace {

using brelvane::testing::add_part;
using brelvane::testing::add_source;
using brelvane::testing::add_wire;

// `branches` parallel branches of `in_series` resistors each across the source.
model::Experiment resistors(int branches, int in_series) {
  model::Experiment e;
  add_source(e, 6.0, 0.0);
  int count = 0;
  for (int b = 0; b < branches; ++b) {
    std::string from = "电源1∧";
    for (int i = 0; i < in_series; ++i) {
      const std::string name = "电阻" + std::to_string(++count);
      add_part(e, name, model::TYPE_RESISTOR, 10.0);
      add_wire(e, from, name + "∧");
      from = name + "∨";
    }
    add_wire(e, from, "电源1∨");
  }
  e.chrome_height_correction = -34;
  return e;
}

// Where a part of a scroll bar (its handle, an arrow) lies, as its style draws it.
QRect scroll_bar_part(const QScrollBar& bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// Drags the bar's handle with the mouse as far as it goes.
void drag_to_the_end(QScrollBar& bar) {
  const QPoint from = scroll_bar_part(bar, QStyle::SC_ScrollBarSlider).center();
  const QPoint to = bar.orientation() == Qt::Horizontal ? QPoint(bar.width() + 50, from.y())
                                                        : QPoint(from.x(), bar.height() + 50);
  QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&bar, (from + to) / 2);
  QTest::mouseMove(&bar, to);
  QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, to);
}

bool on_screen(const QRect& available, const QWidget& widget) {
  return available.contains(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

class DiagramWindowScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(available, QRect(0, 0, 1024, 768)) << "the offscreen screen was not configured";
  }
  static void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  diagram::DiagramPage planned() const { return diagram::plan_circuit_diagram(experiment); }
  QImage drawn(const diagram::DiagramPage& page) const {
    platform::ImageCanvas canvas(page.width, page.height);
    diagram::draw_circuit_diagram(page, experiment, canvas);
    return canvas.image();
  }

  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  model::Experiment experiment = resistors(1, 1);
  brelvane::testing::ScriptedDialogs dialogs;
  DiagramWindows windows{experiment, dialogs, [](const std::string&) { return true; }};
  QTemporaryDir folder;
};

TEST_F(DiagramWindowScreenTest, APageLargerThanTheScreenScrollsAndIsSavedWhole) {
  const struct {
    const char* name;
    int branches, in_series;
    bool across, down;  // the scroll bars the page needs
  } cases[] = {
      {"16 resistors in series", 1, 16, true, false},
      {"16 parallel branches", 16, 1, false, true},
      {"16 branches of 12", 16, 12, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    experiment = resistors(c.branches, c.in_series);
    const diagram::DiagramPage page = planned();
    ASSERT_EQ(page.result, 0);
    windows.on_draw_diagram_menu_selected();
    settle();
    ASSERT_NE(windows.window(), nullptr);
    DiagramWindow& w = *windows.window();
    QScrollArea& view = *w.page_view();
    QScrollBar& across = *view.horizontalScrollBar();
    QScrollBar& down = *view.verticalScrollBar();

    // The window, its frame and the three buttons lie on the screen.
    EXPECT_TRUE(available.contains(w.frameGeometry())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
    for (const QPushButton* button : {w.refresh_button(), w.save_button(), w.exit_button()}) {
      EXPECT_TRUE(button->isVisible());
      EXPECT_TRUE(w.rect().contains(button->geometry())) << button->objectName().toStdString();
      EXPECT_TRUE(on_screen(available, *button)) << button->objectName().toStdString();
    }
    EXPECT_EQ(across.isVisible(), c.across);
    EXPECT_EQ(down.isVisible(), c.down);
    EXPECT_TRUE(on_screen(available, *view.viewport()));

    // The canvas holds the whole page, drawn as planned.
    const QImage& shown = w.canvas()->canvas().image();
    ASSERT_EQ(shown.size(), QSize(page.width, page.height));
    EXPECT_TRUE(shown == drawn(page));

    // Dragged to their ends, the bars bring the page's far corner into view.
    for (QScrollBar* bar : {&across, &down}) {
      if (!bar->isVisible()) continue;
      drag_to_the_end(*bar);
      EXPECT_EQ(bar->value(), bar->maximum());
      EXPECT_GT(bar->value(), 0);
    }
    settle();
    const QSize seen = view.viewport()->size();
    EXPECT_EQ(QPoint(across.value(), down.value()),
              QPoint(page.width - seen.width(), page.height - seen.height()));
    const QImage on_view = view.viewport()->grab().toImage().convertToFormat(shown.format());
    EXPECT_TRUE(on_view == shown.copy(QRect(QPoint(across.value(), down.value()), seen)))
        << "the view does not show the page's far corner";

    // 保存 writes the whole page, not what is in view.
    const QString file = folder.filePath(QStringLiteral("%1.bmp").arg(c.branches * 100 + c.in_series));
    dialogs.file_answers.push_back(file.toStdString());
    QTest::mouseClick(w.save_button(), Qt::LeftButton);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(page.width, page.height));
    EXPECT_TRUE(saved.convertToFormat(shown.format()) == shown);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DiagramWindowScreenTest, RefreshingToAPageThatFitsSizesTheWindowToItExactly) {
  experiment = resistors(12, 16);
  windows.on_draw_diagram_menu_selected();
  settle();
  ASSERT_NE(windows.window(), nullptr);
  DiagramWindow& w = *windows.window();
  ASSERT_TRUE(w.page_view()->horizontalScrollBar()->isVisible());

  experiment = resistors(2, 2);
  const diagram::DiagramPage page = planned();
  QTest::mouseClick(w.refresh_button(), Qt::LeftButton);
  settle();
  ASSERT_EQ(windows.window(), &w);
  EXPECT_EQ(w.size(), QSize(page.width + 15, page.height - 34 + 77));
  EXPECT_TRUE(available.contains(w.frameGeometry()));
  // The page at (4, 4) with no bars, the buttons where the window's size puts them.
  EXPECT_EQ(w.page_view()->geometry(), QRect(4, 4, page.width, page.height));
  EXPECT_EQ(w.canvas()->size(), QSize(page.width, page.height));
  EXPECT_FALSE(w.page_view()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(w.page_view()->verticalScrollBar()->isVisible());
  const DiagramWindowLayout layout = diagram_window_layout(w.width(), w.height(), -34);
  EXPECT_EQ(w.refresh_button()->pos(), QPoint(layout.refresh_left, layout.buttons_top));
  EXPECT_EQ(w.save_button()->pos(), QPoint(layout.save_left, layout.buttons_top));
  EXPECT_EQ(w.exit_button()->pos(), QPoint(layout.exit_left, layout.buttons_top));
  // Every pixel of the page on the window is the page's own.
  const QImage& shown = w.canvas()->canvas().image();
  EXPECT_TRUE(shown == drawn(page));
  const QImage window = w.grab().toImage().convertToFormat(shown.format());
  EXPECT_TRUE(window.copy(QRect(4, 4, page.width, page.height)) == shown);
}

}  // namespace
}  // namespace brelvane::app
