/*
 * Implements the recording canvas. Each drawing call goes into the text log, and lines, shapes and
 * texts are also stored as structured records tagged with the current role. The note calls form
 * groups: a symbol or anchor-mark begin switches the role until note_end returns it to Wire. While
 * a symbol is open, every line, rectangle, ellipse and arc widens that symbol's box. A lead end
 * marks the line drawn just before it, so the diagram must note it right after drawing that line;
 * misused notes are kept as fault sentences, never thrown.
 */
#include "support/recording_canvas.h"

#include <algorithm>

namespace brelvane::test {

namespace {

std::string join_ints(std::string_view head, std::initializer_list<int> values) {
  std::string s(head);
  for (int v : values) {
    s += ' ';
    s += std::to_string(v);
  }
  return s;
}

}  // namespace

// Leads are wire-role lines, so they are included; strokes drawn inside a symbol or anchor mark
// are not.
std::vector<const RecordedLine*> Recording::wires() const {
  std::vector<const RecordedLine*> out;
  for (const RecordedLine& l : lines)
    if (l.role == Role::Wire && !l.is_dot()) out.push_back(&l);
  return out;
}

std::vector<const RecordedLine*> Recording::dots() const {
  std::vector<const RecordedLine*> out;
  for (const RecordedLine& l : lines)
    if (l.is_dot()) out.push_back(&l);
  return out;
}

// Returns the first match in drawing order; an empty terminal matches the first line that is no
// lead.
const RecordedLine* Recording::lead(std::string_view terminal) const {
  for (const RecordedLine& l : lines)
    if (l.lead_terminal == terminal) return &l;
  return nullptr;
}

const SymbolBox* Recording::symbol(std::string_view name) const {
  for (const SymbolBox& b : symbols)
    if (b.name == name) return &b;
  return nullptr;
}

RecordingCanvas::RecordingCanvas(int width, int height) {
  recording_.width = width;
  recording_.height = height;
}

// Width and height survive, and the role goes back to Wire so an unfinished group does not carry
// into the next drawing.
void RecordingCanvas::forget() {
  const int w = recording_.width, h = recording_.height;
  recording_ = Recording{};
  recording_.width = w;
  recording_.height = h;
  role_ = Role::Wire;
}

// Only logged; records already taken stay.
void RecordingCanvas::clear() { recording_.log.push_back("clear"); }

void RecordingCanvas::clear_rect(int x1, int y1, int x2, int y2) {
  recording_.log.push_back(join_ints("clear_rect", {x1, y1, x2, y2}));
}

// The pen style is neither kept nor logged.
void RecordingCanvas::set_pen(core::Colour colour, int width, core::PenStyle) {
  pen_colour_ = colour;
  pen_width_ = width;
  recording_.log.push_back(join_ints("pen", {static_cast<int>(colour), width}));
}

void RecordingCanvas::set_text_colour(core::Colour colour) {
  text_colour_ = colour;
  recording_.log.push_back(join_ints("textcolour", {static_cast<int>(colour)}));
}

void RecordingCanvas::set_font(const core::Font& font) {
  font_ = font;
  recording_.log.push_back("font " + font.family + ' ' + std::to_string(font.point_size));
}

void RecordingCanvas::grow_symbol(int x1, int y1, int x2, int y2) {
  // Only strokes inside an open symbol group count, and they widen the most recently begun symbol.
  if (role_ != Role::Symbol || recording_.symbols.empty()) return;
  SymbolBox& b = recording_.symbols.back();
  // Corners are normalised first, so line(10, 20, 4, 8) on an empty box gives 4,8 to 10,20, and a
  // later rectangle(0, 10, 6, 30) widens it to 0,8 to 10,30.
  const int lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  if (b.empty) {
    b.x1 = lx, b.y1 = ly, b.x2 = hx, b.y2 = hy;
    b.empty = false;
  } else {
    b.x1 = std::min(b.x1, lx), b.y1 = std::min(b.y1, ly);
    b.x2 = std::max(b.x2, hx), b.y2 = std::max(b.y2, hy);
  }
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
  RecordedLine l;
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.pen_width = pen_width_;
  l.colour = pen_colour_;
  l.role = role_;
  // The line is stored before any note_lead_end, because that note marks the last stored line.
  recording_.lines.push_back(l);
  grow_symbol(x1, y1, x2, y2);
  recording_.log.push_back(join_ints("line", {x1, y1, x2, y2}));
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  recording_.shapes.push_back({ShapeKind::Rectangle, x1, y1, x2, y2, pen_width_, pen_colour_, role_});
  grow_symbol(x1, y1, x2, y2);
  recording_.log.push_back(join_ints("rectangle", {x1, y1, x2, y2}));
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
  recording_.shapes.push_back({ShapeKind::Ellipse, x1, y1, x2, y2, pen_width_, pen_colour_, role_});
  grow_symbol(x1, y1, x2, y2);
  recording_.log.push_back(join_ints("ellipse", {x1, y1, x2, y2}));
}

void RecordingCanvas::arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) {
  recording_.shapes.push_back({ShapeKind::Arc, x1, y1, x2, y2, pen_width_, pen_colour_, role_});
  grow_symbol(x1, y1, x2, y2);
  recording_.log.push_back(join_ints("arc", {x1, y1, x2, y2, sx, sy, ex, ey}));
}

// Fills, pictures and copies are only logged and widen no symbol box.
void RecordingCanvas::fill_rect(int x1, int y1, int x2, int y2, core::Colour colour) {
  recording_.log.push_back(join_ints("fill_rect", {x1, y1, x2, y2, static_cast<int>(colour)}));
}

// Text takes the current role but never widens a symbol box.
void RecordingCanvas::text(int x, int y, std::string_view utf8) {
  recording_.texts.push_back({x, y, std::string(utf8), text_colour_, font_, role_});
  recording_.log.push_back(join_ints("text", {x, y}) + ' ' + std::string(utf8));
}

void RecordingCanvas::picture(int x, int y, const core::Bitmap&, int w, int h, std::optional<core::Colour>,
                              core::RasterOp) {
  recording_.log.push_back(join_ints("picture", {x, y, w, h}));
}

void RecordingCanvas::copy_from(const core::Canvas&, int sx, int sy, int w, int h, int dx, int dy,
                                core::RasterOp) {
  recording_.log.push_back(join_ints("copy_from", {sx, sy, w, h, dx, dy}));
}

// Reads always give white and the bitmap is always empty, since nothing is painted.
core::Colour RecordingCanvas::pixel(int, int) const { return core::WHITE; }

std::vector<std::uint8_t> RecordingCanvas::bmp_bytes() const { return {}; }

void RecordingCanvas::note_lead_end(int x, int y, std::string_view terminal) {
  recording_.log.push_back(join_ints("lead", {x, y}) + ' ' + std::string(terminal));
  if (recording_.lines.empty()) {
    recording_.note_faults.push_back("lead end of " + std::string(terminal) + " before any line");
    return;
  }
  RecordedLine& l = recording_.lines.back();
  // The point must equal one endpoint of the last line exactly; otherwise the line stays unmarked
  // and a fault is kept.
  if (!((l.x1 == x && l.y1 == y) || (l.x2 == x && l.y2 == y))) {
    recording_.note_faults.push_back("lead end of " + std::string(terminal) + join_ints(" at", {x, y}) +
                                     " is no end of the last line");
    return;
  }
  l.lead_terminal = std::string(terminal);
  l.outer_x = x;
  l.outer_y = y;
}

void RecordingCanvas::note_symbol_begin(std::string_view name) {
  recording_.log.push_back("symbol " + std::string(name));
  // A nested begin is kept as a fault but still takes effect, so the new symbol becomes the one
  // that grows.
  if (role_ != Role::Wire) recording_.note_faults.push_back("symbol " + std::string(name) + " begun inside a group");
  role_ = Role::Symbol;
  recording_.symbols.push_back({std::string(name)});
}

void RecordingCanvas::note_anchor_mark_begin(int number, int x, int y) {
  recording_.log.push_back(join_ints("anchor", {number, x, y}));
  if (role_ != Role::Wire) recording_.note_faults.push_back("anchor mark begun inside a group");
  role_ = Role::AnchorMark;
  recording_.anchor_marks.push_back({number, x, y});
}

void RecordingCanvas::note_end() {
  recording_.log.push_back("end");
  // A stray end is a fault; the role is reset to Wire either way.
  if (role_ == Role::Wire) recording_.note_faults.push_back("group ended that was never begun");
  role_ = Role::Wire;
}

}  // namespace brelvane::test
