#pragma once
// A Canvas that records what is drawn on it instead of drawing: every primitive
// in order, and, from the diagram's notes, which lines are leads (and of which
// terminal), what belongs to a symbol and where free sub-circuit numbers stand.
// The diagram tests read it directly and hand it to the connection check.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/canvas.h"

namespace brelvane::test {

// What a stroke is part of, from the diagram's notes.
enum class Role { Wire, Symbol, AnchorMark };

struct RecordedLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int pen_width = 0;
  core::Colour colour = core::BLACK;
  Role role = Role::Wire;
  std::string lead_terminal;  // a lead: the terminal at its outer end; else empty
  int outer_x = 0, outer_y = 0;  // a lead's outer end

  bool is_lead() const { return !lead_terminal.empty(); }
  bool is_point() const { return x1 == x2 && y1 == y2; }
  // A junction dot: a wire stroke from a point to itself with a wide pen.
  bool is_dot() const { return role == Role::Wire && is_point() && pen_width >= 5; }
};

enum class ShapeKind { Rectangle, Ellipse, Arc };
struct RecordedShape {
  ShapeKind kind = ShapeKind::Rectangle;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the box's corners as given
  int pen_width = 0;
  core::Colour colour = core::BLACK;
  Role role = Role::Wire;
};

struct RecordedText {
  int x = 0, y = 0;
  std::string text;
  core::Colour colour = core::BLACK;
  core::Font font;
  Role role = Role::Wire;
};

// The extent of one symbol's strokes and shapes (texts have no known size).
struct SymbolBox {
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive; meaningful when !empty
  bool empty = true;
};

// Where a free sub-circuit's number was drawn: the point on the lead it marks.
struct AnchorMark {
  int number = 0;
  int x = 0, y = 0;
};

struct Recording {
  int width = 0;  // the page
  int height = 0;
  std::vector<RecordedLine> lines;
  std::vector<RecordedShape> shapes;
  std::vector<RecordedText> texts;
  std::vector<SymbolBox> symbols;
  std::vector<AnchorMark> anchor_marks;
  // Misuse of the notes (a lead end that is no end of the last line, an end
  // without a begin, nested groups): each a sentence.
  std::vector<std::string> note_faults;
  // Every call in order, one short line each ("line 30 54 63 54", "pen 0 0",
  // "text 87 36 开关1", "lead 30 54 电阻1∧", "symbol 电阻1", "anchor 1 66 54",
  // "end", "ellipse …", "rectangle …", "textcolour …", "font …").
  std::vector<std::string> log;

  std::vector<const RecordedLine*> wires() const;  // wire strokes, leads included, dots excluded
  std::vector<const RecordedLine*> dots() const;
  const RecordedLine* lead(std::string_view terminal) const;  // the first lead of that terminal
  const SymbolBox* symbol(std::string_view name) const;       // the first symbol of that name
};

class RecordingCanvas final : public core::Canvas {
 public:
  RecordingCanvas(int width, int height);

  const Recording& recording() const { return recording_; }
  void forget();  // drops what was recorded; the pen and fonts stay

  int width() const override { return recording_.width; }
  int height() const override { return recording_.height; }
  void clear() override;
  void clear_rect(int x1, int y1, int x2, int y2) override;
  void set_pen(core::Colour colour, int width, core::PenStyle style = core::PenStyle::Solid) override;
  void set_text_colour(core::Colour colour) override;
  void set_font(const core::Font& font) override;
  void line(int x1, int y1, int x2, int y2) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) override;
  void fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) override;
  void text(int x, int y, std::string_view utf8) override;
  void picture(int x, int y, const core::Bitmap& bitmap, int w = 0, int h = 0,
               std::optional<core::Colour> transparent = std::nullopt,
               core::RasterOp op = core::RasterOp::Copy) override;
  void copy_from(const core::Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                 core::RasterOp op) override;
  core::Colour pixel(int x, int y) const override;
  std::vector<std::uint8_t> bmp_bytes() const override;

  void note_lead_end(int x, int y, std::string_view terminal) override;
  void note_symbol_begin(std::string_view name) override;
  void note_anchor_mark_begin(int number, int x, int y) override;
  void note_end() override;

  int pen_width() const { return pen_width_; }
  core::Colour pen_colour() const { return pen_colour_; }
  core::Colour text_colour() const { return text_colour_; }
  const core::Font& font() const { return font_; }

 private:
  void grow_symbol(int x1, int y1, int x2, int y2);

  Recording recording_;
  core::Colour pen_colour_ = core::BLACK;
  int pen_width_ = 0;
  core::Colour text_colour_ = core::BLACK;
  core::Font font_;
  Role role_ = Role::Wire;
};

}  // namespace brelvane::test
