// XPath, XFile and XDirectory in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/XDirectory.h"
#include "base/XFile.h"
#include "base/XPath.h"
#include "base/fs.h"
#include "testsupport/loopback_services.h"

namespace {

std::string Text(const XString& s) {
  return std::string(s.ToCString(), s.Size());
}

std::vector<std::string> Sorted(const XStringList& list) {
  std::vector<std::string> items;
  for (const XString& item : list) items.push_back(Text(item));
  std::sort(items.begin(), items.end());
  return items;
}

// Runs the test body with the process's current directory set to a folder.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~CurrentDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class Paths : public ::testing::Test {
 protected:
  std::string Root() const { return folder_.path().string(); }
  XPath At(const std::string& relative) const { return XPath((Root() + "/" + relative).c_str()); }

  zeph::testing::TemporaryFolder folder_;
};

TEST_F(Paths, RelativeTextResolvesAgainstCurrentDirectory) {
  std::filesystem::create_directories(folder_.path() / "home/u");
  const std::string home = std::filesystem::canonical(folder_.path() / "home/u").string();
  CurrentDirectory cwd(home);
  EXPECT_EQ(Text(XPath("a/./b/../c").FullName()), home + "/a/c");
  EXPECT_EQ(Text(XPath("../../../../../../../../..").FullName()), "/");
  EXPECT_EQ(Text(XGetCurrentDirectory()), home);
}

TEST(XPath, AbsoluteTextIsOnlyFormatted) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"\\tmp\\x", "/tmp/x"},
      {"/a/./b/../c", "/a/./b/../c"},
      {"/a//b", "/a/b"},
      {"///a", "//a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(XPath(c.text).FullName()), c.expected) << c.text;
  EXPECT_EQ(Text(XConvertToAbsolutePath("../x/./y", "/a/b")), "/a/x/y");
  EXPECT_EQ(Text(XConvertToAbsolutePath("../../..", "/a")), "/");
}

TEST(XPath, NamesAndExtensions) {
  const XPath archive("/a/b.tar.gz");
  EXPECT_EQ(Text(archive.Name()), "b.tar.gz");
  EXPECT_EQ(Text(archive.NameWithoutExtension()), "b");
  EXPECT_EQ(Text(archive.Extension()), ".gz");
  EXPECT_EQ(Text(XPath("/a/b").Extension()), "");
  EXPECT_EQ(Text(XPath("/").Name()), "");
  EXPECT_EQ(Text(XPath("/a/b.png").ReplaceExtension("txt").FullName()), "/a/b.txt");
  EXPECT_EQ(Text(XPath("/a/b").ReplaceExtension("txt").FullName()), "/a/b.txt");
  EXPECT_EQ(Text(XPath("/a.d/b").ReplaceExtension("txt").FullName()), "/a.txt");
  EXPECT_EQ(Text(XPath("/a/b").Combine("x").FullName()), "/a/b/x");
  EXPECT_EQ(Text(XPath("/a/b").Combine("../x").FullName()), "/a/b/../x");
  EXPECT_EQ(Text(XPath("/nonexistent-dir/a/b/c").Directory(true).FullName()),
            "/nonexistent-dir/a/b");
}

TEST_F(Paths, DirectoryOfExistingFileAndFolder) {
  std::filesystem::create_directories(folder_.path() / "a/b");
  std::ofstream(folder_.path() / "a/b/f.txt") << "x";
  EXPECT_EQ(Text(At("a/b").Directory(false).FullName()), Root() + "/a/b");
  EXPECT_EQ(Text(At("a/b/f.txt").Directory(false).FullName()), Root() + "/a/b");
  EXPECT_EQ(Text(At("a/b/f.txt").ParentDirectory().FullName()), Root() + "/a");
}

TEST_F(Paths, WriteCreatesMissingDirectoriesAndTruncates) {
  const XPath path = At("new/deeper/file.bin");
  {
    XFile file(path, XFile::kWrite, false);
    ASSERT_TRUE(file.Vaild());
    EXPECT_EQ(file.Size(), 0);
    EXPECT_EQ(file.Write("hello world", 11), 11);
    EXPECT_EQ(file.Size(), 11);
  }
  {
    XFile file(path, XFile::kWrite, true);
    ASSERT_TRUE(file.Vaild());
    EXPECT_EQ(file.Write("new", 3), 3);
  }
  const XByteArray bytes = XFile::ReadAllBytes(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Count()), "new");
  EXPECT_EQ(bytes.Capacity(), 4);
  EXPECT_EQ(XFile::FileSize(path), 3);
  EXPECT_EQ(fs_filesize(path), 3);

  XFile reader(path, XFile::kRead, false);
  ASSERT_TRUE(reader.Vaild());
  EXPECT_TRUE(reader.Seek(-2, XFile::kEnd));
  char tail[3] = {};
  EXPECT_EQ(reader.Read(tail, 2), 2);
  EXPECT_STREQ(tail, "ew");
  EXPECT_EQ(reader.Close(), 0);
  EXPECT_EQ(reader.Close(), 0);
}

TEST_F(Paths, WholeFileHelpers) {
  const XPath path = At("x/y/text.txt");
  EXPECT_TRUE(XFile::WriteAllBytes(path, XString("abc")));
  EXPECT_EQ(XFile::FileSize(path), 3);
  XByteArray data;
  data.Append(reinterpret_cast<const unsigned char*>("\0\1\2\3\4"), 5);
  EXPECT_TRUE(XFile::WriteAllBytes(path, data));
  EXPECT_EQ(XFile::ReadAllBytes(path).Count(), 5);
  EXPECT_EQ(XFile::ReadAllBytes(At("missing")).Count(), 0);
  EXPECT_EQ(XFile::ReadAllBytes(At("x")).Count(), 0);  // a directory has no bytes to read
  EXPECT_FALSE(XFile::WriteAllBytes(At("x/y"), XString("dir")));  // a directory is no file
  EXPECT_EQ(XFile::FileSize(At("missing")), 0);
  EXPECT_EQ(fs_filesize(At("missing")), -1);
  EXPECT_FALSE(XFile(At("missing"), XFile::kRead, false).Vaild());
  EXPECT_FALSE(XFile(At("x"), 0, false).Vaild());
}

TEST_F(Paths, ExistenceTellsFilesFromDirectories) {
  std::filesystem::create_directories(folder_.path() / "d");
  std::ofstream(folder_.path() / "f") << "x";
  EXPECT_TRUE(XFile::Exists(At("f")));
  EXPECT_FALSE(XFile::Exists(At("d")));
  EXPECT_FALSE(XFile::Exists(At("missing")));
  EXPECT_TRUE(XDirectory::Exists(At("d")));
  EXPECT_FALSE(XDirectory::Exists(At("f")));
  EXPECT_EQ(XFile::FileSize(At("d")), -1);
}

TEST_F(Paths, CreateAndListDirectories) {
  EXPECT_TRUE(XDirectory::Create(At("p/q/r")));
  EXPECT_TRUE(XDirectory::Create(At("p/q/r")));  // nothing left to create
  EXPECT_TRUE(XDirectory::Create(At("p/s")));
  std::ofstream(folder_.path() / "p/file") << "x";
  std::ofstream(folder_.path() / "p/.hidden") << "x";
  EXPECT_FALSE(XDirectory::Create(At("p/file/sub")));

  const std::string p = Root() + "/p";
  EXPECT_EQ(Sorted(XFile::GetFiles(At("p"))),
            (std::vector<std::string>{p + "/.hidden", p + "/file", p + "/q", p + "/s"}));
  EXPECT_EQ(Sorted(XDirectory::GetDirectoryies(At("p"), false)),
            (std::vector<std::string>{p + "/q", p + "/s"}));

  const XStringList all = XDirectory::GetDirectoryies(At("p"), true);
  ASSERT_EQ(all.Count(), 3);
  // Depth-first pre-order: q/r follows q directly.
  for (int i = 0; i < all.Count(); ++i) {
    if (Text(all[i]) == p + "/q") {
      ASSERT_LT(i + 1, all.Count());
      EXPECT_EQ(Text(all[i + 1]), p + "/q/r");
    }
  }
  EXPECT_EQ(XFile::GetFiles(At("missing")).Count(), 0);
}

TEST_F(Paths, RecursiveListingSkipsLinkedDirectories) {
  std::filesystem::create_directories(folder_.path() / "loop/inner");
  std::filesystem::create_directory_symlink(folder_.path() / "loop", folder_.path() / "loop/inner/back");
  EXPECT_EQ(XDirectory::GetDirectoryies(At("loop"), true).Count(), 1);
}

}  // namespace
