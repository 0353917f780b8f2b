#ifndef CASTLANE_BASE_LOG_MESSAGE_H
#define CASTLANE_BASE_LOG_MESSAGE_H

#include <memory>
#include <sstream>
#include <string>

#include "base/logging.h"
#include "base/system_error.h"

namespace base {

// One line of the base log facility. Writing it never changes the caller's errno: the error
// number is saved and cleared at construction and restored after the line is written.
class LogMessage {
 public:
  LogMessage(const char* file, int line, int level);
  // A failed check: FATAL, "Check failed: " and the condition text.
  LogMessage(const char* file, int line, const char* condition);
  // A failed comparison: "Check failed: " and the text made by makeCheckOpString.
  LogMessage(const char* file, int line, std::unique_ptr<std::string> result);
  LogMessage(const char* file, int line, int level, std::unique_ptr<std::string> result);
  ~LogMessage();

  LogMessage(const LogMessage&) = delete;
  LogMessage& operator=(const LogMessage&) = delete;

  std::ostream& stream() { return stream_; }

 private:
  void writeHeader(const char* file, int line);

  ScopedClearLastErrorBase last_error_;  // first member: restored after everything else
  int level_;
  std::ostringstream stream_;
};

// A line that ends with ": " and the text of a system error.
class ErrorLogMessage {
 public:
  ErrorLogMessage(const char* file, int line, int level, SystemError error);
  ~ErrorLogMessage();

  std::ostream& stream() { return message_.stream(); }

 private:
  SystemError error_;
  LogMessage message_;
};

// Turns a log statement into a void expression, for the conditional forms of the macros.
struct LogMessageVoidify {
  void operator&(std::ostream&) {}
};

}  // namespace base

// Lines of the base log facility: BASE_LOG(WARNING) << "text";
#define BASE_LOG(severity)                                                           \
  !::base::shouldCreateLogMessage(::base::LOGGING_##severity)                        \
      ? (void)0                                                                      \
      : ::base::LogMessageVoidify() &                                                \
            ::base::LogMessage(__FILE__, __LINE__, ::base::LOGGING_##severity).stream()

// As BASE_LOG, followed by ": " and the text of the thread's current errno.
#define BASE_PLOG(severity)                                                          \
  !::base::shouldCreateLogMessage(::base::LOGGING_##severity)                        \
      ? (void)0                                                                      \
      : ::base::LogMessageVoidify() &                                                \
            ::base::ErrorLogMessage(__FILE__, __LINE__, ::base::LOGGING_##severity,  \
                                    ::base::SystemError::last())                     \
                .stream()

#define NOTREACHED() ::base::logErrorNotReached(__FILE__, __LINE__)

#endif  // CASTLANE_BASE_LOG_MESSAGE_H
