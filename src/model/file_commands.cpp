/*
 * Carries out the user's save, new and open commands through the dialogs and file access that
 * Services provides, and changes the experiment to match. Saving serializes and encodes the model,
 * writes the bytes atomically and clears experiment_modified only when the write succeeds. Opening
 * reads and decodes the whole file before it touches the current experiment, then resets it,
 * parses the text and reports old-format or damaged content. offer_to_save runs before new and
 * open, so a modified experiment is thrown away only after the user answers and, on Yes, only
 * after a save that happened.
 */
#include "model/file_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/file_writing.h"
#include "core/numbers.h"
#include "model/experiment_file.h"
#include "model/reset.h"

namespace brelvane::model {

namespace {

constexpr std::string_view FILE_FILTER = "电路实验文件(*.aie)";
constexpr std::string_view FILE_EXTENSION = "aie";
constexpr std::string_view SAVE_TITLE = "保存实验文件：";
constexpr std::string_view OPEN_TITLE = "打开实验文件：";
constexpr std::string_view SAVE_QUESTION = "当前实验已经被修改，请问是否保存？";
constexpr std::string_view QUESTION_TITLE = "询问：";
constexpr std::string_view NOTICE_TITLE = "提示：";

// Both dialogs get the same filter and extension and start with no initial path.
FileRequest file_request(std::string_view title) {
  return {std::string(title), std::string(FILE_FILTER), std::string(FILE_EXTENSION), ""};
}

// Paths arrive as UTF-8, and building the path from a u8string makes it read as UTF-8 rather than
// in the local narrow encoding.
std::filesystem::path to_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// nullopt for a directory, a file that does not open, or a stream error while reading. An error
// from the directory check is ignored, so the open decides.
std::optional<std::string> read_whole_file(const std::string& path_utf8) {
  const std::filesystem::path path = to_path(path_utf8);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only a stream error counts as failure here; reaching the end of the file does not.
  if (in.bad()) return std::nullopt;
  return bytes;
}

void notice(Services& services, const std::string& text, MessageIcon icon = MessageIcon::Information) {
  services.show_message(text, std::string(NOTICE_TITLE), icon);
}

// What the user is told about a file that opened with damage.
std::string damage_message(const std::string& path, const TextReading& reading) {
  // Each count gets its own clause only when it is above zero, and the separator appears only when
  // both do. For example, 2 left out and 0 changed gives just the first clause.
  std::string text = "实验文件“" + path + "”已损坏：";
  if (reading.records_left_out > 0)
    text += "有" + core::format_int(reading.records_left_out) + "条记录无法读出，已略去";
  if (reading.records_left_out > 0 && reading.records_changed > 0) text += "；";
  if (reading.records_changed > 0)
    text += "有" + core::format_int(reading.records_changed) + "条记录的数值有误，已改为可用的值";
  return text + "。已打开能读出的内容，请检查电路。";
}

}  // namespace

SaveResult save_experiment_file(Experiment& e, Services& services) {
  const std::optional<std::string> path = services.choose_file_to_save(file_request(SAVE_TITLE));
  // A cancelled dialog returns before anything is encoded, and experiment_modified stays as it
  // was.
  if (!path) return SAVE_NOT_DONE;
  const std::optional<std::string> bytes = encode_experiment_file(serialize_experiment(e));
  // Failed encoding and a failed write both leave experiment_modified set, so a later prompt still
  // offers to save.
  if (!bytes || !core::write_file_atomically(*path, *bytes)) {
    notice(services, "实验文件“" + *path + "”无法保存。");
    return SAVE_NOT_DONE;
  }
  e.experiment_modified = false;
  return SAVE_DONE;
}

void open_experiment_file(Experiment& e, Services& services) {
  const std::optional<std::string> path = services.choose_file_to_open(file_request(OPEN_TITLE));
  if (!path) return;
  // Everything that can fail happens before the current experiment is touched.
  const std::optional<std::string> bytes = read_whole_file(*path);
  // An empty file holds no experiment, even though an empty one saves as one.
  if (!bytes || bytes->empty()) {
    notice(services, "实验文件“" + *path + "”无法打开。");
    return;
  }
  std::int32_t records_cut = 0;
  const std::optional<std::string> text = decode_experiment_file(*bytes, &records_cut);
  if (!text) {
    notice(services, "“" + *path + "”不是本程序的实验文件。");
    return;
  }
  // From here on, the experiment is replaced. The reset comes first so that parsing fills empty
  // lists.
  reset_experiment(e, services);
  e.current_tool = std::string(TOOL_SELECT);
  services.select_selection_tool();
  TextReading reading = parse_experiment_text(e, *text);
  // Records lost to a zero byte in the file count as left out, so damaged() reports them. For
  // example, 1 skipped by parsing plus 2 cut by decoding gives 3.
  reading.records_left_out += records_cut;
  if (reading.old_format) services.show_message(std::string(OLD_FORMAT_MESSAGE), std::string(OLD_FORMAT_TITLE));
  if (reading.damaged()) notice(services, damage_message(*path, reading), MessageIcon::Warning);
  // Set after parsing, so that an opened file starts out unmodified whatever the reading did.
  e.experiment_modified = false;
  // Runs the analysis on the new circuit, which ends with its own redraw.
  services.analyse_circuit();
}

bool offer_to_save(Experiment& e, Services& services, const SaveCommand& save) {
  if (!e.experiment_modified) return true;
  switch (services.ask_yes_no(std::string(SAVE_QUESTION), std::string(QUESTION_TITLE))) {
    case Answer::Cancelled: return false;
    case Answer::No: return true;
    case Answer::Yes: break;
  }
  // A custom save's int result is compared with SAVE_DONE, so any other value stops the command.
  return (save ? save(e, services) : save_experiment_file(e, services)) == SAVE_DONE;
}

void on_new_experiment_menu(Experiment& e, Services& services) {
  if (!offer_to_save(e, services)) return;
  reset_experiment(e, services);
}

void on_open_experiment_menu(Experiment& e, Services& services) {
  if (!offer_to_save(e, services)) return;
  open_experiment_file(e, services);
}

}  // namespace brelvane::model
