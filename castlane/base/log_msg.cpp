#include "base/log_msg.h"

#include <iomanip>

#include "base/log_line_parts.h"
#include "base/system_time.h"

namespace base {

namespace {

constexpr const char* kLevelNames[] = {"DEBUG", "INFO", "WARNING", "ERROR", "FATAL"};
constexpr const char kUnknownLevelName[] = "UNKNOWN";

}  // namespace

const char* logLevelName(int level) {
  return level >= LS_DEBUG && level <= LS_FATAL ? kLevelNames[level] : kUnknownLevelName;
}

LogMsg::LogMsg(std::string_view file, int line, int level) : level_(level) {
  if (Logger::stopped()) {
    return;
  }
  const SystemTime now = SystemTime::now();
  // Header pieces are not insertions, so no spaces follow them. The '0' fill stays set.
  std::ostringstream& out = stream_.raw();
  out.fill('0');
  out << '[' << std::setw(4) << now.year() << '-' << std::setw(2) << now.month() << '-'
      << std::setw(2) << now.day() << ' ' << std::setw(2) << now.hour() << ':' << std::setw(2)
      << now.minute() << ':' << std::setw(2) << now.second() << '.' << std::setw(3)
      << now.millisecond() << ' ' << currentThreadHandleText() << ' ' << logLevelName(level);
  // Only debug lines say where they come from.
  if (level < LS_INFO) {
    out << ' ' << fileNameFromPath(file) << ':' << line;
  }
  out << "] ";
}

LogMsg::~LogMsg() {
  if (Logger::stopped()) {
    return;
  }
  stream_.raw() << '\n';
  internal::writeLogLine(level_, stream_.str());
}

ErrorLogMsg::~ErrorLogMsg() {
  stream() << ": ";
}

}  // namespace base
