#ifndef CASTLANE_BASE_LOG_FILE_NAME_H
#define CASTLANE_BASE_LOG_FILE_NAME_H

#include <string>
#include <string_view>

#include "base/system_time.h"

namespace base {

// "<stem>-YYYYMMDD-HHMMSS.mmm-<number>.log": the name of a process's numbered log files,
// every date and time field zero-filled, the number not.
std::string logFileName(std::string_view stem, const SystemTime& time, int number);

// "YYYY-MM-DD HH:MM:SS.mmm", as log line headers show the time.
std::string logLineTime(const SystemTime& time);

}  // namespace base

#endif  // CASTLANE_BASE_LOG_FILE_NAME_H
