#ifndef VIDORA_CAPTURE_CONFIGURATIONACCESS_H
#define VIDORA_CAPTURE_CONFIGURATIONACCESS_H

// The session's configuration copy is shared with its decode threads and the frame
// queues' pool threads, which change the output fields while others read them.
// Every access to such a field goes through these atomic helpers.

#include <atomic>
#include <cstdint>

namespace vidora::capture {

inline int32_t ConfigLoad(int32_t& field) {
  return std::atomic_ref<int32_t>(field).load(std::memory_order_acquire);
}

inline void ConfigStore(int32_t& field, int32_t value) {
  std::atomic_ref<int32_t>(field).store(value, std::memory_order_release);
}

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_CONFIGURATIONACCESS_H
