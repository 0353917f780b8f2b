#ifndef CASTLANE_BASE_NET_WRITE_TASK_H
#define CASTLANE_BASE_NET_WRITE_TASK_H

#include <cstdint>
#include <deque>

#include "base/byte_array.h"

namespace base {

// One queued outgoing message of a channel.
struct WriteTask {
  enum Type : std::uint32_t {
    SERVICE_DATA = 0,  // a complete service message, written as it is
    USER_DATA = 1,     // a user message, encrypted and prefixed when its turn comes
  };
  Type type = USER_DATA;
  ByteArray data;
};

using WriteQueue = std::deque<WriteTask>;

}  // namespace base

#endif  // CASTLANE_BASE_NET_WRITE_TASK_H
