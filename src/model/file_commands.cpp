#include "model/file_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

FileRequest file_request(std::string_view title) {
  return {std::string(title), std::string(FILE_FILTER), std::string(FILE_EXTENSION), ""};
}

std::filesystem::path to_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Writes the bytes beside the target first and renames them over it, so that a
// failed write never leaves a half-written experiment in place of the old one.
bool write_file_replacing(const std::string& target_utf8, const std::string& bytes) {
  const std::filesystem::path target = to_path(target_utf8);
  std::filesystem::path temporary = target;
  temporary += ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

std::optional<std::string> read_whole_file(const std::string& path_utf8) {
  const std::filesystem::path path = to_path(path_utf8);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void notice(Services& services, const std::string& text) {
  services.show_message(text, std::string(NOTICE_TITLE), MessageIcon::Information);
}

// Offers to save a modified experiment before it is replaced; false when the
// user chose to save and the save did not happen, so the command stops.
bool offer_to_save(Experiment& e, Services& services) {
  if (!e.experiment_modified) return true;
  if (!services.ask_yes_no(std::string(SAVE_QUESTION), std::string(QUESTION_TITLE))) return true;
  return save_experiment_file(e, services) == 1;
}

}  // namespace

SaveResult save_experiment_file(Experiment& e, Services& services) {
  const std::optional<std::string> path = services.choose_file_to_save(file_request(SAVE_TITLE));
  if (!path) return SAVE_NOT_DONE;
  const std::optional<std::string> bytes = encode_experiment_file(serialize_experiment(e));
  if (!bytes || !write_file_replacing(*path, *bytes)) {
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
  if (!bytes) {
    notice(services, "实验文件“" + *path + "”无法打开。");
    return;
  }
  const std::optional<std::string> text = decode_experiment_file(*bytes);
  if (!text) {
    notice(services, "“" + *path + "”不是本程序的实验文件。");
    return;
  }
  reset_experiment(e, services);
  e.current_tool = std::string(TOOL_SELECT);
  services.select_selection_tool();
  parse_experiment_text(e, services, *text);
  e.experiment_modified = false;
  services.analyse_circuit();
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
