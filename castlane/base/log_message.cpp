#include "base/log_message.h"

#include <iomanip>

#include "base/log_line_parts.h"
#include "base/system_time.h"

namespace base {

namespace {

constexpr char kCheckFailed[] = "Check failed: ";

}  // namespace

LogMessage::LogMessage(const char* file, int line, int level) : level_(level) {
  writeHeader(file, line);
}

LogMessage::LogMessage(const char* file, int line, const char* condition)
    : level_(LOGGING_FATAL) {
  writeHeader(file, line);
  stream_ << kCheckFailed << condition << ". ";
}

LogMessage::LogMessage(const char* file, int line, std::unique_ptr<std::string> result)
    : LogMessage(file, line, LOGGING_FATAL, std::move(result)) {}

LogMessage::LogMessage(const char* file, int line, int level, std::unique_ptr<std::string> result)
    : level_(level) {
  writeHeader(file, line);
  stream_ << kCheckFailed << (result ? *result : std::string());
}

LogMessage::~LogMessage() {
  stream_ << '\n';
  internal::writeLoggingLine(level_, stream_.str());
}

void LogMessage::writeHeader(const char* file, int line) {
  const SystemTime now = SystemTime::now();
  stream_.fill('0');
  stream_ << std::setw(2) << now.hour() << ':' << std::setw(2) << now.minute() << ':'
          << std::setw(2) << now.second() << '.' << std::setw(3) << now.millisecond() << ' '
          << currentThreadHandleText() << ' ' << loggingLevelName(level_) << ' '
          << fileNameFromPath(file != nullptr ? file : "") << ':' << line << "] ";
}

ErrorLogMessage::ErrorLogMessage(const char* file, int line, int level, SystemError error)
    : error_(error), message_(file, line, level) {}

ErrorLogMessage::~ErrorLogMessage() {
  message_.stream() << ": " << error_.toString();
}

}  // namespace base
