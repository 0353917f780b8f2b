// Dumps go to the report service as a three-part form; a dump the service took is deleted,
// one it refused stays for a later attempt.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/breakpad_handler.h"
#include "common/qbreakpad_http_uploader.h"
#include "testsupport/http_test_server.h"

namespace {

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;

// The parts of a multipart body, each as its header block and its body.
std::vector<std::pair<std::string, std::string>> formParts(const HttpRequest& request) {
  const std::string type = request.header("Content-Type");
  const auto at = type.find("boundary=");
  if (at == std::string::npos) return {};
  std::string boundary = type.substr(at + 9);
  if (!boundary.empty() && boundary.front() == '"') boundary = boundary.substr(1, boundary.size() - 2);
  const std::string delimiter = "--" + boundary;
  std::vector<std::pair<std::string, std::string>> parts;
  std::size_t position = request.body.find(delimiter);
  while (position != std::string::npos) {
    const std::size_t start = position + delimiter.size();
    if (request.body.compare(start, 2, "--") == 0) break;
    const std::size_t next = request.body.find(delimiter, start);
    if (next == std::string::npos) break;
    const std::string part = request.body.substr(start + 2, next - start - 4);  // CRLF both ends
    if (part.rfind("\r\n", 0) == 0) {  // a part without header lines
      parts.emplace_back("", part.substr(2));
    } else {
      const std::size_t split = part.find("\r\n\r\n");
      parts.emplace_back(part.substr(0, split),
                         split == std::string::npos ? "" : part.substr(split + 4));
    }
    position = next;
  }
  return parts;
}

class DumpUploadTest : public testing::TestWithParam<int> {};

TEST_P(DumpUploadTest, SendsThreePartsAndKeepsTheDumpOnlyWhenRefused) {
  const int status = GetParam();
  auto server = HttpTestServer::start([status](const HttpRequest&) {
    HttpResponse response;
    response.status = status;
    response.body = status == 200 ? "{\"code\":0}" : "busy";
    return response;
  });
  ASSERT_NE(server, nullptr);
  QTemporaryDir folder;
  const QString dump = folder.filePath("3f2a.dmp");
  QFile file(dump);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("ZephLumiray crash dump 1\nsignal 11\n");
  file.close();

  QBreakpadHttpUploader uploader(
      QUrl(QString::fromStdString(server->baseUrl() + "/log/info/uploadLogFile.go")));
  QSignalSpy finished(&uploader, &QBreakpadHttpUploader::finished);
  uploader.uploadDump(dump);
  ASSERT_TRUE(finished.wait(10000));

  ASSERT_EQ(server->requestCount(), 1u);
  const HttpRequest request = server->requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/log/info/uploadLogFile.go");
  EXPECT_EQ(request.header("User-Agent"), "ZephLumiray/6.0.3.17");
  const auto parts = formParts(request);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].second, "ZephLumiray");
  EXPECT_EQ(parts[1].second, "6.0.3.17");
  EXPECT_NE(parts[2].first.find("name=\"upload_file_minidump\"; filename=\"3f2a.dmp\""),
            std::string::npos);
  EXPECT_NE(parts[2].first.find("application/octet-stream"), std::string::npos);
  EXPECT_EQ(parts[2].second, "ZephLumiray crash dump 1\nsignal 11\n");
  EXPECT_EQ(QFile::exists(dump), status != 200);
}

INSTANTIATE_TEST_SUITE_P(Answers, DumpUploadTest, testing::Values(200, 500));

TEST(DumpUploadUrl, AnEmptyUrlKeepsThePreviousOne) {
  BreakpadHandler* handler = BreakpadHandler::GetInstance();
  handler->setUploadUrl(QUrl("https://log.example.invalid/log/info/uploadLogFile.go"));
  handler->setUploadUrl(QUrl());
  EXPECT_EQ(handler->uploadUrl(), "https://log.example.invalid/log/info/uploadLogFile.go");
}

TEST(DumpFolder, ShowDirRefusesWhatIsNoFolder) {
  EXPECT_FALSE(ShowDir(QString()));
  EXPECT_FALSE(ShowDir("/nonexistent/crash/folder"));
}

}  // namespace
