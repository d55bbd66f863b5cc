// The load checks of the two-element case table: every row runs on made-up
// facts that satisfy its test's equalities, and what it makes is held to the
// table's rules.
#include <algorithm>
#include <map>
#include <set>

#include "analysis/node_texts.h"
#include "diagram/patterns/pair_facts.h"
#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/patterns/two_element_rules.h"

namespace brelvane::diagram::patterns {

namespace {

constexpr std::string_view FIRST = "元件甲";
constexpr std::string_view SECOND = "元件乙";
constexpr std::string_view NEW_IDS[] = {"g∧", "g∨", "g○", "g◎", "g●"};
constexpr std::string_view SIDE_WORDS[] = {"左+右", "左+左", "右+左", "右+右"};

// Every fact set: flags 1, each lone neighbour and third id a terminal of a part
// of its own, then the test's "x = far(y)" terms made true.
class DryScope : public RoundSizedScope {
 public:
  explicit DryScope(const Expr& test) {
    int part = 1;
    for (const std::string& n : pair_fact_names()) {
      if (n == "N1") {
        set_text(n, std::string(FIRST));
      } else if (n == "N2") {
        set_text(n, std::string(SECOND));
      } else if (n.starts_with("N1") || n.starts_with("N2")) {
        set_text(n, std::string(n[1] == '1' ? FIRST : SECOND) + n.substr(2));
      } else if (n.starts_with("n") || n.starts_with("S")) {
        set_text(n, "零件" + std::to_string(part++) + "∧");
      } else {
        set(n, 1.0);
      }
    }
    make_equal(test);
  }

 private:
  static const Expr* far_of_name(const Expr& e) {
    if (e.kind == Expr::Kind::Call && e.text == "far" && e.args.size() == 1 && e.args[0].kind == Expr::Kind::Name)
      return &e.args[0];
    return nullptr;
  }
  void make_equal(const Expr& e) {
    if (e.kind == Expr::Kind::Binary && e.text == "=" && e.args.size() == 2) {
      const Expr& a = e.args[0];
      const Expr& b = e.args[1];
      std::string error;
      if (const Expr* inner = far_of_name(b); inner != nullptr && a.kind == Expr::Kind::Name)
        set_text(a.text, analysis::partner_terminal_name(evaluate_text(*inner, *this, error)));
      else if (const Expr* inner_a = far_of_name(a); inner_a != nullptr && b.kind == Expr::Kind::Name)
        set_text(b.text, analysis::partner_terminal_name(evaluate_text(*inner_a, *this, error)));
    }
    for (const Expr& arg : e.args) make_equal(arg);
  }
};

// The mark an element's name is followed by at the start or end of a structure.
std::string_view mark_after(std::string_view piece, std::string_view name) {
  return piece.starts_with(name) ? piece.substr(name.size()) : std::string_view{};
}

// A row against the drawing of its letter, where there is one: as many operands
// as the letter draws, and the box the drawing fills.
void check_against_letter(const CaseRow& row, const LetterTable& letters, DryScope& scope, const std::string& where,
                          std::vector<std::string>& problems) {
  const std::string_view letter = code_letter(row.code);
  const auto it = std::find_if(letters.letters.begin(), letters.letters.end(),
                               [&](const Letter& l) { return l.letter == letter; });
  if (it == letters.letters.end()) return;
  std::string error;
  for (scope.round = 0; scope.round < 4; ++scope.round) {
    const std::vector<std::string> operands = split_at(evaluate_text(row.structure, scope, error), letter);
    if (static_cast<int>(operands.size()) != it->operands) {
      problems.push_back(where + ": structure gives " + std::to_string(operands.size()) + " operands, its letter draws " +
                         std::to_string(it->operands));
      break;
    }
    const auto [w, h] = letter_size(*it, operands, scope, error);
    if (static_cast<float>(evaluate_number(row.width, scope, error)) != w ||
        static_cast<float>(evaluate_number(row.height, scope, error)) != h) {
      problems.push_back(where + ": its sizes are not those its letter fills");
      break;
    }
  }
  scope.round = 0;
  if (!error.empty()) problems.push_back(where + ": " + error);
}

}  // namespace

std::vector<std::string> check_two_element_table(const CaseTable& table, const LetterTable& letters) {
  int next_case = 1;
  std::vector<std::string> problems = check_two_element_rows(table, letters, next_case);
  if (next_case != TWO_ELEMENT_CASE_COUNT + 1)
    problems.push_back("the table ends at case " + std::to_string(next_case - 1));
  return problems;
}

namespace {

// The first function a test calls that reads more than its arguments (comp, w,
// h, holds, together), or "".
std::string call_beyond_facts(const Expr& expr) {
  static constexpr std::string_view PURE[] = {"far", "max", "max5", "T", "if"};
  if (expr.kind == Expr::Kind::Call &&
      std::find(std::begin(PURE), std::end(PURE), expr.text) == std::end(PURE))
    return expr.text;
  for (const Expr& arg : expr.args)
    if (std::string call = call_beyond_facts(arg); !call.empty()) return call;
  return {};
}

}  // namespace

std::vector<std::string> check_two_element_rows(const CaseTable& table, const LetterTable& letters, int& next_case) {
  std::vector<std::string> problems;
  std::set<std::string> frame(pair_fact_names().begin(), pair_fact_names().end());
  int& expected = next_case;
  for (const Phase& phase : table.phases) {
    for (const CaseRow& row : phase.cases) {
      const std::string where = at_line(row.line, "case " + std::to_string(row.number));
      if (row.number != expected) problems.push_back(where + ": expected case " + std::to_string(expected));
      expected = row.number + 1;
      check_names(row.test, frame, where + " test", problems);
      // The matcher keeps the outcome of the tests for equal facts, so a test
      // may read nothing else.
      if (const std::string call = call_beyond_facts(row.test); !call.empty())
        problems.push_back(where + ": the test calls " + call + ", which reads more than the pair's facts");
      // The matcher passes by pairs joined nowhere; no test may hold for one.
      bool holds_unjoined = false;
      for (unsigned present = 0; present < 64 && !holds_unjoined; ++present) {
        for (unsigned shared = 0; shared < 16 && !holds_unjoined; ++shared) {
          // A shared part puts both its neighbours in place; their bits must
          // be set, so that each combination is tried once.
          static constexpr unsigned BOTH[] = {0u, 0b011u, 0b101u, 0b110u};
          const unsigned forced = BOTH[shared & 3u] | BOTH[(shared >> 2) & 3u] << 3;
          if ((present & forced) != forced) continue;
          const PairFacts unjoined = unjoined_pair_facts(present, shared);
          const CompositeList none;
          const PairScope pair(unjoined, none);
          std::string error;
          holds_unjoined = evaluate(row.test, pair, error).truthy() && error.empty();
        }
      }
      if (holds_unjoined) problems.push_back(where + ": the test holds for a pair joined nowhere");
      std::set<std::string> known = frame;
      DryScope scope(row.test);
      std::string error;
      for (const NamedExpr& let : row.lets) {
        check_names(let.expr, known, at_line(let.line, "case " + std::to_string(row.number)), problems);
        scope.set(let.name, evaluate(let.expr, scope, error));
        known.insert(let.name);
      }
      for (std::string_view id : NEW_IDS) {
        known.insert(std::string(id));
        scope.set_text(id, "拟组件99" + std::string(id.substr(1)));
      }
      for (const Expr* e : {&row.structure, &row.width, &row.height, &row.kind}) check_names(*e, known, where, problems);
      evaluate(row.test, scope, error);
      const double width = evaluate_number(row.width, scope, error);
      const double height = evaluate_number(row.height, scope, error);
      const std::string kind = evaluate_text(row.kind, scope, error);
      const std::string structure = evaluate_text(row.structure, scope, error);
      if (width <= 0.0 || height <= 0.0) problems.push_back(where + ": a size is not positive");
      if (std::find(std::begin(SIDE_WORDS), std::end(SIDE_WORDS), kind) == std::end(SIDE_WORDS))
        problems.push_back(where + ": kind '" + kind + "' is no pair of side words");

      // The structure: one element's name and the code, the absorbed parts' ids,
      // the other element's name and a mark, cut by the code's letter.
      const std::string_view mark = std::string_view(row.code).substr(0, row.code.size() - code_letter(row.code).size());
      const std::vector<std::string> pieces = split_at(structure, code_letter(row.code));
      const bool first_leads = pieces.front() == std::string(FIRST) + std::string(mark);
      const std::string_view last_name = first_leads ? SECOND : FIRST;
      const std::string_view closing = pieces.size() > 1 ? mark_after(pieces.back(), last_name) : "";
      if ((!first_leads && pieces.front() != std::string(SECOND) + std::string(mark)) || pieces.size() < 2 ||
          (closing != "○" && closing != "◎" && closing != "●"))
        problems.push_back(where + ": structure '" + structure + "' is not element, code, parts, element and mark");
      // ○ and ● codes: the side words follow the code's mark and the closing mark.
      if (mark != "◎" && !closing.empty() && closing != "◎") {
        const std::string want = std::string(mark == "○" ? "左" : "右") + "+" + (closing == "●" ? "左" : "右");
        if (kind != want) problems.push_back(where + ": kind " + kind + " where the marks give " + want);
      }

      // Renames: the pair's six ids once each, both terminals of every absorbed
      // part, nothing else; each of the composite's ids placed once.
      std::map<std::string, int> olds;
      std::map<std::string, int> news;
      for (const RenamePass& pass : row.passes) {
        for (const RenamePair& pair : pass) {
          check_names(pair.from, known, where, problems);
          check_names(pair.to, known, where, problems);
          ++olds[evaluate_text(pair.from, scope, error)];
          ++news[evaluate_text(pair.to, scope, error)];
        }
      }
      if (!error.empty()) problems.push_back(where + ": " + error);
      check_against_letter(row, letters, scope, where, problems);
      std::set<std::string> pattern;
      for (std::string_view element : {FIRST, SECOND})
        for (std::string_view m : PAIR_MARKS) pattern.insert(std::string(element) + std::string(m));
      for (const std::string& id : pattern)
        if (olds[id] != 1) problems.push_back(where + ": " + id + " is not renamed exactly once");
      for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const std::string part = analysis::part_name_of(pieces[i]);
        for (std::string_view end : {"∧", "∨"}) {
          pattern.insert(part + std::string(end));
          if (olds[part + std::string(end)] != 1) problems.push_back(where + ": " + part + std::string(end) + " of an absorbed part is not renamed exactly once");
        }
      }
      for (const auto& [id, count] : olds)
        if (!pattern.contains(id)) problems.push_back(where + ": renames " + id + ", which the pattern does not absorb");
      const bool fold = code_letter(row.code) == "〓";
      for (std::string_view id : NEW_IDS) {
        const bool wanted = fold ? id != "g∧" && id != "g∨" : id == "g∧" || id == "g∨";
        if (news["拟组件99" + std::string(id.substr(1))] != (wanted ? 1 : 0))
          problems.push_back(where + ": " + std::string(id) + " must take " + (wanted ? "one place" : "no place"));
      }
    }
  }
  return problems;
}

}  // namespace brelvane::diagram::patterns
