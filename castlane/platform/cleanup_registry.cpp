#include "platform/cleanup_registry.h"

#include "platform/result_codes.h"

namespace zephcc::platform {

CleanupRegistry::~CleanupRegistry() { RunAll(); }

std::uint32_t CleanupRegistry::Register(const std::string& name, Action action) {
  if (name.empty() || !action) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{name, std::move(action)});
  return kResultOk;
}

std::uint32_t CleanupRegistry::RunAll() {
  std::vector<Entry> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(entries_);
  }
  std::uint32_t result = kResultOk;
  for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) {
    try {
      entry->action();
    } catch (...) {
      // One failing clean-up must not keep the others from running.
      result = kResultInternalError;
    }
  }
  return result;
}

std::size_t CleanupRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace zephcc::platform
