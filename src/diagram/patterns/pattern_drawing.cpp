// The drawer: lays out a composite by its letter's steps, in variant A when it
// is entered at its ∧ end and variant B at its ∨ end.
#include "diagram/patterns/pattern_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/node_texts.h"
#include "core/canvas.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/renderer.h"

namespace brelvane::diagram::patterns {

namespace {

constexpr int JUNCTION_DOT_PEN_WIDTH = 5;

std::string flipped_word(std::string_view word) {
  if (word == "左") return "右";
  if (word == "右") return "左";
  return {};
}

Step::Side mirrored_side(Step::Side side) {
  using Side = Step::Side;
  switch (side) {
    case Side::Empty: return Side::Empty;
    case Side::Own: return Side::FlipOwn;
    case Side::FlipOwn: return Side::Own;
    case Side::K1: return Side::FlipK1;
    case Side::FlipK1: return Side::K1;
    case Side::K2: return Side::FlipK2;
    case Side::FlipK2: return Side::K2;
    case Side::Passed: return Side::FlipPassed;
    case Side::FlipPassed: return Side::Passed;
    case Side::Left: return Side::Right;
    case Side::Right: return Side::Left;
  }
  return Side::Empty;
}

class Drawer {
 public:
  Drawer(core::Canvas& canvas, const CompositeList& composites, const analysis::VirtualComponent& record,
         const Letter& letter, const ElementBox& box, std::string_view side_word, const OperandDrawer& draw_operand)
      : canvas_(canvas), letter_(letter), box_(box), side_word_(side_word),
        draw_operand_(draw_operand) {
    // The structure split at the letter gives the operands in order.
    operands_ = split_at(record.structure, letter.letter);
    const std::size_t plus = record.kind.find('+');
    k1_ = record.kind.substr(0, plus);
    if (plus != std::string::npos) k2_ = record.kind.substr(plus + 1);

    const float ux = static_cast<float>(box.w / record.layout_width);
    const float uy = static_cast<float>(box.h / record.layout_height);
    scope_.set("x", box.x);
    scope_.set("y", box.y);
    scope_.set("w", box.w);
    scope_.set("h", box.h);
    scope_.set("ux", ux);
    scope_.set("uy", uy);
    scope_.set("cy", box.y + static_cast<double>(box.h) / 2.0);
    // A three-ended composite is laid out by how its caller turns it.
    scope_.set("slider_below", box.slider_below);
    scope_.set_text("side_word", std::string(side_word));
    for (int i = 1; i <= letter.operands; ++i) {
      const std::string name = analysis::part_name_of(operand(i));
      const float wu = analysis::virtual_part_layout_width(name, composites);
      const float hu = analysis::virtual_part_layout_height(name, composites);
      const std::string n = std::to_string(i);
      scope_.set("W" + n, wu);
      scope_.set("H" + n, hu);
      scope_.set("w" + n, static_cast<float>(static_cast<double>(ux) * wu));
      scope_.set("h" + n, static_cast<float>(static_cast<double>(uy) * hu));
    }
    for (const NamedExpr& size : letter.sizes) scope_.set(size.name, static_cast<float>(number(size.expr, size.line)));
  }

  void draw(std::string_view mark) {
    std::vector<const Step*> steps;
    const auto is_before = [&](const Step& s) {
      return std::find(letter_.before.begin(), letter_.before.end(), s.number) != letter_.before.end();
    };
    for (const Step& s : letter_.variant_a)
      if (is_before(s)) steps.push_back(&s);
    if (mark == "∧") {
      for (const Step& s : letter_.variant_a)
        if (!is_before(s)) steps.push_back(&s);
    } else if (mark == "∨") {
      for (const Step& s : letter_.variant_b) steps.push_back(&s);
    }
    // Runs of dots take the dot pen and give the thin pen back after them,
    // unless the table sets the pen itself.
    bool in_dots = false;
    for (const Step* s : steps) {
      if (s->has_guard) {
        failed_ = false;
        const bool holds = number(s->guard, s->line) != 0.0;
        if (failed_ || holds == s->guard_negated) continue;
      }
      if (s->kind == Step::Kind::Dot) {
        if (pen_ != JUNCTION_DOT_PEN_WIDTH) set_pen(JUNCTION_DOT_PEN_WIDTH);
        in_dots = true;
      } else if (in_dots) {
        in_dots = false;
        if (s->kind != Step::Kind::Pen) set_pen(0);
      }
      run(*s);
    }
    if (in_dots) set_pen(0);
  }

 private:
  // A formula that fails is a fault of the table row at `line`; it counts as 0
  // here, and a step whose guard or coordinates fail is left out.
  double number(const Expr& e, int line) {
    std::string error;
    const double v = evaluate_number(e, scope_, error);
    if (!error.empty()) {
      failed_ = true;
      table_row_fault("letter " + letter_.letter + " (line " + std::to_string(line) + "): " + error);
    }
    return v;
  }
  // An x-coordinate as the step's variant places it.
  double x_of(const Step& s, double x) const { return s.mirrored ? 2.0 * box_.x + box_.w - x : x; }
  static int t(double v) { return static_cast<int>(std::trunc(v)); }

  std::string operand(int i) const {
    return i >= 1 && static_cast<std::size_t>(i) <= operands_.size() ? operands_[static_cast<std::size_t>(i - 1)]
                                                                      : std::string();
  }

  std::string side_text(Step::Side side) const {
    using Side = Step::Side;
    switch (side) {
      case Side::Empty: return {};
      case Side::Own: return k1_;
      case Side::FlipOwn: return flipped_word(k1_);
      case Side::K1: return k1_;
      case Side::FlipK1: return flipped_word(k1_);
      case Side::K2: return k2_;
      case Side::FlipK2: return flipped_word(k2_);
      case Side::Passed: return std::string(side_word_);
      case Side::FlipPassed: return flipped_word(side_word_);
      case Side::Left: return "左";
      case Side::Right: return "右";
    }
    return {};
  }

  void set_pen(int width) {
    canvas_.set_pen(core::BLACK, width);
    pen_ = width;
  }

  void run(const Step& s) {
    // A row the reader could not complete draws nothing (the load test keeps
    // the shipped tables free of them).
    const std::size_t needed = s.kind == Step::Kind::Dot ? 2 : s.kind == Step::Kind::Pen ? 0 : 4;
    if (s.coords.size() < needed) return;
    std::array<double, 4> v{};
    failed_ = false;
    for (std::size_t i = 0; i < needed; ++i) v[i] = number(s.coords[i], s.line);
    if (failed_) return;
    switch (s.kind) {
      case Step::Kind::Pen:
        set_pen(s.pen_width);
        break;
      case Step::Kind::Segment:
        canvas_.line(t(x_of(s, v[0])), t(v[1]), t(x_of(s, v[2])), t(v[3]));
        break;
      case Step::Kind::Dot: {
        const int x = t(x_of(s, v[0]));
        const int y = t(v[1]);
        canvas_.line(x, y, x, y);
        break;
      }
      case Step::Kind::Draw: {
        OperandCall call;
        const double left = v[0];
        const double top = v[1];
        call.w = static_cast<float>(v[2]);
        call.h = static_cast<float>(v[3]);
        call.x = s.mirrored ? 2.0 * box_.x + box_.w - left - call.w : left;
        call.y = top;
        bool partner = s.partner;
        Step::Side side = s.side;
        if (s.mirrored) {
          // A mirrored two-terminal operand is entered from its other end; an
          // element keeps its terminal and faces the other way.
          const bool element = std::find(letter_.elements.begin(), letter_.elements.end(), s.operand) !=
                               letter_.elements.end();
          if (!element) partner = !partner;
          side = mirrored_side(side);
        }
        call.id = operand(s.operand);
        if (partner) call.id = analysis::partner_terminal_name(call.id);
        call.slider_below = s.slider_below < 0 ? box_.slider_below : s.slider_below;
        call.side_word = side_text(side);
        draw_operand_(call);
        break;
      }
    }
  }

  core::Canvas& canvas_;
  const Letter& letter_;
  const ElementBox& box_;
  std::string_view side_word_;
  const OperandDrawer& draw_operand_;
  std::vector<std::string> operands_;
  std::string k1_;
  std::string k2_;
  BoundScope scope_;
  int pen_ = -1;  // not known until the drawing sets it
  bool failed_ = false;  // a formula failed since run() began the step
};

}  // namespace

bool draw_pattern_letter(core::Canvas& canvas, const CompositeList& composites,
                         const analysis::VirtualComponent& record, std::string_view entry, const ElementBox& box,
                         std::string_view side_word, const OperandDrawer& draw_operand) {
  for (const Letter& letter : pattern_tables().letters.letters) {
    if (record.structure.find(letter.letter) == std::string::npos) continue;
    // A record without a size cannot be scaled into its box.
    if (record.layout_width <= 0.0f || record.layout_height <= 0.0f) return true;
    Drawer drawer(canvas, composites, record, letter, box, side_word, draw_operand);
    drawer.draw(analysis::mark_of(entry));
    return true;
  }
  return false;
}

}  // namespace brelvane::diagram::patterns

namespace brelvane::diagram {

bool draw_pattern_composite(const RenderContext& context, const analysis::VirtualComponent& record,
                            std::string& entry, const ElementBox& box, std::string& side_word) {
  return patterns::draw_pattern_letter(
      context.canvas, context.composites, record, entry, box, side_word, [&](const patterns::OperandCall& call) {
        std::string id = call.id;
        std::string side = call.side_word;
        render_diagram_element(context, id, call.x, call.y, call.w, call.h, box.no_anchor_marks, call.slider_below,
                               side);
      });
}

}  // namespace brelvane::diagram
