// The DLNA route adapters against scripted library events and a fake library table.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "fake_castlane.h"
#include "mgr/provider_thread.h"
#include "rtmp_events.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_manager_provider_bridge.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_media_bridge.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_route_cutover_adapter.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace castlane_sdk_dlna;
namespace fake = fake_castlane;

zephcc_event_t dlnaEvent(uint32_t type, uint32_t kind, const char* session = "dlna-session-r1",
                         uint64_t generation = 1) {
  zephcc_event_t event{};
  event.size = sizeof(event);
  event.type = type;
  event.route = ZEPHCC_ROUTE_DLNA;
  event.session_key = session;
  event.peer_key = "r1";
  event.error.size = 48;
  event.error.message = "ok";
  event.dlna.size = 144;
  event.dlna.kind = kind;
  event.dlna.generation = generation;
  return event;
}

zephcc_event_t admission(int gate, uint64_t requestId, const char* session = "dlna-session-r1") {
  auto event = dlnaEvent(ZEPHCC_EVENT_PROVIDER_REQUEST, 4, session);
  event.request_kind = ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION;
  event.request_id = requestId;
  event.dlna.gate = gate;
  return event;
}

zephcc_event_t stateEvent(uint32_t state, const char* session = "dlna-session-r1", uint64_t generation = 1) {
  auto event = dlnaEvent(ZEPHCC_EVENT_STATE, 10, session, generation);
  event.dlna.session_state = state;
  return event;
}

// The library ends a session with a service event of facts kind 13.
zephcc_event_t closeEvent(uint32_t reason, const char* message = "ok", uint32_t code = 0,
                          const char* session = "dlna-session-r1", uint64_t generation = 1) {
  auto event = dlnaEvent(ZEPHCC_EVENT_STARTED, 13, session, generation);
  event.dlna.reason = reason;
  event.error.message = message;
  event.error.detail_code = code;
  return event;
}

template <typename T>
QList<T> values(const QSignalSpy& spy, int argument = 0) {
  QList<T> list;
  for (const auto& args : spy) list.append(args.at(argument).value<T>());
  return list;
}

class DlnaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    fake::reset();
  }
};

TEST_F(DlnaTest, AdmissionGatesAnswerWithStatusCodeAndText) {
  struct Case {
    const char* what;
    DlnaPolicyHooks hooks;
    int gate;
    int status;
    int code;
    const char* text;
  };
  const auto yes = [] { return true; };
  const auto no = [] { return false; };
  const Case cases[] = {
      {"gate 0 without hook", DlnaPolicyHooks{}, 0, 0, 0, "allowed"},
      {"gate 0 up to date", DlnaPolicyHooks{no, yes}, 0, 0, 0, "allowed"},
      {"gate 0 update first", DlnaPolicyHooks{yes, yes}, 0, 10, 8, "dlna admission denied"},
      {"gate 1 signed in", DlnaPolicyHooks{no, yes}, 1, 0, 0, "allowed"},
      {"gate 1 signed out", DlnaPolicyHooks{no, no}, 1, 10, 40, "dlna admission denied"},
      {"gate 1 without hook", DlnaPolicyHooks{}, 1, 10, 40, "dlna admission denied"},
      {"gate 2", DlnaPolicyHooks{}, 2, 0, 0, "allowed"},
      {"gate 3", DlnaPolicyHooks{}, 3, 0, 0, "allowed"},
      {"gate 4", DlnaPolicyHooks{}, 4, 1, 0, "allowed"},
  };
  for (const Case& c : cases) {
    CastlaneSdkDlnaManagerProviderBridge bridge;
    bridge.setPolicyHooks(c.hooks);
    QList<QString> order;
    QObject::connect(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalManagerUpdate,
                     [&](const DlnaManagerUpdate& update) {
                       order.append(QStringLiteral("update %1 %2").arg(update.appCompatibleCode).arg(update.message));
                       EXPECT_TRUE(update.errorOccurred);
                       EXPECT_EQ(update.device.connectType, 5);
                       EXPECT_EQ(update.device.deviceId, "r1");
                     });
    QObject::connect(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalProviderResultReady,
                     [&](const DlnaProviderResult& result) {
                       EXPECT_EQ(result.kind, 14u);
                       EXPECT_EQ(result.requestId, 77u);
                       order.append(QStringLiteral("result %1 %2 %3").arg(result.status).arg(result.appCompatibleCode)
                                        .arg(result.message));
                     });
    EXPECT_TRUE(bridge.handleProviderRequest(admission(c.gate, 77))) << c.what;
    QList<QString> expected;
    if (c.status == 10) expected.append(QStringLiteral("update %1 %2").arg(c.code).arg(c.text));
    expected.append(QStringLiteral("result %1 %2 %3").arg(c.status).arg(c.code).arg(c.text));
    EXPECT_EQ(order, expected) << c.what;
    EXPECT_TRUE(bridge.hasSession("dlna-session-r1")) << c.what;
  }

  // No session id: no answer and no record; a closed session: canceled.
  CastlaneSdkDlnaManagerProviderBridge bridge;
  QSignalSpy results(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalProviderResultReady);
  EXPECT_FALSE(bridge.handleProviderRequest(admission(0, 5, "")));
  EXPECT_FALSE(bridge.handleProviderRequest(admission(0, 0)));
  EXPECT_EQ(results.count(), 0);
  bridge.handleSdkEvent(closeEvent(6));
  QSignalSpy updates(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalManagerUpdate);
  EXPECT_TRUE(bridge.handleProviderRequest(admission(2, 6)));
  const auto answers = values<DlnaProviderResult>(results);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].status, 6);
  EXPECT_EQ(answers[0].message, "dlna admission canceled");
  EXPECT_EQ(updates.count(), 0);
}

TEST_F(DlnaTest, SessionEventsBecomeManagerUpdates) {
  CastlaneSdkDlnaManagerProviderBridge bridge;
  QSignalSpy spy(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalManagerUpdate);
  const auto last = [&] { return spy.last().at(0).value<DlnaManagerUpdate>(); };

  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3));
  EXPECT_TRUE(last().valid);
  bridge.handleSdkEvent(stateEvent(1));
  EXPECT_EQ(last().state, 7);
  EXPECT_TRUE(last().stateChanged);
  bridge.handleSdkEvent(stateEvent(4));
  DlnaManagerUpdate playing = last();
  EXPECT_TRUE(playing.sessionConnected);
  EXPECT_TRUE(playing.startDetailUpload);
  EXPECT_TRUE(playing.connectionSucceeded);
  EXPECT_GT(playing.device.startTime, 0);
  bridge.handleSdkEvent(stateEvent(4));
  EXPECT_FALSE(last().sessionConnected);
  EXPECT_FALSE(last().stateChanged);
  bridge.handleSdkEvent(stateEvent(5));
  EXPECT_TRUE(last().stopDetailUpload);
  bridge.handleSdkEvent(stateEvent(4));
  EXPECT_TRUE(last().sessionConnected);
  EXPECT_FALSE(last().startDetailUpload) << "the same generation is reported once";

  // After a newer generation, an event of an older one is stale: nothing is emitted.
  bridge.handleSdkEvent(stateEvent(4, "dlna-session-r1", 3));
  const int before = spy.count();
  EXPECT_TRUE(bridge.handleSdkEvent(stateEvent(6, "dlna-session-r1", 2)));
  EXPECT_EQ(spy.count(), before);

  // The close of the only playing session.
  bridge.handleSdkEvent(closeEvent(6, "dlna peer closed active session", 0, "dlna-session-r1", 3));
  DlnaManagerUpdate closed = last();
  EXPECT_TRUE(closed.sessionFinished);
  EXPECT_TRUE(closed.noOtherActiveSession);
  EXPECT_TRUE(closed.errorOccurred);
  EXPECT_EQ(closed.appCompatibleCode, 40003);
  EXPECT_EQ(closed.message, "dlna peer closed active session");
  EXPECT_FALSE(bridge.hasSession("dlna-session-r1"));
  // Later events of the closed session are suppressed; a created event of a newer generation revives it.
  bridge.handleSdkEvent(stateEvent(4, "dlna-session-r1", 3));
  EXPECT_TRUE(last().suppressed);
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3, "dlna-session-r1", 3));
  EXPECT_TRUE(last().suppressed);
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3, "dlna-session-r1", 4));
  EXPECT_FALSE(last().suppressed);
  EXPECT_TRUE(bridge.hasSession("dlna-session-r1"));
}

TEST_F(DlnaTest, CloseCodesAndRepeatedRefusals) {
  CastlaneSdkDlnaManagerProviderBridge bridge;
  QSignalSpy spy(&bridge, &CastlaneSdkDlnaManagerProviderBridge::signalManagerUpdate);
  const auto last = [&] { return spy.last().at(0).value<DlnaManagerUpdate>(); };
  bridge.handleSdkEvent(closeEvent(5, "dlna peer canceled before start", 0, "dlna-session-a"));
  EXPECT_EQ(last().appCompatibleCode, 40002);
  EXPECT_TRUE(last().message.isEmpty());

  // Two playing sessions: closing one leaves the other.
  bridge.handleSdkEvent(stateEvent(4, "dlna-session-b"));
  bridge.handleSdkEvent(stateEvent(4, "dlna-session-c"));
  bridge.handleSdkEvent(closeEvent(0, "ok", 0, "dlna-session-b"));
  EXPECT_FALSE(last().noOtherActiveSession);
  EXPECT_FALSE(last().errorOccurred);

  // A refusal already reported comes back suppressed in the error and the close.
  bridge.handleProviderRequest(admission(1, 9, "dlna-session-d"));
  auto error = dlnaEvent(ZEPHCC_EVENT_ERROR, 11, "dlna-session-d");
  error.error.detail_code = 40;
  bridge.handleSdkEvent(error);
  EXPECT_TRUE(last().suppressed);
  EXPECT_FALSE(last().errorOccurred);
  bridge.handleSdkEvent(closeEvent(4, "dlna admission denied", 40, "dlna-session-d"));
  EXPECT_TRUE(last().suppressed);
  EXPECT_TRUE(last().sessionFinished);
}

TEST_F(DlnaTest, MediaBridgeDrivesOneSessionAdapterPerSession) {
  CastlaneSdkDlnaReceiverMediaBridge bridge;
  QSignalSpy started(&bridge, &CastlaneSdkDlnaReceiverMediaBridge::signalSessionStarted);
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3));
  bridge.handleSdkEvent(stateEvent(2));
  ASSERT_EQ(started.count(), 1);
  auto* adapter = bridge.adapterForSession("dlna-session-r1");
  ASSERT_NE(adapter, nullptr);
  QSignalSpy urls(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalMediaUrl);
  QSignalSpy seeks(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalSeek);
  QSignalSpy renamed(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalTargetDeviceChanged);
  QSignalSpy finished(adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalFinished);

  auto open = dlnaEvent(ZEPHCC_EVENT_COMMAND_RECEIVED, 8, "dlna-session-r1", 2);
  open.dlna.player_command = 0;
  open.dlna.text1 = "http://127.0.0.1/clip.mp4";
  bridge.handleSdkEvent(open);
  EXPECT_EQ(values<QString>(urls), QList<QString>{"http://127.0.0.1/clip.mp4"});
  EXPECT_EQ(adapter->generation(), 2u);
  auto seek = dlnaEvent(ZEPHCC_EVENT_COMMAND_RECEIVED, 8, "dlna-session-r1", 2);
  seek.dlna.player_command = 4;
  seek.dlna.value = 90500;
  bridge.handleSdkEvent(seek);
  EXPECT_EQ(values<double>(seeks), QList<double>{90500.0});
  auto metadata = dlnaEvent(ZEPHCC_EVENT_STATE, 7, "dlna-session-r1", 2);
  metadata.dlna.text2 = "Test clip";
  bridge.handleSdkEvent(metadata);
  ASSERT_EQ(renamed.count(), 1);
  EXPECT_EQ(values<CastScreen::TargetDevice>(renamed)[0].deviceName, "Test clip");
  // An event of the first generation is stale now.
  auto staleOpen = open;
  staleOpen.dlna.generation = 1;
  EXPECT_TRUE(bridge.handleSdkEvent(staleOpen));
  EXPECT_EQ(urls.count(), 1);

  // The end with generation 0 finishes it under its own generation; later events are dropped
  // until a newer session-created event.
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_STATE, 13, "dlna-session-r1", 0));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(bridge.sessionCount(), 0);
  bridge.handleSdkEvent(stateEvent(4, "dlna-session-r1", 5));
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3, "dlna-session-r1", 2));
  EXPECT_EQ(started.count(), 1);
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3, "dlna-session-r1", 3));
  EXPECT_EQ(started.count(), 2);
  // An end for an unknown session keeps its late events out.
  bridge.handleSdkEvent(dlnaEvent(ZEPHCC_EVENT_STATE, 13, "dlna-session-x", 4));
  bridge.handleSdkEvent(stateEvent(2, "dlna-session-x", 4));
  EXPECT_EQ(bridge.adapterForSession("dlna-session-x"), nullptr);

  auto* second = bridge.adapterForSession("dlna-session-r1");
  QSignalSpy secondFinished(second, &CastlaneSdkDlnaReceiverSessionAdapter::signalFinished);
  bridge.reset();
  bridge.reset();
  EXPECT_EQ(secondFinished.count(), 1);
}

TEST_F(DlnaTest, SessionAdapterReportsAndRequests) {
  CastlaneSdkDlnaReceiverSessionAdapter adapter("dlna-session-r1", "r1");
  EXPECT_EQ(adapter.targetDevice().connectSessionID.size(), 36);
  EXPECT_EQ(adapter.targetDevice().connectSessionID, adapter.targetDevice().connectSessionID.toLower());
  QSignalSpy feedback(&adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalPlayerFeedback);
  QSignalSpy disconnects(&adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalDisconnectRequested);
  QSignalSpy closes(&adapter, &CastlaneSdkDlnaReceiverSessionAdapter::signalCloseRequested);
  adapter.reportMediaError(52001);
  ASSERT_EQ(feedback.count(), 1);
  EXPECT_EQ(values<DlnaPlayerFeedback>(feedback)[0].kind, 2);
  ASSERT_EQ(disconnects.count(), 1);
  EXPECT_EQ(values<DlnaReceiverDisconnect>(disconnects)[0].reason, "dlna-media-error");
  adapter.requestClose();
  adapter.requestClose(CastScreen::CastScreenCloseFlag::UserClose);
  EXPECT_EQ(closes.count(), 1);
  adapter.finishFromSdk();
  adapter.reportMediaError(52001);
  EXPECT_EQ(disconnects.count(), 1);
  adapter.reportLoaded("x");
  EXPECT_EQ(feedback.count(), 2) << "reports still pass after the end";
}

castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverApi fakeApi() {
  return {&fake::serviceCreate,     &fake::serviceStart,        &fake::serviceStop,
          &fake::serviceRelease,    &fake::serviceSetCallbacks, &fake::serviceClearCallbacks,
          &fake::submitProviderResult, &fake::serviceGetLastError, &fake::dlnaCapabilities,
          &fake::dlnaStart,         &fake::dlnaStop,            &fake::dlnaRestart,
          &fake::dlnaStartSession,  &fake::dlnaFeedback,        &fake::dlnaCloseSession,
          &fake::dlnaPolicyDisconnect, &fake::resultMessage};
}

const DlnaRouteConfig kConfig{QStringLiteral("Zeph test renderer"), 0};

TEST_F(DlnaTest, RouteStartFailuresAndRefusals) {
  {
    CastlaneSdkDlnaRouteCutoverAdapter adapter(fakeApi());
    QSignalSpy errors(&adapter, &CastlaneSdkDlnaRouteCutoverAdapter::signalServiceError);
    EXPECT_FALSE(adapter.start(DlnaRouteConfig{}));
    EXPECT_TRUE(fake::calls().empty());
    ASSERT_TRUE(adapter.start(kConfig));
    EXPECT_FALSE(adapter.start(kConfig));
    EXPECT_EQ(errors.count(), 0);
  }
  fake::reset();
  fake::state().supportFlag = 0;
  {
    CastlaneSdkDlnaRouteCutoverAdapter adapter(fakeApi());
    QSignalSpy errors(&adapter, &CastlaneSdkDlnaRouteCutoverAdapter::signalServiceError);
    EXPECT_FALSE(adapter.start(kConfig));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toInt(), 777);
    EXPECT_EQ(errors.at(0).at(1).toString(), "unsupported");
    EXPECT_TRUE(fake::called("release"));
  }
  fake::reset();
  {
    CastlaneSdkDlnaRouteCutoverAdapter adapter(fakeApi());
    ASSERT_TRUE(adapter.start(kConfig));
    fake::state().routeStartResult = ZEPHCC_RESULT_IO_ERROR;
    QSignalSpy errors(&adapter, &CastlaneSdkDlnaRouteCutoverAdapter::signalServiceError);
    EXPECT_FALSE(adapter.restart(kConfig));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(fake::called("release")) << "a failed restart keeps the service";
  }
}

TEST_F(DlnaTest, AdmittedSessionIsStartedAndAnswersLeaveFromTheProviderThread) {
  ProviderThread provider(QStringLiteral("dlna_provider_thread"));
  provider.start();
  CastlaneSdkDlnaRouteCutoverAdapter adapter(fakeApi());
  adapter.setProviderResultDispatcher(provider.dispatcher());
  adapter.setPolicyHooks(DlnaPolicyHooks{nullptr, [] { return true; }});
  ASSERT_TRUE(adapter.start(kConfig));
  QSignalSpy started(&adapter, &CastlaneSdkDlnaRouteCutoverAdapter::signalReceiverSessionStarted);

  fake::deliver(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3));
  for (int gate = 0; gate < 4; ++gate) fake::deliver(admission(gate, 100 + gate));
  ASSERT_TRUE(zeph::testing::waitUntil([] {
    std::lock_guard lock(fake::state().mutex);
    return fake::state().answers.size() == 4;
  }, std::chrono::seconds(10)));
  for (const auto& answer : fake::state().answers) {
    EXPECT_EQ(answer.status, 0u);
    EXPECT_EQ(answer.text, "allowed");
    EXPECT_EQ(answer.thread, "dlna_provider_thread");
  }
  fake::deliver(stateEvent(2));
  fake::deliver(stateEvent(2));  // no state change: no second start
  EXPECT_EQ(fake::state().startedSessions, std::vector<std::string>{"dlna-session-r1"});
  EXPECT_EQ(started.count(), 1);
  fake::deliver(stateEvent(4));
  EXPECT_TRUE(adapter.hasAnySession());
  const auto times = adapter.startedSessionStartTimes();
  ASSERT_EQ(times.size(), 1);
  adapter.closeStartedSessionsBefore(times[0] + 1);
  EXPECT_TRUE(fake::state().closedSessions.empty());
  adapter.closeStartedSessionsBefore(times[0]);
  EXPECT_EQ(fake::state().closedSessions, std::vector<std::string>{"dlna-session-r1"});
  EXPECT_FALSE(adapter.closeSession(QString()));
  EXPECT_TRUE(adapter.closeSession(QStringLiteral("not-known")));
  EXPECT_EQ(fake::state().closedSessions.back(), "not-known");

  // A restart drops the old sessions once.
  QSignalSpy finished(adapter.adapterForSession("dlna-session-r1"), &CastlaneSdkDlnaReceiverSessionAdapter::signalFinished);
  ASSERT_TRUE(adapter.restart(kConfig));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(adapter.hasAnySession());
  adapter.setProviderResultDispatcher({});
  adapter.stop();
}

TEST_F(DlnaTest, StopBlockedInTheLibraryReturnsAfterItsWaitAndIsJoinedLater) {
  std::mutex mutex;
  std::condition_variable release;
  bool released = false;
  fake::state().onRouteStop = [&] {
    std::unique_lock lock(mutex);
    release.wait(lock, [&] { return released; });
  };
  {
    CastlaneSdkDlnaRouteCutoverAdapter adapter(fakeApi());
    ASSERT_TRUE(adapter.start(kConfig));
    fake::deliver(dlnaEvent(ZEPHCC_EVENT_SESSION_ANNOUNCED, 3));
    const auto began = std::chrono::steady_clock::now();
    adapter.stop();
    EXPECT_GE(std::chrono::steady_clock::now() - began, CastlaneSdkDlnaRouteCutoverAdapter::kStopWait);
    EXPECT_FALSE(adapter.isStarted());
    EXPECT_EQ(adapter.adapterForSession("dlna-session-r1"), nullptr) << "the bridges are reset";
    EXPECT_FALSE(fake::called("release"));
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    release.notify_all();
  }  // the adapter's end joins the stop sequence
  EXPECT_TRUE(fake::called("release"));
}

}  // namespace
