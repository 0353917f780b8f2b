// A host program's side of the AirPlay receiver, through the exported zephcc_ functions
// only: one service, its event callback, and its answers to the questions.
#ifndef CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_TEST_HOST_H
#define CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_TEST_HOST_H

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "recorded_event.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay::testing {

// Records the host fills, written at their documented offsets.
template <std::size_t Size>
struct Record {
  alignas(8) unsigned char bytes[Size] = {};
  Record() { Put<std::uint32_t>(0, Size); }
  template <typename T>
  Record& Put(std::size_t offset, T value) {
    std::memcpy(bytes + offset, &value, sizeof value);
    return *this;
  }
  template <typename T>
  const T* as() const {
    return reinterpret_cast<const T*>(bytes);
  }
};

// The test host: one service, its event callback, and its answers to the questions.
class Host {
 public:
  Host() {
    Record<24> config;
    EXPECT_EQ(zephcc_service_create(config.as<zephcc_service_config_t>(), &service_), 0);
    Record<24> callbacks;
    callbacks.Put(8, &Host::OnEvent).Put<void*>(16, this);
    EXPECT_EQ(zephcc_service_set_callbacks(service_, callbacks.as<zephcc_service_callbacks_t>()), 0);
    EXPECT_EQ(zephcc_service_start(service_), 0);
  }
  ~Host() {
    zephcc_service_stop(service_);
    zephcc_service_release(service_);
  }

  zephcc_service_t* service() const { return service_; }
  EventLog& log() { return log_; }
  std::atomic<std::uint32_t> admissionAnswer{0};

  void SetHook(std::function<void(Host&, const RecordedEvent&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }

  std::vector<RecordedEvent> StateEvents() const {
    std::vector<RecordedEvent> states;
    for (const auto& event : log_.Events()) {
      if (event.type == 2 && event.route == 4) states.push_back(event);
    }
    return states;
  }

  int Port() const {
    std::lock_guard lock(mutex_);
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
      std::smatch match;
      if (std::regex_search(*line, match, std::regex("on port (\\d+)"))) return std::stoi(match[1]);
    }
    return 0;
  }

  static void Log(zephcc_log_level_e, const char* text, void* user_data) {
    auto* host = static_cast<Host*>(user_data);
    std::lock_guard lock(host->mutex_);
    host->lines_.emplace_back(text);
  }

 private:
  static void OnEvent(zephcc_service_t* service, const zephcc_event_t* event, void* user_data) {
    auto& host = *static_cast<Host*>(user_data);
    host.log_.Add(*event);
    const RecordedEvent recorded = RecordedEvent::From(*event);
    if (recorded.type == 3) host.Answer(service, *event);
    std::function<void(Host&, const RecordedEvent&)> hook;
    {
      std::lock_guard lock(host.mutex_);
      hook = host.hook_;
    }
    if (hook) hook(host, recorded);
  }

  // Answers from inside the callback, which the library allows; a held admission question
  // waits for AnswerHeldAdmission.
  void Answer(zephcc_service_t* service, const zephcc_event_t& event) {
    const auto kind = event_layout::Get<std::uint32_t>(event, 32);
    const auto id = event_layout::Get<std::uint64_t>(event, 40);
    if (kind == 12 && holdAdmission) {
      heldAdmission = id;
      return;
    }
    EXPECT_EQ(Submit(service, kind, id), 0);
  }

 public:
  zephcc_result_e Submit(zephcc_service_t* service, std::uint32_t kind, std::uint64_t id) {
    const char* capability = R"({"width":1280,"height":720,"maxFps":30})";
    Record<48> answer;
    answer.Put<std::uint32_t>(4, kind).Put<std::uint64_t>(8, id);
    answer.Put<std::uint32_t>(16, kind == 13 ? 0u : admissionAnswer.load());
    if (kind == 13) answer.Put<const char*>(32, capability);
    return zephcc_service_submit_provider_result(service, answer.as<zephcc_provider_result_t>());
  }
  zephcc_result_e AnswerHeldAdmission() { return Submit(service_, 12, heldAdmission.exchange(0)); }
  std::atomic<bool> holdAdmission{false};
  std::atomic<std::uint64_t> heldAdmission{0};

 private:

  zephcc_service_t* service_ = nullptr;
  EventLog log_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::function<void(Host&, const RecordedEvent&)> hook_;
};

// The DNS-SD sandbox an AirPlay receiver advertises in; nothing (and why) when this machine
// cannot make one.
inline std::unique_ptr<zeph::testing::AvahiSandbox> AirPlaySandbox(std::string* why) {
  auto sandbox = zeph::testing::AvahiSandbox::start(why);
  if (sandbox) ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);
  return sandbox;
}

// The AirPlay start record: a name, the engine's log level 7, and the host's log function.
inline zephcc_result_e StartAirPlay(Host& host) {
  Record<64> config;
  config.Put<const char*>(8, "Zeph Host").Put<std::uint32_t>(28, 50).Put<std::uint32_t>(40, 7);
  config.Put(48, &Host::Log).Put<void*>(56, &host);
  return zephcc_service_ios_airplay_start(host.service(),
                                          config.as<zephcc_ios_airplay_service_config_t>());
}

}  // namespace zephcastlane::ios_airplay::testing

#endif  // CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_TEST_HOST_H
