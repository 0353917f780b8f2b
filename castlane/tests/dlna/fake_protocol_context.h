#ifndef CASTLANE_TESTS_DLNA_FAKE_PROTOCOL_CONTEXT_H
#define CASTLANE_TESTS_DLNA_FAKE_PROTOCOL_CONTEXT_H

// A UPnP engine that keeps devices in a list and never touches the network: devices it holds
// are not started, so the renderer runtime announces them itself after the add.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "dlna/renderer/protocol_context.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::dlna {

struct FakeEngineState {
  std::mutex mutex;
  std::vector<upnp::DeviceReference> devices;
  bool started = false;
  int start_result = 0;
  int add_result = 0;
  int removes = 0;
};

class FakeProtocolContext final : public ProtocolContext {
 public:
  explicit FakeProtocolContext(std::shared_ptr<FakeEngineState> state) : state_(std::move(state)) {}
  int Start() override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->started) return upnp::kUpnpInvalidState;
    if (state_->start_result != 0) return state_->start_result;
    state_->started = true;
    return 0;
  }
  int Stop() override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->started = false;
    return 0;
  }
  bool IsStarted() const override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->started;
  }
  int AddDevice(const upnp::DeviceReference& device) override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->add_result != 0) return state_->add_result;
    state_->devices.push_back(device);
    return 0;
  }
  int RemoveDevice(const upnp::DeviceReference& device) override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    ++state_->removes;
    const auto found = std::find(state_->devices.begin(), state_->devices.end(), device);
    if (found == state_->devices.end()) return upnp::kUpnpNotFound;
    state_->devices.erase(found);
    return 0;
  }

 private:
  std::shared_ptr<FakeEngineState> state_;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_TESTS_DLNA_FAKE_PROTOCOL_CONTEXT_H
