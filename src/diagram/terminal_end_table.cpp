/*
 * Reads the terminal-end table line by line. "[two-ended]" and "[three-ended]" lines choose the
 * section and how many end cells must follow a row's letter cell; blank lines and '#' lines are
 * skipped. A row is split on '|'. Its first cell's words are the letters, and each later cell goes
 * through parse_entry as one term or as a pair of per-kind terms. A row that fails is left out and
 * reported with its line number. check_terminal_end_tables then reports letters repeated within a
 * section.
 */
#include "diagram/terminal_end_table.h"

#include <charconv>
#include <set>

#include "core/text.h"

namespace brelvane::diagram {

namespace {

// Strips spaces, tabs and CR at both ends, so CRLF lines read like LF lines.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits on single spaces and drops empty pieces, so runs of spaces act as one separator.
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  for (const std::string& piece : core::split_pieces(s, " ")) {
    const std::string_view w = trim(piece);
    if (!w.empty()) out.emplace_back(w);
  }
  return out;
}

// A lone "-" gives the default term, operand 0, meaning the composite has no such end. Otherwise
// the first word must be a whole positive integer, so "2x" and "0" fail. "2 partner" gives operand
// 2 in Partner form, and any other word count or keyword fails.
bool parse_simple(const std::vector<std::string>& w, EndTerm& term) {
  if (w.empty()) return false;
  if (w.size() == 1 && w[0] == "-") {
    term = EndTerm{};
    return true;
  }
  int n = 0;
  const auto [end, error] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), n);
  if (error != std::errc{} || end != w[0].data() + w[0].size() || n < 1) return false;
  term = EndTerm{};
  term.operand = n;
  if (w.size() == 1) return true;
  // The comma expression sets the form and then returns true.
  if (w.size() == 2 && w[1] == "partner") return term.form = EndTerm::Form::Partner, true;
  if (w.size() == 2 && w[1] == "middle") return term.form = EndTerm::Form::Middle, true;
  if (w.size() == 2 && w[1] == "opposite") return term.form = EndTerm::Form::Opposite, true;
  if (w.size() == 3 && w[1] == "end" && core::char_count(w[2]) == 1) {
    term.form = EndTerm::Form::EndMark;
    term.from = w[2];
    return true;
  }
  if (w.size() == 4 && w[1] == "replace" && !w[2].empty()) {
    term.form = EndTerm::Form::Replace;
    term.from = w[2];
    term.to = w[3];
    return true;
  }
  return false;
}

// A cell whose first word is "左" must split on ';' into exactly two halves headed "左" and "右".
// Each half is parsed without its head word. Both operands must be positive, so "-" cannot be used
// in a per-kind entry.
bool parse_entry(std::string_view cell, EndEntry& entry) {
  std::vector<std::string> w = words(cell);
  if (!w.empty() && w[0] == "左") {
    const std::vector<std::string> parts = core::split_pieces(cell, ";");
    if (parts.size() != 2) return false;
    std::vector<std::string> left = words(parts[0]), right = words(parts[1]);
    if (left.empty() || left[0] != "左" || right.empty() || right[0] != "右") return false;
    left.erase(left.begin());
    right.erase(right.begin());
    entry.by_kind = true;
    return parse_simple(left, entry.left) && parse_simple(right, entry.right) && entry.left.operand > 0 &&
           entry.right.operand > 0;
  }
  entry.by_kind = false;
  return parse_simple(w, entry.term);
}

}  // namespace

TerminalEndTables parse_terminal_end_tables(std::string_view text) {
  TerminalEndTables tables;
  std::vector<EndRow>* section = nullptr;
  std::size_t ends = 0;
  int line_number = 0;
  for (const std::string& raw : core::split_pieces(text, "\n")) {
    ++line_number;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // A section line may appear again; rows after it append to that section.
    if (line == "[two-ended]") {
      section = &tables.two_ended, ends = 2;
      continue;
    }
    if (line == "[three-ended]") {
      section = &tables.three_ended, ends = 3;
      continue;
    }
    const std::string where = "line " + std::to_string(line_number) + ": ";
    const std::vector<std::string> cells = core::split_pieces(line, "|");
    // A two-ended row needs 3 cells and a three-ended row needs 4. Rows before any section line
    // are errors.
    if (section == nullptr || cells.size() != ends + 1) {
      tables.errors.push_back(where + "wrong number of cells or no section");
      continue;
    }
    EndRow row;
    row.line = line_number;
    row.letters = words(cells[0]);
    bool ok = !row.letters.empty();
    // The loop stops at the first cell that fails. The whole row is then dropped.
    for (std::size_t i = 1; i <= ends && ok; ++i) {
      EndEntry entry;
      ok = parse_entry(cells[i], entry);
      row.ends.push_back(entry);
    }
    if (!ok) {
      tables.errors.push_back(where + "a term does not read");
      continue;
    }
    section->push_back(std::move(row));
  }
  return tables;
}

std::vector<std::string> check_terminal_end_tables(const TerminalEndTables& tables) {
  std::vector<std::string> problems;
  // seen is reset for each section, so a letter may appear once in each section. Every later
  // repeat is reported at its own row's line.
  for (const std::vector<EndRow>* section : {&tables.two_ended, &tables.three_ended}) {
    std::set<std::string> seen;
    for (const EndRow& row : *section)
      for (const std::string& letter : row.letters)
        if (!seen.insert(letter).second)
          problems.push_back("line " + std::to_string(row.line) + ": " + letter + " has an earlier row in its section");
  }
  return problems;
}

}  // namespace brelvane::diagram
