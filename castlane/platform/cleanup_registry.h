#ifndef CASTLANE_PLATFORM_CLEANUP_REGISTRY_H
#define CASTLANE_PLATFORM_CLEANUP_REGISTRY_H

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

// Named clean-up actions run in reverse order of registration, at the latest on
// destruction. Actions run without the lock held, so they may register further actions.
class CleanupRegistry {
 public:
  using Action = std::function<void()>;

  CleanupRegistry() = default;
  CleanupRegistry(const CleanupRegistry&) = delete;
  CleanupRegistry& operator=(const CleanupRegistry&) = delete;
  ~CleanupRegistry();

  zephcc_result_e Register(const std::string& name, Action action);
  // Runs and forgets every action; 100 when any of them threw, else 0.
  zephcc_result_e RunAll();
  std::size_t Count() const;

 private:
  struct Entry {
    std::string name;
    Action action;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_CLEANUP_REGISTRY_H
