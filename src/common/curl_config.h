#ifndef ZEPH_COMMON_CURL_CONFIG_H
#define ZEPH_COMMON_CURL_CONFIG_H

#include <curl/curl.h>

#include <string>

// The proxy of file downloads (CDlMini), separate from the web client's. Safe to change
// from any thread while downloads run.
class CCurlConfig {
 public:
  // Keeps at most kMaxHostLength characters of the host.
  static void ConfigProxy(long type, const std::string& host);
  static void ConfigNullProxy();
  // The proxy when a host is set, otherwise no proxy at all (not even the environment's).
  static void AutoSetProxy(CURL* handle);
  static std::string host();
  static long type();

  static constexpr std::size_t kMaxHostLength = 239;
};

#endif  // ZEPH_COMMON_CURL_CONFIG_H
