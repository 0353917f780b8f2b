// The iOS wired receiver: H.264 chunks and PCM from the library's thread reach the media
// process through the proxy thread, audio before its format is dropped, and closing talks
// back to the route only when the session is still alive.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "alac_frames.h"
#include "av/av_media_process.h"
#include "network/receiver_ios_wired/receiver_ios_wired.h"
#include "receiver_fixture.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using Adapter = castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter;

class ReceiverIOSWiredTest : public receiver_test::ReceiverHostTest {
 protected:
  static castlane_sdk_ios_wired::IosWiredReceiverInitialization record() {
    castlane_sdk_ios_wired::IosWiredReceiverInitialization r;
    r.deviceName = QStringLiteral("USB iPad");
    r.deviceId = QStringLiteral("udid-1");
    r.deviceGuid = QStringLiteral("session-1");
    r.sessionId = QStringLiteral("session-1");
    r.connectType = 4;
    r.renderContextType = 4;
    r.audioOffset = 20;
    r.videoCodecId = 27;
    return r;
  }
};

QByteArray pcmOf(const std::vector<std::int16_t>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qsizetype>(samples.size() * 2));
}

TEST_F(ReceiverIOSWiredTest, UnconfiguredAdapterIsRefused) {
  auto* receiver = new ReceiverIOSWired;
  Adapter adapter;
  EXPECT_FALSE(receiver->init(nullptr));
  EXPECT_FALSE(receiver->init(&adapter));
  EXPECT_FALSE(receiver->hasMediaProcess());
  delete receiver;
}

// Stream chunks become the picture; PCM sent before the format never sounds: a loud tone
// before it, a quiet one after, and only the quiet one reaches the output.
TEST_F(ReceiverIOSWiredTest, ChunksAndPcmAfterTheFormatReachTheProcess) {
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), "libx264", "yuv420p", 320, 240, 6);
  if (clip.stream.isEmpty()) GTEST_SKIP() << clip.why;

  auto* adapter = new Adapter;
  ASSERT_TRUE(adapter->configure(record()));
  auto* receiver = new ReceiverIOSWired;
  adapter->setParent(receiver);
  ASSERT_TRUE(receiver->init(adapter));
  EXPECT_EQ(receiver->getDeviceGuid(), QStringLiteral("session-1"));
  AVMediaProcess* process = receiver->mediaProcess();
  const receiver_test::FrameSizes sizes(process, receiver);
  QSignalSpy errors(receiver, &ReceiverObject::sig_error);
  const receiver_test::AudioPeak peak(process, receiver);

  // The process could play PCM already: only the receiver stands between it and the early
  // audio.
  receiver->setAudioCodecID(0);
  receiver->setAudioFormat(1);
  receiver->setAudioChannels(2);
  receiver->setAudioSamplerate(44100);
  const QByteArray loud = pcmOf(receiver_test::stereoTone(1000, 4410, 30000));
  const QByteArray quiet = pcmOf(receiver_test::stereoTone(1000, 4410, 3000));
  std::thread early([&] {
    for (int i = 0; i < 5; ++i) emit adapter->signalAudioData(loud);
  });
  early.join();
  emit adapter->signalInitAudioFormat(2, 44100);
  std::thread library([&] {
    const QByteArray stream = clip.stream + render_test::accessUnitDelimiter(false);
    for (qsizetype at = 0; at < stream.size(); at += 700) emit adapter->signalVideoData(stream.mid(at, 700));
    for (int i = 0; i < 10; ++i) emit adapter->signalAudioData(quiet);
  });
  const bool arrived = receiver_test::pumpUntil([&] { return sizes.count() > 0 && peak.value() > 1000; });
  library.join();
  ASSERT_TRUE(arrived) << "sizes " << sizes.count() << ", peak " << peak.value();
  EXPECT_EQ(sizes.first(), QSize(320, 240));
  EXPECT_LT(peak.value(), 10000) << "the tone sent before the format was played";
  EXPECT_EQ(errors.count(), 0);

  // Closed by the user: the route is asked once to end the session.
  QSignalSpy closes(adapter, &Adapter::signalCloseRequested);
  EXPECT_TRUE(receiver->close());
  EXPECT_TRUE(receiver->close());
  ASSERT_EQ(closes.count(), 1);
  EXPECT_EQ(closes.first().at(0).value<CastScreen::CastScreenCloseFlag>(),
            CastScreen::CastScreenCloseFlag::UserClose);
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

TEST_F(ReceiverIOSWiredTest, SessionEndedByTheRouteIsNotClosedBack) {
  auto* adapter = new Adapter;
  ASSERT_TRUE(adapter->configure(record()));
  auto* receiver = new ReceiverIOSWired;
  adapter->setParent(receiver);
  ASSERT_TRUE(receiver->init(adapter));
  QSignalSpy closes(adapter, &Adapter::signalCloseRequested);
  emit adapter->signalSessionFinished();
  EXPECT_FALSE(receiver->hasMediaProcess());
  EXPECT_TRUE(receiver->close());
  EXPECT_EQ(closes.count(), 0);
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

}  // namespace
