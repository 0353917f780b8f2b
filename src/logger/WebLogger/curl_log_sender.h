#ifndef ZEPH_LOGGER_WEBLOGGER_CURL_LOG_SENDER_H
#define ZEPH_LOGGER_WEBLOGGER_CURL_LOG_SENDER_H

#include <atomic>

#include "common/curl_wrapper.h"
#include "logger/WebLogger/usage_log_sender.h"

// The program's usage-log sender: libcurl, stopped as soon as logging is switched off.
// Received data is dropped and, since a silent server sends none, libcurl's progress
// callback ends the transfer too, so a switched-off worker never waits out a time-out.
class curllogSender : public curlwrapper, public UsageLogSender {
 public:
  // `enabled` must outlive the sender.
  explicit curllogSender(const std::atomic<bool>& enabled);

  // Passes received data on to curlwrapper::writer while logging is on; 0 stops libcurl.
  static std::size_t writer(char* data, std::size_t size, std::size_t count, void* sender);

  void setTimeOut(std::int64_t connect, std::int64_t total) override;
  bool post(const std::string& url, const char* data, std::size_t length) override;
  std::string lastError() const override;

 private:
  static int progress(void* sender, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  const std::atomic<bool>& enabled_;
  std::string received_;
};

#endif  // ZEPH_LOGGER_WEBLOGGER_CURL_LOG_SENDER_H
