// The wired cast manager's RTMP route with the real library: ffmpeg publishes a clip over
// loopback and the manager reports a session whose packets are the clip's access units.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <mutex>
#include <vector>

#include "event_loop_wait.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp/rtmp_clip.h"
#include "rtmp_events.h"
#include "user/current_user_store.h"

namespace {

using castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter;
using castlane_sdk_rtmp::RtmpMediaPacket;
using route_test::spinUntil;
using namespace std::chrono_literals;

WiredCastScreenManeger::Environment testEnvironment() {
  return {[] { return QStringLiteral("Zeph route test"); }, [] { return false; }, nullptr};
}

// Stands in for the RTMP receiver: takes the packets on the library's thread, as it does.
class PacketRecorder {
 public:
  void take(const RtmpMediaPacket& packet) {
    std::lock_guard lock(mutex_);
    (packet.mediaType == 0 ? video_ : audio_).push_back(packet);
  }
  std::vector<RtmpMediaPacket> video() const {
    std::lock_guard lock(mutex_);
    return video_;
  }
  std::vector<RtmpMediaPacket> audio() const {
    std::lock_guard lock(mutex_);
    return audio_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RtmpMediaPacket> video_;
  std::vector<RtmpMediaPacket> audio_;
};

TEST(ManagerRtmpRoute, PublishedClipReachesTheManagerAsOneSessionWithItsMedia) {
  rtmp_test::application();
  const rtmp_test::ExpectedClip& expected = rtmp_test::ExpectedFromClip();
  ASSERT_FALSE(expected.video.empty()) << "ffmpeg could not make the clip";
  setCurrentUser(User{QStringLiteral("user-1"), QStringLiteral("Tester")});

  WiredCastScreenManeger manager(testEnvironment());
  QSignalSpy states(&manager, &WiredCastScreenManeger::signalSessionStateChanged);
  QSignalSpy finished(&manager, &WiredCastScreenManeger::signalSessionFinished);
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);
  PacketRecorder recorder;
  std::vector<CastlaneSdkRtmpReceiverSessionAdapter*> sessions;
  QObject::connect(&manager, &WiredCastScreenManeger::signalRtmpSdkSessionStarted,
                   [&](CastlaneSdkRtmpReceiverSessionAdapter* adapter) {
                     sessions.push_back(adapter);
                     QObject::connect(adapter, &CastlaneSdkRtmpReceiverSessionAdapter::signalMediaPacket, adapter,
                                      [&recorder](const RtmpMediaPacket& packet) { recorder.take(packet); },
                                      Qt::DirectConnection);
                   });

  ASSERT_TRUE(manager.startRtmpSdkRoute());
  ASSERT_TRUE(spinUntil([&] {
    const auto state = manager.rtmpUiState();
    return state.running && state.codeState == 1 && state.port != 0;
  })) << "the route did not report its address and code";
  const auto ready = manager.rtmpUiState();
  EXPECT_EQ(ready.scheme, "rtmp");
  EXPECT_EQ(ready.appName, "live");

  auto publisher = rtmp_test::Publish(static_cast<int>(ready.port), ready.publishCode.toStdString(), false);
  ASSERT_TRUE(publisher.has_value());
  std::optional<int> exitStatus;
  ASSERT_TRUE(spinUntil([&] {
    if (!publisher->running()) exitStatus = publisher->waitForExit(1s);
    return exitStatus.has_value();
  }, 60s));
  EXPECT_EQ(*exitStatus, 0) << "ffmpeg publish failed";
  ASSERT_TRUE(spinUntil([&] { return finished.count() == 1; })) << "the session did not end";

  ASSERT_EQ(sessions.size(), 1u);
  QList<int> stateValues;
  for (const auto& args : states) stateValues.append(args.at(1).toInt());
  EXPECT_EQ(stateValues, (QList<int>{3, 4, 6}));
  const auto device = finished.at(0).at(0).value<CastScreen::TargetDevice>();
  EXPECT_EQ(device.deviceName, "brovlive01");
  EXPECT_EQ(device.connectType, 14);
  EXPECT_EQ(errors.count(), 0);

  // Packets that come before the queued admission has made the session find no receiver;
  // from then on every access unit arrives whole and in order, up to the clip's end.
  const auto video = recorder.video();
  ASSERT_FALSE(video.empty());
  ASSERT_LE(video.size(), expected.video.size());
  const size_t skipped = expected.video.size() - video.size();
  for (size_t i = 0; i < video.size(); ++i) {
    const auto& frame = expected.video[skipped + i].data;
    EXPECT_EQ(video[i].payload, QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())))
        << "access unit " << skipped + i;
    EXPECT_EQ(video[i].codec, 1);
    EXPECT_EQ(video[i].pts, expected.video[skipped + i].pts);
  }
  const auto audio = recorder.audio();
  ASSERT_FALSE(audio.empty());
  EXPECT_EQ(audio.back().codec, 3);
  EXPECT_EQ(audio.back().pts, expected.audio.back().pts);

  manager.stop();
  EXPECT_FALSE(manager.rtmpUiState().running);
  EXPECT_EQ(manager.rtmpUiState().codeState, 4u);
  setCurrentUser(User{});
}

}  // namespace
