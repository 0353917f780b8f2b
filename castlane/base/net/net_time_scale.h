#ifndef CASTLANE_BASE_NET_NET_TIME_SCALE_H
#define CASTLANE_BASE_NET_NET_TIME_SCALE_H

#include <chrono>

namespace base {

// The length of the network layer's timer seconds (keep-alive, server timeout, connection
// deadline). Always one real second in the product; tests shorten it to run these timers.
std::chrono::nanoseconds netSeconds(std::chrono::seconds seconds);
void setNetSecondForTesting(std::chrono::nanoseconds length);

}  // namespace base

#endif  // CASTLANE_BASE_NET_NET_TIME_SCALE_H
