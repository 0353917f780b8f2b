// Hands one channel event to the listener's handler, outside the channel's mutex.
#ifndef CASTLANE_AIRPLAY_RUNTIME_MEDIA_EVENT_DELIVERY_H
#define CASTLANE_AIRPLAY_RUNTIME_MEDIA_EVENT_DELIVERY_H

#include <functional>

#include "airplay/runtime/airplay_result.h"

namespace zephcastlane::ios_airplay {

// A handler that throws counts as delivered and turns the result into 5; the exception
// must not reach the protocol core's thread that produced the item.
template <typename Event>
zephcc_result_e DeliverMediaEvent(const std::function<void(const Event&)>& handler,
                                  const Event& event, zephcc_result_e result) {
  if (!handler) return result;
  try {
    handler(event);
  } catch (...) {
    return kResultIoError;
  }
  return result;
}

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_MEDIA_EVENT_DELIVERY_H
