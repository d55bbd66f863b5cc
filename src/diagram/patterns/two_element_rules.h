#pragma once
// The matcher of the two-element case table: every ordered pair of
// three-terminal elements, its facts, the cases in order, the first match
// rewritten into one composite.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "diagram/diagram_types.h"

namespace brelvane::diagram::patterns {

struct CaseTable;
struct LetterTable;

// The table the program carries, its files joined in order (parsed once with
// the engine's tables), and what went wrong reading them.
const CaseTable& two_element_cases();
struct PatternTables;
// The two-element files of `tables` joined in order into one phase (what
// two_element_cases() keeps).
CaseTable join_two_element_cases(const PatternTables& tables);
std::vector<std::string> two_element_table_errors();

// The facts (facts_key) of pairs that no case matched, kept through the passes
// of one run: a test reads nothing but the pair's facts (the table's check
// makes sure), so equal facts never match later. A run passes over the same
// unchanged pairs once for every change elsewhere in the circuit.
struct UnmatchedPairs {
  std::unordered_set<std::string> facts;
};

// One scan: the number of the case that rewrote a pair, or nothing when no
// ordered pair matches (then nothing changed). Pairs whose facts `unmatched`
// holds are passed by, and those that match nothing are added to it.
std::optional<int> scan_two_element_pairs(const CaseTable& table, NodeList& nodes, CompositeList& composites,
                                          int& counter, UnmatchedPairs* unmatched = nullptr);

// reduce_two_three_terminal_patterns over any table, appending the number of
// each case it applies to `fired` (when given).
int reduce_two_element_patterns(const CaseTable& table, NodeList& nodes, CompositeList& composites, int& counter,
                                std::vector<int>* fired, UnmatchedPairs* unmatched = nullptr);

// The cases of the whole table, over all its files.
inline constexpr int TWO_ELEMENT_CASE_COUNT = 561;

// Problems of rows that parse but cannot run or break the table's rules:
// numbering, unknown names, structures, kinds, incomplete renames, and, for a
// letter that has a drawing, operands or sizes other than the drawing's. Each
// begins "line N: " but the last, which names a table that ends early.
std::vector<std::string> check_two_element_table(const CaseTable& table, const LetterTable& letters);
// The same for one of the files: its first case is number `next_case`, which
// moves on past its last.
std::vector<std::string> check_two_element_rows(const CaseTable& table, const LetterTable& letters, int& next_case);

}  // namespace brelvane::diagram::patterns
