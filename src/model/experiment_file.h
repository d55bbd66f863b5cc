#pragma once
// The experiment text: the components, the connected wires (test-lead contacts
// included) and the free wires as one text of records, and its file bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/experiment.h"

namespace brelvane::model {

inline constexpr std::string_view EXPERIMENT_RECORD_END = "‖";
inline constexpr std::string_view COMPONENT_FIELD_SEPARATOR = "■";
inline constexpr std::string_view WIRE_FIELD_SEPARATOR = "⊙";
inline constexpr std::string_view FREE_WIRE_FIELD_SEPARATOR = "◎";
inline constexpr std::string_view COORDINATE_SEPARATOR = "|";
inline constexpr std::string_view POINT_TERMINATOR = "┇";
inline constexpr std::string_view TEXT_TRUE = "真";
inline constexpr std::string_view TEXT_FALSE = "假";

// Component records of older versions have fewer fields.
inline constexpr std::size_t OLD_FORMAT_FIELD_MINIMUM = 16;
inline constexpr std::string_view OLD_FORMAT_MESSAGE = "这是以前版本的实验文件，3.7版后不再兼容。";
inline constexpr std::string_view OLD_FORMAT_TITLE = "提示";

// Part of the file format, not a secret: every copy of the program must use the
// same one. Seven GBK symbol characters (14 bytes) whose folded key is not weak.
inline constexpr std::string_view EXPERIMENT_FILE_PASSWORD = "◆※★◇○●△";

// Positions read from a file are kept within this many pixels of the origin, so
// that no later sum or product of coordinates can overflow.
inline constexpr std::int32_t COORDINATE_LIMIT = 16383;

// The experiment text of the model: components, then wire_list, then free_wire_list.
std::string serialize_experiment(const Experiment& experiment);

// What reading an experiment text met besides sound records. A text the program
// wrote itself reads with none of it.
struct TextReading {
  bool old_format = false;            // stopped at a component record of an older version
  std::int32_t records_left_out = 0;  // records skipped: unusable, or no record at all
  std::int32_t records_changed = 0;   // records kept with values or points repaired, or renamed
  bool damaged() const { return records_left_out > 0 || records_changed > 0; }
};

// Replaces the lists of the model by what the text holds and rebuilds motor_list,
// the name counters, the source's values and multimeter_index. Values are checked
// as they enter. Every part takes a name of the program's form (part_names.h):
// a record whose name has another form, or a number an earlier part kept, is
// renamed and counts as changed. Wires follow their parts' names and are held
// to the model's wire rules once every component is read, so a wire whose end
// names no terminal (its component left out, or never there) is left out too. A component record of an older version ends the
// reading; what was read before it stays. The caller tells the user what the
// result says.
TextReading parse_experiment_text(Experiment& experiment, std::string_view text);

// The file bytes of an experiment text: GBK, framed and enciphered. An empty text
// gives no bytes; nullopt when the text has no GBK form or is too long to frame.
std::optional<std::string> encode_experiment_file(std::string_view text);
// The experiment text held by file bytes: empty for an empty file, nullopt when
// the bytes do not decipher or do not hold GBK text. A zero byte, which the
// writer never writes, ends the text after the last whole record before it;
// `records_cut`, when given, gets the number of records it cost, the one cut
// short included (0 without a zero byte).
std::optional<std::string> decode_experiment_file(std::string_view bytes, std::int32_t* records_cut = nullptr);

}  // namespace brelvane::model
