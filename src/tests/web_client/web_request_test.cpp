// The request envelope of the product's web services against a loopback HTTPS server.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/aes_wrapper.h"
#include "common/encrypt_rsa.h"
#include "common/encrypt_url_helper.h"
#include "common/text_encoders.h"
#include "common/web_request.h"
#include "device/random_string.h"
#include "tests/fixtures/test_deployment.h"
#include "testsupport/http_test_server.h"
#include "testsupport/test_certificates.h"

namespace {

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;
using zeph::testing::TestCertificates;
using zeph::testing::TestKey;

const std::regex kSessionPart("&session=([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$");

std::string sessionOf(const std::string& target) {
  std::smatch match;
  return std::regex_search(target, match, kSessionPart) ? match[1].str() : std::string();
}

// The names of the header lines the envelope sets, in arrival order.
std::vector<std::string> envelopeLines(const HttpRequest& request) {
  static const std::set<std::string> names = {"Content-Type", "No-de", "json", "X-Extra1",
                                               "X-Extra2", "pcvs", "clientPlatform", "vsk"};
  std::vector<std::string> lines;
  for (const auto& [name, value] : request.headers) {
    if (names.count(name) != 0) lines.push_back(name + ":" + value);
  }
  return lines;
}

class WebRequestTest : public testing::Test {
 protected:

  // Starts a server whose answers come from `handler` and points both service hosts at it.
  void serve(HttpTestServer::Handler handler) {
    ASSERT_NE(zeph::testing::sharedTestCertificates(), nullptr);
    server_ = HttpTestServer::start(std::move(handler), zeph::testing::sharedTestCertificates());
    ASSERT_TRUE(server_);
    zeph::testing::TestDeploymentOptions options = zeph::testing::optionsTrustingTestCertificates();
    options.webApiHost = server_->hostAndPort();
    options.userCenterHost = "localhost:" + std::to_string(server_->port());
    deployment_ = std::make_unique<zeph::testing::TestDeployment>(options);
  }

  std::unique_ptr<HttpTestServer> server_;
  std::unique_ptr<zeph::testing::TestDeployment> deployment_;
};

HttpResponse answer(int status, std::string body = "reply") { return {status, {}, std::move(body)}; }

TEST_F(WebRequestTest, UrlAndHeaderLinesOfOneAttempt) {
  serve([](const HttpRequest&) { return answer(200); });
  std::string response;
  int code = -1;
  std::string error = "old";
  ASSERT_TRUE(curl_https_get("lumiray/loginList.xhtml?params=abc", response, code, error, "wrapped%3D",
                             "json: token", 2));
  EXPECT_EQ(response, "reply");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(error, "");
  ASSERT_EQ(server_->requestCount(), 1u);
  const HttpRequest request = server_->requests().front();
  EXPECT_EQ(request.method, "GET");
  const std::string session = sessionOf(request.target);
  ASSERT_FALSE(session.empty()) << request.target;
  EXPECT_EQ(request.target, "/lumiray/loginList.xhtml?params=abc&clientPlatform=2&pcvs=6.0.3.17&session=" + session);
  EXPECT_EQ(envelopeLines(request),
            (std::vector<std::string>{"Content-Type:application/json", "No-de:true", "json:token",
                                      "pcvs:6.0.3.17", "clientPlatform:2", "vsk:wrapped%3D"}));
}

TEST_F(WebRequestTest, PostPathEndingInQuestionMarkAndOptionalLines) {
  serve([](const HttpRequest&) { return answer(200); });
  std::string response;
  int code = 0;
  std::string error;
  ASSERT_TRUE(curl_https_post("lumiray/getMqtt.xhtml?", "params-text", response, code, error, "", "", 2));
  HttpRequest request = server_->requests().back();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "params-text");
  EXPECT_EQ(request.target.rfind("/lumiray/getMqtt.xhtml?&clientPlatform=2&pcvs=6.0.3.17&session=", 0), 0u);
  EXPECT_EQ(envelopeLines(request), (std::vector<std::string>{"Content-Type:application/json", "No-de:true",
                                                              "pcvs:6.0.3.17", "clientPlatform:2"}));

  ASSERT_TRUE(curl_https_post("lumiray/x?", "b", response, code, error,
                              std::list<std::string>{"X-Extra1: one", "X-Extra2: two"}, "key", 2));
  request = server_->requests().back();
  EXPECT_EQ(envelopeLines(request),
            (std::vector<std::string>{"Content-Type:application/json", "No-de:true", "X-Extra1:one",
                                      "X-Extra2:two", "pcvs:6.0.3.17", "clientPlatform:2", "vsk:key"}));
}

TEST_F(WebRequestTest, FourAttemptsThenTheLastFailureIsReported) {
  serve([](const HttpRequest&) { return answer(404, "not here"); });
  std::string response = "untouched";
  int code = -1;
  std::string error;
  EXPECT_FALSE(curl_https_get("lumiray/a.xhtml?params=p", response, code, error, "", "", 2));
  EXPECT_EQ(response, "untouched");
  EXPECT_EQ(code, 0);
  const auto requests = server_->requests();
  ASSERT_EQ(requests.size(), 4u);
  std::set<std::string> sessions;
  for (const HttpRequest& request : requests) sessions.insert(sessionOf(request.target));
  EXPECT_EQ(sessions.size(), 4u) << "every attempt has its own session";
  EXPECT_EQ(error, " url:" + server_->baseUrl() + requests.back().target + "  lastError:    curl_code:0");
}

TEST_F(WebRequestTest, StopsAtTheFirstSuccessAndKeepsTheFailureBeforeIt) {
  std::atomic<int> calls{0};
  serve([&calls](const HttpRequest&) { return ++calls <= 2 ? answer(500) : answer(200, "third"); });
  std::string response;
  int code = -1;
  std::string error;
  EXPECT_TRUE(user_curl_https_post("user/register?", "{\"a\":1}", response, code, error,
                                   {"clientType:4"}, "", 2));
  EXPECT_EQ(response, "third");
  EXPECT_EQ(server_->requestCount(), 3u);
  EXPECT_EQ(code, 0);
  EXPECT_NE(error.find("  lastError:    curl_code:0"), std::string::npos);
  // The account centre's own host name (localhost here) carried the request.
  EXPECT_EQ(error.rfind(" url:https://localhost:", 0), 0u);
  EXPECT_EQ(server_->requests().back().body, "{\"a\":1}");
  EXPECT_EQ(server_->requests().back().header("clientType"), "4");
}

TEST_F(WebRequestTest, NoRoundsSendNothing) {
  serve([](const HttpRequest&) { return answer(200); });
  std::string response = "untouched";
  int code = -1;
  std::string error = "old";
  EXPECT_FALSE(curl_https_get("lumiray/a?", response, code, error, "", "", 0));
  EXPECT_FALSE(user_curl_https_get("user/a?", response, code, error, {}, "", -1));
  EXPECT_EQ(response, "untouched");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(server_->requestCount(), 0u);
}

TEST_F(WebRequestTest, TransferFailureReportsTheLibraryCode) {
  serve([](const HttpRequest&) { return answer(200); });
  std::string response;
  int code = 0;
  std::string error;
  // Nothing listens on the discard port of loopback.
  EXPECT_FALSE(curl_https_get("https://127.0.0.1:9", "a?", response, code, error, {}, "", 1));
  EXPECT_EQ(code, CURLE_COULDNT_CONNECT);
  EXPECT_EQ(error.rfind(" url:https://127.0.0.1:9/a?&clientPlatform=2", 0), 0u);
  EXPECT_NE(error.find("  lastError:"), std::string::npos);
  EXPECT_EQ(error.find("  lastError:    "), std::string::npos) << "libcurl's message is there";
  EXPECT_NE(error.find("    curl_code:7"), std::string::npos);
}

// What the service does with an enveloped request: unwrap the session key with its private
// key, decrypt the parameters, answer with data under the same session key.
class FakeService {
 public:
  FakeService()
      : privateKey_(EncryptRSA::createPriRSA(
            zeph::testing::testKey(TestKey::kRequestKeyWrapping).privatePem.c_str())) {}

  HttpResponse handle(const HttpRequest& request) {
    const std::string wrapped = EncryptUrlHelper::UrlDecode(request.header("vsk").c_str());
    const std::string key = Decoder_B64_RSA(privateKey_.get(), wrapped.data(), static_cast<int>(wrapped.size()));
    std::string params;
    if (request.method == "POST") {
      params = request.body;
    } else {
      const std::size_t start = request.target.find("params=") + 7;
      params = request.target.substr(start, request.target.find('&', start) - start);
    }
    const std::string json = encryptbase::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(key, params);
    {
      std::lock_guard lock(mutex_);
      seen_.emplace_back(key, json);
    }
    const std::string result = "{\"echo\":" + (json.empty() ? std::string("null") : json) + "}";
    const std::string data = encryptbase::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(key, result);
    return {200, {}, "{\"code\":0,\"msg\":\"\",\"data\":\"" + data + "\"}"};
  }

  std::vector<std::pair<std::string, std::string>> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  RsaKey privateKey_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> seen_;
};

// A caller's whole round trip: session key, wrapped key, parameters, transport, reply.
std::string callService(bool post, const std::string& json, std::string* sessionKeyOut = nullptr) {
  const std::string sessionKey = generateRandomString(32).toLower().toStdString();
  if (sessionKeyOut) *sessionKeyOut = sessionKey;
  const RsaKey wrappingKey = EncryptRSA::createRSAWithAesPkeyDev();
  const std::string wrapped = URLEncoder_B64_RSA(wrappingKey.get(), sessionKey.data(), 32);
  const std::string params = encryptbase::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(sessionKey, json);
  std::string response;
  int code = 0;
  std::string error;
  const bool ok = post ? curl_https_post("lumiray/getMqtt.xhtml?", params, response, code, error, wrapped,
                                         "json: token", 2)
                       : curl_https_get("lumiray/loginList.xhtml?params=" + params, response, code, error,
                                        wrapped, "json: token", 2);
  if (!ok) return "transport failed: " + error;
  const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(response)).object();
  if (reply.value(QStringLiteral("code")).toInt(-1) != 0) return "service failed";
  const std::string data =
      EncryptUrlHelper::UrlDecode(reply.value(QStringLiteral("data")).toString().toStdString().c_str());
  return encryptbase::CAESWrapper::base64_aes_256_ecb_decrypt(sessionKey, data);
}

TEST_F(WebRequestTest, EnvelopeDecryptsAtTheServiceAndItsReplyWithTheSessionKey) {
  FakeService service;
  serve([&service](const HttpRequest& request) { return service.handle(request); });
  for (const bool post : {true, false}) {
    std::string sessionKey;
    EXPECT_EQ(callService(post, "{\"user\":\"\xE4\xB8\xAD\"}", &sessionKey), "{\"echo\":{\"user\":\"\xE4\xB8\xAD\"}}");
    EXPECT_TRUE(std::regex_match(sessionKey, std::regex("[a-z0-9]{32}")));
    const auto seen = service.seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, sessionKey);
    const std::string wrapped = EncryptUrlHelper::UrlDecode(server_->requests().back().header("vsk").c_str());
    EXPECT_EQ(wrapped.size(), 172u);
  }
}

TEST_F(WebRequestTest, ParallelEnvelopedRequests) {
  FakeService service;
  serve([&service](const HttpRequest& request) { return service.handle(request); });
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&results, i] { results[i] = callService(i % 2 == 0, "{\"n\":" + std::to_string(i) + "}"); });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i], "{\"echo\":{\"n\":" + std::to_string(i) + "}}");
  }
  std::set<std::string> keys;
  for (const auto& [key, json] : service.seen()) keys.insert(key);
  EXPECT_EQ(keys.size(), results.size()) << "a new session key for every request";
}

}  // namespace
