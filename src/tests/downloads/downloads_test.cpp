// File downloads, their helpers and run-time library loading.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/curl_config.h"
#include "common/dl_mini.h"
#include "common/dl_sample_progress.h"
#include "common/download_helpers.h"
#include "common/dynamic_library.h"
#include "common/text_encoders.h"
#include "tests/fixtures/test_deployment.h"
#include "testsupport/http_test_server.h"
#include "testsupport/test_certificates.h"

namespace {

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;
using zeph::testing::TestCertificates;

const std::string kPayload = [] {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}();

HttpResponse route(const HttpRequest& request) {
  if (request.target == "/file") return {200, {}, kPayload};
  if (request.target == "/moved") return {302, {{"Location", "/file"}}, ""};
  return {404, {}, "missing page"};
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class DownloadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(zeph::testing::sharedTestCertificates(), nullptr);
    deployment_ = std::make_unique<zeph::testing::TestDeployment>(
        zeph::testing::optionsTrustingTestCertificates());
    server_ = HttpTestServer::start(route, zeph::testing::sharedTestCertificates());
    ASSERT_TRUE(server_);
  }
  std::string url(const std::string& path) const { return server_->baseUrl() + path; }
  std::string local(const std::string& name) const { return (folder_.path() / name).string(); }

  std::unique_ptr<zeph::testing::TestDeployment> deployment_;
  std::unique_ptr<HttpTestServer> server_;
  zeph::testing::TemporaryFolder folder_;
};

TEST_F(DownloadTest, OneCallFormCreatesTheFolderWhileTheObjectAloneFails) {
  const std::string nested = local("a/b/c/file.bin");
  CDlMini mini(nullptr);
  mini.reset(url("/file"), nested);
  EXPECT_FALSE(mini.download());
  EXPECT_EQ(server_->requestCount(), 0u) << "nothing is requested without a local file";

  EXPECT_TRUE(curl_download_file(url("/file").c_str(), nested.c_str()));
  EXPECT_EQ(readFile(nested), kPayload);
}

TEST_F(DownloadTest, VerifiesMd5InEitherCase) {
  CDlMini mini(nullptr);
  mini.reset(url("/moved"), local("file.bin"));
  ASSERT_TRUE(mini.download());
  EXPECT_EQ(readFile(local("file.bin")), kPayload) << "the redirect is followed";
  std::string md5 = get_text_md5(kPayload);
  EXPECT_TRUE(mini.verify(md5));
  for (char& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(mini.verify(md5, true));
  EXPECT_FALSE(mini.verify(get_text_md5("other")));

  mini.reset(url("/file"), local("never-written.bin"));
  EXPECT_FALSE(mini.verify(md5));
  EXPECT_FALSE(mini.verify("")) << "a missing file matches no text, not even an empty one";
}

TEST_F(DownloadTest, OtherStatusFailsAndLeavesTheAnswerOnDisk) {
  CDlMini mini(nullptr);
  mini.reset(url("/nothing"), local("page.html"));
  EXPECT_FALSE(mini.download());
  EXPECT_EQ(mini.lastResultCode(), 0);
  EXPECT_EQ(readFile(local("page.html")), "missing page");
}

TEST_F(DownloadTest, GlobalStopEndsOnlyMarkedDownloads) {
  struct StopFlag {
    StopFlag() { set_curl_global_exit(true); }
    ~StopFlag() { set_curl_global_exit(false); }
  } stop;
  CDlMini marked(nullptr);
  marked.setAffectGlobalExit(true);
  marked.reset(url("/file"), local("marked.bin"));
  EXPECT_FALSE(marked.download());
  EXPECT_EQ(marked.lastResultCode(), CURLE_WRITE_ERROR);
  EXPECT_EQ(readFile(local("marked.bin")), "");

  CDlMini unmarked(nullptr);
  unmarked.reset(url("/file"), local("unmarked.bin"));
  EXPECT_TRUE(unmarked.download());
  EXPECT_TRUE(curl_download_file(url("/file").c_str(), local("one-call.bin").c_str()));
  EXPECT_EQ(readFile(local("one-call.bin")), kPayload);
}

TEST_F(DownloadTest, ProgressSinkSeesTheBytesAndCanAbort) {
  struct Sink : IDlProgress {
    double total = 0;
    double now = 0;
    int answer = 0;
    int vprogress(double t, double n, double, double) override {
      total = std::max(total, t);
      now = std::max(now, n);
      return n > 0 ? answer : 0;
    }
  } sink;
  CDlMini mini(&sink);
  mini.reset(url("/file"), local("progress.bin"));
  ASSERT_TRUE(mini.download());
  EXPECT_EQ(sink.total, static_cast<double>(kPayload.size()));
  EXPECT_EQ(sink.now, static_cast<double>(kPayload.size()));

  sink.answer = 1;
  EXPECT_FALSE(mini.download());
  EXPECT_EQ(mini.lastResultCode(), CURLE_ABORTED_BY_CALLBACK);
}

TEST_F(DownloadTest, DownloadProxyIsItsOwnAndCutsLongHosts) {
  const auto proxy = HttpTestServer::start([](const HttpRequest&) { return HttpResponse{200, {}, "via proxy"}; });
  ASSERT_TRUE(proxy);
  const auto plain = HttpTestServer::start(route);
  ASSERT_TRUE(plain);

  CCurlConfig::ConfigProxy(CURLPROXY_HTTP, proxy->hostAndPort());
  EXPECT_TRUE(curl_download_file((plain->baseUrl() + "/file").c_str(), local("p.bin").c_str()));
  EXPECT_EQ(readFile(local("p.bin")), "via proxy");
  CCurlConfig::ConfigNullProxy();
  EXPECT_TRUE(curl_download_file((plain->baseUrl() + "/file").c_str(), local("p.bin").c_str()));
  EXPECT_EQ(readFile(local("p.bin")), kPayload);

  CCurlConfig::ConfigProxy(CURLPROXY_SOCKS5, std::string(300, 'h'));
  EXPECT_EQ(CCurlConfig::host(), std::string(239, 'h'));
  EXPECT_EQ(CCurlConfig::type(), CURLPROXY_SOCKS5);
  CCurlConfig::ConfigNullProxy();
  EXPECT_EQ(CCurlConfig::host(), "");
  EXPECT_EQ(CCurlConfig::type(), 0);
}

TEST_F(DownloadTest, BufferDownloads) {
  EXPECT_EQ(curl_download_buffer_ex(url("/file")), kPayload);
  EXPECT_EQ(curl_download_buffer(url("/nothing")), "");
  EXPECT_EQ(curl_download_buffer("http://127.0.0.1:9/"), "");
}

TEST(DownloadHelpersTest, FileChecksumsAndNames) {
  zeph::testing::TemporaryFolder folder;
  const auto path = folder.path() / "abc.txt";
  std::ofstream(path) << "abc";
  const QString file = QString::fromStdString(path.string());
  EXPECT_EQ(fileChecksum(file, QCryptographicHash::Md5), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  EXPECT_EQ(fileChecksum(file, QCryptographicHash::Sha1),
            QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
  EXPECT_EQ(fileChecksum(file + QStringLiteral(".missing"), QCryptographicHash::Md5), QString());

  const struct {
    const char* path;
    std::wstring name;
  } cases[] = {
      {"C:\\dir\\sub/name.exe", L"sub/name.exe"},
      {"https://host/a/b/file.zip", L"file.zip"},
      {"plain", L"plain"},
      {"dir/\xE4\xB8\xAD.txt", L"\u4E2D.txt"},
      {"ends/", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(get_url_file_name(c.path), c.name) << c.path;
  EXPECT_EQ(get_url_file_name(nullptr), L"");
}

TEST(DownloadHelpersTest, SampleProgressKeepsRisingPercentages) {
  CDlSampleProgress progress;
  const struct {
    double now;
    double kept;
  } steps[] = {{1000, 10}, {1000.5, 10}, {1002, 10.02}, {500, 10.02}};
  for (const auto& step : steps) {
    EXPECT_EQ(progress.vprogress(10000, step.now, 0, 0), 0);
    EXPECT_DOUBLE_EQ(progress.percent(), step.kept) << step.now;
  }
  EXPECT_EQ(CDlSampleProgress::get_percent(0, 50), 0);
  EXPECT_EQ(CDlSampleProgress::get_percent(200, 50), 25);
  progress.reset();
  EXPECT_EQ(progress.percent(), 0);
  EXPECT_EQ(progress.get_speed(100), 0) << "one sample gives no speed";
}

TEST(DynamicLibraryTest, LoadsLooksUpAndFrees) {
  void* library = DY_LoadLibrary("libcurl.so.4");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(DY_GetProcAddress(library, "curl_version"), nullptr);
  EXPECT_EQ(DY_GetProcAddress(library, "no_such_symbol_here"), nullptr);
  EXPECT_EQ(DY_FreeLibrary(library), 0);
  EXPECT_EQ(DY_LoadLibrary("/nonexistent/libnothing.so"), nullptr);
  EXPECT_EQ(DY_FreeLibrary(nullptr), 0);
  EXPECT_EQ(DY_GetProcAddress(nullptr, "curl_version"), nullptr);
}

}  // namespace
