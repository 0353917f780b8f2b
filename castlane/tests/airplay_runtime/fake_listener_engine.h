// A listener engine without network: it keeps the callbacks the listener hands it, so a
// test plays the protocol core by calling them, and it records what the listener asks.
#ifndef CASTLANE_TESTS_AIRPLAY_RUNTIME_FAKE_LISTENER_ENGINE_H
#define CASTLANE_TESTS_AIRPLAY_RUNTIME_FAKE_LISTENER_ENGINE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/core_callback_scope.h"
#include "airplay/runtime/listener_engine.h"
#include "testsupport/deadline.h"

namespace zephcastlane::ios_airplay::testing {

// What the test and the engine share; the engine itself belongs to the listener.
struct FakeCore {
  std::mutex mutex;
  ListenerEngineCallbacks callbacks;
  ListenerConfig config;
  zephcc_result_e startResult = kResultOk;
  int starts = 0;
  int stops = 0;
  std::vector<std::string> disconnects;
  // Senders whose connection the core still holds; its stop closes each of them.
  std::set<std::string> open;

  // Core threads in a callback; the core's stop waits for them, as the real one does.
  int inFlight = 0;
  std::condition_variable idle;

  ListenerEngineCallbacks Callbacks() {
    std::lock_guard lock(mutex);
    return callbacks;
  }
};

// Runs `call` on a thread of its own that counts as a protocol-core thread.
template <typename Call>
auto OnCoreThread(const std::shared_ptr<FakeCore>& core, Call call) {
  {
    std::lock_guard lock(core->mutex);
    ++core->inFlight;
  }
  return std::async(std::launch::async, [core, call]() mutable {
    struct Leave {
      FakeCore& core;
      ~Leave() {
        std::lock_guard lock(core.mutex);
        if (--core.inFlight == 0) core.idle.notify_all();
      }
    } leave{*core};
    CoreCallbackScope scope;
    return call();
  });
}

class FakeListenerEngine final : public ListenerEngine {
 public:
  explicit FakeListenerEngine(std::shared_ptr<FakeCore> core) : core_(std::move(core)) {}

  zephcc_result_e Start(const ListenerConfig& config,
                        const ListenerEngineCallbacks& callbacks) override {
    std::lock_guard lock(core_->mutex);
    ++core_->starts;
    core_->config = config;
    if (core_->startResult == kResultOk) core_->callbacks = callbacks;
    return core_->startResult;
  }

  // Like the core: every connection still open is closed before stop returns.
  void Stop() override {
    std::set<std::string> open;
    ListenerEngineCallbacks callbacks;
    {
      std::unique_lock lock(core_->mutex);
      ++core_->stops;
      // A stop that waited for the thread it runs on would never end: fail loudly instead.
      if (!core_->idle.wait_for(lock, zeph::testing::allowed(std::chrono::seconds(5)), [&] { return core_->inFlight == 0; })) {
        ADD_FAILURE() << "the core's stop waited for a core thread that never returned";
      }
      open.swap(core_->open);
      callbacks = core_->callbacks;
    }
    for (const auto& deviceId : open) {
      if (callbacks.connection_closed) callbacks.connection_closed(deviceId);
    }
    std::lock_guard lock(core_->mutex);
    core_->callbacks = ListenerEngineCallbacks{};
  }

  void DisconnectClient(const std::string& deviceId) override {
    std::lock_guard lock(core_->mutex);
    core_->disconnects.push_back(deviceId);
  }

 private:
  std::shared_ptr<FakeCore> core_;
};

}  // namespace zephcastlane::ios_airplay::testing

#endif  // CASTLANE_TESTS_AIRPLAY_RUNTIME_FAKE_LISTENER_ENGINE_H
