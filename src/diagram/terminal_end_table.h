#pragma once
// The table of which operand stands at which end of a composite, read from its
// data file (terminal_ends.table) once.
#include <string>
#include <string_view>
#include <vector>

namespace brelvane::diagram {

// One term of the table: how an end's terminal id is made from an operand.
struct EndTerm {
  enum class Form { AsIs, Partner, Middle, Opposite, EndMark, Replace };
  int operand = 0;  // from 1; 0: the composite has no such end
  Form form = Form::AsIs;
  std::string from;  // EndMark: the new mark; Replace: what is replaced
  std::string to;    // Replace: its replacement
};

// An end's entry: one term, or one per kind ("左", "右").
struct EndEntry {
  bool by_kind = false;
  EndTerm term;   // when not by kind
  EndTerm left;   // kind "左"
  EndTerm right;  // kind "右"
};

struct EndRow {
  std::vector<std::string> letters;
  std::vector<EndEntry> ends;  // ∧ ∨, or ○ ◎ ●
  int line = 0;                // in the data file, for messages
};

struct TerminalEndTables {
  std::vector<EndRow> two_ended;
  std::vector<EndRow> three_ended;
  std::vector<std::string> errors;  // "line N: message", one per row that does not read
};

// The text of the data file, embedded at build time.
std::string_view terminal_ends_text();
// Parses a table text; rows that do not read are left out and named in errors.
TerminalEndTables parse_terminal_end_tables(std::string_view text);
// The program's table, parsed on first use (the build checks the file).
const TerminalEndTables& terminal_end_tables();
// Problems of rows that read but cannot all be used: a letter named again in
// its section (only the first row would count). Each begins "line N: ".
std::vector<std::string> check_terminal_end_tables(const TerminalEndTables& tables);

}  // namespace brelvane::diagram
