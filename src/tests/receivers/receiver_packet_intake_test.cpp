// Protocol packets onto a receiver's push operations: margins, orientation, size and crop per
// route, and the audio format applied when the codec type changes.

#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "network/receiver/receiver_object.h"
#include "network/receiver/receiver_packet_intake.h"

// The receivers hand packets to their base.
template class ReceiverPacketIntake<ReceiverObject>;

namespace {

// Notes every push and setting as text.
struct RecordingReceiver {
  QStringList calls;
  void pushMargins(QMargins m) {
    calls << QStringLiteral("margins %1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
  }
  void pushOrientation(int degrees) { calls << QStringLiteral("orientation %1").arg(degrees); }
  void pushSize(QSize s) { calls << QStringLiteral("size %1x%2").arg(s.width()).arg(s.height()); }
  void pushVideoPacket(int track, const unsigned char*, int size, QRect crop, int layer) {
    calls << QStringLiteral("video track %1 size %2 crop %3,%4 %5x%6 layer %7")
                 .arg(track).arg(size).arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height()).arg(layer);
  }
  void pushAudioPacket(int track, const unsigned char*, int size, bool audioOnly) {
    calls << QStringLiteral("audio track %1 size %2%3").arg(track).arg(size).arg(audioOnly ? " only" : "");
  }
  void setAudioChannels(int c) { calls << QStringLiteral("channels %1").arg(c); }
  void setAudioSamplerate(int r) { calls << QStringLiteral("rate %1").arg(r); }
  void setAudioCodecID(int id) { calls << QStringLiteral("codec %1").arg(id); }
  void setAudioFormat(int f) { calls << QStringLiteral("format %1").arg(f); }
};

proto::VideoPacket videoPacket() {
  proto::VideoPacket packet;
  packet.set_data("abcdef");
  proto::VideoPacketFormat* format = packet.mutable_format();
  format->mutable_video_rect()->set_x(1);
  format->mutable_video_rect()->set_y(2);
  format->mutable_video_rect()->set_width(640);
  format->mutable_video_rect()->set_height(360);
  format->set_layer(3);
  format->set_track(1);
  format->mutable_video_margin()->set_left(2);
  format->mutable_video_margin()->set_top(4);
  format->mutable_video_margin()->set_right(6);
  format->mutable_video_margin()->set_bottom(8);
  format->set_orientation(90);
  format->mutable_ios_video_zoom_screen_size()->set_width(1170);
  format->mutable_ios_video_zoom_screen_size()->set_height(2532);
  return packet;
}

TEST(ReceiverPacketIntakeTest, VideoPacketsPerRoute) {
  struct Case {
    ReceiverPacketRoute route;
    int renderContext;
    QStringList calls;
  } cases[] = {
      {ReceiverPacketRoute::DebugBridge, 6,
       {"margins -2 -4 -6 -8", "video track 1 size 6 crop 1,2 640x360 layer 3"}},
      {ReceiverPacketRoute::AndroidWired, 2,
       {"margins -2 -4 -6 -8", "video track 0 size 6 crop 0,0 0x0 layer 0"}},
      {ReceiverPacketRoute::Wireless, 1,
       {"margins -2 -4 -6 -8", "orientation 90", "size 1170x2532",
        "video track 1 size 6 crop 1,2 640x360 layer 3"}},
      {ReceiverPacketRoute::Wireless, 9,
       {"margins 0 0 0 0", "orientation 90", "size -1x-1",
        "video track 1 size 6 crop 1,2 640x360 layer 3"}},
  };
  for (const Case& c : cases) {
    RecordingReceiver receiver;
    ReceiverPacketIntake intake(receiver, c.route);
    intake.takeVideoPacket(videoPacket(), c.renderContext);
    EXPECT_EQ(receiver.calls, c.calls) << static_cast<int>(c.route) << " " << c.renderContext;
  }
}

proto::AudioPacket audioPacket(proto::AudioEncoding encoding, int rate, int channels,
                               proto::AudioOtherInfo::Type kind, const std::string& data) {
  proto::AudioPacket packet;
  packet.add_data(data);
  packet.set_encoding(encoding);
  packet.set_sampling_rate(static_cast<proto::AudioPacket::SamplingRate>(rate));
  packet.set_channels(static_cast<proto::AudioPacket::Channels>(channels));
  packet.mutable_other_info()->set_type(kind);
  return packet;
}

TEST(ReceiverPacketIntakeTest, AudioFormatFollowsTheCodecType) {
  using Kind = proto::AudioOtherInfo;
  const QStringList closeBoth = {"audio track 0 size 0", "audio track 1 size 0"};
  struct Step {
    proto::AudioPacket packet;
    QStringList calls;
  };
  const auto run = [](ReceiverPacketRoute route, std::vector<Step> steps) {
    RecordingReceiver receiver;
    ReceiverPacketIntake intake(receiver, route);
    for (const Step& step : steps) {
      receiver.calls.clear();
      intake.takeAudioPacket(step.packet);
      EXPECT_EQ(receiver.calls, step.calls) << static_cast<int>(route);
    }
  };
  // The first AAC packet closes both tracks and sets stereo, 44100 Hz, float planar and AAC;
  // a packet of the same codec only pushes; a PCM packet at an unlisted rate changes codec
  // and channels but keeps the rate; track kinds 0 and 3 are dropped after their format.
  run(ReceiverPacketRoute::DebugBridge,
      {{audioPacket(proto::AUDIO_ENCODING_DEFAULT, 44100, 2, Kind::SYSTEM_AUDIO, "aac"),
        closeBoth + QStringList{"channels 2", "rate 44100", "format 8", "codec 86018",
                                "audio track 0 size 3"}},
       {audioPacket(proto::AUDIO_ENCODING_DEFAULT, 44100, 2, Kind::MICROPHONE_AUDIO, "aac!"),
        {"audio track 1 size 4"}},
       {audioPacket(proto::AUDIO_ENCODING_RAW, 50000, 1, Kind::SYSTEM_AUDIO, "pcm"),
        closeBoth + QStringList{"channels 1", "codec 0", "format 1", "audio track 0 size 3"}},
       {audioPacket(proto::AUDIO_ENCODING_DEFAULT, 48000, 2, Kind::INVALID_AUDIO, "aac"),
        closeBoth + QStringList{"channels 2", "rate 48000", "format 8", "codec 86018"}},
       {audioPacket(proto::AUDIO_ENCODING_DEFAULT, 48000, 2, static_cast<Kind::Type>(3), "aac"),
        {}}});
  // An empty packet with a new codec closes both tracks and changes nothing else, on the
  // debug-bridge and wireless routes; the next non-empty packet closes them again and applies.
  for (ReceiverPacketRoute route : {ReceiverPacketRoute::DebugBridge, ReceiverPacketRoute::Wireless}) {
    run(route, {{audioPacket(proto::AUDIO_ENCODING_RAW, 48000, 2, Kind::SYSTEM_AUDIO, ""), closeBoth},
                {audioPacket(proto::AUDIO_ENCODING_RAW, 48000, 2, Kind::SYSTEM_AUDIO, "pcm"),
                 closeBoth + QStringList{"channels 2", "rate 48000", "codec 0", "format 1",
                                         "audio track 0 size 3"}}});
  }
  // The Android wired route applies the format even from an empty packet.
  run(ReceiverPacketRoute::AndroidWired,
      {{audioPacket(proto::AUDIO_ENCODING_RAW, 48000, 2, Kind::SYSTEM_AUDIO, ""),
        closeBoth + QStringList{"channels 2", "rate 48000", "codec 0", "format 1",
                                "audio track 0 size 0"}}});
}

}  // namespace
