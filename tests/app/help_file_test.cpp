/*
 * Tests ensure_help_file, which reports Written, Unchanged or Failed. In these tests it writes the
 * built-in help bytes to a path unless the file there already matches the given MD5 digest.
 * core::md5_hex is checked first against known digests, because the comparison rests on it. The
 * fixture's digest is computed from the same built-in bytes, so a file holding exactly those bytes
 * is left alone.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/help_file.h"
#include "core/digest.h"

namespace brelvane::app {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Md5Hex, KnownDigests) {
  // The empty input is covered too, so a zero-length help file has a defined digest to compare
  // against.
  EXPECT_EQ(core::md5_hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(core::md5_hex(bytes_of("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(core::md5_hex(bytes_of("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
}

class HelpFileTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  fs::path help = fs::path(root.path().toStdString()) / "Brelvane使用帮助.chm";
  std::vector<std::uint8_t> builtin = bytes_of("ITSF built-in help");
  std::string digest = core::md5_hex(builtin);
};

TEST_F(HelpFileTest, WrittenOnceThenLeftAloneWhileEqual) {
  // The first call finds no file and writes one; the second finds identical bytes and reports
  // Unchanged without rewriting.
  EXPECT_EQ(ensure_help_file(help.string(), builtin, digest), HelpFileResult::Written);
  EXPECT_EQ(read_file(help), builtin);
  EXPECT_EQ(ensure_help_file(help.string(), builtin, digest), HelpFileResult::Unchanged);
  EXPECT_EQ(read_file(help), builtin);
}

TEST_F(HelpFileTest, DifferentFileIsOverwritten) {
  // The three old contents are one byte changed, empty, and the built-in bytes with more appended.
  // This way neither a same-size difference nor a file that starts with the built-in bytes passes
  // as equal.
  for (const std::string_view old : {"ITSF built-in helq", "", "ITSF built-in help and more"}) {
    std::ofstream(help, std::ios::binary) << old;
    EXPECT_EQ(ensure_help_file(help.string(), builtin, digest), HelpFileResult::Written) << old;
    EXPECT_EQ(read_file(help), builtin);
  }
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(help.parent_path()), fs::directory_iterator()), 1);
}

// A help file that no one may write is left as it is, and its mode too.
TEST_F(HelpFileTest, ReadOnlyDifferentFileFailsAndStaysAsItWas) {
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  std::ofstream(help, std::ios::binary) << "an older help";
  fs::permissions(help, read_only);
  EXPECT_EQ(ensure_help_file(help.string(), builtin, digest), HelpFileResult::Failed);
  // The failed attempt must leave the read-only mode exactly as it was, not loosened to allow the
  // write.
  EXPECT_EQ(fs::status(help).permissions(), read_only);
  EXPECT_EQ(read_file(help), bytes_of("an older help"));
  // A single entry in the folder shows that the failed attempt left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(help.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(HelpFileTest, UnwritableFolderFailsAndLeavesNoFile) {
  // A regular file stands where the folder should be, so no file can be created under it and the
  // call must report Failed.
  const fs::path not_a_folder = fs::path(root.path().toStdString()) / "file";
  std::ofstream(not_a_folder) << "x";
  EXPECT_EQ(ensure_help_file((not_a_folder / "Brelvane使用帮助.chm").string(), builtin, digest),
            HelpFileResult::Failed);
}

}  // namespace
}  // namespace brelvane::app
