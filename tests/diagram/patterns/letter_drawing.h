#pragma once
// What the letter drawer's tests share: a canvas that records lines and dots as
// text, a drawing of one composite with its operand calls, the checks that the
// operands fill the composite's box, and the leaf as the renderer draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/node_texts.h"
#include "core/canvas.h"
#include "diagram/patterns/pattern_drawing.h"
#include "diagram/patterns/pattern_expression.h"
#include "diagram/patterns/pattern_tables.h"
#include "support/recording_canvas.h"

namespace brelvane::diagram::patterns::testing {

// Records pen widths and lines as text; a zero-length line with the dot pen is
// a dot. Segments are written with their end points in order, as the
// direction of a wire means nothing.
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

// A coordinate or size to six decimals, without trailing zeros.
inline std::string fmt(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

struct Drawn {
  std::vector<std::string> events;  // canvas events and operand calls, in order
  std::vector<OperandCall> calls;
};

// Draws the composite's letter; the operand calls are recorded among the
// canvas events.
inline Drawn draw(const CompositeList& composites, const analysis::VirtualComponent& record, std::string_view entry,
                  ElementBox box, std::string_view side_word = "") {
  LineRecorder canvas;
  Drawn drawn;
  const bool mine = draw_pattern_letter(canvas, composites, record, entry, box, side_word, [&](const OperandCall& c) {
    canvas.events.push_back("draw " + c.id + " " + fmt(c.x) + " " + fmt(c.y) + " " + fmt(c.w) +
                            " " + fmt(c.h) + " " + std::to_string(c.slider_below) + " " + c.side_word);
    drawn.calls.push_back(c);
  });
  EXPECT_TRUE(mine);
  drawn.events = canvas.events;
  return drawn;
}

// The composite's record, numbered 9.
inline analysis::VirtualComponent record_of(std::string structure, float width, float height, std::string kind) {
  analysis::VirtualComponent r;
  r.name = "拟组件9";
  r.structure = std::move(structure);
  r.layout_width = width;
  r.layout_height = height;
  r.kind = std::move(kind);
  return r;
}

// A random source of its own for each letter, so that the sizes a letter is
// drawn at do not depend on which letters are drawn before it.
inline std::mt19937 random_for(std::string_view letter, std::uint32_t seed) {
  for (unsigned char c : letter) seed = (seed ^ c) * 16777619u;
  return std::mt19937(seed);
}

// The source and, from 拟组件2 on, a composite of random size (2 to 12 quarter
// units each way) for each of the letter's operands, its sizes bound in
// `sizes` as W1, H1, W2, ...
inline CompositeList random_operands(const Letter& letter, std::mt19937& random, BoundScope& sizes) {
  std::uniform_int_distribution<int> quarters(2, 12);
  CompositeList composites(1);
  composites[0].name = "拟电源1";
  for (int i = 1; i <= letter.operands; ++i) {
    analysis::VirtualComponent part;
    part.name = "拟组件" + std::to_string(i + 1);
    part.layout_width = static_cast<float>(quarters(random)) / 4.0f;
    part.layout_height = static_cast<float>(quarters(random)) / 4.0f;
    sizes.set("W" + std::to_string(i), part.layout_width);
    sizes.set("H" + std::to_string(i), part.layout_height);
    composites.push_back(part);
  }
  return composites;
}

// Every operand box lies in the composite's box, no two overlap, and every
// wire stays inside the box.
inline void expect_operands_fill_box(const Drawn& d, const ElementBox& box) {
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
      const bool apart =
          a.x + a.w <= b.x + 1 || b.x + b.w <= a.x + 1 || a.y + a.h <= b.y + 1 || b.y + b.h <= a.y + 1;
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

// The leaf as the renderer draws it: leads at mid-height to the box's edges, a
// three-terminal element's ends placed by its side word and its middle lead
// through the top (or bottom) edge; its terminal ids at the lead ends.
inline void draw_leaf(test::RecordingCanvas& canvas, const OperandCall& call) {
  const int cx = static_cast<int>(std::floor(call.x + call.w / 2.0));
  const int cy = static_cast<int>(std::floor(call.y + call.h / 2.0));
  const int right = static_cast<int>(call.x + call.w + 1);
  const std::string name = analysis::part_name_of(call.id);
  std::string left_id = call.id;
  std::string right_id = analysis::partner_terminal_name(call.id);
  const bool element = call.id.ends_with("○") || call.id.ends_with("◎") || call.id.ends_with("●");
  if (element) {
    left_id = name + (call.side_word == "左" ? "○" : "●");
    right_id = name + (call.side_word == "左" ? "●" : "○");
  }
  canvas.line(call.x, cy, cx - 15, cy);
  canvas.note_lead_end(call.x, cy, left_id);
  canvas.line(cx + 15, cy, right, cy);
  canvas.note_lead_end(right, cy, right_id);
  if (element) {
    const int outer = call.slider_below ? static_cast<int>(call.y + call.h) : call.y;
    canvas.line(cx, outer, cx, call.slider_below ? cy + 10 : cy - 10);
    canvas.note_lead_end(cx, outer, name + "◎");
  }
  canvas.note_symbol_begin(name);
  canvas.rectangle(cx - 15, cy - 5, cx + 15, cy + 5);
  canvas.note_end();
}

}  // namespace brelvane::diagram::patterns::testing
