#include "common/proxy_setting.h"

void ProxySetting::set(const std::string& host, long type, bool enabled) {
  std::lock_guard lock(mutex_);
  host_ = host;
  type_ = type;
  enabled_ = enabled;
}

void ProxySetting::disable() {
  std::lock_guard lock(mutex_);
  enabled_ = false;
}

void ProxySetting::clear() {
  std::lock_guard lock(mutex_);
  enabled_ = false;
  host_.clear();
  type_ = 0;
}

void ProxySetting::applyTo(CURL* handle) const {
  bool enabled = false;
  std::string host;
  long type = 0;
  {
    std::lock_guard lock(mutex_);
    enabled = enabled_;
    host = host_;
    type = type_;
  }
  if (enabled) {
    curl_easy_setopt(handle, CURLOPT_PROXYTYPE, type);
    curl_easy_setopt(handle, CURLOPT_PROXY, host.c_str());  // libcurl copies the text
  } else {
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
  }
}

std::string ProxySetting::host() const {
  std::lock_guard lock(mutex_);
  return host_;
}

long ProxySetting::type() const {
  std::lock_guard lock(mutex_);
  return type_;
}
