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
#include "test_environment.h"
#include "user/current_user.h"

namespace {

using castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter;
using castlane_sdk_rtmp::RtmpMediaPacket;
using route_test::spinUntil;
using namespace std::chrono_literals;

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
  setCurrentUser(User(QStringLiteral("user-1"), QStringLiteral("token"), QString()));

  WiredCastScreenManeger manager(route_test::testEnvironment(QStringLiteral("Zeph route test")));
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

  // Published in real time and looped; stopped once enough has arrived.
  auto publisher = rtmp_test::Publish(static_cast<int>(ready.port), ready.publishCode.toStdString(), true);
  ASSERT_TRUE(publisher.has_value());
  ASSERT_TRUE(spinUntil([&] { return recorder.video().size() >= 30 && !recorder.audio().empty(); }, 60s))
      << "no media arrived";
  publisher->stop();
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
  // from then on every access unit arrives whole and in order (the clip loops).
  const auto video = recorder.video();
  const auto same = [](const RtmpMediaPacket& packet, const rtmp_test::ExpectedFrame& frame) {
    return packet.payload == QByteArray(reinterpret_cast<const char*>(frame.data.data()), qsizetype(frame.data.size()));
  };
  size_t first = 0;
  while (first < expected.video.size() && !same(video.front(), expected.video[first])) ++first;
  ASSERT_LT(first, expected.video.size()) << "the first access unit is not one of the clip's";
  for (size_t i = 0; i < video.size(); ++i) {
    const size_t index = (first + i) % expected.video.size();
    // A looped clip starts again without its parameter sets in front of the first picture.
    if (index == 0 && i > 0) continue;
    EXPECT_TRUE(same(video[i], expected.video[index])) << "access unit " << i;
    EXPECT_EQ(video[i].codec, 1);
    EXPECT_EQ(video[i].prefixSize, 4u);
  }
  const auto audio = recorder.audio();
  EXPECT_EQ(audio.front().codec, 3);

  manager.stop();
  EXPECT_FALSE(manager.rtmpUiState().running);
  EXPECT_EQ(manager.rtmpUiState().codeState, 4u);
  setCurrentUser(User{});
}

}  // namespace
