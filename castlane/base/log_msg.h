#ifndef CASTLANE_BASE_LOG_MSG_H
#define CASTLANE_BASE_LOG_MSG_H

#include <string_view>

#include "base/log_stream.h"
#include "base/logger.h"

namespace base {

// One log line in the making: the constructor writes the header, the statement inserts its
// values, and the destructor writes the finished line to the logger's targets.
class LogMsg {
 public:
  LogMsg(std::string_view file, int line, int level);
  ~LogMsg();

  LogMsg(const LogMsg&) = delete;
  LogMsg& operator=(const LogMsg&) = delete;

  logstream& stream() { return stream_; }

 private:
  int level_;
  logstream stream_;
};

// A line whose text ends with ": " before it is finished.
class ErrorLogMsg : public LogMsg {
 public:
  using LogMsg::LogMsg;
  ~ErrorLogMsg();
};

// The name printed for a severity level; "UNKNOWN" outside 0 to 4.
const char* logLevelName(int level);

}  // namespace base

// Log statements: LOG(INFO) << "connected" << port;
// A disabled statement costs one shouldCreateLogMsg call; its values go to a discarding stream.
// `level` is evaluated twice, so pass a plain value.
#define LOG_AT(level)                                                     \
  (::base::shouldCreateLogMsg(level)                                      \
       ? ::base::LogMsg(__FILE__, __LINE__, (level)).stream()             \
       : ::base::discardLogStream())
#define LOG(severity) LOG_AT(::base::LS_##severity)
#define ELOG(severity)                                                    \
  (::base::shouldCreateLogMsg(::base::LS_##severity)                      \
       ? ::base::ErrorLogMsg(__FILE__, __LINE__, ::base::LS_##severity).stream() \
       : ::base::discardLogStream())
#define LOG_NOTREACHED() ::base::loggerErrorNotReached(__FILE__, __LINE__)

#endif  // CASTLANE_BASE_LOG_MSG_H
