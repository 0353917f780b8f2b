#ifndef CASTLANE_TESTS_CORE_TEST_HOST_H
#define CASTLANE_TESTS_CORE_TEST_HOST_H

// A small test host: it drives libCastlane through the public header only and records every
// event its callback receives (with copies of the texts, which live only during the call).

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/deadline.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {

inline std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

struct RecordedEvent {
  zephcc_event_t raw{};  // pointers inside are dangling after the call
  std::string session_key;
  std::string peer_key;
  std::string payload;
  std::string message;
  std::string detail;
  bool session_key_null = true;
  bool peer_key_null = true;
  bool detail_null = true;
  std::string rtmp_code_text;
  std::string rtmp_peer_text;
  std::string rtmp_extra_text;
  std::string rtmp_schema;
  std::string rtmp_application;
  std::string rtmp_payload_text;
  std::vector<uint8_t> rtmp_data;
};

inline RecordedEvent Record(const zephcc_event_t& event) {
  RecordedEvent recorded;
  recorded.raw = event;
  recorded.session_key = Text(event.session_key);
  recorded.peer_key = Text(event.peer_key);
  recorded.session_key_null = event.session_key == nullptr;
  recorded.peer_key_null = event.peer_key == nullptr;
  recorded.payload = Text(event.request_payload);
  recorded.message = Text(event.error.message);
  recorded.detail = Text(event.error.detail);
  recorded.detail_null = event.error.detail == nullptr;
  recorded.rtmp_code_text = Text(event.rtmp.code_text);
  recorded.rtmp_peer_text = Text(event.rtmp.peer_text);
  recorded.rtmp_extra_text = Text(event.rtmp.extra_text);
  recorded.rtmp_schema = Text(event.rtmp.schema);
  recorded.rtmp_application = Text(event.rtmp.application);
  recorded.rtmp_payload_text = Text(event.rtmp.packet.payload_text);
  if (event.rtmp.packet.data != nullptr) {
    const auto* bytes = static_cast<const uint8_t*>(event.rtmp.packet.data);
    recorded.rtmp_data.assign(bytes, bytes + event.rtmp.packet.data_size);
  }
  return recorded;
}

// Records events; an optional reaction runs inside the callback (on the library's thread).
class EventLog {
 public:
  using Reaction = std::function<void(zephcc_service_t*, const zephcc_event_t&)>;

  static void OnEvent(zephcc_service_t* service, const zephcc_event_t* event, void* user_data) {
    auto* log = static_cast<EventLog*>(user_data);
    Reaction reaction;
    {
      std::lock_guard<std::mutex> lock(log->mutex_);
      log->events_.push_back(Record(*event));
      reaction = log->reaction_;
    }
    log->changed_.notify_all();
    if (reaction) reaction(service, *event);
  }

  zephcc_service_callbacks_t Callbacks() {
    zephcc_service_callbacks_t callbacks{};
    callbacks.size = sizeof(callbacks);
    callbacks.on_event = &EventLog::OnEvent;
    callbacks.user_data = this;
    return callbacks;
  }

  void SetReaction(Reaction reaction) {
    std::lock_guard<std::mutex> lock(mutex_);
    reaction_ = std::move(reaction);
  }

  std::vector<RecordedEvent> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
  }
  RecordedEvent Last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.back();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RecordedEvent> events_;
  Reaction reaction_;
};

// A created service with the log as its callback; started unless asked otherwise.
class ServiceHandle {
 public:
  explicit ServiceHandle(bool start = true, bool callbacks = true) {
    zephcc_service_config_t config{};
    config.size = sizeof(config);
    if (zephcc_service_create(&config, &service_) != ZEPHCC_RESULT_OK) service_ = nullptr;
    if (callbacks) {
      zephcc_service_callbacks_t cb = log_.Callbacks();
      zephcc_service_set_callbacks(service_, &cb);
    }
    if (start) zephcc_service_start(service_);
  }
  ~ServiceHandle() { Release(); }
  ServiceHandle(const ServiceHandle&) = delete;
  ServiceHandle& operator=(const ServiceHandle&) = delete;

  void Release() {
    if (service_ != nullptr) zephcc_service_release(service_);
    service_ = nullptr;
  }
  zephcc_service_t* get() const { return service_; }
  operator zephcc_service_t*() const { return service_; }
  EventLog& log() { return log_; }

  zephcc_result_e LastResult() const { return zephcc_service_get_last_result(service_); }
  zephcc_error_info_t LastError() const {
    zephcc_error_info_t error{};
    error.size = sizeof(error);
    zephcc_service_get_last_error(service_, &error);
    return error;
  }
  // Records 0 as the last result (a start of a started service changes nothing else).
  void ResetLastResult() const {
    if (zephcc_service_start(service_) != ZEPHCC_RESULT_OK) std::abort();
  }

 private:
  EventLog log_;
  zephcc_service_t* service_ = nullptr;
};

// Waits until pred holds or the time runs out.
inline bool WaitFor(const std::function<bool()>& pred,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(limit);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_CORE_TEST_HOST_H
