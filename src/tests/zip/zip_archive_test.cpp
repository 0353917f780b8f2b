// Packing and extracting zip archives.
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/zip_archive.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Entry names as libzip stores them.
std::vector<std::string> entryNames(const fs::path& archivePath) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
  }
  zip_discard(archive);
  return names;
}

class ZipArchiveTest : public testing::Test {
 protected:
  fs::path path(const std::string& name) const { return folder_.path() / name; }
  zeph::testing::TemporaryFolder folder_;
};

TEST_F(ZipArchiveTest, PasswordProtectedEntryRoundTrips) {
  ASSERT_TRUE(zip_encryption_method_supported(ZIP_EM_AES_256, 1));
  writeFile(path("report.dmp"), std::string(5000, '\x7f') + "end");
  ASSERT_EQ(compressZip(q(path("report.dmp")), q(path("upload.zip")), QStringLiteral("s3cret")), 0);
  EXPECT_EQ(entryNames(path("upload.zip")), std::vector<std::string>{"report.dmp"});

  EXPECT_TRUE(zipHasPwd(q(path("upload.zip")), QString()));
  EXPECT_TRUE(zipHasPwd(q(path("upload.zip")), QStringLiteral("wrong")));
  EXPECT_FALSE(zipHasPwd(q(path("upload.zip")), QStringLiteral("s3cret")));

  fs::create_directory(path("out"));
  writeFile(path("out/report.dmp"), "older file");
  QString output = q(path("out")) + QLatin1Char('/');
  EXPECT_EQ(unCompressZip(q(path("upload.zip")), output, QStringLiteral("s3cret")), 0);
  EXPECT_EQ(output, q(path("out/report.dmp")));
  EXPECT_EQ(readFile(path("out/report.dmp")), std::string(5000, '\x7f') + "end");

  QString noPassword = q(path("out")) + QLatin1Char('/');
  EXPECT_EQ(unCompressZip(q(path("upload.zip")), noPassword, QString()), ZIP_ER_NOPASSWD);
}

TEST_F(ZipArchiveTest, AddsToAnExistingArchiveButNotTheSameNameTwice) {
  writeFile(path("a.txt"), "first");
  fs::create_directory(path("other"));
  writeFile(path("other/a.txt"), "second");
  ASSERT_EQ(compressZip(q(path("a.txt")), q(path("logs.zip")), QString()), 0);
  ASSERT_EQ(compressZip(std::string("from memory"), QStringLiteral("中文.log"), q(path("logs.zip")), QString()), 0);
  ASSERT_EQ(compressZip(std::string(), QStringLiteral("empty.txt"), q(path("logs.zip")), QString()), 0);
  EXPECT_EQ(compressZip(q(path("other/a.txt")), q(path("logs.zip")), QString()), -1);
  EXPECT_EQ(entryNames(path("logs.zip")), (std::vector<std::string>{"a.txt", "中文.log", "empty.txt"}));
  EXPECT_FALSE(zipHasPwd(q(path("logs.zip")), QString()));

  fs::create_directory(path("out"));
  QString output = q(path("out")) + QLatin1Char('/');
  EXPECT_EQ(unCompressZip(q(path("logs.zip")), output, QString()), 0);
  EXPECT_EQ(output, q(path("out/empty.txt")));
  EXPECT_EQ(readFile(path("out/a.txt")), "first");
  EXPECT_EQ(readFile(path("out/中文.log")), "from memory");
  EXPECT_TRUE(fs::exists(path("out/empty.txt")));
  EXPECT_EQ(fs::file_size(path("out/empty.txt")), 0u);
}

TEST_F(ZipArchiveTest, EveryPackingFailureAnswersMinusOne) {
  writeFile(path("a.txt"), "data");
  writeFile(path("not-a-zip.zip"), "plain text, no archive");
  const struct {
    QString source;
    QString archive;
    const char* why;
  } cases[] = {
      {q(path("missing.txt")), q(path("x.zip")), "source cannot be read"},
      {q(path("a.txt")), q(path("not-a-zip.zip")), "archive cannot be opened"},
      {q(path("a.txt")), q(path("no-such-folder/x.zip")), "archive cannot be written when closing"},
  };
  for (const auto& c : cases) EXPECT_EQ(compressZip(c.source, c.archive, QString()), -1) << c.why;
  EXPECT_EQ(compressZip(std::string("x"), QStringLiteral("x"), q(path("no-such-folder/y.zip")), QString()), -1);
  EXPECT_EQ(readFile(path("not-a-zip.zip")), "plain text, no archive");
}

TEST_F(ZipArchiveTest, ReadingSomethingElseFails) {
  writeFile(path("not-a-zip.zip"), "plain text");
  EXPECT_FALSE(zipHasPwd(q(path("not-a-zip.zip")), QString()));
  EXPECT_FALSE(zipHasPwd(q(path("missing.zip")), QString()));
  QString output = q(folder_.path()) + QLatin1Char('/');
  EXPECT_EQ(unCompressZip(q(path("not-a-zip.zip")), output, QString()), ZIP_ER_NOZIP);
  EXPECT_EQ(unCompressZip(q(path("missing.zip")), output, QString()), ZIP_ER_NOENT);
}

TEST_F(ZipArchiveTest, EntriesThatWouldLeaveThePrefixAreRefusedWhole) {
  fs::create_directories(path("inside/out"));
  const fs::path absoluteTarget = path("absolute-target.txt");
  const struct {
    std::string name;
    const char* why;
  } crafted[] = {
      {"../escaped.txt", "parent component"},
      {"sub/../../escaped2.txt", "parent component inside"},
      {absoluteTarget.string(), "absolute name"},
  };
  for (const auto& c : crafted) {
    const fs::path archivePath = path("crafted.zip");
    fs::remove(archivePath);
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE, &error);
    ASSERT_NE(archive, nullptr);
    static const char kSafe[] = "harmless";
    static const char kEvil[] = "overwritten";
    zip_file_add(archive, "safe.txt", zip_source_buffer(archive, kSafe, sizeof kSafe - 1, 0), 0);
    ASSERT_GE(zip_file_add(archive, c.name.c_str(), zip_source_buffer(archive, kEvil, sizeof kEvil - 1, 0), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    QString output = q(path("inside/out")) + QLatin1Char('/');
    EXPECT_EQ(unCompressZip(q(archivePath), output, QString()), ZIP_ER_INCONS) << c.why;
    EXPECT_EQ(output, q(path("inside/out")) + QLatin1Char('/')) << c.why;
    EXPECT_TRUE(fs::is_empty(path("inside/out"))) << c.why << ": nothing is written";
    EXPECT_FALSE(fs::exists(path("inside/escaped.txt"))) << c.why;
    EXPECT_FALSE(fs::exists(path("escaped2.txt"))) << c.why;
    EXPECT_FALSE(fs::exists(absoluteTarget)) << c.why;
  }
}

}  // namespace
