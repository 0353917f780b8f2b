// The media process: pushed packets decode on its worker, frames reach the renderer and come
// back, the source policy and frame-rate cap, and input failures without an error code.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "av/av_media_process.h"
#include "gpu_environment.h"
#include "media_fixtures.h"
#include "render_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

constexpr int kH264 = 1;
constexpr int kStreamContext = 0;
constexpr int kFileContext = 5;

struct FrameLog {
  std::mutex mutex;
  std::vector<QSize> sizes;
  std::atomic<int> frames{0};
  std::atomic<int> firstFrames{0};
};

void watch(AVMediaProcess& process, FrameLog& log) {
  QObject::connect(&process, &AVMediaProcess::videoFrameArrived, &process,
                   [&log](const AVMediaDecodedVideoFrame&) { ++log.frames; },
                   Qt::DirectConnection);
  QObject::connect(&process, &AVMediaProcess::firstFrameArrived, &process,
                   [&log](bool audioOnly) { if (!audioOnly) ++log.firstFrames; },
                   Qt::DirectConnection);
  QObject::connect(&process, &AVMediaProcess::frameSizeChanged, &process,
                   [&log](QSize size) {
                     std::lock_guard lock(log.mutex);
                     log.sizes.push_back(size);
                   },
                   Qt::DirectConnection);
}

using MediaProcessTest = render_test::RenderHostTest;

// A pushed H.264 stream is decoded on the worker and drawn by the device's renderer with its
// source correction: an output target shows the turned quadrants; the first picture is
// announced once, with the corrected size.
TEST_F(MediaProcessTest, PushedStreamIsDrawnWithItsCorrection) {
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), "libx264", "yuv420p", 96, 64, 3);
  ASSERT_TRUE(clip.why.empty()) << clip.why;

  AVMediaProcess process;
  FrameLog log;
  watch(process, log);
  process.setVideoCodecID(kH264);  // posted before initialize: applied to the new player
  process.setColorSpace(1);  // the clip is BT.601, limited range
  process.initialize(host_, kStreamContext, QStringLiteral("device-a"));
  AVMediaSourcePolicy policy;
  policy.orientation = 1;  // a quarter turn swaps the sides
  const QByteArray stream = clip.stream + render_test::accessUnitDelimiter(false);
  process.pushVideoStream(0, reinterpret_cast<const unsigned char*>(stream.constData()),
                          static_cast<int>(stream.size()), policy);
  ASSERT_TRUE(waitUntil([&] { return log.frames.load() >= 1; }, allowed(10s)));
  EXPECT_EQ(log.firstFrames.load(), 1);
  {
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.sizes, (std::vector<QSize>{QSize(64, 96)}));
  }
  EXPECT_EQ(process.getVideoFrameFormatName(), QStringLiteral("yuv420p"));
  AVMediaRenderOutputTargetParams params;
  params.width = 64;
  params.height = 96;
  unsigned long long handle = 0;
  AVMediaError error = 0;
  ASSERT_TRUE(process.render()->createOutputTarget(params, &handle, nullptr, &error)) << error;
  const QImage image = render_test::awaitReadback(host_, process.render(), handle);
  ASSERT_FALSE(image.isNull());
  const std::vector<QColor> expected = {render_test::kBlue, render_test::kRed,
                                        render_test::kWhite, render_test::kGreen};
  const std::vector<QColor> seen = render_test::quadrantCentres(image);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(render_test::near(seen[i], expected[i]))
        << "quadrant " << i << " is " << seen[i].name().toStdString();
  }
  EXPECT_TRUE(process.render()->destroyOutputTarget(handle, &error));
  process.clear();
  EXPECT_FALSE(process.hasError()) << process.errorCode();
  EXPECT_EQ(process.getVideoFrameFormatName(), QStringLiteral("unknown"));
}

// Inputs the player refuses without an error code end the device on the 51st in a row; an
// accepted input in between starts the count again. File-mode processes refuse every packet.
TEST_F(MediaProcessTest, FiftyFirstRefusedInputInARowEndsTheDevice) {
  struct Case {
    const char* name;
    int context;
    int refusedBefore;  // then one accepted input (kind 1 with data), then refused ones
    int refusedAfter;
    AVMediaError expected;
  } cases[] = {
      {"51 in a row", kStreamContext, 0, 51, 5},
      {"50 then one accepted then 50", kStreamContext, 50, 50, 0},
      {"file mode counts every packet", kFileContext, 0, 51, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaProcess process;
    QSignalSpy errors(&process, &AVMediaProcess::errorOccurred);
    process.setVideoCodecID(kH264);
    process.initialize(host_, c.context, QStringLiteral("device-b"));
    AVMediaVideoInput refused;
    refused.kind = 2;  // no decoder takes this kind
    refused.data = QByteArray("xyz");
    AVMediaVideoInput accepted;
    accepted.kind = 1;
    accepted.data = QByteArray("\0\0\0\1\x09\xf0", 6);
    for (int i = 0; i < c.refusedBefore; ++i) process.pushVideoInput(refused);
    if (c.refusedBefore > 0) process.pushVideoInput(accepted);
    for (int i = 0; i < c.refusedAfter; ++i) process.pushVideoInput(c.context == kFileContext
                                                                        ? accepted
                                                                        : refused);
    process.clear();  // runs what is queued
    EXPECT_EQ(process.errorCode(), c.expected);
    EXPECT_EQ(errors.count(), c.expected == 0 ? 0 : 1);
  }
}

// Input after an error is neither queued nor counted.
TEST_F(MediaProcessTest, InputAfterAnErrorIsDroppedBeforeItIsCounted) {
  AVMediaProcess process;
  process.initialize(host_, kStreamContext, QStringLiteral("device-c"));
  process.openUrl(QStringLiteral("http://127.0.0.1/clip.mp4"));  // stream mode: error 1
  ASSERT_TRUE(waitUntil([&] { return process.hasError(); }, allowed(5s)));
  EXPECT_EQ(process.errorCode(), 1);
  const unsigned char bytes[] = "abc";
  process.pushVideoPacket(0, bytes, -1, {});
  process.pushAudioPacket(0, bytes, 3, false);
  EXPECT_EQ(process.getVideoCacheSize(), 0);
  EXPECT_EQ(process.getAudioCacheSize(), 0);
  process.clear();
}

// Uncompressed audio marked audio-only starts the presentation at once and is played as
// 48 kHz 16-bit audio, mixed from its track.
TEST_F(MediaProcessTest, AudioOnlyPcmIsPresentedAndPlayedAt48kHz) {
  AVMediaProcess process;
  std::atomic<int> audioOnlyStarts{0};
  std::atomic<int> playedBytes{0};
  std::atomic<int> badFormats{0};
  QObject::connect(&process, &AVMediaProcess::firstFrameArrived, &process,
                   [&](bool audioOnly) { if (audioOnly) ++audioOnlyStarts; },
                   Qt::DirectConnection);
  QObject::connect(&process, &AVMediaProcess::audioArrived, &process,
                   [&](const QByteArray& pcm, int channels, int format, int rate) {
                     if (channels != 2 || format != 1 || rate != 48000) ++badFormats;
                     playedBytes += static_cast<int>(pcm.size());
                   },
                   Qt::DirectConnection);
  process.setAudioCodecID(0);
  process.setAudioFormat(1);
  process.setAudioSampleRate(48000);
  process.setAudioChannels(2);
  process.initialize(host_, kStreamContext, QStringLiteral("device-e"));
  const QByteArray block(1920, '\x01');  // 10 ms of 48 kHz stereo
  for (int i = 0; i < 20; ++i) {
    process.pushAudioPacket(0, reinterpret_cast<const unsigned char*>(block.constData()),
                            static_cast<int>(block.size()), true);
  }
  ASSERT_TRUE(waitUntil([&] { return playedBytes.load() >= 1920 * 19; }, allowed(10s)))
      << playedBytes.load();
  EXPECT_EQ(audioOnlyStarts.load(), 1);
  EXPECT_EQ(badFormats.load(), 0);
  process.clear();
  EXPECT_FALSE(process.hasError()) << process.errorCode();
}

}  // namespace
