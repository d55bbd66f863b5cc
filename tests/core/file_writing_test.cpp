/*
 * Tests write_file_atomically, which replaces a file's bytes and returns whether it succeeded.
 * Each test gets its own folder under the system temp directory, named by process id and test
 * name. files_in_folder can then count any leftovers, such as a temporary file beside the target.
 * The cases cover the mode of new files, keeping a replaced file's mode, refusing files without
 * write permission, targets that cannot be replaced, and symbolic links.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/file_writing.h"

namespace brelvane::core {
namespace {

namespace fs = std::filesystem;

class FileWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep separate runs and separate tests from sharing a
    // folder.
    folder = fs::temp_directory_path() /
             ("brelvane-writing-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run that never reached TearDown.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The temporary ofstream is closed at the end of its statement, before permissions runs, so the
  // file ends with exactly the given mode whatever the umask.
  static void put(const std::string& file, const std::string& bytes, fs::perms mode) {
    std::ofstream(file, std::ios::binary) << bytes;
    fs::permissions(file, mode);
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static fs::perms mode(const std::string& file) { return fs::status(file).permissions(); }
  // Nothing but the named files is left in the folder.
  std::size_t files_in_folder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
};

TEST_F(FileWriting, NewFileGetsTheModeOfAnyNewFile) {
  // An empty file made by ofstream shows the mode the umask gives any new file, which is the
  // baseline for new.aie.
  std::ofstream(path("plain")) << "";
  ASSERT_TRUE(write_file_atomically(path("new.aie"), std::string_view("bytes")));
  EXPECT_EQ(read(path("new.aie")), "bytes");
  EXPECT_EQ(mode(path("new.aie")), mode(path("plain")));
  EXPECT_EQ(files_in_folder(), 2u);

  // With the third argument true, the test expects the baseline mode plus all three execute bits.
  ASSERT_TRUE(write_file_atomically(path("launcher"), std::string_view("x"), true));
  EXPECT_EQ(mode(path("launcher")) & fs::perms::all, (mode(path("plain")) & fs::perms::all) | fs::perms::owner_exec |
                                                         fs::perms::group_exec | fs::perms::others_exec);
}

// Replacing a file keeps its mode, whatever the user's umask would give.
TEST_F(FileWriting, ReplacedFileKeepsItsMode) {
  using fs::perms;
  // The modes are 0600, 0666, 0750 and a write-only 0200. Each must survive the replacement
  // unchanged.
  const perms modes[] = {perms::owner_read | perms::owner_write,
                         perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                             perms::others_read | perms::others_write,
                         perms::owner_all | perms::group_read | perms::group_exec, perms::owner_write};
  for (const perms m : modes) {
    put(path("lab.aie"), "old contents", m);
    ASSERT_TRUE(write_file_atomically(path("lab.aie"), std::string_view("new"))) << static_cast<int>(m);
    EXPECT_EQ(mode(path("lab.aie")), m);
    // Setting 0600 lets the test read the file back even after the write-only mode.
    fs::permissions(path("lab.aie"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(read(path("lab.aie")), "new");
    EXPECT_EQ(files_in_folder(), 1u);
  }
}

// A file the user may not write stays as it is, even in a folder anyone may
// write, and even for the superuser when no write bit is set at all.
TEST_F(FileWriting, FileWithoutWritePermissionIsRefused) {
  using fs::perms;
  // Opening the folder to everyone leaves the file's own mode as the only possible reason for
  // refusal.
  fs::permissions(folder, perms::all);
  // The modes are 444, 544 and 000.
  const perms modes[] = {perms::owner_read | perms::group_read | perms::others_read,  // 444
                         perms::owner_read | perms::owner_exec | perms::group_read | perms::others_read,
                         perms::none};
  for (const perms m : modes) {
    put(path("lab.aie"), "old contents", m);
    EXPECT_FALSE(write_file_atomically(path("lab.aie"), std::string_view("new"))) << static_cast<int>(m);
    EXPECT_EQ(mode(path("lab.aie")), m);
    // Setting 0600 lets the file be read back even when its mode was 000.
    fs::permissions(path("lab.aie"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(read(path("lab.aie")), "old contents");
    EXPECT_EQ(files_in_folder(), 1u);
  }
}

TEST_F(FileWriting, WhatCannotBeReplacedFailsAndLeavesNoTemporaryFile) {
  fs::create_directories(path("taken"));
  // The targets are a directory, a path whose parent folder does not exist, a character device and
  // an empty path. Each must fail without leaving a ".saving" file beside it.
  const std::string targets[] = {path("taken"), path("missing/lab.aie"), "/dev/null", ""};
  for (const std::string& target : targets) {
    EXPECT_FALSE(write_file_atomically(target, std::string_view("new"))) << target;
    EXPECT_FALSE(fs::exists(target + ".saving")) << target;
  }
  EXPECT_TRUE(fs::is_directory(path("taken")));
  // /dev/null must still be a device afterwards, not replaced by a regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Writing through a symlink must keep the link and put the new bytes into real.aie. A user file
// already named real.aie.saving, beside the resolved target, must keep its contents, so the three
// files remain.
TEST_F(FileWriting, LinkIsFollowedAndAnotherFilesNameIsNotTaken) {
  put(path("real.aie"), "old", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(path("real.aie"), path("link.aie"));
  // A file that happens to have the temporary file's name is the user's own.
  put(path("real.aie.saving"), "mine", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write_file_atomically(path("link.aie"), std::string_view("new")));
  EXPECT_TRUE(fs::is_symlink(path("link.aie")));
  EXPECT_EQ(read(path("real.aie")), "new");
  EXPECT_EQ(read(path("real.aie.saving")), "mine");
  EXPECT_EQ(files_in_folder(), 3u);
}

}  // namespace
}  // namespace brelvane::core
