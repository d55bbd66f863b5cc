// The tables the program carries, read once on first use. The build has
// checked the same files with the same reader (check_tables.cpp), so a problem
// found here is a fault.
#include "diagram/patterns/pattern_data.h"
#include "diagram/terminal_end_table.h"

namespace brelvane::diagram {

namespace patterns {

PatternTables read_pattern_tables() { return read_pattern_tables(embedded_tables()); }

const PatternTables& pattern_tables() {
  static const PatternTables tables = [] {
    PatternTables t = read_pattern_tables();
    for (const std::string& e : t.errors) table_row_fault(e);
    return t;
  }();
  return tables;
}

}  // namespace patterns

const TerminalEndTables& terminal_end_tables() {
  static const TerminalEndTables tables = [] {
    TerminalEndTables t = parse_terminal_end_tables(terminal_ends_text());
    for (const std::string& e : t.errors) patterns::table_row_fault(patterns::located("terminal_ends.table", e));
    return t;
  }();
  return tables;
}

}  // namespace brelvane::diagram
