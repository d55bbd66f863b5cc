#pragma once
// The table files the program carries, for the tests that run one file at a
// time (one CTest entry each) and name the file and line of the row that fails.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"

namespace brelvane::diagram::patterns::testing {

// The embedded files whose names begin with `prefix` and end with `suffix`, in
// the order the program reads them.
inline std::vector<std::string> table_files(std::string_view prefix, std::string_view suffix) {
  std::vector<std::string> names;
  for (const TableText& file : embedded_tables())
    if (file.name.starts_with(prefix) && file.name.ends_with(suffix)) names.emplace_back(file.name);
  return names;
}

// A test name for a file: the name itself, which is a plain identifier.
inline std::string file_test_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

inline std::string place(std::string_view file, int line) {
  return std::string(file) + ".txt:" + std::to_string(line);
}

// Every case of a case file, in order.
inline std::vector<const CaseRow*> case_rows(std::string_view file) {
  std::vector<const CaseRow*> rows;
  for (const Phase& phase : pattern_tables().cases(file).phases)
    for (const CaseRow& row : phase.cases) rows.push_back(&row);
  return rows;
}

// Where a case row is written, whichever table it was read into (the
// two-element files are also joined into one): "file.txt:line".
inline std::string case_place(const CaseRow& row) {
  for (const auto& [file, table] : pattern_tables().case_tables)
    for (const Phase& phase : table.phases)
      for (const CaseRow& r : phase.cases)
        if (r.number == row.number && r.line == row.line && r.code == row.code) return place(file, row.line);
  return "case " + std::to_string(row.number) + " in no file";
}

// "case 98 ○а (two_element_03_cases.txt:6)", for messages.
inline std::string case_label(const CaseRow& row) {
  return "case " + std::to_string(row.number) + " " + row.code + " (" + case_place(row) + ")";
}

// The letters a letter file writes: each "letter" line's letter and number.
struct LetterLine {
  std::string letter;
  int line = 0;
};
inline std::vector<LetterLine> letter_lines(std::string_view file) {
  std::vector<LetterLine> found;
  for (const TableText& t : embedded_tables()) {
    if (t.name != file) continue;
    std::string_view text = t.text;
    for (int number = 1; !text.empty(); ++number) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      std::string_view line = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
      if (!line.starts_with("letter ")) continue;
      line.remove_prefix(7);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      found.push_back({std::string(line), number});
    }
  }
  return found;
}

// The drawings of one letter file, as the program holds them.
inline std::vector<const Letter*> letters_of(std::string_view file) {
  std::vector<const Letter*> letters;
  for (const LetterLine& l : letter_lines(file))
    for (const Letter& letter : pattern_tables().letters.letters)
      if (letter.letter == l.letter && letter.line == l.line) letters.push_back(&letter);
  return letters;
}

// "letter а (two_element_02_letters.txt:120)", for messages.
inline std::string letter_label(const Letter& letter) {
  for (const TableText& t : embedded_tables()) {
    if (!t.name.ends_with("_letters")) continue;
    for (const LetterLine& l : letter_lines(t.name))
      if (l.letter == letter.letter && l.line == letter.line)
        return "letter " + letter.letter + " (" + place(t.name, letter.line) + ")";
  }
  return "letter " + letter.letter + " in no file";
}

}  // namespace brelvane::diagram::patterns::testing
