#pragma once
// The pattern tables as the engine holds them: reduction cases grouped in
// phases, and letter drawings with their two variants.
//
// The text format: one statement a line, "#" starts a comment line; formulas
// are expressions (pattern_expression.h).
// Case tables:
//   phase <n> [key <id> ids <name> <name>]   a group of cases and its setup
//   flag <name> = <formula>                  computed once the setup passes
//   case <number> <code>                     then, for that case:
//     test <formula>   let <name> = <formula>   structure <formula>
//     width <formula>  height <formula>         kind <formula>
//     rename <old> -> <new>[, <old> -> <new>[, <old> -> <new>]]   ("" deletes)
// Letter tables:
//   letter <L>  operands <k>  elements <i>...  width <formula>  height <formula>
//   size <name> = <formula>       named sizes, 32-bit, in order
//   before <step>...              steps of A drawn whatever the entry end
//   A                             then its steps
//   B | B mirror <step>...        B's own steps, or mirror images of A's steps
//                                 (a step line after "B mirror" replaces one)
//   step: <n> [if|unless <formula>:] pen <w> | segment x1, y1, x2, y2
//         | dot x, y | draw opN|P(opN) slider 0|1|passed side <word>: x, y, w, h
//   side words: empty own flip K1 flip-K1 K2 flip-K2 passed flip-passed 左 右
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagram/patterns/pattern_expression.h"

namespace brelvane::diagram::patterns {

struct NamedExpr {
  std::string name;
  Expr expr;
  int line = 0;  // in the data file, for messages
};

struct RenamePair {
  Expr from;
  Expr to;  // "" deletes the id
};
using RenamePass = SharedList<RenamePair>;  // one call of replace_terminals_in_node

struct CaseRow {
  int number = 0;
  std::string code;  // the end mark and the letter
  Expr test;
  std::vector<NamedExpr> lets;  // texts worked out once the test holds, before the rewrite
  Expr structure;
  Expr width;
  Expr height;
  Expr kind;
  std::vector<RenamePass> passes;
  int line = 0;  // in the data file, for messages
};

// A group of cases that share a setup at the node being tried: none, or a key
// id that the node must hold with exactly two plain ids beside it.
struct Phase {
  int number = 0;
  int line = 0;
  bool has_key = false;
  Expr key;
  std::string first_id_name;  // the names the two ids beside the key take
  std::string second_id_name;
  std::vector<NamedExpr> flags;  // computed in order once the setup passes
  std::vector<CaseRow> cases;
};

struct CaseTable {
  std::vector<Phase> phases;
};

struct Step {
  enum class Kind { Pen, Segment, Dot, Draw };
  enum class Side { Empty, Own, FlipOwn, K1, FlipK1, K2, FlipK2, Passed, FlipPassed, Left, Right };
  int number = 0;
  Kind kind = Kind::Pen;
  bool has_guard = false;
  bool guard_negated = false;  // "unless"
  Expr guard;
  int pen_width = 0;
  SharedList<Expr> coords;   // segment x1 y1 x2 y2; dot x y; draw box x y w h
  int operand = 0;           // one-based
  bool partner = false;      // draw P(op) instead of op
  int slider_below = 0;      // -1: the call's own value
  Side side = Side::Empty;
  bool mirrored = false;     // drawn as the mirror image about the box's centre line
  int line = 0;
};

struct Letter {
  std::string letter;
  int operands = 0;
  std::vector<int> elements;  // operands that are three-terminal elements
  Expr width;                 // the layout size the drawing fills
  Expr height;
  std::vector<NamedExpr> sizes;  // named sizes, computed once as 32-bit reals
  std::vector<int> before;       // steps of A drawn whatever the entry mark
  std::vector<Step> variant_a;
  std::vector<Step> variant_b;
  int line = 0;
};

struct LetterTable {
  std::vector<Letter> letters;  // in the order the dispatch tests them
};

// Formulas read so far, by their text: the tables write the same formula in
// many rows, and each is parsed once and its tree shared; formulas that differ
// share their equal terms. Its keys are views into the texts read through it,
// which must outlive it.
struct ParsedFormula {
  Expr expr;
  std::string parse_problem;  // the parser's complaint; empty when it parsed
  std::string call_problem;   // check_calls's
};
struct FormulaCache {
  std::unordered_map<std::string_view, ParsedFormula> formulas;
  ExprPool terms;
  // Rename lines and coordinate lists that read cleanly, by their text.
  std::unordered_map<std::string_view, SharedList<RenamePair>> passes;
  std::unordered_map<std::string_view, SharedList<Expr>> coordinates;
};

// Reads a table; problems go to `errors` as "line N: message" (so do the
// checks' findings) and the rows that parse are kept. Tables read through one cache share their formulas.
CaseTable read_case_table(std::string_view text, std::vector<std::string>& errors);
CaseTable read_case_table(std::string_view text, std::vector<std::string>& errors, FormulaCache& cache);
LetterTable read_letter_table(std::string_view text, std::vector<std::string>& errors);
LetterTable read_letter_table(std::string_view text, std::vector<std::string>& errors, FormulaCache& cache);

// A problem "line N: message" of the file `file` as "file:N: message", the form
// compilers use; a problem without a line is prefixed "file: ".
std::string located(std::string_view file, std::string_view problem);

// Splits at the commas that stand outside parentheses and texts.
std::vector<std::string> split_top_level(std::string_view text, char separator);

}  // namespace brelvane::diagram::patterns
