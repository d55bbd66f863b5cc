// Reading the diagram's tables from the texts compiled into the program: the
// pattern engine's case and letter tables, the two-element cases joined into
// one table, and the terminal-end table. The program does this once, on the
// first plan of a process (the diagram window's first opening); here each
// iteration reads them afresh through the same readers.
#include <benchmark/benchmark.h>

#include <memory>

#include "diagram/patterns/pattern_data.h"
#include "diagram/patterns/two_element_rules.h"
#include "diagram/terminal_end_table.h"

namespace {

using namespace brelvane::diagram;

void BM_ReadDiagramTables(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    auto tables = std::make_unique<patterns::PatternTables>(patterns::read_pattern_tables());
    auto pairs = std::make_unique<patterns::CaseTable>(patterns::join_two_element_cases(*tables));
    auto ends = std::make_unique<TerminalEndTables>(parse_terminal_end_tables(terminal_ends_text()));
    benchmark::DoNotOptimize(tables.get());
    benchmark::DoNotOptimize(pairs.get());
    benchmark::DoNotOptimize(ends.get());
    // The program keeps its tables to the end: their freeing is not timed.
    state.PauseTiming();
    rows = tables->letters.letters.size() + pairs->phases.at(0).cases.size() + ends->two_ended.size() +
           ends->three_ended.size();
    for (const auto& [name, table] : tables->case_tables)
      for (const patterns::Phase& phase : table.phases) rows += phase.cases.size();
    tables.reset();
    pairs.reset();
    ends.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadDiagramTables)->Unit(benchmark::kMillisecond);

}  // namespace
