// Sequentially consistent atomics over caller-owned cells.
#include <atomic>

#include "base/export_guard.h"
#include "vidora/sc_sync.h"

int32_t SCAtomic_CAS(SCAtomic* cell, int32_t expected, int32_t desired) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return std::atomic_ref<int32_t>(*cell).compare_exchange_strong(expected, desired) ? 1 : 0;
  });
}

int32_t SCAtomic_CASPtr(void** cell, void* expected, void* desired) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return std::atomic_ref<void*>(*cell).compare_exchange_strong(expected, desired) ? 1 : 0;
  });
}

int32_t SCAtomic_Set(SCAtomic* cell, int32_t value) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return std::atomic_ref<int32_t>(*cell).exchange(value);
  });
}

void* SCAtomic_SetPtr(void** cell, void* pointer) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return std::atomic_ref<void*>(*cell).exchange(pointer);
  });
}

int32_t SCAtomic_Add(SCAtomic* cell, int32_t n) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return std::atomic_ref<int32_t>(*cell).fetch_add(n);
  });
}

int32_t SCAtomic_Get(SCAtomic* cell) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return std::atomic_ref<int32_t>(*cell).load();
  });
}

void* SCAtomic_GetPtr(void** cell) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return std::atomic_ref<void*>(*cell).load();
  });
}
