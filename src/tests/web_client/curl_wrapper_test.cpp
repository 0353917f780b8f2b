// The blocking HTTP(S) client against loopback servers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/curl_wrapper.h"
#include "common/get_jump_url.h"
#include "tests/fixtures/test_deployment.h"
#include "testsupport/http_test_server.h"
#include "testsupport/test_certificates.h"

namespace {

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;
using zeph::testing::TestCertificates;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

constexpr char kUserAgent[] =
    "User-Agent: Mozilla / 5.0 (Windows NT 10.0; WOW64; Trident / 7.0; rv:11.0) like Gecko";

// Answers by path: /status/<n> with that status, /old redirects to /new, everything else 200
// with the text "ok".
HttpResponse route(const HttpRequest& request) {
  const std::string& target = request.target;
  if (target.rfind("/status/", 0) == 0) return {std::stoi(target.substr(8)), {}, "status body"};
  if (target == "/echo-type") return {200, {}, request.header("Content-Type")};
  if (target == "/old") return {302, {{"Location", "/new"}}, ""};
  if (target == "/new") return {200, {}, "target page"};
  return {200, {}, "ok"};
}

// The header lines a test sets itself, in the order they arrived.
HeaderList ownLines(const HttpRequest& request) {
  static const std::set<std::string> names = {"accept-language", "content-type", "x-a", "x-b",
                                               "x-c", "x-l1", "x-l2", "x-own", "expect"};
  HeaderList lines;
  for (const auto& [name, value] : request.headers) {
    std::string lower;
    for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // libcurl's own type of a post without one of ours is not a line the client chose.
    if (value == "application/x-www-form-urlencoded") continue;
    if (names.count(lower) != 0) lines.emplace_back(name, value);
  }
  return lines;
}

class CurlWrapperTest : public testing::Test {
 protected:

  void SetUp() override {
    ASSERT_NE(zeph::testing::sharedTestCertificates(), nullptr);
    deployment_ = std::make_unique<zeph::testing::TestDeployment>(
        zeph::testing::optionsTrustingTestCertificates());
    https_ = HttpTestServer::start(route, zeph::testing::sharedTestCertificates());
    http_ = HttpTestServer::start(route);
    ASSERT_TRUE(https_ && http_);
  }

  std::unique_ptr<zeph::testing::TestDeployment> deployment_;
  std::unique_ptr<HttpTestServer> https_;
  std::unique_ptr<HttpTestServer> http_;
};

TEST_F(CurlWrapperTest, SucceedsOnlyOnStatus200) {
  const struct {
    int status;
    bool ok;
  } cases[] = {{200, true}, {201, false}, {204, false}, {404, false}, {500, false}};
  for (const auto& c : cases) {
    curlwrapper curl;
    EXPECT_EQ(curl.https_get(https_->baseUrl() + "/status/" + std::to_string(c.status), ""), c.ok)
        << c.status;
    EXPECT_EQ(curl.get_http_code(), c.status);
    EXPECT_EQ(curl.last_result_code(), 0) << "the transfer itself completed";
    EXPECT_EQ(curl.lastError(), "");
    if (c.status != 204) {
      EXPECT_EQ(curl.get_result(), "status body");
    }
  }
}

TEST_F(CurlWrapperTest, EachFormSendsItsHeaderLinesInOrder) {
  struct Case {
    const char* form;
    std::function<bool(curlwrapper&, const std::string&)> call;
    std::string method;
    HeaderList lines;
  };
  const HeaderList defaults = {{"Accept-Language", "zh-cn"}, {"Content-Type", "text/plain"}};
  const std::vector<Case> cases = {
      {"http_get", [](curlwrapper& c, const std::string& u) { return c.http_get(u, ""); }, "GET", defaults},
      {"https_get", [](curlwrapper& c, const std::string& u) { return c.https_get(u, ""); }, "GET", defaults},
      {"https_get a b c",
       [](curlwrapper& c, const std::string& u) { return c.https_get(u, "X-A: 1", "X-B: 2", "X-C: 3", ""); },
       "GET", {{"Accept-Language", "zh-cn"}, {"X-B", "2"}, {"X-A", "1"}, {"X-C", "3"}}},
      {"https_get empty c",
       [](curlwrapper& c, const std::string& u) { return c.https_get(u, "X-A: 1", "X-B: 2", "", ""); },
       "GET", {{"Accept-Language", "zh-cn"}, {"X-B", "2"}, {"X-A", "1"}}},
      {"http_post", [](curlwrapper& c, const std::string& u) { return c.http_post(u, "body"); }, "POST", defaults},
      {"http_post raw",
       [](curlwrapper& c, const std::string& u) { return c.http_post(u, "bytes", 5); }, "POST", defaults},
      {"https_post", [](curlwrapper& c, const std::string& u) { return c.https_post(u, "body"); }, "POST", defaults},
      {"http_post lines",
       [](curlwrapper& c, const std::string& u) {
         return c.http_post(u, "body", {"X-L1: a", "X-L2: b"}, "X-A: 1", "X-B: 2");
       },
       "POST", {{"Accept-Language", "zh-cn"}, {"X-L1", "a"}, {"X-L2", "b"}, {"X-A", "1"}, {"X-B", "2"}}},
      {"http_post lines, empty a",
       [](curlwrapper& c, const std::string& u) { return c.http_post(u, "body", {"X-L1: a"}, "", "X-B: 2"); },
       "POST", {{"Accept-Language", "zh-cn"}, {"X-L1", "a"}, {"X-B", "2"}}},
  };
  for (const Case& c : cases) {
    for (HttpTestServer* server : {http_.get(), https_.get()}) {
      curlwrapper curl;
      const std::size_t before = server->requestCount();
      ASSERT_TRUE(c.call(curl, server->baseUrl() + "/form")) << c.form;
      const HttpRequest request = server->requests().at(before);
      EXPECT_EQ(request.method, c.method) << c.form;
      EXPECT_EQ(ownLines(request), c.lines) << c.form << " over " << server->baseUrl();
      EXPECT_EQ(request.header("User-Agent"), kUserAgent) << c.form;
      EXPECT_FALSE(request.hasHeader("Expect")) << c.form;  // never waits for 100-continue
    }
  }
}

TEST_F(CurlWrapperTest, FormPostsSendOneMultipartField) {
  const std::string value(3000, 'v');  // large enough that libcurl would otherwise ask to continue
  for (const bool image : {false, true}) {
    curlwrapper curl;
    const std::string url = https_->baseUrl() + "/upload";
    ASSERT_TRUE(image ? curl.http_post_img(url, "file", value) : curl.https_post(url, "file", value));
    const HttpRequest request = https_->requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_NE(request.body.find("name=\"file\""), std::string::npos);
    EXPECT_NE(request.body.find(value), std::string::npos);
    EXPECT_EQ(request.header("Accept-Language"), "zh-cn");
    EXPECT_FALSE(request.hasHeader("Expect"));
  }
}

TEST_F(CurlWrapperTest, AppendedLinesReplaceTheDefaultsForOneRequest) {
  curlwrapper curl;
  curl.http_append_header("X-Own: mine");
  ASSERT_TRUE(curl.https_get(https_->baseUrl() + "/a", ""));
  EXPECT_EQ(ownLines(https_->requests().back()), (HeaderList{{"X-Own", "mine"}}));
  ASSERT_TRUE(curl.https_get(https_->baseUrl() + "/b", ""));
  EXPECT_EQ(ownLines(https_->requests().back()),
            (HeaderList{{"Accept-Language", "zh-cn"}, {"Content-Type", "text/plain"}}));
}

TEST_F(CurlWrapperTest, GetWithABodyStaysGetWhileTheThreeLineFormPosts) {
  curlwrapper curl;
  ASSERT_TRUE(curl.http_get(http_->baseUrl() + "/get", "payload"));
  HttpRequest request = http_->requests().back();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.body, "payload");

  ASSERT_TRUE(curl.https_get(https_->baseUrl() + "/get", "", "", "", "payload"));
  request = https_->requests().back();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "payload");

  // The handle keeps nothing of the last request's method.
  ASSERT_TRUE(curl.https_get(https_->baseUrl() + "/get", ""));
  EXPECT_EQ(https_->requests().back().method, "GET");
  EXPECT_EQ(https_->requests().back().body, "");
}

TEST_F(CurlWrapperTest, RedirectsAreFollowedWhileJumpUrlOnlyNamesTheTarget) {
  curlwrapper curl;
  ASSERT_TRUE(curl.https_get(https_->baseUrl() + "/old", ""));
  EXPECT_EQ(curl.get_result(), "target page");

  const std::size_t before = https_->requestCount();
  cgetjumpurl jump;
  EXPECT_EQ(jump.getUrl(https_->baseUrl() + "/old"), https_->baseUrl() + "/new");
  ASSERT_EQ(https_->requestCount(), before + 1);
  EXPECT_EQ(https_->requests().back().target, "/old");
  EXPECT_EQ(jump.getUrl(https_->baseUrl() + "/plain"), "");
  EXPECT_EQ(jump.getUrl("http://127.0.0.1:9/unreachable"), "");
}

TEST_F(CurlWrapperTest, UnknownCertificateAuthorityFails) {
  std::string why;
  const auto strangers = TestCertificates::create(&why);
  ASSERT_TRUE(strangers) << why;
  const auto stranger = HttpTestServer::start(route, strangers.get());
  ASSERT_TRUE(stranger);
  curlwrapper curl;
  EXPECT_FALSE(curl.https_get(stranger->baseUrl() + "/x", ""));
  EXPECT_EQ(curl.last_result_code(), CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_NE(curl.lastError(), "");
  EXPECT_EQ(stranger->requestCount(), 0u);
}

// Environment variables are process-wide: set for one test, restored after it.
class ScopedEnvironment {
 public:
  void set(const char* name, const std::string& value) {
    remember(name);
    ::setenv(name, value.c_str(), 1);
  }
  void unset(const char* name) {
    remember(name);
    ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  void remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(CurlWrapperTest, OnlyAnExplicitProxyIsUsed) {
  const auto proxy = HttpTestServer::start([](const HttpRequest&) { return HttpResponse{200, {}, "via proxy"}; });
  ASSERT_TRUE(proxy);
  ScopedEnvironment environment;
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    environment.set(name, proxy->baseUrl());
  }
  environment.unset("no_proxy");
  environment.unset("NO_PROXY");

  // A bare handle does take the environment's proxy, so the setting is live.
  {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> bare(curl_easy_init(), &curl_easy_cleanup);
    curl_easy_setopt(bare.get(), CURLOPT_URL, (http_->baseUrl() + "/direct").c_str());
    curl_easy_setopt(bare.get(), CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
    ASSERT_EQ(curl_easy_perform(bare.get()), CURLE_OK);
    ASSERT_EQ(proxy->requestCount(), 1u);
  }

  curlwrapper curl;
  ASSERT_TRUE(curl.http_get(http_->baseUrl() + "/direct", ""));
  EXPECT_EQ(curl.get_result(), "ok");
  EXPECT_EQ(proxy->requestCount(), 1u);

  curlwrapper::set_proxy(proxy->hostAndPort(), CURLPROXY_HTTP);
  ASSERT_TRUE(curl.http_get(http_->baseUrl() + "/proxied", ""));
  EXPECT_EQ(curl.get_result(), "via proxy");
  ASSERT_EQ(proxy->requestCount(), 2u);
  EXPECT_EQ(proxy->requests().back().target, http_->baseUrl() + "/proxied");

  curlwrapper::cancel_proxy();
  ASSERT_TRUE(curl.http_get(http_->baseUrl() + "/direct", ""));
  EXPECT_EQ(curl.get_result(), "ok");
  EXPECT_EQ(proxy->requestCount(), 2u);
}

TEST_F(CurlWrapperTest, ParallelRequestsWhileTheProxySettingChanges) {
  const auto proxy = HttpTestServer::start([](const HttpRequest&) { return HttpResponse{200, {}, "ok"}; });
  ASSERT_TRUE(proxy);
  std::atomic<int> succeeded{0};
  std::atomic<bool> done{false};
  std::thread toggler([&] {
    while (!done.load()) {
      curlwrapper::set_proxy(proxy->hostAndPort(), CURLPROXY_HTTP);
      curlwrapper::cancel_proxy();
    }
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < 6; ++t) {
    workers.emplace_back([&, t] {
      curlwrapper curl;
      for (int i = 0; i < 5; ++i) {
        if (curl.http_post(http_->baseUrl() + "/p" + std::to_string(t), "n=" + std::to_string(i)) &&
            curl.get_result() == "ok") {
          ++succeeded;
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  done.store(true);
  toggler.join();
  curlwrapper::cancel_proxy();
  EXPECT_EQ(succeeded.load(), 30);
}

}  // namespace
