// Sessions from creation to destruction: option minimums, start per route, stop and cancel while
// a start still runs, forwarding that ends pending questions, and destruction joining the workers.

#include <atomic>
#include <cstring>
#include <thread>

#include "proto/internal.pb.h"

#include "tests/sessions/session_fixture.h"

namespace zephcc::testing {
namespace {

constexpr uint32_t kProviderPending = 0;
constexpr uint32_t kProviderCanceled = 2;

TEST_F(SessionTest, StartOptionsMinimumPerRouteType) {
  struct Case {
    uint32_t route;
    uint32_t minimum;
  } cases[] = {{1, 256}, {2, 420}, {3, 592}, {4, 256}, {5, 544}, {6, 544}, {7, 256}};
  for (const Case& c : cases) {
    zephcc_session_t* session = Create(c.route);
    EXPECT_EQ(Of(session)->MinimumStartOptionsSize(), c.minimum) << c.route;
    zephcc_session_start_options_t options = FullOptions();
    options.size = c.minimum - 1;
    EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_INVALID_ARGUMENT) << c.route;
    EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_INVALID_ARGUMENT) << c.route;
  }
}

TEST_F(SessionTest, IosStartChecksItsOptionsAndIdentity) {
  struct Case {
    const char* name;
    uint32_t size = 688;
    uint32_t family = 2;
    const char* session_key = "key-1";
    uint32_t vendor = 0x05ac;
    uint32_t product = 0x12a8;
    const char* serial = "ios-serial";
    zephcc_result_e expected = ZEPHCC_RESULT_INVALID_ARGUMENT;
  } cases[] = {
      {.name = "592 bytes passes the export but not the start", .size = 592},
      {.name = "649 bytes", .size = 649},
      {.name = "Android device family", .family = 1},
      {.name = "no session key", .session_key = nullptr},
      {.name = "vendor 0", .vendor = 0},
      {.name = "product 65536", .product = 65536},
      {.name = "empty serial", .serial = ""},
      {.name = "650 bytes and valid", .size = 650, .expected = ZEPHCC_RESULT_OK},
  };
  for (const Case& c : cases) {
    zephcc_session_t* session = Create(3, c.family, c.session_key);
    InstallIosWired(session);
    zephcc_session_start_options_t options = FullOptions();
    options.size = c.size;
    options.ios_usb_vendor_id = c.vendor;
    options.ios_usb_product_id = c.product;
    options.ios_texts[2] = c.serial;
    EXPECT_EQ(zephcc_session_start(session, &options), c.expected) << c.name;
    EXPECT_EQ(service_.LastResult(), c.expected) << c.name;
  }
}

TEST_F(SessionTest, OperationsOnAStoppedServiceGiveTwoUnrecorded) {
  zephcc_session_t* session = Create(5);
  ASSERT_EQ(zephcc_service_stop(service_.get()), ZEPHCC_RESULT_OK);
  const zephcc_result_e before = service_.LastResult();
  zephcc_session_start_options_t options = FullOptions();
  EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(service_.LastResult(), before);
}

TEST_F(SessionTest, StopIsServedWhileAnIosStartIsBlockedAndDestroyJoinsBothWorkers) {
  zephcc_session_t* session = Create(3, 2);
  FakeIosWiredRuntime* ios = InstallIosWired(session);
  ios->start_gate.Close();
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Start(key-1)"); }));

  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_OK) << "queued on the stop worker";
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Stop(0)"); }))
      << "the stop ran although the start is still blocked";
  EXPECT_FALSE(calls_.Has("Start returned"));

  // Destroy waits for the blocked start: let it go from another thread a little later.
  std::thread release([&] {
    WaitFor([&] { return calls_.Has("RequestStop(2)"); });
    ios->start_gate.Open();
  });
  Destroy(session);
  release.join();
  const std::vector<std::string> calls = calls_.Calls();
  const std::vector<std::string> expected = {
      "EnsureTransportStarted", "Start(key-1)", "RequestStop(0)", "Stop(0)",
      "RequestStop(2)",         "Start returned", "Stop(2)",       "destroyed"};
  EXPECT_EQ(calls, expected);
}

TEST_F(SessionTest, DestroyFromTheSessionsOwnWorkerIsRefusedNotDeadlocked) {
  zephcc_session_t* session = Create(3, 2);
  FakeIosWiredRuntime* ios = InstallIosWired(session);
  std::atomic<int> refused{0};
  ios->on_start = [&](const auto& callback) {
    // The route reports a state on the start worker; the host destroys the session right there.
    service_.log().SetReaction([&](zephcc_service_t* service, const zephcc_event_t& event) {
      if (event.type != ZEPHCC_EVENT_STATE) return;
      zephcc_session_destroy(session);
      if (zephcc_service_get_last_result(service) == ZEPHCC_RESULT_BAD_STATE) ++refused;
    });
    zephcc_event_t state{};
    state.size = sizeof(state);
    state.type = ZEPHCC_EVENT_STATE;
    state.route = 3;
    state.state = 3;
    state.session_key = "ios-session";
    callback(state);
    service_.log().SetReaction(nullptr);
  };
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Start returned"); }));
  EXPECT_EQ(refused.load(), 1);
  EXPECT_EQ(Of(session)->SessionId(), "ios-session") << "the session is intact";
  EXPECT_EQ(Of(session)->State(), 3u);
  Destroy(session);
  EXPECT_TRUE(calls_.Has("destroyed"));
}

TEST_F(SessionTest, AndroidAdbCancelRunsOnTheCallerWhileTheStartIsBlocked) {
  zephcc_session_t* session = Create(1);
  adb_->start_gate.Close();
  adb_->run_result.sessionId = "sdk-session-7";
  adb_->run_result.state = 8;
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Run(serial-1)"); }));

  service_.log().Clear();
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(calls_.Has("Cancel()")) << "no session id was assigned yet";
  ASSERT_EQ(service_.log().Count(), 1u);
  const RecordedEvent cancelled = service_.log().Last();
  EXPECT_EQ(cancelled.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STATE));
  EXPECT_EQ(cancelled.raw.state, 12u);
  EXPECT_EQ(cancelled.peer_key, "device-1");
  EXPECT_EQ(cancelled.raw.stop_facts.size, 68u);
  EXPECT_EQ(cancelled.raw.stop_facts.field_mask, 127u);

  adb_->start_gate.Open();
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("StartPostStartStreams"); }));
  ASSERT_TRUE(WaitFor([&] { return Of(session)->SessionId() == "sdk-session-7"; }));
  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(calls_.Has("Stop(sdk-session-7,/usr/bin/adb)")) << "the stop keeps the tool path";
  const RecordedEvent stopped = service_.log().Last();
  EXPECT_EQ(stopped.raw.previous_state, 8u);
  EXPECT_EQ(stopped.raw.state, 10u);
  uint64_t fact = 0;
  std::memcpy(&fact, reinterpret_cast<const unsigned char*>(&stopped.raw) + 664, 8);
  EXPECT_EQ(fact, 0x1122334455667788ULL);
}

TEST_F(SessionTest, AndroidAdbStartReportCarriesReadyEventsBeforeTheErrorCopy) {
  zephcc_session_t* session = Create(1);
  adb_->run_code = ZEPHCC_RESULT_IO_ERROR;
  adb_->run_result.state = 11;
  adb_->run_result.peerKey = "device-1";
  adb_->run_result.resultText = "helper push failed";
  adb_->run_result.readyEvents[1].present = true;
  adb_->run_result.readyEvents[1].event.type = ZEPHCC_EVENT_STATE;
  adb_->run_result.readyEvents[1].event.state = 4;
  adb_->run_result.readyEvents[0].present = true;  // size not 1336: skipped
  service_.log().Clear();
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return service_.log().Count() == 3; }));
  const std::vector<RecordedEvent> events = service_.log().Events();
  EXPECT_EQ(events[0].raw.state, 11u);
  EXPECT_EQ(events[0].raw.error.code, static_cast<uint32_t>(ZEPHCC_RESULT_IO_ERROR));
  EXPECT_EQ(events[0].raw.error.domain, 1u);
  EXPECT_EQ(events[1].raw.state, 4u) << "the ready-made event";
  EXPECT_EQ(events[1].peer_key, "device-1");
  EXPECT_EQ(events[2].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
  EXPECT_EQ(events[2].raw.state, 11u);
}

TEST_F(SessionTest, AndroidAdbConnectTimeoutBecomesAnErrorEventAndTheLastResult) {
  zephcc_session_t* session = Create(1);
  zephcc_session_start_options_t options = FullOptions();
  const auto request = Of(session)->MakeAndroidAdbRequest(options);
  ASSERT_TRUE(request.connectTimeoutHandler);
  zephcc::session::android_adb::AndroidAdbConnectTimeoutEvent timeout;
  timeout.sessionId = "sdk-session-3";
  timeout.deviceId = "device-1";
  timeout.deviceKey = "device-key-1";
  timeout.routeKey = "device-key-1";
  timeout.adbSerial = "serial-1";
  timeout.state = 11;
  timeout.result = zephcc::core::MakeResult(ZEPHCC_RESULT_TIMEOUT, 0, 1, 0, 0, 0, 1, 0,
                                            "adb connect timeout", "adb connect timeout fired");
  service_.log().Clear();
  request.connectTimeoutHandler(timeout);
  ASSERT_EQ(service_.log().Count(), 1u);
  const RecordedEvent event = service_.log().Last();
  EXPECT_EQ(event.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
  EXPECT_EQ(event.raw.route, 1u);
  EXPECT_EQ(event.session_key, "sdk-session-3");
  EXPECT_EQ(event.peer_key, "device-1");
  EXPECT_EQ(event.raw.previous_state, 4u);
  EXPECT_EQ(event.raw.state, 11u);
  EXPECT_EQ(event.message, "adb connect timeout");
  EXPECT_EQ(event.detail, "adb connect timeout fired");
  const char* const expected[8] = {"device-1", "device-key-1", "device-key-1", "serial-1",
                                   "device-key-1", "device-key-1", nullptr, nullptr};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Text(event.raw.route_identity.texts[i]), Text(expected[i])) << i;
  }
  EXPECT_EQ(event.raw.route_identity.texts[6], nullptr);
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_TIMEOUT);
}

TEST_F(SessionTest, RouteForwarderEndsPendingQuestionsOnlyAtEndingStates) {
  zephcc_session_t* session = Create(1);
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("StartPostStartStreams"); })) << "start reported";
  const auto forward = adb_->events.Get();

  struct Case {
    const char* key;
    uint32_t state;
    bool cancels;
  } cases[] = {{"s1", 9, false}, {"s1", 5, false}, {"s1", 6, true},  {"s1", 8, true},
               {"s1", 12, true}, {"s1", 10, true}, {nullptr, 10, true}, {nullptr, 3, false}};
  for (const Case& c : cases) {
    const std::string key = c.key != nullptr ? c.key : "";
    const uint64_t question = PendingQuestion(key);
    zephcc_event_t event{};
    event.size = sizeof(event);
    event.type = ZEPHCC_EVENT_STATE;
    event.route = 1;
    event.session_key = c.key;
    event.state = c.state;
    // The question is ended before the host sees the event.
    uint32_t seen = 99;
    service_.log().SetReaction([&](zephcc_service_t*, const zephcc_event_t&) { seen = QuestionState(question); });
    forward(event);
    service_.log().SetReaction(nullptr);
    EXPECT_EQ(seen, c.cancels ? kProviderCanceled : kProviderPending) << key << " " << c.state;
    Context()->FailPendingProviderRequest(key);
  }
}

TEST_F(SessionTest, WirelessStartChoosesTheSessionIdAndTerminalEventsEndItsQuestions) {
  zephcc_session_t* session = Create(6, 3, "");
  wireless_->start_result.routeType = 6;
  wireless_->start_result.sessionId = "guid-1";
  wireless_->start_result.state = 3;
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  EXPECT_EQ(Of(session)->SessionId(), "guid-1") << "chosen while the request is built";
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Start(guid-1)"); }));
  ASSERT_TRUE(WaitFor([&] { return EventsOfType(ZEPHCC_EVENT_STATE).size() == 1; }));
  EXPECT_EQ(EventsOfType(ZEPHCC_EVENT_STATE)[0].raw.route, 6u);

  // A trust request of the receive server, pending until the session ends.
  const auto request = wireless_->LastRequest();
  ASSERT_TRUE(request.server.trustCallback);
  bool answered = false;
  proto::internal::RequestEvent trust;
  trust.set_request_info("{}");
  request.server.trustCallback("", [&](proto::internal::RequestResult) { answered = true; }, trust);
  const uint64_t question = EventsOfType(ZEPHCC_EVENT_PROVIDER_REQUEST).back().raw.request_id;
  EXPECT_EQ(QuestionState(question), kProviderPending);

  zephcc_event_t closed{};
  closed.size = sizeof(closed);
  closed.type = ZEPHCC_EVENT_STATE;
  closed.route = 6;
  closed.session_key = "guid-1";
  closed.state = 11;
  wireless_->events.Get()(closed);
  EXPECT_EQ(QuestionState(question), kProviderCanceled);
  EXPECT_FALSE(answered);
}

TEST_F(SessionTest, WirelessStartFailureIsOneErrorEventAndCancelReportsWithAnErrorCopy) {
  zephcc_session_t* session = Create(5, 3);
  wireless_->start_code = ZEPHCC_RESULT_TIMEOUT;
  wireless_->start_result.state = 11;
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return EventsOfType(ZEPHCC_EVENT_ERROR).size() == 1; }));
  EXPECT_TRUE(EventsOfType(ZEPHCC_EVENT_STATE).empty());

  const uint64_t question = PendingQuestion("guid-1");
  service_.log().Clear();
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(QuestionState(question), kProviderCanceled);
  const std::vector<RecordedEvent> events = service_.log().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STATE));
  EXPECT_EQ(events[0].raw.previous_state, 11u);
  EXPECT_EQ(events[0].raw.state, 12u);
  EXPECT_EQ(events[1].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
}

TEST_F(SessionTest, DestroyingAWirelessSessionEndsItsQuestionsThenStopsTheRoute) {
  zephcc_session_t* session = Create(5, 3);
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Start(guid-1)"); }));
  const uint64_t question = PendingQuestion("guid-1");
  Destroy(session);
  EXPECT_EQ(QuestionState(question), kProviderCanceled);
  EXPECT_TRUE(calls_.Has("Stop(guid-1,2)"));
}

TEST_F(SessionTest, AndroidWiredFailedStartReportsElevenThenErrorThenStopsWithReasonThree) {
  zephcc_session_t* session = Create(2);
  FakeAndroidWiredRuntime* wired = InstallAndroidWired(session);
  wired->start_code = ZEPHCC_RESULT_IO_ERROR;
  service_.log().Clear();
  IdentityTextLog identity(service_);
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  // The task's result may land before the queueing result is recorded; the events tell.
  ASSERT_TRUE(WaitFor([&] { return service_.log().Count() == 3; }));
  const std::vector<RecordedEvent> events = service_.log().Events();
  EXPECT_EQ(events[0].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STATE));
  EXPECT_EQ(events[0].raw.state, 11u);
  EXPECT_EQ(events[0].raw.route_identity.facts_kind, 225u);
  EXPECT_EQ(identity.All().at(0)[0], "wired-fact");
  EXPECT_EQ(events[1].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
  EXPECT_EQ(events[2].raw.stop_facts.field_mask, 224u) << "the reason-3 stop report";
  EXPECT_TRUE(calls_.Has("Stop(3)"));
  EXPECT_EQ(Of(session)->State(), 11u);
}

TEST_F(SessionTest, AndroidWiredStartWithoutTheSessionRuntimeFailsAfterThePreflight) {
  zephcc_session_t* session = Create(2);
  Of(session)->ReplaceAndroidWiredRuntime(nullptr);
  service_.log().Clear();
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return service_.log().Count() == 2; }));
  const std::vector<RecordedEvent> events = service_.log().Events();
  EXPECT_EQ(events[0].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STATE));
  EXPECT_EQ(events[0].raw.state, 11u) << "not the preflight's state 3";
  EXPECT_EQ(events[0].raw.error.code, static_cast<uint32_t>(ZEPHCC_RESULT_BAD_STATE));
  EXPECT_EQ(events[1].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
  EXPECT_EQ(Of(session)->State(), 11u);
}

TEST_F(SessionTest, AndroidWiredStopIsQueuedAndCancelRunsOnTheCaller) {
  zephcc_session_t* session = Create(2);
  InstallAndroidWired(session);
  service_.log().Clear();
  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return service_.log().Count() == 1; }));
  EXPECT_EQ(service_.log().Last().raw.state, 10u);
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_OK);
  EXPECT_EQ(service_.log().Last().raw.state, 12u) << "reported before cancel returned";
  EXPECT_EQ(service_.log().Last().raw.previous_state, 10u);
}

TEST_F(SessionTest, UsbStopsWithoutTheirRuntime) {
  zephcc_session_t* ios = Create(3, 2);
  Of(ios)->ReplaceIosWiredRuntime(nullptr);
  EXPECT_EQ(zephcc_session_stop(ios), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(zephcc_session_cancel(ios), ZEPHCC_RESULT_BAD_STATE);

  // The Android wired stop still closes the session and reports it; the cancel cannot.
  zephcc_session_t* wired = Create(2);
  Of(wired)->ReplaceAndroidWiredRuntime(nullptr);
  service_.log().Clear();
  EXPECT_EQ(zephcc_session_stop(wired), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return service_.log().Count() == 1; }));
  EXPECT_EQ(service_.log().Last().raw.previous_state, 0u);
  EXPECT_EQ(service_.log().Last().raw.state, 10u);
  EXPECT_EQ(Of(wired)->State(), 10u);
  EXPECT_EQ(zephcc_session_cancel(wired), ZEPHCC_RESULT_BAD_STATE);
}

TEST_F(SessionTest, AndroidWiredForwarderStopsTheRuntimeOnTerminalAndCancelAtEndErrors) {
  zephcc_session_t* session = Create(2);
  FakeAndroidWiredRuntime* wired = StartAndroidWired(session);
  ASSERT_FALSE(HasFailure());
  const auto forward = wired->events.Get();

  auto error_event = [](uint32_t code, uint32_t state, uint8_t terminal) {
    zephcc_event_t event{};
    event.size = sizeof(event);
    event.type = ZEPHCC_EVENT_ERROR;
    event.route = 2;
    event.previous_state = 8;
    event.state = state;
    event.error.size = sizeof(event.error);
    event.error.code = code;
    event.error.stage = 5;
    event.error.category = 3;
    event.error.terminal = terminal;
    event.error.message = "transfer failed";
    return event;
  };

  // Terminal transfer error while the device went away: the host sees it rewritten, after the
  // runtime was stopped with reason 3.
  wired->device_removed = true;
  service_.log().Clear();
  forward(error_event(ZEPHCC_RESULT_IO_ERROR, 11, 1));
  std::vector<RecordedEvent> events = service_.log().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].raw.error.code, static_cast<uint32_t>(ZEPHCC_RESULT_NOT_FOUND));
  EXPECT_EQ(events[0].message, "android wired device was removed during transfer cleanup");
  EXPECT_EQ(events[0].session_key, "sdk-session-1") << "null texts become the session's";
  EXPECT_EQ(events[0].peer_key, "device-1");
  EXPECT_EQ(calls_.Calls().back(), "Stop(3)");

  // Cancel at the end: delivered first, then the runtime stops with reason 4.
  wired->device_removed = false;
  service_.log().Clear();
  forward(error_event(ZEPHCC_RESULT_CANCELED, 9, 0));
  events = service_.log().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].raw.error.code, static_cast<uint32_t>(ZEPHCC_RESULT_CANCELED));
  EXPECT_EQ(calls_.Calls().back(), "Stop(4)");

  // Any other error is only delivered.
  service_.log().Clear();
  forward(error_event(ZEPHCC_RESULT_IO_ERROR, 8, 0));
  EXPECT_EQ(service_.log().Count(), 1u);
}

TEST_F(SessionTest, AndroidWiredCleanupThatReportsNoStateKeepsTheFailedState) {
  zephcc_session_t* session = Create(2);
  FakeAndroidWiredRuntime* wired = StartAndroidWired(session);
  ASSERT_FALSE(HasFailure());
  wired->stop_reports_state = false;
  wired->stop_reports = false;

  zephcc_event_t failed{};
  failed.size = sizeof(failed);
  failed.type = ZEPHCC_EVENT_ERROR;
  failed.route = 2;
  failed.previous_state = 8;
  failed.state = 11;
  failed.error.size = sizeof(failed.error);
  failed.error.code = ZEPHCC_RESULT_IO_ERROR;
  failed.error.terminal = 1;
  failed.error.message = "transfer failed";
  service_.log().Clear();
  wired->events.Get()(failed);
  EXPECT_EQ(calls_.Calls().back(), "Stop(3)");
  EXPECT_EQ(service_.log().Count(), 1u) << "the error itself; the clean-up asked for no report";
  EXPECT_EQ(Of(session)->State(), 11u) << "not back to 0";
}

TEST_F(SessionTest, IosWiredForwarderTakesStateAndSessionIdOnlyFromStateEvents) {
  zephcc_session_t* session = Create(3, 2);
  FakeIosWiredRuntime* ios = InstallIosWired(session);
  zephcc_session_start_options_t options = FullOptions();
  ASSERT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("Start returned"); }));
  const auto forward = ios->events.Get();

  struct Case {
    const char* name;
    uint32_t type;
    const char* session_key;
    uint32_t state;
    std::string expected_id;
    uint32_t expected_state;
  } cases[] = {
      {"state event with a session key", ZEPHCC_EVENT_STATE, "ios-s1", 3, "ios-s1", 3},
      {"state event without one keeps the id", ZEPHCC_EVENT_STATE, nullptr, 8, "ios-s1", 8},
      {"error event changes nothing", ZEPHCC_EVENT_ERROR, "other", 11, "ios-s1", 8},
  };
  for (const Case& c : cases) {
    zephcc_event_t event{};
    event.size = sizeof(event);
    event.type = c.type;
    event.route = 3;
    event.session_key = c.session_key;
    event.state = c.state;
    service_.log().Clear();
    forward(event);
    EXPECT_EQ(service_.log().Count(), 1u) << c.name << ": delivered as it came";
    EXPECT_EQ(Of(session)->SessionId(), c.expected_id) << c.name;
    EXPECT_EQ(Of(session)->State(), c.expected_state) << c.name;
    EXPECT_EQ(Of(session)->DeviceId(), "device-1") << c.name;
  }
}

TEST_F(SessionTest, AccessoryNotificationFailureReportsThenStops) {
  zephcc_session_t* session = Create(2);
  FakeAndroidWiredRuntime* wired = InstallAndroidWired(session);
  wired->device_result = ZEPHCC_RESULT_IO_ERROR;
  zephcc_android_wired_device_t device{};
  device.size = sizeof(device);
  device.usb_port_text = "3";
  service_.log().Clear();
  EXPECT_EQ(zephcc_session_android_wired_aoa_device_connected(session, &device),
            ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(calls_.Has("OnAoaDeviceConnected(device-1,3)"));
  const std::vector<RecordedEvent> events = service_.log().Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].raw.state, 11u);
  EXPECT_EQ(events[1].raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_ERROR));
  EXPECT_EQ(events[2].raw.stop_facts.size, 68u);
  EXPECT_EQ(calls_.Calls().back(), "Stop(3)");

  EXPECT_EQ(zephcc_session_android_wired_driver_install_finished(session, &device, 7),
            ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(calls_.Has("OnDriverInstallFinished(1)"));
}

}  // namespace
}  // namespace zephcc::testing
