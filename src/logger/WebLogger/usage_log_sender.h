#ifndef ZEPH_LOGGER_WEBLOGGER_USAGE_LOG_SENDER_H
#define ZEPH_LOGGER_WEBLOGGER_USAGE_LOG_SENDER_H

#include <cstddef>
#include <cstdint>
#include <string>

// What the usage-log worker needs of an HTTP client for one upload.
class UsageLogSender {
 public:
  virtual ~UsageLogSender() = default;
  // Seconds.
  virtual void setTimeOut(std::int64_t connect, std::int64_t total) = 0;
  // A plain-text POST; true when the transfer completed with HTTP status 200.
  virtual bool post(const std::string& url, const char* data, std::size_t length) = 0;
  virtual std::string lastError() const = 0;
};

#endif  // ZEPH_LOGGER_WEBLOGGER_USAGE_LOG_SENDER_H
