// The drawings of the two-element composites: every row loads and passes the
// table checks, the worked drawings hold, and every letter in both variants
// places its operands inside its box without overlaps for random sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "core/canvas.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_drawing.h"

namespace brelvane::diagram::patterns {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Records pen widths, lines and dots as text, the end points of a line in order.
class LineRecorder : public core::Canvas {
 public:
  std::vector<std::string> events;

  int width() const override { return 4000; }
  int height() const override { return 4000; }
  void clear() override {}
  void clear_rect(int, int, int, int) override {}
  void set_pen(core::Colour, int w, core::PenStyle) override {
    pen = w;
    events.push_back("pen " + std::to_string(w));
  }
  void set_text_colour(core::Colour) override {}
  void set_font(const core::Font&) override {}
  void line(int x1, int y1, int x2, int y2) override {
    if (pen == 5 && x1 == x2 && y1 == y2) {
      events.push_back("dot " + std::to_string(x1) + " " + std::to_string(y1));
      return;
    }
    if (std::pair(x2, y2) < std::pair(x1, y1)) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    events.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                     std::to_string(y2));
  }
  void rectangle(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  void arc(int, int, int, int, int, int, int, int) override {}
  void fill_rect(int, int, int, int, core::Colour) override {}
  void text(int, int, std::string_view) override {}
  void picture(int, int, const core::Bitmap&, int, int, std::optional<core::Colour>, core::RasterOp) override {}
  void copy_from(const core::Canvas&, int, int, int, int, int, int, core::RasterOp) override {}
  core::Colour pixel(int, int) const override { return core::WHITE; }
  std::vector<std::uint8_t> bmp_bytes() const override { return {}; }

  int pen = -1;
};

std::string fmt(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

struct Drawn {
  std::vector<std::string> events;  // canvas events and operand calls, in order
  std::vector<OperandCall> calls;
};

Drawn draw(const CompositeList& composites, const analysis::VirtualComponent& record, std::string_view entry,
           ElementBox box) {
  LineRecorder canvas;
  Drawn drawn;
  const bool mine = draw_pattern_letter(canvas, composites, record, entry, box, "", [&](const OperandCall& c) {
    canvas.events.push_back("draw " + c.id + " " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + fmt(c.w) +
                            " " + fmt(c.h) + " " + std::to_string(c.slider_below) + " " + c.side_word);
    drawn.calls.push_back(c);
  });
  EXPECT_TRUE(mine);
  drawn.events = canvas.events;
  return drawn;
}

const Letter* find_letter(std::string_view l) {
  for (const Letter& letter : pattern_tables().two_element_letters.letters)
    if (letter.letter == l) return &letter;
  return nullptr;
}

TEST(TwoElementLetters, LoadAndPassTheChecks) {
  const PatternTables& tables = pattern_tables();
  EXPECT_TRUE(tables.errors.empty()) << joined(tables.errors);
  EXPECT_EQ(joined(check_letter_table(tables.two_element_letters)), "");
  for (const Letter& l : tables.two_element_letters.letters) {
    ASSERT_GE(l.elements.size(), 2u) << l.letter;
    EXPECT_EQ(l.elements.front(), 1) << l.letter;
    EXPECT_EQ(l.elements.back(), l.operands) << l.letter;
  }
}

analysis::VirtualComponent record_of(std::string structure, float width, float height, std::string kind) {
  analysis::VirtualComponent r;
  r.name = "拟组件9";
  r.structure = std::move(structure);
  r.layout_width = width;
  r.layout_height = height;
  r.kind = std::move(kind);
  return r;
}

// Two rheostats side by side, their middle terminals joined along the top.
TEST(TwoElementLetters, ThetaWorkedDrawing) {
  ASSERT_NE(find_letter("θ"), nullptr);
  const auto record = record_of("变阻器1○θ变阻器2●", 2.0f, 1.125f, "左+右");
  const ElementBox box{30, 30, 192.0f, 54.0f, 0, 0};
  EXPECT_EQ(draw({}, record, "拟组件9∧", box).events,
            (std::vector<std::string>{"draw 变阻器1○ 30 33 96 48 0 左", "draw 变阻器2● 126 33 96 48 0 右",
                                      "line 78 33 174 33"}));
  EXPECT_EQ(draw({}, record, "拟组件9∨", box).events,
            (std::vector<std::string>{"draw 变阻器2● 30 33 96 48 0 左", "draw 变阻器1○ 126 33 96 48 0 右",
                                      "line 78 33 174 33"}));
}

// Each letter, both variants, random operand sizes: every operand box lies in
// the composite's box, no two overlap, and every wire stays inside the box.
TEST(TwoElementLetters, EveryLetterFillsItsBoxWithoutOverlaps) {
  std::mt19937 random(22);
  std::uniform_int_distribution<int> quarters(2, 12);
  for (const Letter& letter : pattern_tables().two_element_letters.letters) {
    for (int round = 0; round < 20; ++round) {
      CompositeList composites(1);
      composites[0].name = "拟电源1";
      std::string structure;
      BoundScope sizes;
      for (int i = 1; i <= letter.operands; ++i) {
        analysis::VirtualComponent part;
        part.name = "拟组件" + std::to_string(i + 1);
        part.layout_width = static_cast<float>(quarters(random)) / 4.0f;
        part.layout_height = static_cast<float>(quarters(random)) / 4.0f;
        sizes.set("W" + std::to_string(i), part.layout_width);
        sizes.set("H" + std::to_string(i), part.layout_height);
        composites.push_back(part);
        if (i == 1)
          structure = part.name + "○" + letter.letter;
        else if (i == letter.operands)
          structure += part.name + "●";
        else
          structure += part.name + "∧" + letter.letter;
      }
      std::string error;
      const float w_units = static_cast<float>(evaluate_number(letter.width, sizes, error));
      const float h_units = static_cast<float>(evaluate_number(letter.height, sizes, error));
      ASSERT_EQ(error, "");
      analysis::VirtualComponent record;
      record.name = "拟组件99";
      record.structure = structure;
      record.layout_width = w_units;
      record.layout_height = h_units;
      record.kind = "左+右";
      const ElementBox box{40, 40, w_units * 96.0f, h_units * 48.0f, 0, 0};
      for (std::string_view entry : {"拟组件99∧", "拟组件99∨"}) {
        SCOPED_TRACE(letter.letter + std::string(entry) + " round " + std::to_string(round));
        const Drawn d = draw(composites, record, entry, box);
        ASSERT_EQ(d.calls.size(), static_cast<std::size_t>(letter.operands));
        const double right = box.x + box.w + 1;
        const double bottom = box.y + box.h + 1;
        for (std::size_t i = 0; i < d.calls.size(); ++i) {
          const OperandCall& a = d.calls[i];
          EXPECT_GE(a.x, box.x - 1);
          EXPECT_GE(a.y, box.y - 1);
          EXPECT_LE(a.x + a.w, right);
          EXPECT_LE(a.y + a.h, bottom);
          for (std::size_t j = i + 1; j < d.calls.size(); ++j) {
            const OperandCall& b = d.calls[j];
            const bool apart = a.x + a.w <= b.x + 1 || b.x + b.w <= a.x + 1 || a.y + a.h <= b.y + 1 ||
                               b.y + b.h <= a.y + 1;
            EXPECT_TRUE(apart) << a.id << " overlaps " << b.id;
          }
        }
        for (const std::string& e : d.events) {
          int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          if (std::sscanf(e.c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2) == 4) {
            EXPECT_TRUE(x1 >= box.x && x2 <= right && y1 >= box.y && y2 <= bottom) << e;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace brelvane::diagram::patterns
