// Reading the diagram's tables from the texts compiled into the program: the
// pattern engine's case and letter tables, the two-element cases joined into
// one table, and the terminal-end table. The program does this once, on the
// first plan of a process (the diagram window's first opening); here each
// iteration reads them afresh through the same readers.
#include <benchmark/benchmark.h>

#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/terminal_end_table.h"

namespace {

using namespace brelvane::diagram;

void BM_ReadDiagramTables(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    const patterns::PatternTables tables = patterns::read_pattern_tables();
    const patterns::CaseTable pairs = patterns::join_two_element_cases(tables);
    const TerminalEndTables ends = parse_terminal_end_tables(terminal_ends_text());
    benchmark::DoNotOptimize(tables.letters.letters.data());
    benchmark::DoNotOptimize(pairs.phases.data());
    benchmark::DoNotOptimize(ends.two_ended.data());
    rows = tables.letters.letters.size() + pairs.phases.at(0).cases.size() + ends.two_ended.size() +
           ends.three_ended.size();
    for (const auto& [name, table] : tables.case_tables)
      for (const patterns::Phase& phase : table.phases) rows += phase.cases.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadDiagramTables)->Unit(benchmark::kMillisecond);

}  // namespace
