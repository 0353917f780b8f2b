#ifndef CASTLANE_TESTS_CORE_FAKE_RUNTIMES_H
#define CASTLANE_TESTS_CORE_FAKE_RUNTIMES_H

// Fake route runtimes that a test puts into a service through the exported test hooks. Each
// keeps the sinks the service installs, so the test can raise events and questions as the real
// runtime would, from whatever thread it likes.

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "airplay/runtime/ios_airplay_public_runtime.h"
#include "dlna/dlna_public_runtime.h"
#include "rtmp/rtmp_service_runtime.h"
#include "testing/fake_ios_wired_runtime.h"
#include "zephcc/zephcc.h"
#include "zephcc/zephcc_testing.h"

namespace zephcc::testing {

class FakeIosAirPlayRuntime final : public zephcc::session::ios_airplay::IosAirPlayPublicRuntime {
 public:
  explicit FakeIosAirPlayRuntime(std::atomic<bool>* destroyed = nullptr) : destroyed_(destroyed) {}
  ~FakeIosAirPlayRuntime() override {
    if (destroyed_ != nullptr) destroyed_->store(true);
  }

  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex);
    events = std::move(callback);
  }
  void SetProviderRequestCallback(ProviderRequestCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex);
    questions = std::move(callback);
  }
  zephcc_result_e Start(const zephcc_ios_airplay_service_config_t& config) override {
    std::lock_guard<std::mutex> lock(mutex);
    started_with = config;
    ++starts;
    return start_result;
  }
  zephcc_result_e Stop() override {
    std::function<void()> reaction;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++stops;
      reaction = on_stop;
    }
    if (reaction) reaction();  // as a runtime that reports its last events while it stops
    std::lock_guard<std::mutex> lock(mutex);
    return stop_result;
  }
  zephcc_result_e DisconnectPeer(const std::string& peer) override {
    std::lock_guard<std::mutex> lock(mutex);
    disconnected = peer;
    return ZEPHCC_RESULT_NOT_FOUND;
  }
  zephcc_result_e ReportDecoderUnavailable(const std::string& peer) override {
    std::lock_guard<std::mutex> lock(mutex);
    decoder_unavailable = peer;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e GetPlatformCapabilities(
      zephcc_ios_airplay_platform_capabilities_t* capabilities) override {
    capabilities->size = 16;
    capabilities->platform = 2;
    for (uint8_t& feature : capabilities->features) feature = 1;
    return ZEPHCC_RESULT_OK;
  }

  // Raise as the runtime would.
  void Emit(const zephcc_event_t& event) {
    EventCallback copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      copy = events;
    }
    copy(event);
  }
  zephcc_result_e Ask(uint32_t kind, const std::string& first, const std::string& second,
                      const std::string& payload, uint32_t value, AnswerHandler answer,
                      uint64_t* id) {
    ProviderRequestCallback copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      copy = questions;
    }
    return copy(kind, first, second, payload, value, std::move(answer), id);
  }

  std::mutex mutex;
  EventCallback events;
  ProviderRequestCallback questions;
  zephcc_ios_airplay_service_config_t started_with{};
  int starts = 0;
  int stops = 0;
  zephcc_result_e start_result = ZEPHCC_RESULT_OK;
  zephcc_result_e stop_result = ZEPHCC_RESULT_OK;
  std::function<void()> on_stop;
  std::string disconnected;
  std::string decoder_unavailable;

 private:
  std::atomic<bool>* destroyed_;
};

class FakeDlnaRuntime final : public zephcc::session::dlna::DlnaPublicRuntime {
 public:
  explicit FakeDlnaRuntime(std::atomic<bool>* destroyed = nullptr) : destroyed_(destroyed) {}
  ~FakeDlnaRuntime() override {
    if (destroyed_ != nullptr) destroyed_->store(true);
  }

  zephcc_result_e CloseSession(const std::string& session) override {
    std::lock_guard<std::mutex> lock(mutex);
    closed = session;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e ExternalPolicyDisconnect(const zephcc_dlna_external_policy_disconnect_t&) override {
    return ZEPHCC_RESULT_NOT_FOUND;
  }
  zephcc_result_e GetPlatformCapabilities(zephcc_dlna_platform_capabilities_t* record) override {
    record->platform = 3;
    for (uint8_t& flag : record->flags) flag = 1;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e Restart(const zephcc_dlna_service_config_t&) override { return ZEPHCC_RESULT_OK; }
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex);
    events = std::move(callback);
  }
  void SetProviderRequestCallback(ProviderRequestCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex);
    questions = std::move(callback);
  }
  zephcc_result_e Start(const zephcc_dlna_service_config_t&) override {
    std::lock_guard<std::mutex> lock(mutex);
    ++starts;
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e StartSession(const std::string&) override { return ZEPHCC_RESULT_BAD_STATE; }
  zephcc_result_e Stop() override {
    std::function<void()> reaction;
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++stops;
      reaction = on_stop;
    }
    if (reaction) reaction();
    return ZEPHCC_RESULT_OK;
  }
  zephcc_result_e SubmitPlayerFeedback(const zephcc_dlna_player_feedback_t&) override {
    return ZEPHCC_RESULT_CANCELED;
  }

  void Emit(const zephcc_event_t& event) {
    EventCallback copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      copy = events;
    }
    copy(event);
  }
  zephcc_result_e Ask(const std::string& first, const std::string& second,
                      const std::string& payload, uint32_t value,
                      const zephcc_dlna_event_facts_t& facts, AnswerHandler answer, uint64_t* id) {
    ProviderRequestCallback copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      copy = questions;
    }
    return copy(first, second, payload, value, facts, std::move(answer), id);
  }

  std::mutex mutex;
  EventCallback events;
  ProviderRequestCallback questions;
  int starts = 0;
  int stops = 0;
  std::function<void()> on_stop;
  std::string closed;

 private:
  std::atomic<bool>* destroyed_;
};

class FakeRtmpRuntime final : public zephcastlane::rtmp::RtmpServiceRuntime {
 public:
  explicit FakeRtmpRuntime(std::atomic<int>* stops_seen = nullptr) : stops_seen_(stops_seen) {}

  zephcc_result_e StartAsync(zephcastlane::rtmp::RtmpSessionRuntimeConfig config,
                             SessionEventCallback session_events, MediaEventCallback media_events,
                             LogCallback log) override {
    std::lock_guard<std::mutex> lock(mutex);
    this->config = config;
    events = std::move(session_events);
    media_callback_set = static_cast<bool>(media_events);
    this->log = std::move(log);
    ++starts;
    return start_result;
  }
  zephcc_result_e Stop() override {
    if (stops_seen_ != nullptr) stops_seen_->fetch_add(1);
    std::lock_guard<std::mutex> lock(mutex);
    ++stops;
    return stop_result;
  }
  zephcc_result_e Restart(zephcastlane::rtmp::RtmpSessionRuntimeConfig config,
                          SessionEventCallback session_events, MediaEventCallback media_events,
                          LogCallback log) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ++restarts;
    }
    if (restart_result != ZEPHCC_RESULT_OK) return restart_result;
    return StartAsync(config, std::move(session_events), std::move(media_events), std::move(log));
  }
  uint32_t CloseSession(const std::string& session_id, uint64_t generation,
                        zephcastlane::rtmp::RtmpCloseReason reason) override {
    std::lock_guard<std::mutex> lock(mutex);
    closed_id = session_id;
    closed_generation = generation;
    closed_reason = reason;
    return close_result;
  }
  zephcastlane::rtmp::RtmpHostStatus GetHostStatus() override {
    std::lock_guard<std::mutex> lock(mutex);
    return status;
  }
  zephcastlane::rtmp::RtmpSessionRuntimeSnapshot Snapshot() override {
    std::lock_guard<std::mutex> lock(mutex);
    ++snapshots;
    return snapshot;
  }

  void Emit(const zephcastlane::rtmp::RtmpSessionRuntimeEvent& event) {
    SessionEventCallback copy;
    {
      std::lock_guard<std::mutex> lock(mutex);
      copy = events;
    }
    copy(event);
  }

  std::mutex mutex;
  zephcastlane::rtmp::RtmpSessionRuntimeConfig config;
  SessionEventCallback events;
  bool media_callback_set = false;
  LogCallback log;
  int starts = 0;
  int stops = 0;
  int restarts = 0;
  int snapshots = 0;
  zephcc_result_e start_result = ZEPHCC_RESULT_OK;
  zephcc_result_e stop_result = ZEPHCC_RESULT_OK;
  zephcc_result_e restart_result = ZEPHCC_RESULT_OK;
  uint32_t close_result = 0;
  std::string closed_id;
  uint64_t closed_generation = 0;
  uint32_t closed_reason = 99;
  zephcastlane::rtmp::RtmpHostStatus status;
  zephcastlane::rtmp::RtmpSessionRuntimeSnapshot snapshot;

 private:
  std::atomic<int>* stops_seen_;
};

// Puts a fake into a service and keeps a plain pointer to it (the service owns it).
template <typename Fake, typename Hook, typename... Args>
Fake* Install(zephcc_service_t* service, Hook hook, Args&&... args) {
  auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
  Fake* raw = fake.get();
  if (hook(service, std::move(fake)) != ZEPHCC_RESULT_OK) return nullptr;
  return raw;
}

inline FakeIosAirPlayRuntime* InstallAirPlay(zephcc_service_t* service,
                                             std::atomic<bool>* destroyed = nullptr) {
  return Install<FakeIosAirPlayRuntime>(service, &zephcc::core::SetIosAirPlayRuntimeForTesting,
                                        destroyed);
}
inline FakeDlnaRuntime* InstallDlna(zephcc_service_t* service,
                                    std::atomic<bool>* destroyed = nullptr) {
  return Install<FakeDlnaRuntime>(service, &zephcc::core::SetDlnaRuntimeForTesting, destroyed);
}
inline FakeRtmpRuntime* InstallRtmp(zephcc_service_t* service, std::atomic<int>* stops = nullptr) {
  return Install<FakeRtmpRuntime>(service, &zephcc::core::SetRtmpRuntimeForTesting, stops);
}

inline zephcc_ios_airplay_service_config_t AirPlayConfig(uint32_t size = 64) {
  zephcc_ios_airplay_service_config_t config{};
  config.size = size;
  config.service_name = "Test Receiver";
  return config;
}

inline zephcc_dlna_service_config_t DlnaConfig() {
  zephcc_dlna_service_config_t config{};
  config.size = sizeof(config);
  config.service_name = "Test Renderer";
  return config;
}

// Starts the DLNA route so the fake receives the service's sinks.
inline FakeDlnaRuntime* StartFakeDlna(zephcc_service_t* service,
                                      std::atomic<bool>* destroyed = nullptr) {
  FakeDlnaRuntime* fake = InstallDlna(service, destroyed);
  zephcc_dlna_service_config_t config = DlnaConfig();
  if (fake == nullptr || zephcc_service_dlna_start(service, &config) != ZEPHCC_RESULT_OK) {
    return nullptr;
  }
  return fake;
}

inline FakeIosAirPlayRuntime* StartFakeAirPlay(zephcc_service_t* service,
                                               std::atomic<bool>* destroyed = nullptr) {
  FakeIosAirPlayRuntime* fake = InstallAirPlay(service, destroyed);
  zephcc_ios_airplay_service_config_t config = AirPlayConfig();
  if (fake == nullptr || zephcc_service_ios_airplay_start(service, &config) != ZEPHCC_RESULT_OK) {
    return nullptr;
  }
  return fake;
}

// A zero-filled event of the given type, route and state, as a runtime would hand it over.
inline zephcc_event_t RuntimeEvent(uint32_t type, uint32_t route, const char* session_key,
                                   uint32_t state) {
  zephcc_event_t event;
  std::memset(&event, 0, sizeof(event));
  event.size = sizeof(event);
  event.type = type;
  event.route = route;
  event.session_key = session_key;
  event.state = state;
  event.error.size = sizeof(event.error);
  event.error.message = "ok";
  return event;
}

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_CORE_FAKE_RUNTIMES_H
