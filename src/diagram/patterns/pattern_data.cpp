/*
 * Reads the diagram's pattern tables from text files and checks them before use.
 * read_pattern_tables sorts the files by name suffix into case tables and letter tables, shares
 * one FormulaCache across them, and records parse errors under each file's name.
 * check_pattern_tables then checks each letter file's share of the merged letters and each case
 * table against all letters. It also checks the two-element tables as one run of consecutively
 * numbered cases. The case and letter checks evaluate formulas in a scope where every test holds,
 * with fixed texts bound to the frame names, so that faults in names, sizes, operand counts and
 * renames are found without a real diagram.
 */
#include "diagram/patterns/pattern_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/node_utilities.h"
#include "diagram/patterns/two_element_rules.h"

namespace brelvane::diagram::patterns {

// A linear search by name; an unknown name gets one shared empty table, so the caller finds no
// cases rather than an error.
const CaseTable& PatternTables::cases(std::string_view name) const {
  static const CaseTable none;
  for (const auto& [n, table] : case_tables)
    if (n == name) return table;
  return none;
}

namespace {

// The table's name in a file name: no folder, no ".txt".
std::string_view table_name(std::string_view file) {
  // Only '/' counts as a folder separator: "tables/series_cases.txt" gives "series_cases".
  if (const std::size_t slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  if (file.ends_with(".txt")) file.remove_suffix(4);
  return file;
}

constexpr std::string_view TWO_ELEMENT_PREFIX = "two_element_";

}  // namespace

PatternTables read_pattern_tables(const std::vector<TableText>& files) {
  PatternTables t;
  // The files write many of the same formulas (box corners, tests, sizes).
  FormulaCache formulas;
  for (const TableText& file : files) {
    std::vector<std::string> errors;
    const std::string_view name = table_name(file.name);
    if (name.ends_with("_cases")) {
      // case_files is appended in step with case_tables, so the two stay parallel by index.
      t.case_tables.emplace_back(std::string(name), read_case_table(file.text, errors, formulas));
      t.case_files.emplace_back(file.name);
    } else if (name.ends_with("_letters")) {
      LetterTable letters = read_letter_table(file.text, errors, formulas);
      // The count lets check_pattern_tables cut the merged letter list back into per-file slices,
      // which relies on letters being appended in file order.
      t.letter_files.emplace_back(std::string(file.name), letters.letters.size());
      for (Letter& l : letters.letters) t.letters.letters.push_back(std::move(l));
    } else {
      errors.push_back("neither cases nor letters");
    }
    for (const std::string& e : errors) t.errors.push_back(located(file.name, e));
  }
  return t;
}

std::vector<std::string> check_pattern_tables(const PatternTables& tables) {
  std::vector<std::string> problems = tables.errors;
  const auto add = [&](std::string_view file, const std::vector<std::string>& found) {
    for (const std::string& p : found) problems.push_back(located(file, p));
  };
  // Walks the merged letters in the order letter_files was recorded, taking count letters for each
  // file.
  std::size_t first = 0;
  for (const auto& [file, count] : tables.letter_files) {
    LetterTable own;
    own.letters.assign(tables.letters.letters.begin() + static_cast<std::ptrdiff_t>(first),
                       tables.letters.letters.begin() + static_cast<std::ptrdiff_t>(first + count));
    first += count;
    add(file, check_letter_table(own));
  }
  // The two-element files number their cases on from one another.
  int next_case = 1;
  std::string last_file;
  int last_line = 0;
  for (std::size_t i = 0; i < tables.case_tables.size(); ++i) {
    const auto& [name, cases] = tables.case_tables[i];
    // Falls back to the table's name if there is no file name at that index.
    const std::string& file = i < tables.case_files.size() ? tables.case_files[i] : name;
    // Any other table is checked alone, and its case numbers start again at 1.
    if (!name.starts_with(TWO_ELEMENT_PREFIX)) {
      add(file, check_case_table(cases, tables.letters));
      continue;
    }
    if (cases.phases.size() != 1) problems.push_back(located(file, "one phase expected"));
    add(file, check_two_element_rows(cases, tables.letters, next_case));
    last_file = file;
    for (const Phase& phase : cases.phases)
      if (!phase.cases.empty()) last_line = phase.cases.back().line;
  }
  // Checked only when some two-element table was seen; next_case is then the number after the last
  // case counted, so the run must end exactly at TWO_ELEMENT_CASE_COUNT.
  if (!last_file.empty() && next_case != TWO_ELEMENT_CASE_COUNT + 1)
    problems.push_back(located(last_file, at_line(last_line, "the two-element cases end at case " +
                                                                 std::to_string(next_case - 1) + ", not " +
                                                                 std::to_string(TWO_ELEMENT_CASE_COUNT))));
  // A formula that fails shows in several checks of its row, and a step in both
  // variants: each message once.
  std::set<std::string> seen;
  // Keeps the first occurrence of each message and drops later repeats, leaving the order
  // otherwise unchanged.
  std::erase_if(problems, [&](const std::string& p) { return !seen.insert(p).second; });
  return problems;
}

// Debug builds abort at the first fault. Other builds print each distinct message once, under a
// mutex so that concurrent callers share one reported set.
void table_row_fault(const std::string& what) {
#ifndef NDEBUG
  std::fprintf(stderr, "diagram table fault: %s\n", what.c_str());
  std::abort();
#else
  static std::mutex guard;
  static std::set<std::string> reported;
  const std::lock_guard<std::mutex> lock(guard);
  if (reported.insert(what).second) std::fprintf(stderr, "diagram table fault: %s\n", what.c_str());
#endif
}

std::string at_line(int line, std::string_view problem) {
  return "line " + std::to_string(line) + ": " + std::string(problem);
}

// Strips at most one leading end mark, trying FIRST_END, MIDDLE_END and SECOND_END in that order;
// a code without one is returned whole.
std::string_view code_letter(std::string_view code) {
  for (std::string_view mark : {FIRST_END, MIDDLE_END, SECOND_END}) {
    if (code.starts_with(mark)) return code.substr(mark.size());
  }
  return code;
}

// "a-b-c" split at "-" gives {"a", "b", "c"}. Text without the separator gives one part, and a
// trailing separator gives a trailing empty part.
std::vector<std::string> split_at(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    parts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.emplace_back(text);
  return parts;
}

// Each name collect_names yields is reported once per occurrence when it is not in known.
void check_names(const Expr& e, const std::set<std::string>& known, const std::string& where,
                 std::vector<std::string>& problems) {
  std::vector<std::string> names;
  collect_names(e, names);
  for (const std::string& n : names)
    if (!known.contains(n)) problems.push_back(where + ": unknown name " + n);
}

// Binds W1, H1 and so on to the layout sizes of each operand's part, by position, then evaluates
// the letter's width and height; any evaluation error accumulates in error.
std::pair<float, float> letter_size(const Letter& letter, const std::vector<std::string>& operands, const Scope& parts,
                                    std::string& error) {
  BoundScope sizes;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    const std::string name = analysis::part_name_of(operands[i]);
    sizes.set("W" + std::to_string(i + 1), static_cast<float>(parts.layout_width(name)));
    sizes.set("H" + std::to_string(i + 1), static_cast<float>(parts.layout_height(name)));
  }
  return {static_cast<float>(evaluate_number(letter.width, sizes, error)),
          static_cast<float>(evaluate_number(letter.height, sizes, error))};
}

namespace {

// Every text name a part's id, every flag set, every node holding everything:
// enough to run each formula once and see what it yields.
class DryScope : public RoundSizedScope {
 public:
  // Every holds and together test succeeds, so each guarded branch counts as met.
  bool holds(std::string_view) const override { return true; }
  bool together(std::string_view, std::string_view) const override { return true; }
};

const char* const FRAME_NAMES[] = {"X", "X○", "X◎", "X●", "middle_lone", "first_lone", "second_lone"};

// Counts occurrences without overlap, resuming the search after each match: "a-b-c" with "-" gives
// 2.
std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace

std::vector<std::string> check_case_table(const CaseTable& cases, const LetterTable& letters) {
  std::vector<std::string> problems;
  // expected carries across phases, so a table numbers its cases on from one phase to the next.
  int expected = 1;
  for (const Phase& phase : cases.phases) {
    // The known names and the scope start afresh in each phase.
    std::set<std::string> known(std::begin(FRAME_NAMES), std::end(FRAME_NAMES));
    DryScope scope;
    scope.set_text("X", "元件");
    for (std::string_view mark : {FIRST_END, MIDDLE_END, SECOND_END}) scope.set_text(std::string("X") += mark, "元件" + std::string(mark));
    int part = 1;
    // Each bound name gets its own numbered part text, counted from 1 in binding order.
    const auto bind_part = [&](const std::string& name) {
      known.insert(name);
      scope.set_text(name, "零件" + std::to_string(part++) + "∧");
    };
    for (const char* name : {"middle_lone", "first_lone", "second_lone"}) bind_part(name);
    if (phase.has_key) {
      bind_part(phase.first_id_name);
      bind_part(phase.second_id_name);
      // The key may use the frame names and the phase's two id names, but not the flags or C.
      check_names(phase.key, known, at_line(phase.line, "phase " + std::to_string(phase.number) + " key"), problems);
    }
    for (const NamedExpr& flag : phase.flags) {
      check_names(flag.expr, known, at_line(flag.line, "flag " + flag.name), problems);
      scope.set(flag.name, 1.0);
    }
    // Flags are added to known only after all of them are checked, so no flag's formula may use
    // another flag; each counts as set (1.0) when rows run.
    for (const NamedExpr& flag : phase.flags) known.insert(flag.name);
    for (const char* name : {"C", "C∧", "C∨"}) known.insert(name);
    scope.set_text("C", "拟组件99");
    scope.set_text("C∧", "拟组件99∧");
    scope.set_text("C∨", "拟组件99∨");

    for (const CaseRow& row : phase.cases) {
      const std::string where = at_line(row.line, "case " + std::to_string(row.number));
      // After a wrong number the count goes on from that number, so one gap yields one message.
      if (row.number != expected) problems.push_back(where + ": expected case " + std::to_string(expected));
      expected = row.number + 1;
      check_names(row.test, known, where, problems);
      std::string error;
      // The test is evaluated only for the errors it raises; its value is not used.
      evaluate(row.test, scope, error);
      // A per-row copy, so each let may use earlier lets of its row but none of another row.
      std::set<std::string> with_lets = known;
      for (const NamedExpr& let : row.lets) {
        check_names(let.expr, with_lets, at_line(let.line, "case " + std::to_string(row.number)), problems);
        scope.set(let.name, evaluate(let.expr, scope, error));
        with_lets.insert(let.name);
      }
      for (const Expr* e : {&row.structure, &row.width, &row.height, &row.kind})
        check_names(*e, with_lets, where, problems);
      const double width = evaluate_number(row.width, scope, error);
      const double height = evaluate_number(row.height, scope, error);
      const std::string kind = evaluate_text(row.kind, scope, error);
      const std::string structure = evaluate_text(row.structure, scope, error);
      if (!error.empty()) problems.push_back(where + ": " + error);
      if (width <= 0.0 || height <= 0.0) problems.push_back(where + ": a size is not positive");
      if (kind.empty()) problems.push_back(where + ": no kind");

      const std::string_view letter = code_letter(row.code);
      const auto it = std::find_if(letters.letters.begin(), letters.letters.end(),
                                   [&](const Letter& l) { return l.letter == letter; });
      if (it == letters.letters.end()) {
        problems.push_back(where + ": no drawing for the letter " + std::string(letter));
      } else {
        // The structure must start with X's bound text followed immediately by the row's whole
        // code.
        if (!structure.starts_with("元件" + row.code)) problems.push_back(where + ": structure does not begin with X and the code");
        // A structure holding the letter twice, as in "A-B-C" with "-", names three operands.
        if (static_cast<int>(count_of(structure, letter)) + 1 != it->operands)
          problems.push_back(where + ": structure does not give the letter's " + std::to_string(it->operands) + " operands");
        // The drawing fills the composite's box exactly: the row's sizes are
        // the letter's for the operands that the structure names.
        for (scope.round = 0; scope.round < 4 && error.empty(); ++scope.round) {
          const auto [w, h] = letter_size(*it, split_at(evaluate_text(row.structure, scope, error), letter), scope, error);
          if (static_cast<float>(evaluate_number(row.width, scope, error)) != w ||
              static_cast<float>(evaluate_number(row.height, scope, error)) != h) {
            problems.push_back(where + ": its sizes are not those its letter fills");
            break;
          }
        }
        scope.round = 0;
      }

      // Renames: each id of X named once as an old id, all three in the first
      // pass; exactly one new id C∧ and one C∨.
      std::map<std::string, int> olds;
      int to_c_a = 0;
      int to_c_b = 0;
      for (std::size_t p = 0; p < row.passes.size(); ++p) {
        for (const RenamePair& pair : row.passes[p]) {
          check_names(pair.from, with_lets, where, problems);
          check_names(pair.to, with_lets, where, problems);
          const std::string from = evaluate_text(pair.from, scope, error);
          const std::string to = evaluate_text(pair.to, scope, error);
          // A later pass counts 100, so a total of exactly 1 means renamed once in the first pass
          // and never again: once in pass 0 and once in pass 1 gives 101.
          if (from.starts_with("元件")) olds[from] += p == 0 ? 1 : 100;
          // Counts exact matches with the texts bound to C∧ and C∨.
          to_c_a += to == "拟组件99∧";
          to_c_b += to == "拟组件99∨";
        }
      }
      if (!error.empty()) problems.push_back(where + ": " + error);
      for (std::string_view mark : {FIRST_END, MIDDLE_END, SECOND_END}) {
        if (olds["元件" + std::string(mark)] != 1) problems.push_back(where + ": the first pass does not rename X" + std::string(mark) + " once");
      }
      if (to_c_a != 1 || to_c_b != 1) problems.push_back(where + ": C∧ and C∨ must each take one place");
    }
  }
  return problems;
}

std::vector<std::string> check_letter_table(const LetterTable& table) {
  std::vector<std::string> problems;
  for (const Letter& letter : table.letters) {
    const std::string where = at_line(letter.line, "letter " + letter.letter);
    std::set<std::string> sizes;
    // The letter's width and height may use only W1 to Wn and H1 to Hn, n being its operand count.
    for (int i = 1; i <= letter.operands; ++i) {
      sizes.insert("W" + std::to_string(i));
      sizes.insert("H" + std::to_string(i));
    }
    check_names(letter.width, sizes, where + " width", problems);
    check_names(letter.height, sizes, where + " height", problems);
    std::set<std::string> known = sizes;
    // Step formulas may also use these frame names, w1 to wn, h1 to hn, and each size name once it
    // has been defined.
    for (const char* n : {"x", "y", "w", "h", "ux", "uy", "cy", "slider_below", "side_word"}) known.insert(n);
    for (int i = 1; i <= letter.operands; ++i) {
      known.insert("w" + std::to_string(i));
      known.insert("h" + std::to_string(i));
    }
    for (const NamedExpr& size : letter.sizes) {
      check_names(size.expr, known, at_line(size.line, "letter " + letter.letter + " size " + size.name), problems);
      known.insert(size.name);
    }
    for (int e : letter.elements)
      if (e < 1 || e > letter.operands) problems.push_back(where + ": element operand out of range");

    std::set<int> numbers;
    // Step numbers must be unique within variant A, and before may name only variant A steps.
    for (const Step& s : letter.variant_a)
      if (!numbers.insert(s.number).second)
        problems.push_back(at_line(s.line, "letter " + letter.letter + ": step " + std::to_string(s.number) + " twice"));
    for (int b : letter.before)
      if (!numbers.contains(b)) problems.push_back(where + ": before names a missing step");

    // Checks each visited step's guard and coordinates, and records the operand of each Draw step
    // in ops.
    const auto drawn = [&](const std::vector<Step>& steps, bool only_before, std::multiset<int>& ops) {
      for (const Step& s : steps) {
        if (only_before && std::find(letter.before.begin(), letter.before.end(), s.number) == letter.before.end()) continue;
        const std::string step = at_line(s.line, "letter " + letter.letter + " step " + std::to_string(s.number));
        if (s.has_guard) check_names(s.guard, known, step, problems);
        for (const Expr& c : s.coords) check_names(c, known, step, problems);
        if (s.kind != Step::Kind::Draw) continue;
        if (s.operand < 1 || s.operand > letter.operands) problems.push_back(step + ": no operand " + std::to_string(s.operand));
        ops.insert(s.operand);
      }
    };
    std::multiset<int> in_a;
    std::multiset<int> in_b;
    drawn(letter.variant_a, false, in_a);
    // Variant B is made of the variant A steps listed in before plus variant B's own steps.
    drawn(letter.variant_a, true, in_b);
    drawn(letter.variant_b, false, in_b);
    // A letter laid out by a choice among guarded layouts draws each operand
    // once in every layout.
    std::multiset<int> all;
    // The number of layouts is taken from how often operand 1 is drawn, with a minimum of one. Two
    // operands drawn 1, 2, 1, 2 give two layouts and the expected set {1, 1, 2, 2}.
    const std::size_t layouts = std::max<std::size_t>(in_a.count(1), 1);
    for (int i = 1; i <= letter.operands; ++i)
      for (std::size_t n = 0; n < layouts; ++n) all.insert(i);
    if (in_a != all) problems.push_back(where + ": variant A does not draw each operand once");
    if (in_b != in_a) problems.push_back(where + ": variant B draws other operands than variant A");
  }
  return problems;
}

}  // namespace brelvane::diagram::patterns
