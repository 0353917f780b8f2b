#include "rtmp/media_server/media_server_state.h"

namespace zephcastlane::media_server {
namespace {

thread_local int deliveryDepth = 0;

// Created when the library is loaded.
[[maybe_unused]] Globals& loadTimeGlobals = G();

}  // namespace

Globals& G() {
  static Globals* const globals = new Globals();
  return *globals;
}

CallbackScope::CallbackScope() {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.gateMutex);
  if (!g.deliveryEnabled) return;
  ++g.activeDeliveries;
  ++deliveryDepth;
  admitted_ = true;
}

CallbackScope::~CallbackScope() {
  if (!admitted_) return;
  Globals& g = G();
  --deliveryDepth;
  {
    std::lock_guard<std::mutex> lock(g.gateMutex);
    --g.activeDeliveries;
  }
  g.gateIdle.notify_all();
}

bool CallbackScope::InsideCallback() { return deliveryDepth != 0; }

void SetCallbackDeliveryEnabled(bool enabled) {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.gateMutex);
  g.deliveryEnabled = enabled;
}

void WaitForCallbacksIdle() {
  Globals& g = G();
  std::unique_lock<std::mutex> lock(g.gateMutex);
  g.gateIdle.wait(lock, [&g] { return g.activeDeliveries == 0; });
}

std::string MakeStreamKey(const std::string& schema, const StreamIdentity& identity) {
  return schema + "://" + identity.vhost + "/" + identity.app + "/" + identity.stream;
}

}  // namespace zephcastlane::media_server
