#ifndef CASTLANE_TESTS_CORE_TEST_HOST_H
#define CASTLANE_TESTS_CORE_TEST_HOST_H

// A small test host: it drives libCastlane through the public header only and records every
// event its callback receives (testing/event_log.h).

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

#include "testing/event_log.h"
#include "testing/recorded_event.h"
#include "testsupport/deadline.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {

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
