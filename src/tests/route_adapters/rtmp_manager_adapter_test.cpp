// The RTMP route adapter against a scripted library table.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <thread>

#include "fake_castlane.h"
#include "fake_rtmp_api.h"
#include "rtmp_events.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"

namespace {

using castlane_sdk_rtmp::CastlaneSdkRtmpApi;
using castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter;
using castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter;
using castlane_sdk_rtmp::RtmpMediaPacket;
using castlane_sdk_rtmp::RtmpPolicyHooks;
using castlane_sdk_rtmp::RtmpServiceConfig;
using castlane_sdk_rtmp::RtmpUiState;
using rtmp_test::rtmpEvent;
namespace fake = fake_castlane;

CastlaneSdkRtmpApi fakeApi() { return fake::rtmpApi(); }

QList<int> errorCodes(const QSignalSpy& spy) {
  QList<int> codes;
  for (const auto& args : spy) codes.append(args.at(1).toInt());
  return codes;
}

class RtmpAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    fake::reset();
  }
  RtmpServiceConfig packetMode{9999, 0, 0};
};

TEST_F(RtmpAdapterTest, StartFailuresReportTheirCodeAndLeaveNoService) {
  struct Case {
    const char* what;
    uint8_t supportFlag;
    zephcc_result_e createResult;
    zephcc_result_e startResult;
    int code;
  };
  const Case cases[] = {
      {"create fails", 1, ZEPHCC_RESULT_INTERNAL_ERROR, ZEPHCC_RESULT_OK, 59005},
      {"platform without RTMP", 0, ZEPHCC_RESULT_OK, ZEPHCC_RESULT_OK, 59017},
      {"runtime unsupported", 1, ZEPHCC_RESULT_OK, ZEPHCC_RESULT_UNSUPPORTED, 59017},
      {"runtime fails", 1, ZEPHCC_RESULT_OK, ZEPHCC_RESULT_IO_ERROR, 59006},
  };
  for (const Case& c : cases) {
    fake::reset();
    fake::state().supportFlag = c.supportFlag;
    fake::state().createResult = c.createResult;
    fake::state().routeStartResult = c.startResult;
    CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
    QSignalSpy errors(&adapter, &CastlaneSdkRtmpManagerAdapter::signalErrorOccurred);
    EXPECT_FALSE(adapter.start(packetMode)) << c.what;
    EXPECT_EQ(errorCodes(errors), QList<int>{c.code}) << c.what;
    EXPECT_FALSE(adapter.isStarted()) << c.what;
    EXPECT_EQ(fake::called("release"), c.createResult == ZEPHCC_RESULT_OK) << c.what;
    // Nothing is left: a second start tries again from the beginning.
    fake::reset();
    EXPECT_TRUE(adapter.start(packetMode)) << c.what;
  }
}

TEST_F(RtmpAdapterTest, StartIsRefusedWithoutSignalWhenRunningOrModeUnknown) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  QSignalSpy errors(&adapter, &CastlaneSdkRtmpManagerAdapter::signalErrorOccurred);
  EXPECT_FALSE(adapter.start(RtmpServiceConfig{0, 0, 2}));
  EXPECT_TRUE(fake::calls().empty());
  ASSERT_TRUE(adapter.start(packetMode));
  const auto callsAfterStart = fake::calls().size();
  EXPECT_FALSE(adapter.start(packetMode));
  EXPECT_EQ(fake::calls().size(), callsAfterStart);
  EXPECT_EQ(errors.count(), 0);

  CastlaneSdkRtmpApi noRestart = fakeApi();
  noRestart.rtmpRestart = nullptr;
  fake::reset();
  CastlaneSdkRtmpManagerAdapter other(noRestart);
  ASSERT_TRUE(other.start(packetMode));
  EXPECT_TRUE(other.restart(packetMode));
  EXPECT_EQ(fake::calls().back(), "rtmp_start");
}

TEST_F(RtmpAdapterTest, UiStateFollowsCodeRevisionsAndServiceGenerations) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(packetMode));
  auto ready = rtmpEvent(1, nullptr, 0, 2);
  ready.rtmp.bound_port = 1935;
  ready.rtmp.schema = "rtmp";
  ready.rtmp.application = "live";
  ready.rtmp.code_revision = 5;
  ready.rtmp.code_state = 1;
  ready.rtmp.code_text = "tp1234";
  ready.rtmp.number_a = 16;
  fake::deliver(ready);
  RtmpUiState state = adapter.uiState();
  EXPECT_TRUE(state.running);
  EXPECT_EQ(state.port, 1935u);
  EXPECT_EQ(state.scheme, "rtmp");
  EXPECT_EQ(state.appName, "live");
  EXPECT_EQ(state.publishCode, "tp1234");
  EXPECT_EQ(state.sessionLimit, 16u);

  // A revision that is not newer keeps the code but takes the counts.
  auto stale = rtmpEvent(5, nullptr, 0, 2);
  stale.rtmp.code_revision = 5;
  stale.rtmp.code_state = 2;
  stale.rtmp.number_b = 3;
  stale.rtmp.host_active = 1;
  fake::deliver(stale);
  EXPECT_EQ(adapter.uiState().publishCode, "tp1234");
  EXPECT_EQ(adapter.uiState().activeSessions, 3u);

  // Limit reached: no code.
  auto limit = rtmpEvent(5, nullptr, 0, 2);
  limit.rtmp.code_revision = 6;
  limit.rtmp.code_state = 2;
  limit.rtmp.code_text = "tp9999";
  limit.rtmp.host_active = 1;
  fake::deliver(limit);
  EXPECT_EQ(adapter.uiState().codeState, 2u);
  EXPECT_TRUE(adapter.uiState().publishCode.isEmpty());

  // Withdrawn: the code goes even with state 1.
  auto withdrawn = rtmpEvent(6, nullptr, 0, 2);
  withdrawn.rtmp.code_revision = 7;
  withdrawn.rtmp.code_state = 1;
  withdrawn.rtmp.code_text = "tp5555";
  fake::deliver(withdrawn);
  EXPECT_TRUE(adapter.uiState().publishCode.isEmpty());
  EXPECT_EQ(adapter.uiState().codeRevision, 7u);

  // An older runtime's event is dropped; a newer one starts from a fresh state.
  auto older = rtmpEvent(1, nullptr, 0, 1);
  older.rtmp.bound_port = 2000;
  fake::deliver(older);
  EXPECT_EQ(adapter.uiState().port, 1935u);
  auto newer = rtmpEvent(5, nullptr, 0, 3);
  fake::deliver(newer);
  state = adapter.uiState();
  EXPECT_EQ(state.serviceGeneration, 3u);
  EXPECT_EQ(state.port, 0u);
  EXPECT_EQ(state.codeRevision, 0u);
  EXPECT_TRUE(state.scheme.isEmpty());

  adapter.stop();
  EXPECT_EQ(adapter.uiState().codeState, 4u);
  EXPECT_FALSE(adapter.uiState().running);
}

TEST_F(RtmpAdapterTest, ErrorTableAndItsDispositions) {
  struct Row {
    uint32_t error;
    int code;
    int disposition;
    bool refreshes;
    bool stops;
  };
  const Row rows[] = {{0, 40000, 0, false, false},  {1, 59005, 2, false, false}, {2, 59006, 2, false, false},
                      {3, 59007, 2, false, false},  {4, 59008, 2, true, false},  {5, 59009, 2, true, false},
                      {6, 59010, 0, false, false},  {7, 59011, 0, false, false}, {8, 59012, 0, false, false},
                      {9, 59013, 2, false, false},  {10, 59014, 2, false, false}, {11, 59015, 1, true, true},
                      {12, 59016, 2, false, false}, {13, 59017, 2, false, false}, {14, 59018, 2, false, false},
                      {15, 40001, 2, false, false}, {999, 40001, 2, false, false}};
  for (const Row& row : rows) {
    const auto outcome = castlane_sdk_rtmp::mapRtmpError(row.error);
    EXPECT_EQ(outcome.appCode, row.code) << row.error;
    EXPECT_EQ(outcome.disposition, row.disposition) << row.error;
    EXPECT_EQ(outcome.refreshesCodeState, row.refreshes) << row.error;
    EXPECT_EQ(outcome.stopsService, row.stops) << row.error;
  }

  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(packetMode));
  QSignalSpy errors(&adapter, &CastlaneSdkRtmpManagerAdapter::signalErrorOccurred);
  auto ready = rtmpEvent(1);
  fake::deliver(ready);
  // Admission unavailable: silent, the server counts as stopped and the code state is refreshed.
  auto unavailable = rtmpEvent(9);
  unavailable.rtmp.rtmp_error = 11;
  unavailable.rtmp.host_active = 1;
  unavailable.rtmp.code_revision = 4;
  unavailable.rtmp.code_state = 4;
  fake::deliver(unavailable);
  EXPECT_FALSE(adapter.uiState().running);
  EXPECT_EQ(adapter.uiState().codeState, 4u);
  auto none = rtmpEvent(9);
  fake::deliver(none);
  EXPECT_EQ(errors.count(), 0);

  // A session reports one error however many come.
  fake::deliver(rtmpEvent(3, "tpA", 1));
  auto closeFailed = rtmpEvent(9, "tpA", 1);
  closeFailed.rtmp.rtmp_error = 9;
  fake::deliver(closeFailed);
  fake::deliver(closeFailed);
  EXPECT_EQ(errorCodes(errors), QList<int>{59013});
  // Without a session it is a service error with a default device.
  auto serviceError = rtmpEvent(9);
  serviceError.rtmp.rtmp_error = 12;
  fake::deliver(serviceError);
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors.at(1).at(0).value<CastScreen::TargetDevice>(), CastScreen::TargetDevice{});
}

TEST_F(RtmpAdapterTest, PublishersAreNamedAdmittedAndFinishedOnce) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(packetMode));
  QSignalSpy started(&adapter, &CastlaneSdkRtmpManagerAdapter::signalReceiverSessionStarted);
  QSignalSpy states(&adapter, &CastlaneSdkRtmpManagerAdapter::signalSessionStateChanged);
  QSignalSpy finished(&adapter, &CastlaneSdkRtmpManagerAdapter::signalSessionFinished);
  QSignalSpy telemetryStopped(&adapter, &CastlaneSdkRtmpManagerAdapter::signalSessionTelemetryStopped);

  fake::deliver(rtmpEvent(3, "tpA", 1));
  fake::deliver(rtmpEvent(3, "tpA", 1));  // repeated: no second record or admission
  fake::deliver(rtmpEvent(3, "tpB", 1));
  ASSERT_EQ(started.count(), 2);
  auto* first = started.at(0).at(0).value<CastlaneSdkRtmpReceiverSessionAdapter*>();
  auto* second = started.at(1).at(0).value<CastlaneSdkRtmpReceiverSessionAdapter*>();
  EXPECT_EQ(first->targetDevice().deviceName, "brovlive01");
  EXPECT_EQ(second->targetDevice().deviceName, "brovlive02");
  EXPECT_EQ(first->targetDevice().connectType, 14);
  EXPECT_EQ(first->targetDevice().deviceType, 6);
  EXPECT_EQ(first->targetDevice().state, 4);
  EXPECT_EQ(first->targetDevice().connectSessionID.size(), 36);
  QList<int> stateValues;
  for (const auto& args : states) stateValues.append(args.at(1).toInt());
  EXPECT_EQ(stateValues, (QList<int>{3, 4, 3, 4}));
  EXPECT_TRUE(adapter.sessionAdmissionAllowed("tpA", 1));

  QSignalSpy firstFinished(first, &CastlaneSdkRtmpReceiverSessionAdapter::signalFinished);
  fake::deliver(rtmpEvent(8, "tpA", 1));
  fake::deliver(rtmpEvent(8, "tpA", 1));  // a second end does nothing
  EXPECT_EQ(firstFinished.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(telemetryStopped.count(), 1);
  EXPECT_EQ(adapter.sessionCount(), 1);
  // An ended key never comes back; the freed name is given again.
  fake::deliver(rtmpEvent(3, "tpA", 1));
  EXPECT_EQ(adapter.sessionCount(), 1);
  fake::deliver(rtmpEvent(3, "tpC", 1));
  ASSERT_EQ(started.count(), 3);
  EXPECT_EQ(started.at(2).at(0).value<CastlaneSdkRtmpReceiverSessionAdapter*>()->targetDevice().deviceName,
            "brovlive01");
  // An end for a key never seen keeps a later acceptance out.
  fake::deliver(rtmpEvent(8, "tpD", 1));
  fake::deliver(rtmpEvent(3, "tpD", 1));
  EXPECT_EQ(started.count(), 3);

  // A newer runtime finishes the older runtime's sessions.
  fake::deliver(rtmpEvent(1, nullptr, 0, 2));
  EXPECT_EQ(adapter.sessionCount(), 0);
  EXPECT_EQ(finished.count(), 3);
  EXPECT_EQ(castlane_sdk_rtmp::deviceNameForIndex(100), "brovlive100");
}

TEST_F(RtmpAdapterTest, AdmissionRefusalsCloseTheSession) {
  struct Case {
    const char* what;
    RtmpPolicyHooks hooks;
    int code;
  };
  const Case cases[] = {
      {"update first", RtmpPolicyHooks{[] { return true; }, [] { return true; }}, 8},
      {"nobody signed in", RtmpPolicyHooks{[] { return false; }, [] { return false; }}, 40},
      {"no hooks", RtmpPolicyHooks{}, 0},
  };
  for (const Case& c : cases) {
    fake::reset();
    CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
    ASSERT_TRUE(adapter.start(packetMode));
    adapter.setPolicyHooks(c.hooks);
    QSignalSpy errors(&adapter, &CastlaneSdkRtmpManagerAdapter::signalErrorOccurred);
    QSignalSpy states(&adapter, &CastlaneSdkRtmpManagerAdapter::signalSessionStateChanged);
    QSignalSpy started(&adapter, &CastlaneSdkRtmpManagerAdapter::signalReceiverSessionStarted);
    fake::deliver(rtmpEvent(3, "tpA", 4));
    if (c.code == 0) {
      EXPECT_EQ(started.count(), 1) << c.what;
      EXPECT_EQ(errors.count(), 0) << c.what;
      continue;
    }
    EXPECT_EQ(errorCodes(errors), QList<int>{c.code}) << c.what;
    EXPECT_EQ(states.count(), 0) << c.what;
    EXPECT_EQ(started.count(), 0) << c.what;
    EXPECT_EQ(fake::state().closedSessions, std::vector<std::string>{"tpA"}) << c.what;
    EXPECT_EQ(fake::state().closeReasons, std::vector<uint32_t>{1}) << c.what;
  }
}

TEST_F(RtmpAdapterTest, MediaPacketsPassOnTheLibraryThreadAsCopies) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(packetMode));
  fake::deliver(rtmpEvent(3, "tpA", 1));
  auto* session = adapter.adapterForSession("tpA", 1);
  ASSERT_NE(session, nullptr);
  std::vector<RtmpMediaPacket> packets;
  std::thread::id seenOn;
  QObject::connect(
      session, &CastlaneSdkRtmpReceiverSessionAdapter::signalMediaPacket, session,
      [&](const RtmpMediaPacket& packet) {
        packets.push_back(packet);
        seenOn = std::this_thread::get_id();
      },
      Qt::DirectConnection);

  const char bytes[] = "\0\0\0\x01\x67payload";
  std::thread library([&] {
    auto video = rtmpEvent(10, "tpA", 1);
    video.rtmp.packet.codec = 1;
    video.rtmp.packet.data = bytes;
    video.rtmp.packet.data_size = sizeof(bytes) - 1;
    video.rtmp.packet.number1 = 4;
    video.rtmp.packet.number2 = 40;
    video.rtmp.packet.number3 = 80;
    video.rtmp.packet.last_number = 3;
    fake::deliver(video);
    auto empty = rtmpEvent(10, "tpA", 1);
    empty.rtmp.packet.is_audio = 1;
    empty.rtmp.packet.codec = 3;
    fake::deliver(empty);
    auto huge = video;  // 2^31 bytes or more never reach a receiver
    huge.rtmp.packet.data_size = uint64_t{1} << 31;
    fake::deliver(huge);
    auto missing = video;
    missing.rtmp.packet.data = nullptr;
    fake::deliver(missing);
    auto otherSession = video;
    otherSession.rtmp.session_generation = 2;
    fake::deliver(otherSession);
  });
  const auto libraryId = library.get_id();
  library.join();
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(seenOn, libraryId);
  EXPECT_EQ(packets[0].payload, QByteArray(bytes, sizeof(bytes) - 1));
  EXPECT_EQ(packets[0].codec, 1);
  EXPECT_EQ(packets[0].prefixSize, 4u);
  EXPECT_EQ(packets[0].dts, 40u);
  EXPECT_EQ(packets[0].pts, 80u);
  EXPECT_EQ(packets[0].flags, 3u);
  EXPECT_EQ(packets[0].sessionId, "tpA");
  EXPECT_TRUE(packets[1].payload.isEmpty());
  EXPECT_EQ(packets[1].mediaType, 1u);
}

TEST_F(RtmpAdapterTest, UrlModeDeliversTheStoredUrlOnceAtAdmission) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(RtmpServiceConfig{0, 0, 1}));
  QSignalSpy started(&adapter, &CastlaneSdkRtmpManagerAdapter::signalReceiverSessionStarted);
  adapter.setPolicyHooks(RtmpPolicyHooks{});
  auto url = rtmpEvent(4, "tpA", 1);
  url.rtmp.extra_text = "rtmp://127.0.0.1/live/tpA";
  fake::deliver(url);
  ASSERT_EQ(started.count(), 1);
  auto* session = started.at(0).at(0).value<CastlaneSdkRtmpReceiverSessionAdapter*>();
  EXPECT_EQ(session->playbackUrl(), "rtmp://127.0.0.1/live/tpA");
  QSignalSpy urls(session, &CastlaneSdkRtmpReceiverSessionAdapter::signalPlaybackUrl);
  fake::deliver(url);
  EXPECT_EQ(urls.count(), 0);
  // Media packets are not for URL playback.
  QSignalSpy packets(session, &CastlaneSdkRtmpReceiverSessionAdapter::signalMediaPacket);
  fake::deliver(rtmpEvent(10, "tpA", 1));
  EXPECT_EQ(packets.count(), 0);
}

TEST_F(RtmpAdapterTest, CloseRequestsReachTheLibraryOnce) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  ASSERT_TRUE(adapter.start(packetMode));
  QSignalSpy mediaErrors(&adapter, &CastlaneSdkRtmpManagerAdapter::signalReceiverMediaError);
  QSignalSpy telemetryStopped(&adapter, &CastlaneSdkRtmpManagerAdapter::signalSessionTelemetryStopped);
  fake::deliver(rtmpEvent(3, "tpA", 1));
  fake::deliver(rtmpEvent(3, "tpB", 1));
  auto* a = adapter.adapterForSession("tpA", 1);
  auto* b = adapter.adapterForSession("tpB", 0);  // generation 0: the first with that id
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->reportDecoderError(52001);
  a->reportDecoderError(52001);
  a->reportUserClose();
  EXPECT_EQ(mediaErrors.count(), 1);
  EXPECT_EQ(fake::state().closeReasons, std::vector<uint32_t>{2});
  EXPECT_EQ(telemetryStopped.count(), 1);

  CastScreen::TargetDevice nobody;
  nobody.deviceId = "none";
  nobody.connectSessionID = "none";
  EXPECT_FALSE(adapter.closeSession(nobody, ZEPHCC_RTMP_CLOSE_BY_HOST));
  // Started at its own start time: closed; one second later: kept.
  adapter.closeStartedSessionsBefore(static_cast<quint64>(b->targetDevice().startTime) + 1);
  EXPECT_EQ(fake::state().closedSessions.size(), 1u);
  adapter.closeStartedSessionsBefore(static_cast<quint64>(b->targetDevice().startTime));
  EXPECT_EQ(fake::state().closedSessions, (std::vector<std::string>{"tpA", "tpB"}));

  // After the library ends a session its adapter asks for nothing more.
  fake::deliver(rtmpEvent(3, "tpC", 1));
  auto* c = adapter.adapterForSession("tpC", 1);
  QSignalSpy closeRequests(c, &CastlaneSdkRtmpReceiverSessionAdapter::signalCloseRequested);
  c->finishFromSdk();
  c->reportPlayerFinished();
  EXPECT_EQ(closeRequests.count(), 0);
}

TEST_F(RtmpAdapterTest, EventsQueuedForAnEarlierServiceAreDropped) {
  CastlaneSdkRtmpManagerAdapter adapter(fakeApi());
  QSignalSpy ui(&adapter, &CastlaneSdkRtmpManagerAdapter::signalUiStateChanged);
  ASSERT_TRUE(adapter.start(packetMode));
  // From another thread the event is queued to the adapter's thread...
  std::thread([] { fake::deliver(rtmpEvent(3, "tpA", 1)); }).join();
  EXPECT_EQ(adapter.sessionCount(), 0);
  // ...and a stop and a new start come first: the old service's event is dropped.
  adapter.stop();
  ASSERT_TRUE(adapter.start(packetMode));
  QCoreApplication::processEvents();
  EXPECT_EQ(adapter.sessionCount(), 0);
  // The new service's queued events arrive.
  std::thread([] { fake::deliver(rtmpEvent(3, "tpB", 1)); }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(adapter.sessionCount(), 1);
}

}  // namespace
