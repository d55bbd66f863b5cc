#pragma once
// The tables the program carries, parsed once on first use, and the checks that
// every row must pass (run on the table files by the build, before the library
// that embeds them is made).
#include <set>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "diagram/patterns/pattern_tables.h"

namespace brelvane::diagram::patterns {

// A table file: "<name>_cases" holds reduction cases, "<name>_letters"
// drawings. The name may be a path to the file, with its ".txt".
struct TableText {
  std::string_view name;
  std::string_view text;
};
// The table files compiled into the program, by name.
const std::vector<TableText>& embedded_tables();

struct PatternTables {
  std::vector<std::pair<std::string, CaseTable>> case_tables;  // by table name (no folder, no ".txt")
  LetterTable letters;              // the letters of every letter file, in file order
  // Each letter file as given and how many of `letters` it holds, in order.
  std::vector<std::pair<std::string, std::size_t>> letter_files;
  std::vector<std::string> case_files;  // each case file as given, beside case_tables
  std::vector<std::string> errors;  // parse errors as "<file>:<line>: <message>"; none in the tables we ship

  // The case table of that name; an empty one when there is none.
  const CaseTable& cases(std::string_view name) const;
};

// The program's tables, read from embedded_tables() on first use. The build
// checks the files (check_tables.cpp); a problem found here all the same is a fault.
const PatternTables& pattern_tables();
// Reads every embedded table afresh (what pattern_tables() keeps).
PatternTables read_pattern_tables();
// Reads table files in the order the engine runs them, their formulas shared.
PatternTables read_pattern_tables(const std::vector<TableText>& files);

// Everything wrong with the tables: what the reader found and what the checks
// below find, each as "<file>:<line>: <message>".
std::vector<std::string> check_pattern_tables(const PatternTables& tables);

// A row that fails to run although its table passed the checks is a fault:
// debug builds stop at it; others write `what` (which names the row and its
// line) to stderr the first time and go on as if the row did not match.
void table_row_fault(const std::string& what);

// Problems of rows that parse but cannot run: unknown names, operand indexes
// beyond the letter's count, incomplete renames, structures that the letter
// cannot split, variants that draw different operands. Each begins "line N: ".
std::vector<std::string> check_case_table(const CaseTable& cases, const LetterTable& letters);
std::vector<std::string> check_letter_table(const LetterTable& letters);

// The letter of a pattern code (the code less its end mark).
std::string_view code_letter(std::string_view code);

// Shared by the table checks.
// "line N: " before a problem of the row at line N.
std::string at_line(int line, std::string_view problem);
// Bound names with part sizes in quarter units that differ from part to part
// and from round to round, so that a formula that takes the wrong part or
// maximum shows.
class RoundSizedScope : public BoundScope {
 public:
  double layout_width(std::string_view name) const override { return size_of(name, 1); }
  double layout_height(std::string_view name) const override { return size_of(name, 2); }
  int round = 0;

 private:
  double size_of(std::string_view name, int salt) const {
    unsigned hash = static_cast<unsigned>(round * 7 + salt);
    for (char c : name) hash = hash * 31 + static_cast<unsigned char>(c);
    return 1.0 + 0.25 * static_cast<double>(hash % 13);
  }
};
// The pieces of a text between its separators (a structure's operands between
// its letter); a text without one is one piece.
std::vector<std::string> split_at(std::string_view text, std::string_view separator);
// A problem for each name in the formula that `known` does not hold.
void check_names(const Expr& e, const std::set<std::string>& known, const std::string& where,
                 std::vector<std::string>& problems);
// The size a letter fills for these operands, their sizes taken from `parts`.
std::pair<float, float> letter_size(const Letter& letter, const std::vector<std::string>& operands, const Scope& parts,
                                    std::string& error);

}  // namespace brelvane::diagram::patterns
