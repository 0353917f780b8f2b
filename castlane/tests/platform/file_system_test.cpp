#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testing/memory_file_system.h"
#include "platform/std_file_system.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

// The real file system works under a temporary folder; the in-memory one under a
// made-up root, so both run the same paths.
template <typename FileSystem>
class FileSystemContract : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) { return root_ + "/" + relative; }

  FileSystem fs_;
  zeph::testing::TemporaryFolder folder_;
  std::string root_ =
      std::is_same_v<FileSystem, StdFileSystem> ? folder_.path().string() : std::string("/memory");
};

using FileSystems = ::testing::Types<StdFileSystem, MemoryFileSystem>;
TYPED_TEST_SUITE(FileSystemContract, FileSystems);

TYPED_TEST(FileSystemContract, WriteReadRemoveRoundTripKeepsEveryByte) {
  const std::string path = this->Path("a/b/file.bin");
  static constexpr char kBytes[] =
      "\x00\x01"
      "zero"
      "\x00"
      "bytes"
      "\xff";
  const std::string contents(kBytes, sizeof(kBytes) - 1);
  EXPECT_EQ(this->fs_.WriteFile(path, contents), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(this->fs_.Exists(path));
  std::string read = "stale";
  EXPECT_EQ(this->fs_.ReadFile(path, &read), ZEPHCC_RESULT_OK);
  EXPECT_EQ(read, contents);

  EXPECT_EQ(this->fs_.WriteFile(path, "short"), ZEPHCC_RESULT_OK);  // replaces, never appends
  EXPECT_EQ(this->fs_.ReadFile(path, &read), ZEPHCC_RESULT_OK);
  EXPECT_EQ(read, "short");

  EXPECT_EQ(this->fs_.RemoveFile(path), ZEPHCC_RESULT_OK);
  EXPECT_EQ(this->fs_.RemoveFile(path), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_FALSE(this->fs_.Exists(path));
}

TYPED_TEST(FileSystemContract, MissingFileIsNotFoundAndLeavesOutputAlone) {
  std::string out = "untouched";
  EXPECT_EQ(this->fs_.ReadFile(this->Path("missing"), &out), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(this->fs_.Exists(this->Path("missing")));
}

TYPED_TEST(FileSystemContract, RefusesMissingArguments) {
  EXPECT_EQ(this->fs_.ReadFile(this->Path("x"), nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(this->fs_.WriteFile("", "data"), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(this->fs_.CreateDirectories(""), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_FALSE(this->fs_.Exists(""));
}

TYPED_TEST(FileSystemContract, CreatedDirectoryExists) {
  const std::string path = this->Path("one/two");
  EXPECT_EQ(this->fs_.CreateDirectories(path), ZEPHCC_RESULT_OK);
  EXPECT_EQ(this->fs_.CreateDirectories(path), ZEPHCC_RESULT_OK);  // already there is success
  EXPECT_TRUE(this->fs_.Exists(path));
}

TEST(StdFileSystem, WriteCreatesMissingParentsAndRemoveTakesEmptyDirectories) {
  zeph::testing::TemporaryFolder folder;
  StdFileSystem fs;
  const std::string parent = folder.path().string() + "/x/y";
  EXPECT_EQ(fs.WriteFile(parent + "/f", "1"), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(fs.Exists(parent));
  EXPECT_EQ(fs.RemoveFile(parent + "/f"), ZEPHCC_RESULT_OK);
  EXPECT_EQ(fs.RemoveFile(parent), ZEPHCC_RESULT_OK);
  EXPECT_EQ(fs.RemoveFile(folder.path().string() + "/x"), ZEPHCC_RESULT_OK);
}

TEST(StdFileSystem, WriteUnderAFileIsAnIoError) {
  zeph::testing::TemporaryFolder folder;
  StdFileSystem fs;
  const std::string file = folder.path().string() + "/plain";
  ASSERT_EQ(fs.WriteFile(file, "1"), ZEPHCC_RESULT_OK);
  EXPECT_EQ(fs.WriteFile(file + "/child", "2"), ZEPHCC_RESULT_IO_ERROR);
}

TEST(MemoryFileSystem, DirectoriesAreExactNamesWithoutAncestors) {
  MemoryFileSystem fs;
  EXPECT_EQ(fs.CreateDirectories("/a/b"), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(fs.Exists("/a/b"));
  EXPECT_FALSE(fs.Exists("/a"));
  EXPECT_EQ(fs.RemoveFile("/a/b"), ZEPHCC_RESULT_NOT_FOUND);  // removes files only
  EXPECT_TRUE(fs.Exists("/a/b"));
}

}  // namespace
}  // namespace zephcc::platform
