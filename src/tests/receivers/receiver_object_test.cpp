// The receiver base: the source policy it sends with every packet, forwarding to the media
// process, and how a process error reaches the route.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <chrono>

#include "av/av_media_process.h"
#include "network/receiver/adts_header.h"
#include "network/receiver/receiver_object.h"
#include "render_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

TEST(ReceiverObjectTest, SourcePolicyFollowsSizeOrientationAndMargins) {
  ReceiverObject receiver;
  struct SizeCase {
    QSize size;
    int width;
    int height;
  } sizes[] = {{{1280, 720}, 1280, 720}, {{0, 720}, -1, -1}, {{1280, -5}, -1, -1}};
  for (const SizeCase& c : sizes) {
    receiver.pushSize(c.size);
    EXPECT_EQ(receiver.sourcePolicy().width, c.width);
    EXPECT_EQ(receiver.sourcePolicy().height, c.height);
  }
  const std::pair<int, int> orientations[] = {{90, 3}, {180, 2}, {270, 1}, {0, 0}, {45, 0}};
  for (const auto& [degrees, quarterTurns] : orientations) {
    receiver.pushOrientation(degrees);
    EXPECT_EQ(receiver.sourcePolicy().orientation, quarterTurns) << degrees;
  }
  receiver.pushMargins(QMargins(1, 2, 3, 4));
  const AVMediaSourcePolicy policy = receiver.sourcePolicy();
  EXPECT_EQ(policy.left + policy.top * 10 + policy.right * 100 + policy.bottom * 1000, 4321);
}

TEST(ReceiverObjectTest, ForwardingWithoutAProcessDropsQuietly) {
  ReceiverObject receiver;
  const unsigned char bytes[] = {1, 2, 3};
  receiver.pushVideoPacket(0, bytes, 3);
  receiver.pushAudioPacket(0, bytes, 3, false);
  receiver.setAudioCodecID(86018);
  EXPECT_EQ(receiver.getAudioCodecID(), 86018) << "the codec is kept for later";
  EXPECT_FALSE(receiver.hasMediaProcess());
}

TEST(AdtsHeaderTest, HeaderCarriesRateIndexChannelsAndLength) {
  struct Case {
    int channels;
    int sampleRate;
    int payload;
    QByteArray header;
  } cases[] = {
      {2, 44100, 100, QByteArray::fromHex("fff190800d7ffc")},
      {1, 48000, 0, QByteArray::fromHex("fff18c4000fffc")},
      {2, 12345, 10, QByteArray::fromHex("fff18080023ffc")},  // unknown rate: index 0
  };
  for (const Case& c : cases) {
    const QByteArray out = combine_adts(QByteArray(c.payload, 'x'), c.channels, c.sampleRate);
    EXPECT_EQ(out.size(), c.payload + 7);
    EXPECT_EQ(out.left(7).toHex(), c.header.toHex()) << c.sampleRate;
    EXPECT_EQ(out.mid(7), QByteArray(c.payload, 'x'));
  }
}

using ReceiverProcessTest = render_test::RenderHostTest;

// A process error with a user text is handed to the route once; a second close is a no-op.
TEST_F(ReceiverProcessTest, ProcessErrorReachesTheRouteOnce) {
  auto* receiver = new ReceiverObject;
  receiver->setDeviceID(QStringLiteral("dev-r1"));
  QSignalSpy errors(receiver, &ReceiverObject::sig_error);
  receiver->createMediaProcess(host_, RenderContextAirPlay, 3);
  ASSERT_TRUE(receiver->hasMediaProcess());
  receiver->mediaProcess()->openUrl(QStringLiteral("http://127.0.0.1/x"));  // stream mode: 1
  ASSERT_TRUE(waitUntil(
      [&] {
        QCoreApplication::processEvents();
        return errors.count() > 0;
      },
      allowed(5s)));
  EXPECT_EQ(errors.first().first().toInt(), 1);
  EXPECT_TRUE(receiver->close());
  EXPECT_TRUE(receiver->close());
  EXPECT_FALSE(receiver->hasMediaProcess());
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

}  // namespace
