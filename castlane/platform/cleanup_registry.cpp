#include "platform/cleanup_registry.h"

#include "zephcc/zephcc.h"

namespace zephcc::platform {

CleanupRegistry::~CleanupRegistry() { RunAll(); }

zephcc_result_e CleanupRegistry::Register(const std::string& name, Action action) {
  if (name.empty() || !action) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{name, std::move(action)});
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e CleanupRegistry::RunAll() {
  std::vector<Entry> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(entries_);
  }
  zephcc_result_e result = ZEPHCC_RESULT_OK;
  for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) {
    try {
      entry->action();
    } catch (...) {
      // One failing clean-up must not keep the others from running.
      result = ZEPHCC_RESULT_INTERNAL_ERROR;
    }
  }
  return result;
}

std::size_t CleanupRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace zephcc::platform
