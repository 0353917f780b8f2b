#include "airplay/core/fairplay.h"

#include <mutex>

namespace zephcastlane::airplay_core {

namespace {
std::mutex g_factory_mutex;
FairPlayFactory g_factory;
}  // namespace

FairPlayFactory InstalledFairPlayFactory() {
  std::lock_guard lock(g_factory_mutex);
  if (g_factory) return g_factory;
  return [] { return std::make_unique<UnavailableFairPlay>(); };
}

void InstallFairPlayFactory(FairPlayFactory factory) {
  std::lock_guard lock(g_factory_mutex);
  g_factory = std::move(factory);
}

}  // namespace zephcastlane::airplay_core
