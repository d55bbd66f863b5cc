#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/experiment_file.h"
#include "model/file_commands.h"
#include "support/recording_services.h"

namespace brelvane::model {
namespace {

namespace fs = std::filesystem;

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("brelvane-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string path(const std::string& name) const { return (folder / name).string(); }

  static void write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A modified experiment of two lamps joined by a wire.
  static Experiment two_lamps() {
    Experiment e;
    for (const char* name : {"电灯1", "电灯2"}) {
      ComponentRecord lamp = make_component(TYPE_LAMP, 10, 10);
      lamp.name = name;
      e.component_list.push_back(lamp);
    }
    e.wire_list.push_back({"电灯1∨", "电灯2∧", {{1, 1}, {2, 2}}, 0});
    e.type_counter(COUNTER_LAMP) = 2;
    e.experiment_modified = true;
    return e;
  }

  fs::path folder;
  testing::RecordingServices services;
};

TEST_F(FileCommands, SaveThenOpenGivesTheSameExperiment) {
  Experiment e = two_lamps();
  e.component_list[0].values_hidden = true;
  // The file saved over keeps its mode.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  write(path("lab.aie"), "old contents");
  fs::permissions(path("lab.aie"), mode);
  services.file_answers = {path("lab.aie"), path("lab.aie")};
  EXPECT_EQ(save_experiment_file(e, services), 1);
  EXPECT_FALSE(e.experiment_modified);
  EXPECT_FALSE(fs::exists(path("lab.aie.saving")));
  EXPECT_EQ(fs::status(path("lab.aie")).permissions(), mode);

  Experiment opened;
  opened.current_tool = "导线";
  opened.experiment_modified = true;
  open_experiment_file(opened, services);
  EXPECT_EQ(opened.component_list, e.component_list);
  EXPECT_EQ(opened.wire_list, e.wire_list);
  EXPECT_EQ(opened.type_counter(COUNTER_LAMP), 2);
  EXPECT_EQ(opened.current_tool, "");
  EXPECT_FALSE(opened.experiment_modified);

  ASSERT_EQ(services.file_requests.size(), 2u);
  EXPECT_EQ(services.file_requests[0].title, "保存实验文件：");
  EXPECT_EQ(services.file_requests[1].title, "打开实验文件：");
  for (const FileRequest& request : services.file_requests) {
    EXPECT_EQ(request.filter, "电路实验文件(*.aie)");
    EXPECT_EQ(request.default_extension, "aie");
    EXPECT_EQ(request.initial_path, "");
  }
  // The open resets, switches to the selection tool, then analyses.
  const auto& calls = services.calls;
  const auto reset = std::find(calls.begin(), calls.end(), "close windows");
  const auto tool = std::find(calls.begin(), calls.end(), "selection tool");
  ASSERT_NE(reset, calls.end());
  ASSERT_NE(tool, calls.end());
  EXPECT_LT(reset, tool);
  EXPECT_EQ(calls.back(), "analyse");
}

// The empty text enciphers to no bytes at all. Such a file holds no experiment
// to open: it is refused like any unreadable file (see below).
TEST_F(FileCommands, EmptyExperimentSavesAsAnEmptyFile) {
  Experiment e;
  e.experiment_modified = true;
  write(path("empty.aie"), "old contents");
  services.file_answers = {path("empty.aie")};
  EXPECT_EQ(save_experiment_file(e, services), 1);
  EXPECT_EQ(fs::file_size(path("empty.aie")), 0u);
  for (const std::string& call : services.calls) EXPECT_FALSE(call.starts_with("message")) << call;
}

TEST_F(FileCommands, FailedSaveKeepsTheFlagAndSaysSo) {
  Experiment e = two_lamps();
  // A folder in the way of the file, a folder that does not exist, and a file
  // that no one may write in a folder that anyone may.
  fs::create_directories(path("taken.aie"));
  fs::permissions(folder, fs::perms::all);
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  write(path("locked.aie"), "a teacher's experiment");
  fs::permissions(path("locked.aie"), read_only);
  const std::string targets[] = {path("taken.aie"), path("missing/lab.aie"), path("locked.aie")};
  for (const std::string& target : targets) {
    services.calls.clear();
    services.file_answers = {target};
    EXPECT_EQ(save_experiment_file(e, services), 0) << target;
    EXPECT_TRUE(e.experiment_modified);
    EXPECT_EQ(services.calls.back(), "message 提示： 实验文件“" + target + "”无法保存。");
    EXPECT_FALSE(fs::exists(target + ".saving"));
  }
  EXPECT_TRUE(fs::is_directory(path("taken.aie")));
  EXPECT_EQ(read(path("locked.aie")), "a teacher's experiment");
  EXPECT_EQ(fs::status(path("locked.aie")).permissions(), read_only);

  // Cancelling the dialog writes nothing and keeps the flag too.
  services.calls.clear();
  EXPECT_EQ(save_experiment_file(e, services), 0);
  EXPECT_TRUE(e.experiment_modified);
  EXPECT_EQ(services.calls, std::vector<std::string>{"save dialog 保存实验文件："});
}

TEST_F(FileCommands, FilesThatDoNotOpenKeepTheCurrentExperiment) {
  const std::string good = *encode_experiment_file("电灯1■电灯■0■0■1■1■0■10■0■6■0■假■0■0■0■0‖");
  write(path("garbage.aie"), std::string("\x13\x57\x9b\xdf\x24\x68\xac\xe0\x11\x22\x33\x44\x55\x66\x77\x88", 16));
  write(path("short.aie"), good.substr(0, good.size() - 8));
  write(path("ragged.aie"), good + "x");
  write(path("empty.aie"), "");
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {path("nowhere.aie"), "实验文件“" + path("nowhere.aie") + "”无法打开。"},
      {folder.string(), "实验文件“" + folder.string() + "”无法打开。"},
      {path("empty.aie"), "实验文件“" + path("empty.aie") + "”无法打开。"},
      {path("garbage.aie"), "“" + path("garbage.aie") + "”不是本程序的实验文件。"},
      {path("short.aie"), "“" + path("short.aie") + "”不是本程序的实验文件。"},
      {path("ragged.aie"), "“" + path("ragged.aie") + "”不是本程序的实验文件。"},
  };
  for (const Case& c : cases) {
    Experiment e = two_lamps();
    e.current_tool = "导线";
    const Experiment before = e;
    services.calls.clear();
    services.file_answers = {c.file};
    open_experiment_file(e, services);
    EXPECT_EQ(e.component_list, before.component_list) << c.file;
    EXPECT_EQ(e.wire_list, before.wire_list);
    EXPECT_EQ(e.current_tool, "导线");
    EXPECT_TRUE(e.experiment_modified);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"open dialog 打开实验文件：", "message 提示： " + c.message}));
  }
}

// A damaged file opens with what could be read, and the user is told how much
// was left out or changed; the message comes before the analysis redraws it.
TEST_F(FileCommands, DamagedFileOpensWithWhatCouldBeReadAndSaysSo) {
  const std::string lamp = "电灯1■电灯■0■0■1■1■0■10■0■6■0■假■0■0■0■0‖";
  const std::string wire = "电灯1∧⊙电灯1∨⊙5|5┇9|9┇⊙0‖";
  struct Case {
    std::string text;
    std::size_t components, wires;
    std::string message;  // after the file's name
  };
  const Case cases[] = {
      {lamp + "电灯1∧⊙电灯1∨⊙5|5┇9|9┇‖" + wire, 1, 1, "有1条记录无法读出，已略去"},
      {lamp + "电灯1∧⊙电灯1∨⊙5|5┇9|9┇⊙0x‖" + "电灯2■电灯■0■0■1■1■0■-10■0■6■0■假■0■0■0■0‖", 2, 1,
       "有2条记录的数值有误，已改为可用的值"},
      {lamp + "电灯2■电灯■0■0■1■1■0■10■0■6■0■?■0■0■0■0‖灯泡1■灯泡■0■0■1■1■0■10■0■6■0■假■0■0■0■0‖" + wire +
           "电灯1∧⊙电灯1∨⊙⊙0‖电灯1∧◎◎⊙0‖",
       2, 1, "有3条记录无法读出，已略去；有1条记录的数值有误，已改为可用的值"},
      // A zero byte cuts the text: the record it is in and those after it are lost.
      {lamp + "电灯2■电灯■0" + std::string(1, '\0') + "■0■1■1■0■10■0■6■0■假■0■0■0■0‖" + wire, 1, 0,
       "有2条记录无法读出，已略去"},
  };
  for (const Case& c : cases) {
    write(path("damaged.aie"), *encode_experiment_file(c.text));
    Experiment e = two_lamps();
    services = {};
    services.file_answers = {path("damaged.aie")};
    open_experiment_file(e, services);
    EXPECT_EQ(e.component_list.size(), c.components) << c.text;
    EXPECT_EQ(e.wire_list.size(), c.wires) << c.text;
    EXPECT_FALSE(e.experiment_modified);
    ASSERT_GE(services.calls.size(), 2u);
    EXPECT_EQ(services.calls.end()[-2], "message 提示： 实验文件“" + path("damaged.aie") + "”已损坏：" + c.message +
                                            "。已打开能读出的内容，请检查电路。");
    EXPECT_EQ(services.calls.back(), "analyse");
    EXPECT_EQ(std::count_if(services.calls.begin(), services.calls.end(),
                            [](const std::string& call) { return call.starts_with("message"); }),
              1);
  }
}

TEST_F(FileCommands, OldFormatFileKeepsWhatWasReadAndIsAnalysed) {
  const std::string lamp = "电灯1■电灯■0■0■1■1■0■10■0■6■0■假■0■0■0■0‖";
  write(path("old.aie"), *encode_experiment_file(lamp + "电灯2■电灯■0■0■1■1■0■10■0■6■0■假■0■0■0‖"));
  Experiment e;
  services.file_answers = {path("old.aie")};
  open_experiment_file(e, services);
  EXPECT_EQ(e.component_list.size(), 1u);
  const auto message = std::find(services.calls.begin(), services.calls.end(),
                                 "message 提示 这是以前版本的实验文件，3.7版后不再兼容。");
  ASSERT_NE(message, services.calls.end());
  EXPECT_EQ(services.calls.back(), "analyse");
}

TEST_F(FileCommands, NewAndOpenAskBeforeDiscardingChanges) {
  using Command = void (*)(Experiment&, Services&);
  const Command commands[] = {on_new_experiment_menu, on_open_experiment_menu};
  for (Command command : commands) {
    // Yes, then the save dialog is cancelled: nothing is discarded.
    Experiment e = two_lamps();
    services = {};
    services.answers = {Answer::Yes};
    command(e, services);
    EXPECT_EQ(e.component_list.size(), 2u);
    EXPECT_TRUE(e.experiment_modified);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"ask 询问： 当前实验已经被修改，请问是否保存？",
                                                        "save dialog 保存实验文件："}));

    // Yes, and the save fails: the same.
    services = {};
    services.answers = {Answer::Yes};
    services.file_answers = {path("missing/lab.aie")};
    command(e, services);
    EXPECT_EQ(e.component_list.size(), 2u);
    EXPECT_EQ(services.calls.size(), 3u);

    // Yes, and the save succeeds: the command goes on.
    services = {};
    services.answers = {Answer::Yes};
    services.file_answers = {path("saved.aie"), std::nullopt};
    command(e, services);
    EXPECT_GT(fs::file_size(path("saved.aie")), 0u);
    EXPECT_FALSE(e.experiment_modified);
    // New resets; open asks for a file and, cancelled, keeps the experiment.
    EXPECT_EQ(e.component_list.empty(), command == on_new_experiment_menu);

    // No: nothing is saved and the command goes on.
    Experiment f = two_lamps();
    services = {};
    services.file_answers = {path("saved.aie")};
    command(f, services);
    EXPECT_EQ(services.calls[0], "ask 询问： 当前实验已经被修改，请问是否保存？");
    EXPECT_EQ(f.component_list.size(), command == on_new_experiment_menu ? 0u : 2u);
    EXPECT_EQ(f.experiment_modified, false);

    // The question withdrawn (Escape, its close button): the command stops
    // there, nothing saved and nothing discarded.
    Experiment g = two_lamps();
    services = {};
    services.answers = {Answer::Cancelled};
    services.file_answers = {path("withdrawn.aie")};
    command(g, services);
    EXPECT_EQ(services.calls, std::vector<std::string>{"ask 询问： 当前实验已经被修改，请问是否保存？"});
    EXPECT_EQ(g.component_list.size(), 2u);
    EXPECT_TRUE(g.experiment_modified);
    EXPECT_FALSE(fs::exists(path("withdrawn.aie")));

    // Windows that never answer the question withdraw it too.
    Experiment h = two_lamps();
    Services silent;
    command(h, silent);
    EXPECT_EQ(h.component_list.size(), 2u);
    EXPECT_TRUE(h.experiment_modified);
  }
}

TEST_F(FileCommands, UnmodifiedExperimentIsNotOfferedForSaving) {
  Experiment e = two_lamps();
  e.experiment_modified = false;
  on_new_experiment_menu(e, services);
  EXPECT_TRUE(e.component_list.empty());
  for (const std::string& call : services.calls) EXPECT_FALSE(call.starts_with("ask")) << call;
}

}  // namespace
}  // namespace brelvane::model
