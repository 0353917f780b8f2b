#include "base/system_time.h"

#include <chrono>
#include <ctime>

namespace base {

namespace {

// strftime writes into a buffer of this size, terminator included.
constexpr std::size_t kFormattedTimeBufferSize = 50;

}  // namespace

SystemTime SystemTime::now() {
  const auto reading = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(reading);
  const auto microseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(reading.time_since_epoch()).count();

  std::tm local{};
  ::localtime_r(&seconds, &local);

  Data data;
  data.year = local.tm_year + 1900;
  data.month = local.tm_mon + 1;
  data.day = local.tm_mday;
  data.hour = local.tm_hour;
  data.minute = local.tm_min;
  data.second = local.tm_sec;
  // Before 1970 the remainder is negative; the sub-second part is still 0 to 999.
  data.millisecond = static_cast<std::int32_t>(((microseconds / 1000) % 1000 + 1000) % 1000);
  return SystemTime(data);
}

std::string SystemTime::fromTimeSinceEpoch(std::int64_t secondsSinceEpoch,
                                           std::string_view format) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) {
    return {};
  }
  const std::string terminatedFormat(format);
  char buffer[kFormattedTimeBufferSize] = {};
  const std::size_t length = std::strftime(buffer, sizeof(buffer), terminatedFormat.c_str(), &local);
  return std::string(buffer, length);
}

}  // namespace base
