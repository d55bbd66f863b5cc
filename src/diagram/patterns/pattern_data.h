#pragma once
// The tables the program carries, parsed once on first use, and the checks that
// every row must pass (run by the load test).
#include <string>
#include <string_view>
#include <vector>

#include "diagram/patterns/pattern_tables.h"

namespace brelvane::diagram::patterns {

struct PatternTables {
  CaseTable one_element_cases;
  LetterTable letters;
  LetterTable two_element_letters;  // tested after `letters`
  std::vector<std::string> errors;  // parse errors; empty for the tables we ship
};

const PatternTables& pattern_tables();

// The embedded texts, for tests that read them again.
std::string_view one_element_cases_text();
std::string_view one_element_letters_text();
std::string_view two_element_letters_text();

// Problems of rows that parse but cannot run: unknown names, operand indexes
// beyond the letter's count, incomplete renames, structures that the letter
// cannot split, variants that draw different operands.
std::vector<std::string> check_case_table(const CaseTable& cases, const LetterTable& letters);
std::vector<std::string> check_letter_table(const LetterTable& letters);

// The letter of a pattern code (the code less its end mark).
std::string_view code_letter(std::string_view code);

}  // namespace brelvane::diagram::patterns
