#include "common/get_jump_url.h"

namespace {
constexpr long kTimeoutSeconds = 30;
}

cgetjumpurl::cgetjumpurl() {
  if (curl_.handle_) curl_easy_setopt(curl_.handle_.get(), CURLOPT_FOLLOWLOCATION, 0L);
}

std::string cgetjumpurl::getUrl(const std::string& url) {
  if (!curl_.handle_) return {};
  CURL* handle = curl_.handle_.get();
  curl_.body_.clear();
  curl_.apply_proxy();
  curl_.http_ssl_verify(true);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  if (curl_easy_perform(handle) != CURLE_OK) return {};
  const char* target = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || target == nullptr) {
    return {};
  }
  return target;
}
