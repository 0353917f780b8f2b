#include "airplay/core/httpd_limits.h"

#include <mutex>

namespace zephcastlane::airplay_core {

namespace {
std::mutex g_limits_mutex;
HttpdLimits g_limits;
}  // namespace

HttpdLimits InstalledHttpdLimits() {
  std::lock_guard lock(g_limits_mutex);
  return g_limits;
}

void InstallHttpdLimits(const HttpdLimits& limits) {
  std::lock_guard lock(g_limits_mutex);
  g_limits = limits;
}

}  // namespace zephcastlane::airplay_core
