#include "airplay/core/fairplay.h"

#include <mutex>

namespace zephcastlane::airplay_core {

namespace {
std::mutex g_factory_mutex;
FairPlayFactory g_factory;
}  // namespace

std::unique_ptr<FairPlay> CreateFairPlay() {
  FairPlayFactory factory;
  {
    std::lock_guard lock(g_factory_mutex);
    factory = g_factory;
  }
  if (factory) return factory();
  return std::make_unique<UnavailableFairPlay>();
}

void SetFairPlayFactoryForTesting(FairPlayFactory factory) {
  std::lock_guard lock(g_factory_mutex);
  g_factory = std::move(factory);
}

}  // namespace zephcastlane::airplay_core
