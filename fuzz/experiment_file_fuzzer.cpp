// Feeds arbitrary bytes through the way a file enters the program: deciphering,
// GBK conversion and parsing. The first byte picks the door: 0 the file bytes
// as read from disk, 1 a deciphered GBK text, anything else a UTF-8 text (which
// reaches the parser even when it is not valid UTF-8).
// Besides crashes it checks that what was read saves and reads back the same,
// and that reading back what the program saved finds no damage.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"
#include "model/experiment_file.h"

using namespace brelvane;

namespace {

// `from_file`: the text came out of GBK, as a real file's text does, so it can be saved.
void check_stable(std::string_view text, bool from_file) {
  model::Experiment first;
  model::parse_experiment_text(first, text);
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
  if (text) check_stable(*text, data[0] <= 1);
  return 0;
}
