// Saving and opening a large experiment: 500 components and 1,000 wires of about
// 40 points each, as text, as file bytes and through a real file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/numbers.h"
#include "model/components.h"
#include "model/experiment_file.h"
#include "model/file_commands.h"

namespace {

using namespace brelvane::model;

// Component i takes TYPES[i % 9], so the nine types repeat in turn across the 500 components.
constexpr std::string_view TYPES[] = {TYPE_SWITCH, TYPE_LAMP, TYPE_RESISTOR, TYPE_RESISTANCE_BOX, TYPE_RHEOSTAT,
                                      TYPE_MOTOR, TYPE_AMMETER, TYPE_VOLTMETER, TYPE_DUAL_AMMETER};

Experiment large_experiment() {
  Experiment e;
  for (int i = 0; i < 500; ++i) {
    const std::string_view type = TYPES[static_cast<std::size_t>(i) % std::size(TYPES)];
    // Positions spread over a 1200 x 900 area: for example, i = 40 gives x = 1480 % 1200 = 280 and
    // y = 2120 % 900 = 320.
    ComponentRecord c = make_component(type, (i * 37) % 1200, (i * 53) % 900);
    c.name = std::string(find_component_type(type)->name_word) + brelvane::core::format_int(i + 1);
    // Each resistance is raised by i / 7, so the saved numbers differ from part to part.
    c.resistance += i / 7.0;
    add_component(e, std::move(c));
  }
  // A wire starts on component i % 500 at its first terminal mark. It ends on component (i * 7 +
  // 1) % 500 at its last mark. For example, wire 3 runs from component 3 to component 22. Every
  // tenth wire, i % 10 == 0, gets no end and goes to the free wire list, so 900 wires are joined
  // and 100 are free.
  for (int i = 0; i < 1000; ++i) {
    // Real terminal ids, since the reader leaves out wires whose ends name none.
    auto terminal = [&](std::size_t k, bool first) {
      const ComponentRecord& c = e.component_list[k % 500];
      const auto marks = terminal_marks(c.type_key);
      return c.name + std::string(first ? marks.front() : marks.back());
    };
    WireRecord w;
    w.start_terminal = terminal(static_cast<std::size_t>(i), true);
    w.end_terminal = i % 10 == 0 ? "" : terminal(static_cast<std::size_t>(i * 7 + 1), false);
    for (int k = 0; k < 40; ++k) w.points.push_back({(i + 5 * k) % 1200, (i * 3 + 5 * k) % 900});
    // The product is masked to its low 24 bits, so the colours vary from wire to wire.
    w.colour = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    (w.end_terminal.empty() ? e.free_wire_list : e.wire_list).push_back(std::move(w));
  }
  return e;
}

void BM_SerializeAndEncipher(benchmark::State& state) {
  const Experiment e = large_experiment();
  // The timing covers serializing and encoding together.
  for (auto _ : state) benchmark::DoNotOptimize(encode_experiment_file(serialize_experiment(e)));
}
BENCHMARK(BM_SerializeAndEncipher)->Unit(benchmark::kMillisecond);

void BM_DecipherAndParse(benchmark::State& state) {
  // The bytes are made once, outside the timing, so only decoding and parsing are measured.
  const std::string bytes = *encode_experiment_file(serialize_experiment(large_experiment()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) {
    // A fresh Experiment on each pass, so each parse starts from an empty model.
    Experiment e;
    parse_experiment_text(e, *decode_experiment_file(bytes));
    benchmark::DoNotOptimize(e.component_list.data());
  }
}
BENCHMARK(BM_DecipherAndParse)->Unit(benchmark::kMillisecond);

// Services that always choose the same file and do nothing else.
class FixedFile : public Services {
 public:
  explicit FixedFile(std::string path) : path_(std::move(path)) {}
  // Both choosers return the same path, so save and open reach the same file without asking.
  std::optional<std::string> choose_file_to_open(const FileRequest&) override { return path_; }
  std::optional<std::string> choose_file_to_save(const FileRequest&) override { return path_; }

 private:
  std::string path_;
};

void BM_SaveAndOpenFile(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "brelvane-bench.aie";
  FixedFile services(path.string());
  Experiment e = large_experiment();
  for (auto _ : state) {
    // Any result other than 1 marks the case as failed, and the loop still goes on to open the
    // file.
    if (save_experiment_file(e, services) != 1) state.SkipWithError("save failed");
    Experiment opened;
    open_experiment_file(opened, services);
    benchmark::DoNotOptimize(opened.wire_list.data());
  }
  // The temporary file is removed once timing ends.
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndOpenFile)->Unit(benchmark::kMillisecond);

}  // namespace
