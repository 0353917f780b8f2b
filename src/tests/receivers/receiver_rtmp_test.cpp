// The RTMP receiver: which packets reach the media process (session, key frames, the codec
// table, codec changes), the playback URL of URL mode, the route's error codes, and an
// ffmpeg-made FLV fed on a packet thread becoming picture and sound, and packets from the route
// adapter racing the receiver's deletion.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "av/av_media_process.h"
#include "fake_castlane.h"
#include "fake_rtmp_api.h"
#include "flv_packets.h"
#include "network/receiver_rtmp/receiver_rtmp.h"
#include "network/receiver_rtmp/rtmp_packet_gate.h"
#include "receiver_fixture.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"
#include "testsupport/captured_run.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using castlane_sdk_rtmp::RtmpMediaPacket;
using Decision = RtmpPacketGate::Decision;

RtmpMediaPacket packet(int mediaType, int codec, std::uint32_t flags = 0,
                       QString session = QStringLiteral("s1"), quint64 generation = 7) {
  RtmpMediaPacket p;
  p.sessionId = std::move(session);
  p.sessionGeneration = generation;
  p.mediaType = static_cast<std::uint32_t>(mediaType);
  p.codec = codec;
  p.payload = QByteArray("\x00\x00\x00\x01\x65", 5);
  p.prefixSize = 4;
  p.flags = flags;
  return p;
}

TEST(RtmpPacketGateTest, PacketsPassInOrderOfTheRules) {
  RtmpPacketGate gate;
  gate.accept(QStringLiteral("s1"), 7);
  EXPECT_EQ(gate.decide(packet(0, 1, 1)).kind, Decision::Drop) << "not accepting yet";
  gate.setAccepting(true);

  RtmpMediaPacket tooLongPrefix = packet(0, 9);
  tooLongPrefix.prefixSize = 6;
  RtmpMediaPacket wholePrefix = packet(0, 9);
  wholePrefix.prefixSize = 5;
  RtmpMediaPacket empty = packet(1, 3);
  empty.payload.clear();
  struct Step {
    const char* what;
    RtmpMediaPacket packet;
    Decision::Kind kind;
    int codecIdToSet;
  } steps[] = {
      {"another session", packet(0, 1, 1, QStringLiteral("s2")), Decision::Drop, 0},
      {"an older generation", packet(0, 1, 1, QStringLiteral("s1"), 6), Decision::Drop, 0},
      {"media type 2", packet(2, 1, 1), Decision::Drop, 0},
      {"empty data", empty, Decision::Drop, 0},
      {"prefix longer than the data", tooLongPrefix, Decision::Drop, 0},
      {"H.264 configuration passes, the wait goes on", packet(0, 1, 2), Decision::Video, 27},
      {"H.264 before the key frame", packet(0, 1, 0), Decision::Drop, 0},
      {"the key frame ends the wait", packet(0, 1, 1), Decision::Video, 0},
      {"then every frame", packet(0, 1, 0), Decision::Video, 0},
      {"video codec change", packet(0, 2, 1), Decision::Drop, 0},
      {"unsupported video codec", packet(0, 12, 1), Decision::Drop, 0},
      {"first audio fixes AAC", packet(1, 3), Decision::Audio, 86018},
      {"audio codec change", packet(1, 6), Decision::Drop, 0},
      {"AAC again", packet(1, 3), Decision::Audio, 0},
  };
  for (Step& step : steps) {
    const Decision decision = gate.decide(step.packet);
    EXPECT_EQ(decision.kind, step.kind) << step.what;
    EXPECT_EQ(decision.codecIdToSet, step.codecIdToSet) << step.what;
  }

  // A restarted gate forgets its codecs; VP9 needs no key frame, and a prefix as long as the
  // data passes.
  gate.restart();
  gate.setAccepting(true);
  const Decision vp9 = gate.decide(wholePrefix);
  EXPECT_EQ(vp9.kind, Decision::Video);
  EXPECT_EQ(vp9.codecIdToSet, 167);
  gate.forget();
  EXPECT_EQ(gate.decide(packet(0, 9)).kind, Decision::Drop) << "the session is forgotten";
}

TEST(RtmpPacketGateTest, CodecTable) {
  // Checked by the installed FFmpeg's own codec names, not by numbers of some release.
  const std::pair<int, const char*> table[] = {
      {1, "h264"},      {2, "hevc"}, {3, "aac"},  {4, "pcm_alaw"}, {5, "pcm_mulaw"},
      {6, "opus"},      {7, "pcm_s16be"},         {8, "vp8"},      {9, "vp9"},
      {10, "av1"},      {11, "mjpeg"}};
  for (const auto& [codec, name] : table) {
    const int id = RtmpPacketGate::decoderCodecId(codec);
    EXPECT_STREQ(avcodec_get_name(static_cast<AVCodecID>(id)), name) << codec;
  }
  for (const int codec : {0, 12, -1}) EXPECT_EQ(RtmpPacketGate::decoderCodecId(codec), 0) << codec;
}

TEST(RtmpPacketGateTest, PlaybackUrlIsTheLocalService) {
  EXPECT_EQ(rewriteRtmpPlaybackUrl(QStringLiteral("rtmp://__defaultVhost__/live/abc"), 1935),
            QStringLiteral("rtmp://127.0.0.1:1935/live/abc"));
  EXPECT_EQ(rewriteRtmpPlaybackUrl(QStringLiteral("rtmp://__DefaultVhost__/live"), 1935),
            QStringLiteral("rtmp://__DefaultVhost__/live"))
      << "case-sensitive";
  struct Case {
    const char* url;
    bool local;
  } cases[] = {{"rtmp://127.0.0.1:1935/live/abc", true},
               {"rtmp://127.0.0.1:1936/live/abc", false},
               {"rtmp://192.0.2.1:1935/live/abc", false},
               {"file:///etc/hostname", false},
               {"http://127.0.0.1:1935/live", false},
               {"rtmp://__DefaultVhost__/live", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(isLocalRtmpPlaybackUrl(QString::fromUtf8(c.url), 1935), c.local) << c.url;
  }
}

TEST(ReceiverRTMPTest, MediaErrorsMapToRouteCodes) {
  ReceiverRTMP receiver;
  EXPECT_EQ(receiver.mapAvMediaError(125), 58129);
  EXPECT_EQ(receiver.mapAvMediaError(127), 58131);
  EXPECT_EQ(receiver.mapAvMediaError(124), 59018);
  EXPECT_EQ(receiver.mapAvMediaError(1), 59018);
}

using ReceiverRTMPMediaTest = receiver_test::ReceiverHostTest;

// Packets of an ffmpeg-made FLV, delivered on a thread of their own as the library's packet
// thread does, become the clip's picture and a tone; the user's close reaches the route once.
TEST_F(ReceiverRTMPMediaTest, FlvPacketsBecomePictureAndSound) {
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "clip.flv").string();
  const zeph::testing::CapturedRun made = zeph::testing::runCaptured(
      {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
       "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
       "sine=frequency=1000:sample_rate=44100:duration=2", "-c:v", "libx264", "-bf", "0",
       "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "flv", path});
  if (made.status != 0) GTEST_SKIP() << made.err;
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto packets = receiver_test::rtmpPacketsOfFlv(file.readAll(), QStringLiteral("s1"), 3);
  ASSERT_GT(packets.size(), 60u);

  auto* receiver = new ReceiverRTMP;
  auto* adapter = new castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter(
      QStringLiteral("s1"), 3, QStringLiteral("OBS"));
  receiver->init(adapter, castlane_sdk_rtmp::RtmpServiceConfig{}, 1935);
  ASSERT_TRUE(receiver->hasMediaProcess());
  AVMediaProcess* process = receiver->mediaProcess();
  const receiver_test::FrameSizes sizes(process, receiver);
  const receiver_test::AudioPeak peak(process, receiver);

  std::thread packetThread([&] {
    // A stray session and a frame before the configuration are dropped on the way.
    emit adapter->signalMediaPacket(packet(0, 1, 1, QStringLiteral("s0")));
    for (const RtmpMediaPacket& p : packets) emit adapter->signalMediaPacket(p);
  });
  const bool shown = receiver_test::pumpUntil([&] { return sizes.count() > 0 && peak.value() > 1000; });
  packetThread.join();
  ASSERT_TRUE(shown) << "sizes " << sizes.count() << ", peak " << peak.value();
  EXPECT_EQ(sizes.first(), QSize(320, 240));

  QSignalSpy closes(adapter, &castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter::signalCloseRequested);
  EXPECT_TRUE(receiver->close());
  EXPECT_TRUE(receiver->close());
  EXPECT_EQ(closes.count(), 1);
  emit adapter->signalMediaPacket(packets.front());  // after close: dropped
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

// The library's events for one session, as its packet thread and its state thread hand them over.
zephcc_event_t sessionEvent(uint32_t kind, const std::string& session) {
  zephcc_event_t event{};
  event.size = sizeof(event);
  event.type = kind == 10 ? ZEPHCC_EVENT_MEDIA_PACKET : ZEPHCC_EVENT_STATE;
  event.route = ZEPHCC_ROUTE_RTMP;
  event.session_key = session.c_str();
  event.rtmp.size = 176;
  event.rtmp.fact_kind = kind;
  event.rtmp.service_generation = 1;
  event.rtmp.session_generation = 1;
  event.rtmp.packet.size = 72;
  return event;
}

// The route adapter keeps delivering packets on the library's thread while the GUI thread
// closes and deletes the receiver that owns the session adapter: no packet may reach the
// destroyed receiver or adapter (the sanitizer builds see any that does).
TEST_F(ReceiverRTMPMediaTest, PacketsRacingTheReceiversDeletionNeverReachIt) {
  namespace fake = fake_castlane;
  using castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter;
  fake::reset();
  CastlaneSdkRtmpManagerAdapter route(fake::rtmpApi());
  ASSERT_TRUE(route.start(castlane_sdk_rtmp::RtmpServiceConfig{9999, 0, 0}));
  const char frame[] = "\0\0\0\x01\x41slice";  // a frame before any key frame: the receiver drops it
  const auto limit = zeph::testing::allowed(10s);

  for (int round = 0; round < 25; ++round) {
    const std::string session = "racer" + std::to_string(round);
    fake::deliver(sessionEvent(3, session));
    auto* adapter = route.adapterForSession(QString::fromStdString(session), 1);
    ASSERT_NE(adapter, nullptr) << round;
    auto* receiver = new ReceiverRTMP;
    receiver->init(adapter, castlane_sdk_rtmp::RtmpServiceConfig{}, 1935);
    ASSERT_TRUE(receiver->hasMediaProcess()) << round;

    std::atomic<int> sent{0};
    std::atomic<bool> stop{false};
    std::thread library([&] {
      zephcc_event_t video = sessionEvent(10, session);
      video.rtmp.packet.codec = 1;
      video.rtmp.packet.data = frame;
      video.rtmp.packet.data_size = sizeof(frame) - 1;
      video.rtmp.packet.number1 = 4;
      const auto until = std::chrono::steady_clock::now() + limit;
      while (!stop.load() && std::chrono::steady_clock::now() < until) {
        fake::deliver(video);
        sent.fetch_add(1);
      }
    });
    const bool flowing = receiver_test::pumpUntil([&] { return sent.load() >= 20; }, limit);
    receiver->close();
    delete receiver;
    // Keep the packets coming for a while after the deletion.
    const int sentAtDeletion = sent.load();
    const bool continued = receiver_test::pumpUntil([&] { return sent.load() >= sentAtDeletion + 20; }, limit);
    stop.store(true);
    library.join();
    ASSERT_TRUE(flowing) << round;
    ASSERT_TRUE(continued) << round;
    fake::deliver(sessionEvent(8, session));
  }
  EXPECT_EQ(route.sessionCount(), 0);
}

}  // namespace
