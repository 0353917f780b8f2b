// The media process's one termination: which error wins, how often the receiver is told, and
// the decoder health checks through the decoders' diagnostic hooks.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <thread>
#include <vector>

#include "av/av_media_process.h"
#include "av/av_media_render_host.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "gpu_environment.h"
#include "render_fixture.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

TEST(MediaProcessErrorTest, FirstErrorWinsExceptThatGraphicsMemoryAndRenderHangUpgrade) {
  struct Case {
    const char* name;
    std::vector<AVMediaError> reports;
    AVMediaError code;
    int shownSignals;
    int suppressedSignals;
    AVMediaError taken;  // what the receiver then takes
  } cases[] = {
      {"first error wins", {5, 28}, 5, 1, 0, 5},
      {"127 replaces an earlier error without a second signal", {5, 127}, 127, 1, 0, 127},
      {"an error after 127 is ignored", {127, 5}, 127, 1, 0, 127},
      {"125 replaces everything and is never shown", {5, 127, 125}, 125, 1, 0, 0},
      {"125 alone only asks for the close", {125, 127, 5}, 125, 0, 1, 0},
      {"codes outside 1..131 are ignored", {0, 132, -3}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaProcess process;
    QSignalSpy shown(&process, &AVMediaProcess::errorOccurred);
    QSignalSpy suppressed(&process, &AVMediaProcess::closeRequestedOnSuppressedError);
    for (AVMediaError code : c.reports) process.reportError(code);
    EXPECT_EQ(process.errorCode(), c.code);
    EXPECT_EQ(shown.count(), c.shownSignals);
    EXPECT_EQ(suppressed.count(), c.suppressedSignals);
    if (c.shownSignals == 1) {
      EXPECT_EQ(shown.first().first().toInt(), c.reports.front());
    }
    EXPECT_EQ(process.takeTerminationNotificationError(), c.taken);
    EXPECT_EQ(process.takeTerminationNotificationError(), 0) << "taken only once";
  }
}

// Once taken, a higher-ranked error changes the code but not what the receiver was told.
TEST(MediaProcessErrorTest, TakenNotificationIsNotUpgraded) {
  AVMediaProcess process;
  process.reportError(5);
  EXPECT_EQ(process.takeTerminationNotificationError(), 5);
  process.reportError(127);
  EXPECT_EQ(process.errorCode(), 127);
  EXPECT_EQ(process.takeTerminationNotificationError(), 0);
}

TEST(MediaProcessErrorTest, ConcurrentReportsMakeExactlyOneNotification) {
  for (int round = 0; round < 50; ++round) {
    AVMediaProcess process;
    QSignalSpy shown(&process, &AVMediaProcess::errorOccurred);
    std::thread other([&] { process.reportError(28); });
    process.reportError(5);
    other.join();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(process.errorCode(), shown.first().first().toInt());
  }
}

// The decoder health check reads the decoders' stalls and error counts: an injected stall of
// 5000 ms ends the device with 124; 51 errors of one kind end it with 5, 50 do not.
using MediaProcessHealthTest = render_test::RenderHostTest;

TEST_F(MediaProcessHealthTest, DecoderStallsAndErrorCountsEndTheDevice) {
  struct Case {
    const char* name;
    bool timeout;
    long long value;
    AVMediaError expected;
  } cases[] = {
      {"stall of 4999 ms", true, 4999, 0},
      {"stall of 5000 ms", true, 5000, 124},
      {"50 decode errors", false, 50, 0},
      {"51 decode errors", false, 51, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaProcess process;
    process.setVideoCodecID(1);
    process.initialize(host_, 0, QStringLiteral("device-d"));
    AVMediaVideoInput opening;
    opening.kind = 1;
    opening.data = QByteArray("\0\0\0\1\x09\xf0", 6);  // opens the video decoder
    process.pushVideoInput(opening);
    if (c.timeout) {
      process.testDecoderTimeout(0, 0, 1, c.value);
    } else {
      process.testDecoderError(0, 0, 1, -22, static_cast<int>(c.value));
    }
    process.clear();
    EXPECT_EQ(process.errorCode(), c.expected);
  }
}

}  // namespace

namespace {

// A render thread stuck in a task: both devices' checks (with shortened stages) give up the
// host and end with 125, which only asks for the close; clearing then leaves the modules to
// the hung thread and returns.
TEST_F(MediaProcessHealthTest, RenderThreadHangEndsEveryDeviceWithASuppressedError) {
  constexpr int kStageMs = 100;
  AVMediaProcess first;
  AVMediaProcess second;
  QSignalSpy shownFirst(&first, &AVMediaProcess::errorOccurred);
  QSignalSpy closeFirst(&first, &AVMediaProcess::closeRequestedOnSuppressedError);
  QSignalSpy closeSecond(&second, &AVMediaProcess::closeRequestedOnSuppressedError);
  for (AVMediaProcess* process : {&first, &second}) {
    process->setRenderHangStageMilliseconds(kStageMs);
  }
  first.initialize(host_, 0, QStringLiteral("dev-hang-1"));
  second.initialize(host_, 0, QStringLiteral("dev-hang-2"));
  {
    render_test::RenderThreadBlock hang(host_);
    ASSERT_TRUE(waitUntil(
        [&] {
          return first.errorCode() == kAVMediaErrorRenderHang &&
                 second.errorCode() == kAVMediaErrorRenderHang;
        },
        allowed(20s)));
    EXPECT_TRUE(host_->isAbandoned());
    EXPECT_TRUE(first.resourcesAbandoned());
    EXPECT_TRUE(second.resourcesAbandoned());
    first.clear();
    first.clear();  // the same path again returns at once
  }
  second.clear();
  EXPECT_EQ(shownFirst.count(), 0);
  EXPECT_EQ(closeFirst.count(), 1);
  EXPECT_EQ(closeSecond.count(), 1);
  EXPECT_EQ(first.takeTerminationNotificationError(), 0);
}

}  // namespace
