/*
 * Reads two line-based table texts into structures: case tables, made of phases with a key setup,
 * flags and case rows, and letter tables, made of letters with sizes and step lists A and B, where
 * B may mirror A. LineReader hands out the lines that are not blank or comments, counts file
 * lines, and records each problem as "line N: …" without stopping. It parses every formula through
 * a FormulaCache, so equal texts share one tree, and cleanly read rename lines and coordinate
 * lists are shared too. A faulty line is reported and skipped or kept partly read; the returned
 * table holds whatever was read.
 */
#include "diagram/patterns/pattern_tables.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace brelvane::diagram::patterns {

namespace {

// Strips only spaces, tabs and carriage returns; newlines never reach here because LineReader
// splits on them first.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first word and the rest of a line.
std::pair<std::string_view, std::string_view> first_word(std::string_view line) {
  line = trim(line);
  // Only a space separates words, not a tab: "case 3 ab" gives {"case", "3 ab"}, and a one-word
  // line gives an empty rest.
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), trim(line.substr(space + 1))};
}

bool read_int(std::string_view s, int& value) {
  s = trim(s);
  // The whole trimmed text must be the number: "12x" and "" both fail, leaving the reading to the
  // caller's check.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc{} && end == s.data() + s.size();
}

// Splits at the separators that stand outside parentheses and texts; the
// pieces, trimmed, are views into `text`, put in `parts` (emptied first).
void split_views(std::string_view text, char separator, std::vector<std::string_view>& parts) {
  parts.clear();
  int depth = 0;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The toggle comes before the skip so that the closing quote ends the quoted run; separators
    // and parentheses inside a text are ignored.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == separator && depth == 0) {
      parts.push_back(trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // The last piece is always pushed, so empty text yields one empty piece and "a,(b,c)" yields "a"
  // and "(b,c)".
  parts.push_back(trim(text.substr(start)));
}

class LineReader {
 public:
  LineReader(std::string_view text, std::vector<std::string>& errors, FormulaCache& cache)
      : text_(text), errors_(errors), cache_(cache) {}

  // The next line that is neither blank nor a comment.
  bool next(std::string_view& line) {
    while (pos_ < text_.size()) {
      // With no newline left, find gives npos and min clamps it to the text's end; pos_ then
      // passes the end and the loop stops.
      const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
      line = trim(text_.substr(pos_, end - pos_));
      pos_ = end + 1;
      // Counted before the blank and comment test, so number_ stays equal to the file's line
      // number for errors.
      ++number_;
      if (!line.empty() && line.front() != '#') return true;
    }
    return false;
  }
  int number() const { return number_; }
  std::size_t error_count() const { return errors_.size(); }
  FormulaCache& cache() { return cache_; }
  // Room for a line's pieces and formulas, kept from line to line.
  std::vector<std::string_view> pieces;
  std::vector<Expr> formulas;

  void error(const std::string& message) { errors_.push_back("line " + std::to_string(number_) + ": " + message); }

  // The formula's tree, shared with every other place that writes the same
  // text; its problems are reported again at each of them.
  Expr expr(std::string_view source) {
    // A text is parsed only when first seen; its entry keeps the parse and call problems, so later
    // uses of the same text report them again without reparsing.
    auto [it, fresh] = cache_.formulas.try_emplace(source);
    ParsedFormula& formula = it->second;
    if (fresh) {
      if (std::optional<Expr> e = parse_expression(source, formula.parse_problem, cache_.terms)) {
        formula.expr = std::move(*e);
        formula.call_problem = check_calls(formula.expr);
      }
    }
    if (!formula.parse_problem.empty()) {
      error(formula.parse_problem + " in '" + std::string(source) + "'");
      // A formula that fails to parse becomes a default Expr, a Number of 0, so the table can
      // still be built once the error is recorded.
      return Expr{};
    }
    // A bad call is reported, but the parsed tree is still returned.
    if (!formula.call_problem.empty()) error(formula.call_problem);
    return formula.expr;
  }

 private:
  std::string_view text_;
  std::vector<std::string>& errors_;
  FormulaCache& cache_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// "name = expression"
NamedExpr read_named(std::string_view rest, LineReader& reader) {
  // The separator must be " = " with its spaces: "w=3" is an error, and the default NamedExpr is
  // still appended by the caller.
  const std::size_t eq = rest.find(" = ");
  if (eq == std::string_view::npos) {
    reader.error("expected 'name = expression'");
    return {};
  }
  return NamedExpr{std::string(trim(rest.substr(0, eq))), reader.expr(rest.substr(eq + 3)), reader.number()};
}

// The cases write the same few rename lines again and again: a line that read
// cleanly once is shared.
RenamePass read_pass(std::string_view rest, LineReader& reader) {
  auto& known = reader.cache().passes;
  // The lookup keys on the whole rename text, so a repeated line skips splitting and parsing.
  if (const auto it = known.find(rest); it != known.end()) return it->second;
  const std::size_t errors_before = reader.error_count();
  split_views(rest, ',', reader.pieces);
  std::vector<RenamePair> pairs;
  pairs.reserve(reader.pieces.size());
  for (const std::string_view pair : reader.pieces) {
    const std::size_t arrow = pair.find("->");
    if (arrow == std::string_view::npos) {
      reader.error("expected 'old -> new' in a rename");
      continue;
    }
    pairs.push_back(RenamePair{reader.expr(pair.substr(0, arrow)), reader.expr(pair.substr(arrow + 2))});
  }
  // Too many pairs is reported, but the pass is still built from all of them;
  // make_composite_from_row reads at most the first three.
  if (pairs.empty() || pairs.size() > 3) reader.error("a rename pass has one to three pairs");
  RenamePass pass{std::span<RenamePair>(pairs)};
  // Only a pass read without new errors is cached, so a faulty line is parsed and reported again
  // at each place it appears.
  if (reader.error_count() == errors_before) known.emplace(rest, pass);
  return pass;
}

}  // namespace

std::string located(std::string_view file, std::string_view problem) {
  constexpr std::string_view LINE = "line ";
  if (problem.starts_with(LINE)) {
    const std::size_t colon = problem.find(": ");
    int number = 0;
    if (colon != std::string_view::npos && read_int(problem.substr(LINE.size(), colon - LINE.size()), number))
      return std::string(file) + ":" + std::to_string(number) + ": " + std::string(problem.substr(colon + 2));
  }
  return std::string(file) + ": " + std::string(problem);
}

// The owning form of split_views, for callers that keep the pieces after the text goes away.
std::vector<std::string> split_top_level(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::vector<std::string_view> pieces;
  split_views(text, separator, pieces);
  for (const std::string_view piece : pieces) parts.emplace_back(piece);
  return parts;
}

CaseTable read_case_table(std::string_view text, std::vector<std::string>& errors) {
  // A fresh cache per call, so trees are shared only within this one table.
  FormulaCache cache;
  return read_case_table(text, errors, cache);
}

CaseTable read_case_table(std::string_view text, std::vector<std::string>& errors, FormulaCache& cache) {
  CaseTable table;
  LineReader reader(text, errors, cache);
  std::string_view line;
  // Points at the case that field lines such as test or let belong to; it is null until a case
  // line follows the current phase.
  CaseRow* row = nullptr;
  while (reader.next(line)) {
    const auto [word, rest] = first_word(line);
    if (word == "phase") {
      Phase phase;
      phase.line = reader.number();
      const auto [number, setup] = first_word(rest);
      if (!read_int(number, phase.number)) reader.error("phase without a number");
      if (!setup.empty()) {
        // key <expression> ids <name> <name>
        const std::size_t ids = setup.find(" ids ");
        const auto [key_word, key_rest] = first_word(setup.substr(0, ids));
        if (key_word != "key" || ids == std::string_view::npos) {
          reader.error("expected 'key <id> ids <name> <name>'");
        } else {
          phase.has_key = true;
          phase.key = reader.expr(key_rest);
          // Adding 5 skips the text " ids "; everything after the first name, trimmed, becomes the
          // second name.
          const auto [first, second] = first_word(setup.substr(ids + 5));
          phase.first_id_name = first;
          phase.second_id_name = second;
          if (first.empty() || second.empty()) reader.error("a phase names two ids");
        }
      }
      table.phases.push_back(std::move(phase));
      // Reset both because field lines must follow a case of this phase and because the push may
      // move the phases, leaving the old pointer dangling.
      row = nullptr;
      continue;
    }
    if (table.phases.empty()) {
      reader.error("a table begins with a phase");
      continue;
    }
    Phase& phase = table.phases.back();
    if (word == "flag") {
      phase.flags.push_back(read_named(rest, reader));
    } else if (word == "case") {
      CaseRow next;
      next.line = reader.number();
      const auto [number, code] = first_word(rest);
      // A row with a bad number or no code is still added after the error, so the lines that
      // follow have a row to fill.
      if (!read_int(number, next.number) || code.empty()) reader.error("expected 'case <number> <code>'");
      next.code = code;
      phase.cases.push_back(std::move(next));
      // The pointer is refreshed after every push, because a later push into cases may move the
      // rows.
      row = &phase.cases.back();
    } else if (row == nullptr) {
      reader.error("'" + std::string(word) + "' outside a case");
    } else if (word == "test") {
      row->test = reader.expr(rest);
    } else if (word == "let") {
      row->lets.push_back(read_named(rest, reader));
    } else if (word == "structure") {
      row->structure = reader.expr(rest);
    } else if (word == "width") {
      row->width = reader.expr(rest);
    } else if (word == "height") {
      row->height = reader.expr(rest);
    } else if (word == "kind") {
      row->kind = reader.expr(rest);
    } else if (word == "rename") {
      row->passes.push_back(read_pass(rest, reader));
    } else {
      reader.error("unknown line '" + std::string(word) + "'");
    }
  }
  return table;
}

namespace {

bool read_side(std::string_view word, Step::Side& side) {
  using Side = Step::Side;
  // An exact, case-sensitive match against this word list; an unknown word leaves `side` unchanged
  // and returns false.
  static const std::pair<std::string_view, Side> words[] = {
      {"empty", Side::Empty},          {"own", Side::Own},       {"flip", Side::FlipOwn},
      {"K1", Side::K1},                {"flip-K1", Side::FlipK1}, {"K2", Side::K2},
      {"flip-K2", Side::FlipK2},       {"passed", Side::Passed}, {"flip-passed", Side::FlipPassed},
      {"左", Side::Left},              {"右", Side::Right}};
  for (const auto& [w, s] : words) {
    if (w == word) {
      side = s;
      return true;
    }
  }
  return false;
}

// "<number> [if|unless <expression>:] <verb> <arguments>"
Step read_step(std::string_view line, LineReader& reader) {
  Step step;
  step.line = reader.number();
  auto [number, rest] = first_word(line);
  if (!read_int(number, step.number)) reader.error("a step begins with its number");
  auto [verb, args] = first_word(rest);
  // For "4 unless a>0: dot x, y" the guard is "a>0", it is marked negated, and the verb and
  // arguments are read again from after the colon.
  if (verb == "if" || verb == "unless") {
    const std::size_t colon = args.find(':');
    if (colon == std::string_view::npos) {
      reader.error("a condition ends with ':'");
      return step;
    }
    step.has_guard = true;
    step.guard_negated = verb == "unless";
    step.guard = reader.expr(args.substr(0, colon));
    std::tie(verb, args) = first_word(args.substr(colon + 1));
  }
  // Drawings repeat their coordinate lists: one that read cleanly is shared.
  const auto coords = [&](std::string_view list, std::size_t count) {
    auto& known = reader.cache().coordinates;
    if (const auto it = known.find(list); it != known.end()) {
      step.coords = it->second;
    } else {
      const std::size_t errors_before = reader.error_count();
      split_views(list, ',', reader.pieces);
      std::vector<Expr>& parts = reader.formulas;
      parts.clear();
      for (const std::string_view piece : reader.pieces) parts.push_back(reader.expr(piece));
      // share takes the contents of `parts`, which is why the buffer is cleared before each use.
      step.coords = reader.cache().terms.share(parts);
      if (reader.error_count() == errors_before) known.emplace(list, step.coords);
    }
    // The count is checked on every use, cached or not, since a list cached at one step may reach
    // a step that needs a different count.
    if (step.coords.size() != count) reader.error("expected " + std::to_string(count) + " coordinates");
  };
  if (verb == "pen") {
    step.kind = Step::Kind::Pen;
    if (!read_int(args, step.pen_width)) reader.error("pen takes a width");
  } else if (verb == "segment") {
    step.kind = Step::Kind::Segment;
    coords(args, 4);
  } else if (verb == "dot") {
    step.kind = Step::Kind::Dot;
    coords(args, 2);
  } else if (verb == "draw") {
    // draw op2 | P(op2)  slider 0|1|passed  side <word>: x, y, w, h
    step.kind = Step::Kind::Draw;
    const std::size_t colon = args.find(':');
    if (colon == std::string_view::npos) {
      reader.error("a draw step gives its box after ':'");
      return step;
    }
    std::string_view head = args.substr(0, colon);
    auto [target, options] = first_word(head);
    if (target.starts_with("P(") && target.ends_with(")")) {
      step.partner = true;
      // "P(op2)" has size 6, so substr(2, 3) leaves "op2", and the operand number is read from its
      // tail "2".
      target = target.substr(2, target.size() - 3);
    }
    if (!target.starts_with("op") || !read_int(target.substr(2), step.operand)) reader.error("draw names an operand opN");
    auto [slider_word, slider_rest] = first_word(options);
    auto [slider_value, side_rest] = first_word(slider_rest);
    auto [side_word, side_value] = first_word(side_rest);
    if (slider_word != "slider" || side_word != "side") reader.error("draw takes 'slider <v> side <word>'");
    // "passed" is stored as -1; otherwise the value is read as an integer, and a failed read
    // leaves slider_below as it was.
    if (slider_value == "passed")
      step.slider_below = -1;
    else if (!read_int(slider_value, step.slider_below))
      reader.error("slider is 0, 1 or passed");
    if (!read_side(side_value, step.side)) reader.error("unknown side word '" + std::string(side_value) + "'");
    coords(args.substr(colon + 1), 4);
  } else {
    reader.error("unknown step '" + std::string(verb) + "'");
  }
  return step;
}

std::vector<int> read_numbers(std::string_view rest, LineReader& reader) {
  std::vector<int> numbers;
  while (!rest.empty()) {
    const auto [word, more] = first_word(rest);
    int n = 0;
    // A word that is not a number is reported and still stored as 0, so the list keeps its length.
    if (!read_int(word, n)) reader.error("expected step numbers");
    numbers.push_back(n);
    rest = more;
  }
  return numbers;
}

}  // namespace

LetterTable read_letter_table(std::string_view text, std::vector<std::string>& errors) {
  FormulaCache cache;
  return read_letter_table(text, errors, cache);
}

LetterTable read_letter_table(std::string_view text, std::vector<std::string>& errors, FormulaCache& cache) {
  LetterTable table;
  LineReader reader(text, errors, cache);
  std::string_view line;
  // The section decides what a numbered step line feeds; a "letter" line resets it to Head, where
  // such a line is an unknown line.
  enum class Section { Head, A, B, BOverrides } section = Section::Head;
  while (reader.next(line)) {
    const auto [word, rest] = first_word(line);
    if (word == "letter") {
      Letter letter;
      letter.letter = rest;
      letter.line = reader.number();
      table.letters.push_back(std::move(letter));
      section = Section::Head;
      continue;
    }
    if (table.letters.empty()) {
      reader.error("a table begins with a letter");
      continue;
    }
    Letter& letter = table.letters.back();
    // These keywords are tested before the section, so they are read as letter fields in every
    // section.
    if (word == "operands") {
      if (!read_int(rest, letter.operands)) reader.error("operands takes a count");
    } else if (word == "elements") {
      letter.elements = read_numbers(rest, reader);
    } else if (word == "width") {
      letter.width = reader.expr(rest);
    } else if (word == "height") {
      letter.height = reader.expr(rest);
    } else if (word == "size") {
      letter.sizes.push_back(read_named(rest, reader));
    } else if (word == "before") {
      letter.before = read_numbers(rest, reader);
    } else if (word == "A") {
      section = Section::A;
    } else if (word == "B") {
      section = Section::B;
      const auto [mirror, numbers] = first_word(rest);
      if (mirror == "mirror") {
        // The mirror images of A's steps, in the order listed; a step line that
        // follows gives one of them in full instead.
        for (int n : read_numbers(numbers, reader)) {
          // Mirroring looks up A's steps read so far, so B mirror must come after them; the first
          // step with the number is taken.
          const auto it = std::find_if(letter.variant_a.begin(), letter.variant_a.end(),
                                       [n](const Step& s) { return s.number == n; });
          if (it == letter.variant_a.end()) {
            reader.error("mirror of a step that A does not have: " + std::to_string(n));
            continue;
          }
          Step image = *it;
          image.mirrored = true;
          letter.variant_b.push_back(std::move(image));
        }
        // After a mirror list, step lines replace the mirrored steps; after a plain "B", they are
        // read in full into B.
        section = Section::BOverrides;
      } else if (!rest.empty()) {
        reader.error("expected 'B' or 'B mirror <steps>'");
      }
    } else if (section == Section::A) {
      letter.variant_a.push_back(read_step(line, reader));
    } else if (section == Section::B) {
      letter.variant_b.push_back(read_step(line, reader));
    } else if (section == Section::BOverrides) {
      Step given = read_step(line, reader);
      bool found = false;
      for (Step& s : letter.variant_b) {
        if (s.number == given.number) {
          // Every B step with that number is replaced by the step read in full.
          s = given;
          found = true;
        }
      }
      if (!found) reader.error("a step given in full must be one of the mirrored steps");
    } else {
      reader.error("unknown line '" + std::string(word) + "'");
    }
  }
  return table;
}

}  // namespace brelvane::diagram::patterns
