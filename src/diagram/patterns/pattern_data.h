#pragma once
// The tables the program carries, parsed once on first use, and the checks that
// every row must pass (run by the load test).
#include <set>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "diagram/patterns/pattern_tables.h"

namespace brelvane::diagram::patterns {

// A table file compiled into the program: "<name>_cases" holds reduction
// cases, "<name>_letters" drawings.
struct TableText {
  std::string_view name;
  std::string_view text;
};
const std::vector<TableText>& embedded_tables();

struct PatternTables {
  std::vector<std::pair<std::string, CaseTable>> case_tables;  // by file name
  LetterTable letters;              // the letters of every letter file, in file order
  std::vector<std::string> errors;  // parse errors; empty for the tables we ship

  // The case table of that file name; an empty one when there is none.
  const CaseTable& cases(std::string_view name) const;
};

// The program's tables, read from embedded_tables() on first use.
const PatternTables& pattern_tables();
// Reads every embedded table afresh (what pattern_tables() keeps).
PatternTables read_pattern_tables();

// Problems of rows that parse but cannot run: unknown names, operand indexes
// beyond the letter's count, incomplete renames, structures that the letter
// cannot split, variants that draw different operands.
std::vector<std::string> check_case_table(const CaseTable& cases, const LetterTable& letters);
std::vector<std::string> check_letter_table(const LetterTable& letters);

// The letter of a pattern code (the code less its end mark).
std::string_view code_letter(std::string_view code);

// Shared by the table checks.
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
