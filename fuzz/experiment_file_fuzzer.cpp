// Feeds arbitrary bytes through the way a file enters the program: deciphering,
// GBK conversion, parsing, then what opening a file does with what was read:
// the analysis, and the diagram's page. The first byte picks the door: 0 the
// file bytes as read from disk, 1 a deciphered GBK text, anything else a UTF-8
// text (which reaches the parser even when it is not valid UTF-8).
// Besides crashes it checks that what was read keeps the model's rules and the
// names' one form, that it saves and reads back the same, and that reading back
// what the program saved finds no damage.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analyse.h"
#include "core/text.h"
#include "diagram/circuit_diagram.h"
#include "model/consistency.h"
#include "model/experiment_file.h"
#include "model/services.h"

using namespace brelvane;

namespace {

// `from_file`: the text came out of GBK, as a real file's text does, so it can be saved.
void check_stable(const model::Experiment& first, bool from_file) {
  const std::string saved = model::serialize_experiment(first);
  model::Experiment second;
  const model::TextReading reading = model::parse_experiment_text(second, saved);
  if (reading.damaged() || reading.old_format) std::abort();
  if (model::serialize_experiment(second) != saved || second.type_counters != first.type_counters ||
      second.multimeter_index != first.multimeter_index || second.motor_list != first.motor_list)
    std::abort();
  if (!from_file) return;
  // What was read from a file can always be written.
  const std::optional<std::string> bytes = model::encode_experiment_file(saved);
  if (!bytes || model::decode_experiment_file(*bytes) != saved) std::abort();
}

void open_text(std::string_view text, bool from_file) {
  model::Experiment e;
  model::parse_experiment_text(e, text);
  if (!model::experiment_problems(e).empty() || !model::name_problems(e).empty()) std::abort();
  check_stable(e, from_file);
  // As opening a file does: the analysis runs on what was read; the diagram
  // plans its page from the analysed experiment.
  model::Services services;
  analysis::analyse_circuit(e, services);
  diagram::plan_circuit_diagram(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<std::string> text;
  switch (data[0]) {
    case 0: text = model::decode_experiment_file(input); break;
    case 1: text = core::gbk_to_utf8(input.substr(0, input.find('\0'))); break;  // as deciphering ends it
    default: text = std::string(input); break;
  }
  if (text) open_text(*text, data[0] <= 1);
  return 0;
}
