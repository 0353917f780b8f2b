#ifndef ZEPH_COMMON_PROXY_SETTING_H
#define ZEPH_COMMON_PROXY_SETTING_H

#include <curl/curl.h>

#include <mutex>
#include <string>

// A process-wide proxy choice that any thread may change while transfers on other threads
// apply it. When it is off, transfers are told to use no proxy at all, so one named in the
// environment (http_proxy, HTTPS_PROXY, ...) is never used.
class ProxySetting {
 public:
  void set(const std::string& host, long type, bool enabled = true);
  void disable();
  void clear();
  // Sets libcurl's proxy options on `handle` from a snapshot of the setting.
  void applyTo(CURL* handle) const;
  std::string host() const;
  long type() const;

 private:
  mutable std::mutex mutex_;
  bool enabled_ = false;
  std::string host_;
  long type_ = 0;
};

#endif  // ZEPH_COMMON_PROXY_SETTING_H
