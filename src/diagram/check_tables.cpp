// Checks the diagram's table files with the reader and checks the program
// uses, before the library that embeds them is built:
//   brelvane_check_tables <table file>...
// Pattern tables (*.txt) are given in the order the engine reads them, the
// terminal-end table as *.table. Every problem is printed as
// "file:line: message"; any problem fails the run.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/pattern_tables.h"
#include "diagram/terminal_end_table.h"

namespace {

using namespace brelvane::diagram;

bool read_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths(argv + 1, argv + argc);
  std::vector<std::string> texts(paths.size());
  std::vector<std::string> problems;
  std::vector<patterns::TableText> pattern_files;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!read_file(paths[i], texts[i])) {
      problems.push_back(paths[i] + ": cannot be read");
    } else if (paths[i].ends_with(".table")) {
      const TerminalEndTables ends = parse_terminal_end_tables(texts[i]);
      for (const std::string& e : ends.errors) problems.push_back(patterns::located(paths[i], e));
      for (const std::string& e : check_terminal_end_tables(ends)) problems.push_back(patterns::located(paths[i], e));
    } else {
      pattern_files.push_back({paths[i], texts[i]});
    }
  }
  if (!pattern_files.empty()) {
    const std::vector<std::string> found = patterns::check_pattern_tables(patterns::read_pattern_tables(pattern_files));
    problems.insert(problems.end(), found.begin(), found.end());
  }
  for (const std::string& p : problems) std::cerr << p << '\n';
  return problems.empty() ? 0 : 1;
}
