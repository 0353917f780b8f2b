// The AirPlay receiver against the route's session adapter: video codecs, the audio decoder
// chosen per compression type, decoded audio and video reaching the media process, and how
// closing talks back to the route.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <chrono>
#include <cmath>

#include "alac_frames.h"
#include "av/av_media_process.h"
#include "network/receiver_ios_wireless/receiver_ios_wireless.h"
#include "receiver_fixture.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_session_adapter.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using Adapter = castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter;

CastScreen::TargetDevice device(const QString& id) {
  CastScreen::TargetDevice d;
  d.deviceId = id;
  d.deviceName = QStringLiteral("Test iPhone");
  d.identityText = QStringLiteral("guid-") + id;
  return d;
}

void configure(Adapter& adapter, const QString& id) {
  castlane_sdk_ios_airplay::IosAirPlayAdmissionFacts facts;
  facts.sessionId = QStringLiteral("session-") + id;
  facts.deviceId = id;
  ASSERT_TRUE(adapter.configure(facts, device(id)));
}

using ReceiverIOSWirelessTest = receiver_test::ReceiverHostTest;
using receiver_test::pumpUntil;

// Init is refused for a null adapter and a second adapter; unknown video codecs and unusable
// audio are reported to the route.
TEST_F(ReceiverIOSWirelessTest, CodecsAndDecoderFailuresReachTheRoute) {
  auto* receiver = new ReceiverIOSWireless;
  EXPECT_FALSE(receiver->init(nullptr, device(QStringLiteral("a"))));
  Adapter adapter;
  configure(adapter, QStringLiteral("a"));
  EXPECT_TRUE(receiver->init(&adapter, device(QStringLiteral("a"))));
  EXPECT_FALSE(receiver->init(&adapter, device(QStringLiteral("a")))) << "adapter set once";
  EXPECT_EQ(receiver->getDeviceID(), QStringLiteral("a"));
  EXPECT_EQ(receiver->getDeviceGuid(), QStringLiteral("guid-a"));

  QSignalSpy errors(receiver, &ReceiverObject::sig_error);
  QSignalSpy unavailable(&adapter, &Adapter::signalDecoderUnavailableRequested);
  emit adapter.signalVideoCodec(0);
  emit adapter.signalVideoCodec(2);
  emit adapter.signalVideoCodec(7);
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(errors.at(0).at(0).toInt(), 52005);

  // Audio before its format: one report, later frames dropped silently.
  emit adapter.signalAudioData(2, QByteArray(16, 'x'));
  emit adapter.signalAudioData(2, QByteArray(16, 'x'));
  ASSERT_EQ(unavailable.count(), 1);
  EXPECT_EQ(unavailable.at(0).at(1).toInt(), 52007);
  // A type without a decoder installs the silent one without a report.
  emit adapter.signalAudioInitialize(3);
  emit adapter.signalAudioData(3, QByteArray(16, 'x'));
  EXPECT_EQ(unavailable.count(), 1);

  // The session ended on the sender's side: closing does not ask the route back.
  QSignalSpy closeRequests(&adapter, &Adapter::signalCloseRequested);
  emit adapter.signalSessionFinished();
  EXPECT_TRUE(receiver->close());
  EXPECT_EQ(closeRequests.count(), 0);
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

// An H.264 stream and a 1 kHz tone as Apple Lossless become a picture of the stream's size and
// sound at the process's output; the user's close asks the route to end the session.
TEST_F(ReceiverIOSWirelessTest, VideoAndLosslessAudioReachTheProcess) {
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), "libx264", "yuv420p", 320, 240, 6);
  if (clip.stream.isEmpty()) GTEST_SKIP() << clip.why;

  auto* receiver = new ReceiverIOSWireless;
  Adapter adapter;
  configure(adapter, QStringLiteral("media"));
  ASSERT_TRUE(receiver->init(&adapter, device(QStringLiteral("media"))));
  AVMediaProcess* process = receiver->mediaProcess();
  const receiver_test::FrameSizes sizes(process, receiver);
  const receiver_test::AudioPeak peak(process, receiver);

  emit adapter.signalVideoCodec(1);
  // Chunks cut anywhere: the stream is parsed into pictures by the process.
  const QByteArray stream = clip.stream + render_test::accessUnitDelimiter(false);
  for (qsizetype at = 0; at < stream.size(); at += 1000) emit adapter.signalVideoData(stream.mid(at, 1000));
  emit adapter.signalAudioInitialize(2);
  const std::vector<std::int16_t> tone = receiver_test::stereoTone(1000, 352 * 40);
  for (int frame = 0; frame < 40; ++frame) {
    emit adapter.signalAudioData(2, receiver_test::encodeAlacFrame(tone.data() + frame * 704, 352));
  }
  ASSERT_TRUE(pumpUntil([&] { return sizes.count() > 0 && peak.value() > 4000; }))
      << "sizes " << sizes.count() << ", audio peak " << peak.value();
  EXPECT_EQ(sizes.first(), QSize(320, 240));

  QSignalSpy closeRequests(&adapter, &Adapter::signalCloseRequested);
  EXPECT_TRUE(receiver->close());
  EXPECT_EQ(closeRequests.count(), 1);
  EXPECT_TRUE(receiver->close()) << "a second close answers at once";
  EXPECT_EQ(closeRequests.count(), 1);
  emit adapter.signalAudioData(2, QByteArray(8, 'x'));  // after release: dropped
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

}  // namespace
