#ifndef CASTLANE_TESTS_SESSIONS_SESSION_FIXTURE_H
#define CASTLANE_TESTS_SESSIONS_SESSION_FIXTURE_H

// A started service with fake session runtimes, and helpers to create and start sessions on it
// through the exported interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/service_context.h"
#include "core/session_context.h"
#include "tests/core/test_host.h"
#include "tests/sessions/fake_session_runtimes.h"
#include "zephcc/zephcc_testing.h"

namespace zephcc::testing {

inline zephcc_session_start_options_t FullOptions() {
  zephcc_session_start_options_t options{};
  options.size = sizeof(options);
  options.adb_serial = "serial-1";
  options.adb_tool_path = "/usr/bin/adb";
  options.device_guid = "guid-1";
  static const char* const ios[5] = {"udid", "", "ios-serial", "", ""};
  for (int i = 0; i < 5; ++i) options.ios_texts[i] = ios[i];
  options.ios_usb_vendor_id = 0x05ac;
  options.ios_usb_product_id = 0x12a8;
  return options;
}

// Copies of the route identity texts of every event, taken during the host call (the texts are
// valid only then).
class IdentityTextLog {
 public:
  explicit IdentityTextLog(ServiceHandle& service) : service_(service) {
    service_.log().SetReaction([this](zephcc_service_t*, const zephcc_event_t& event) {
      std::array<std::string, 8> texts;
      for (size_t i = 0; i < texts.size(); ++i) texts[i] = Text(event.route_identity.texts[i]);
      std::lock_guard<std::mutex> lock(mutex_);
      all_.push_back(texts);
    });
  }
  ~IdentityTextLog() { service_.log().SetReaction(nullptr); }
  IdentityTextLog(const IdentityTextLog&) = delete;
  IdentityTextLog& operator=(const IdentityTextLog&) = delete;

  std::vector<std::array<std::string, 8>> All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_;
  }

 private:
  ServiceHandle& service_;
  mutable std::mutex mutex_;
  std::vector<std::array<std::string, 8>> all_;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zephcc::core::ServiceContext* context = Context();
    auto adb = std::make_unique<FakeAndroidAdbRuntime>(&calls_);
    adb_ = adb.get();
    context->ReplaceAndroidAdbRuntime(std::move(adb));
    auto wireless = std::make_unique<FakeWirelessRuntime>(&calls_);
    wireless_ = wireless.get();
    context->ReplaceWirelessSendRuntime(std::move(wireless));
    context->ReplaceAndroidWiredPreflightRuntime(std::make_unique<FakeAndroidWiredPreflight>());
  }
  void TearDown() override {
    for (zephcc_session_t* session : sessions_) zephcc_session_destroy(session);
  }

  zephcc::core::ServiceContext* Context() {
    return zephcc::core::ServiceContext::FromHandle(service_.get());
  }
  static zephcc::core::SessionContext* Of(zephcc_session_t* session) {
    return zephcc::core::SessionContext::FromHandle(session);
  }

  zephcc_session_t* Create(uint32_t route, uint32_t family = 1, const char* session_key = "key-1") {
    zephcc_session_create_config_t config{};
    config.size = sizeof(config);
    config.device_id = "device-1";
    config.device_key = "device-key-1";
    config.route_type = route;
    config.device_family = family;
    config.profile = 3;
    config.session_key = session_key;
    zephcc_session_t* session = nullptr;
    EXPECT_EQ(zephcc_session_create(service_.get(), &config, &session), ZEPHCC_RESULT_OK);
    sessions_.push_back(session);
    return session;
  }
  // Destroys a session this fixture created (TearDown then leaves it alone).
  void Destroy(zephcc_session_t* session) {
    std::erase(sessions_, session);
    zephcc_session_destroy(session);
  }

  FakeAndroidWiredRuntime* InstallAndroidWired(zephcc_session_t* session) {
    auto runtime = std::make_unique<FakeAndroidWiredRuntime>(&calls_);
    FakeAndroidWiredRuntime* raw = runtime.get();
    Of(session)->ReplaceAndroidWiredRuntime(std::move(runtime));
    return raw;
  }
  // Starts `session` (a wired Android one) on a fake runtime and waits for the start's report.
  FakeAndroidWiredRuntime* StartAndroidWired(zephcc_session_t* session) {
    FakeAndroidWiredRuntime* wired = InstallAndroidWired(session);
    zephcc_session_start_options_t options = FullOptions();
    EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
    EXPECT_TRUE(WaitFor([&] { return EventsOfType(ZEPHCC_EVENT_STATE).size() == 1; }))
        << "start reported";
    return wired;
  }
  FakeIosWiredRuntime* InstallIosWired(zephcc_session_t* session) {
    auto runtime = std::make_unique<FakeIosWiredRuntime>(&calls_);
    FakeIosWiredRuntime* raw = runtime.get();
    EXPECT_EQ(zephcc::core::SetIosWiredRuntimeForTesting(session, std::move(runtime)),
              ZEPHCC_RESULT_OK);
    return raw;
  }

  // Events of one type, in delivery order.
  std::vector<RecordedEvent> EventsOfType(uint32_t type) {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& event : service_.log().Events()) {
      if (event.raw.type == type) found.push_back(event);
    }
    return found;
  }

  // Raises an authentication question filed under `key`; returns its request id.
  uint64_t PendingQuestion(const std::string& key) {
    uint64_t id = 0;
    EXPECT_EQ(Context()->RequestProvider(
                  service_.get(), 6, 5, key.c_str(), nullptr, "{}", 0,
                  [](const zephcc_provider_result_t&) {}, &id, nullptr, nullptr),
              ZEPHCC_RESULT_OK);
    // Other events of the session may still be arriving; the question has its own.
    const std::vector<RecordedEvent> questions = EventsOfType(ZEPHCC_EVENT_PROVIDER_REQUEST);
    EXPECT_EQ(std::count_if(questions.begin(), questions.end(),
                            [id](const RecordedEvent& e) { return e.raw.request_id == id; }),
              1);
    return id;
  }
  uint32_t QuestionState(uint64_t id) {
    uint32_t state = 99;
    Context()->ProviderRequestState(id, &state);
    return state;
  }

  CallLog calls_;
  ServiceHandle service_;
  FakeAndroidAdbRuntime* adb_ = nullptr;
  FakeWirelessRuntime* wireless_ = nullptr;
  std::vector<zephcc_session_t*> sessions_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_SESSIONS_SESSION_FIXTURE_H
