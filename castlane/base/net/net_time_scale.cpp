#include "base/net/net_time_scale.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace base {
namespace {
std::atomic<std::int64_t> g_net_second_ns{1'000'000'000};
}  // namespace

std::chrono::nanoseconds netSeconds(std::chrono::seconds seconds) {
  const std::int64_t unit = g_net_second_ns.load();
  const std::int64_t count = seconds.count();
  if (count > 0 && count > std::numeric_limits<std::int64_t>::max() / unit)
    return std::chrono::nanoseconds::max();
  return std::chrono::nanoseconds(count * unit);
}

void setNetSecondForTesting(std::chrono::nanoseconds length) {
  g_net_second_ns.store(length.count() > 0 ? length.count() : 1);
}

}  // namespace base
