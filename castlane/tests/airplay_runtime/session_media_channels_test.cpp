// The connection's audio and video channels: what each item needs, what it refuses and
// which event it makes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/session_audio_channel.h"
#include "airplay/runtime/session_video_channel.h"

namespace zephcastlane::ios_airplay {
namespace {

const std::vector<std::uint8_t> kBytes{1, 2, 3};

AudioPacketInput AudioPacket(std::int32_t type) {
  AudioPacketInput packet;
  packet.data = kBytes.data();
  packet.size = kBytes.size();
  packet.compressionType = type;
  packet.sequenceNumber = 7;
  packet.ntpTimeLocal = 5'000'000'123;
  return packet;
}

VideoPacketInput VideoPacket(bool h265, std::int32_t nalCount = 2) {
  VideoPacketInput packet;
  packet.data = kBytes.data();
  packet.size = kBytes.size();
  packet.isH265 = h265;
  packet.nalCount = nalCount;
  return packet;
}

struct AudioRecorder {
  std::vector<AudioEvent> events;
  AudioEventHandler handler() {
    return [this](const AudioEvent& e) { events.push_back(e); };
  }
};

struct VideoRecorder {
  std::vector<VideoEvent> events;
  VideoEventHandler handler() {
    return [this](const VideoEvent& e) { events.push_back(e); };
  }
};

TEST(SessionAudioChannelTest, PacketsMustMatchTheAnnouncedFormat) {
  SessionAudioChannel channel("airplay-session-1", "dev");
  AudioRecorder recorder;
  const auto h = recorder.handler();
  EXPECT_EQ(channel.PushPacket(AudioPacket(8), h), kResultBadState) << "before any format";
  EXPECT_EQ(channel.ReportFormat(8, h), kResultOk);
  EXPECT_EQ(channel.PushPacket(AudioPacket(2), h), kResultBadState) << "another known type";
  EXPECT_EQ(channel.PushPacket(AudioPacket(3), h), kResultUnsupported) << "an unknown type";
  EXPECT_EQ(channel.PushPacket(AudioPacketInput{}, h), kResultInvalidArgument);
  EXPECT_EQ(channel.PushPacket(AudioPacket(8), h), kResultOk);
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].kind, kAudioFormatAccepted);
  const AudioEvent& packet = recorder.events[1];
  EXPECT_EQ(packet.kind, kAudioPacket);
  EXPECT_EQ(packet.format, 8);
  EXPECT_EQ(packet.payload, kBytes);
  EXPECT_EQ(packet.sequenceNumber, 7);
  EXPECT_EQ(packet.sessionId, "airplay-session-1");
  EXPECT_EQ(packet.deviceId, "dev");
}

TEST(SessionAudioChannelTest, UnsupportedFormatAndDecoderUnavailableRefuseLaterPackets) {
  SessionAudioChannel channel("s", "d");
  AudioRecorder recorder;
  const auto h = recorder.handler();
  EXPECT_EQ(channel.ReportDecoderUnavailable(h), kResultBadState) << "before any format";
  EXPECT_EQ(channel.ReportFormat(3, h), kResultUnsupported);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].kind, kAudioFormatUnsupported);
  EXPECT_EQ(recorder.events[0].format, 0);
  EXPECT_EQ(channel.PushPacket(AudioPacket(3), h), kResultUnsupported);

  EXPECT_EQ(channel.ReportFormat(2, h), kResultOk);
  EXPECT_EQ(channel.ReportDecoderUnavailable(h), kResultOk);
  EXPECT_EQ(recorder.events.back().kind, kAudioDecoderUnavailable);
  EXPECT_EQ(channel.PushPacket(AudioPacket(2), h), kResultUnsupported);
  EXPECT_EQ(channel.ReportFormat(2, h), kResultOk);
  EXPECT_EQ(channel.PushPacket(AudioPacket(2), h), kResultOk) << "a new format clears it";
}

TEST(SessionAudioChannelTest, StoppedTwiceSendsOneEventAndItemsNeedAStartedChannel) {
  SessionAudioChannel channel("s", "d");
  AudioRecorder recorder;
  const auto h = recorder.handler();
  EXPECT_EQ(channel.ReportFlush(h), kResultBadState);
  EXPECT_EQ(channel.ReportVolume(0.5f, h), kResultBadState);
  EXPECT_EQ(channel.ReportFormat(1, h), kResultOk);
  EXPECT_EQ(channel.ReportMetadata(kBytes.data(), 0, h), kResultInvalidArgument);
  EXPECT_EQ(channel.ReportCoverArt(nullptr, 3, h), kResultInvalidArgument);
  EXPECT_EQ(channel.ReportMetadata(kBytes.data(), kBytes.size(), h), kResultOk);
  EXPECT_EQ(channel.ReportProgress(1, 2, 3, h), kResultOk);
  EXPECT_EQ(channel.ReportStopped(h), kResultOk);
  EXPECT_EQ(channel.ReportStopped(h), kResultOk);
  std::vector<std::int32_t> kinds;
  for (const auto& e : recorder.events) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{kAudioFormatAccepted, kAudioMetadata,
                                              kAudioProgress, kAudioStopped}));
  EXPECT_EQ(recorder.events[1].payload, kBytes);
  EXPECT_EQ(recorder.events[2].progressEnd, 3u);
}

TEST(SessionVideoChannelTest, PacketsMustMatchTheCodecAndOnlyTheFirstIsFlagged) {
  SessionVideoChannel channel("s", "d");
  VideoRecorder recorder;
  const auto h = recorder.handler();
  EXPECT_EQ(channel.PushPacket(VideoPacket(false), h), kResultBadState) << "before the codec";
  EXPECT_EQ(channel.PushPacket(VideoPacket(false, 0), h), kResultInvalidArgument);
  EXPECT_EQ(channel.ReportCodec(1, h), kResultOk);
  EXPECT_EQ(channel.PushPacket(VideoPacket(true), h), kResultBadState) << "H.265 on H.264";
  EXPECT_EQ(channel.ReportCodec(2, h), kResultOk);
  EXPECT_TRUE(recorder.events.back().codecChanged);
  EXPECT_EQ(channel.PushPacket(VideoPacket(true), h), kResultOk);
  EXPECT_EQ(channel.PushPacket(VideoPacket(true), h), kResultOk);
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[2].kind, kVideoPacket);
  EXPECT_TRUE(recorder.events[2].firstPacket);
  EXPECT_FALSE(recorder.events[3].firstPacket);
  EXPECT_EQ(recorder.events[3].codec, 2);
  EXPECT_EQ(recorder.events[3].nalCount, 2);
}

TEST(SessionVideoChannelTest, UnknownCodecIsAFaultAndStopReopens) {
  SessionVideoChannel channel("s", "d");
  VideoRecorder recorder;
  const auto h = recorder.handler();
  EXPECT_EQ(channel.ReportCodec(1, h), kResultOk);
  EXPECT_EQ(channel.ReportCodec(5, h), kResultUnsupported);
  const VideoEvent& unsupported = recorder.events.back();
  EXPECT_EQ(unsupported.kind, kVideoUnsupported);
  EXPECT_EQ(unsupported.codec, 0);
  EXPECT_TRUE(unsupported.fault);
  EXPECT_TRUE(unsupported.codecChanged);
  EXPECT_EQ(channel.ReportStopped(h), kResultOk);
  EXPECT_EQ(recorder.events.back().kind, kVideoStopped);
  const auto count = recorder.events.size();
  EXPECT_EQ(channel.ReportStopped(h), kResultOk);
  EXPECT_EQ(recorder.events.size(), count) << "a closed stream stops once";
  EXPECT_EQ(channel.ReportChannelFault(true, h), kResultOk);
  EXPECT_TRUE(recorder.events.back().wasReset);
  EXPECT_EQ(channel.ReportUnsupported(h), kResultUnsupported);
}

TEST(SessionMediaChannelsTest, ClosedChannelsRefuseEverythingWithoutEvents) {
  SessionAudioChannel audio("s", "d");
  SessionVideoChannel video("s", "d");
  AudioRecorder audioEvents;
  VideoRecorder videoEvents;
  audio.ReportFormat(8, audioEvents.handler());
  video.ReportCodec(1, videoEvents.handler());
  audio.Close();
  video.Close();
  audioEvents.events.clear();
  videoEvents.events.clear();
  EXPECT_EQ(audio.ReportFormat(8, audioEvents.handler()), kResultCanceled);
  EXPECT_EQ(audio.PushPacket(AudioPacket(8), audioEvents.handler()), kResultCanceled);
  EXPECT_EQ(audio.ReportStopped(audioEvents.handler()), kResultCanceled);
  EXPECT_EQ(video.ReportCodec(1, videoEvents.handler()), kResultCanceled);
  EXPECT_EQ(video.PushPacket(VideoPacket(false), videoEvents.handler()), kResultCanceled);
  EXPECT_TRUE(audioEvents.events.empty());
  EXPECT_TRUE(videoEvents.events.empty());
}

TEST(SessionMediaChannelsTest, AThrowingHandlerGivesFiveAndTheChannelGoesOn) {
  SessionVideoChannel channel("s", "d");
  const VideoEventHandler throwing = [](const VideoEvent&) { throw std::runtime_error("host"); };
  EXPECT_EQ(channel.ReportCodec(1, throwing), kResultIoError);
  EXPECT_EQ(channel.PushPacket(VideoPacket(false), VideoEventHandler{}), kResultOk);
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
