#ifndef CASTLANE_BASE_SYSTEM_TIME_H
#define CASTLANE_BASE_SYSTEM_TIME_H

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// A local calendar time with milliseconds, as log lines and log file names show it.
class SystemTime {
 public:
  struct Data {
    std::int32_t year = 0;         // full year, e.g. 2024
    std::int32_t month = 0;        // 1 to 12
    std::int32_t day = 0;          // 1 to 31
    std::int32_t hour = 0;         // 0 to 23
    std::int32_t minute = 0;       // 0 to 59
    std::int32_t second = 0;       // 0 to 60
    std::int32_t millisecond = 0;  // 0 to 999
  };

  explicit SystemTime(const Data& data) : data_(data) {}

  // The current local time; the milliseconds come from the same clock reading.
  static SystemTime now();

  // The local time of `secondsSinceEpoch` formatted with strftime conversions; the result
  // holds at most 49 characters and is empty when the formatted text does not fit.
  static std::string fromTimeSinceEpoch(std::int64_t secondsSinceEpoch, std::string_view format);

  std::int32_t year() const { return data_.year; }
  std::int32_t month() const { return data_.month; }
  std::int32_t day() const { return data_.day; }
  std::int32_t hour() const { return data_.hour; }
  std::int32_t minute() const { return data_.minute; }
  std::int32_t second() const { return data_.second; }
  std::int32_t millisecond() const { return data_.millisecond; }

 private:
  Data data_;
};

}  // namespace base

#endif  // CASTLANE_BASE_SYSTEM_TIME_H
