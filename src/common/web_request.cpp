#include "common/web_request.h"

#include <QUuid>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/curl_wrapper.h"
#include "config/lang_mgr.h"
#include "main/client_version.h"

namespace {

constexpr int kClientPlatform = 2;
constexpr std::int64_t kConnectTimeoutSeconds = 3;
constexpr std::int64_t kTotalTimeoutSeconds = 10;
constexpr auto kPauseAfterFailure = std::chrono::milliseconds(500);
constexpr int kAttemptsPerRound = 2;

std::string attemptUrl(const std::string& baseUrl, const std::string& path) {
  const std::string session =
      QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
  return baseUrl + "/" + path + "&clientPlatform=" + std::to_string(kClientPlatform) +
         "&pcvs=" + kClientVersion + "&session=" + session;
}

void appendHeaderLines(curlwrapper& curl, const std::list<std::string>& extra,
                       const std::string& vsk) {
  curl.http_append_header("Content-Type: application/json");
  curl.http_append_header("No-de: true");
  for (const std::string& line : extra) {
    if (!line.empty()) curl.http_append_header(line);
  }
  curl.http_append_header(std::string("pcvs:") + kClientVersion);
  curl.http_append_header("clientPlatform:" + std::to_string(kClientPlatform));
  if (!vsk.empty()) curl.http_append_header("vsk:" + vsk);
}

// A transfer that gives up as soon as its caller's stop flag is set.
class StoppableCurl : public curlwrapper {
 public:
  explicit StoppableCurl(const std::atomic<bool>* stop) {
    if (stop != nullptr) set_progress_callback(&StoppableCurl::onProgress, const_cast<std::atomic<bool>*>(stop));
  }

 private:
  static int onProgress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
  }
};

bool request(bool post, const std::string& baseUrl, const std::string& path,
             const std::string& body, std::string& response, int& code, std::string& error,
             const std::list<std::string>& headers, const std::string& vsk, int retry,
             const std::atomic<bool>* stop = nullptr) {
  code = 0;
  error.clear();
  StoppableCurl curl(stop);
  curl.set_time_out(kConnectTimeoutSeconds, kTotalTimeoutSeconds);
  for (int round = 0; round < retry; ++round) {
    for (int attempt = 0; attempt < kAttemptsPerRound; ++attempt) {
      if (stop != nullptr && stop->load()) return false;
      const std::string url = attemptUrl(baseUrl, path);
      appendHeaderLines(curl, headers, vsk);
      const bool ok = post ? curl.https_post(url, body) : curl.https_get(url, std::string());
      if (ok) {
        response = curl.get_result();
        return true;
      }
      code = curl.last_result_code();
      error = " url:" + url + "  lastError:" + curl.lastError() +
              "    curl_code:" + std::to_string(code);
      std::this_thread::sleep_for(kPauseAfterFailure);
    }
  }
  return false;
}

std::string webApiBase() { return CLangMgr::getUrlLumiray().toStdString(); }
std::string userCenterBase() { return CLangMgr::getUserCenterInterface().toStdString(); }

}  // namespace

bool curl_https_get(const std::string& path, std::string& response, int& code, std::string& error,
                    const std::string& vsk, const std::string& header, int retry) {
  return curl_https_get(path, response, code, error, std::list<std::string>{header}, vsk, retry);
}

bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::string& vsk,
                     const std::string& header, int retry) {
  return curl_https_post(path, body, response, code, error, std::list<std::string>{header}, vsk,
                         retry);
}

bool curl_https_get(const std::string& path, std::string& response, int& code, std::string& error,
                    const std::list<std::string>& headers, const std::string& vsk, int retry) {
  return curl_https_get(webApiBase(), path, response, code, error, headers, vsk, retry);
}

bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::list<std::string>& headers,
                     const std::string& vsk, int retry) {
  return curl_https_post(webApiBase(), path, body, response, code, error, headers, vsk, retry);
}

bool curl_https_get(const std::string& baseUrl, const std::string& path, std::string& response,
                    int& code, std::string& error, const std::list<std::string>& headers,
                    const std::string& vsk, int retry) {
  return request(false, baseUrl, path, {}, response, code, error, headers, vsk, retry);
}

bool curl_https_post(const std::string& baseUrl, const std::string& path, const std::string& body,
                     std::string& response, int& code, std::string& error,
                     const std::list<std::string>& headers, const std::string& vsk, int retry) {
  return request(true, baseUrl, path, body, response, code, error, headers, vsk, retry);
}

bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::string& vsk, int retry,
                     const std::atomic<bool>& stop) {
  return request(true, webApiBase(), path, body, response, code, error, {}, vsk, retry, &stop);
}

bool user_curl_https_get(const std::string& path, std::string& response, int& code,
                         std::string& error, const std::list<std::string>& headers,
                         const std::string& vsk, int retry) {
  return curl_https_get(userCenterBase(), path, response, code, error, headers, vsk, retry);
}

bool user_curl_https_post(const std::string& path, const std::string& body, std::string& response,
                          int& code, std::string& error, const std::list<std::string>& headers,
                          const std::string& vsk, int retry) {
  return curl_https_post(userCenterBase(), path, body, response, code, error, headers, vsk, retry);
}
