// The read loop: read-ahead limits, seeks, looping, stream switches, read errors and
// the hardware-device path with its software fallback.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "capture/DecodeContext.h"
#include "capture_test_support.h"
#include "testsupport/child_process.h"

extern "C" {
#include <libavutil/hwcontext.h>
}

using capture_test::CaptureHarness;
using capture_test::MediaFile;

namespace {

// Counts log lines containing a text while the object lives.
class LogCounter {
 public:
  explicit LogCounter(std::string text) {
    {
      std::lock_guard lock(Mutex());
      Text() = std::move(text);
      Count() = 0;
    }
    SetLogCallback(&OnLog);
  }
  ~LogCounter() { SetLogCallback(nullptr); }
  int count() const {
    std::lock_guard lock(Mutex());
    return Count();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::string& Text() {
    static std::string text;
    return text;
  }
  static int& Count() {
    static int count = 0;
    return count;
  }
  static void OnLog(int32_t, const char* line) {
    std::lock_guard lock(Mutex());
    if (std::string(line).find(Text()) != std::string::npos) ++Count();
  }
};

int PacketCount(CaptureHarness& harness, int mediaType) {
  int packets = -1, frames = -1;
  harness.core().GetPFCount(mediaType, &packets, &frames);
  return packets;
}

TEST(CaptureRead, ReadAheadStopsAtTheLimits) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("long.mkv")), 0);
  // Nobody grabs: the decoders stall on full frame queues and the packet queues fill
  // until each holds 27 packets and more than a second.
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return PacketCount(harness, AVMEDIA_TYPE_VIDEO) >= 27 &&
                                                 PacketCount(harness, AVMEDIA_TYPE_AUDIO) >= 27; },
                                       std::chrono::seconds(10)));
  // Read-ahead has stopped once the counts hold still; a slow machine (or a sanitizer) may
  // need a while to get there, so wait for stillness rather than for a fixed time.
  int video = -1, audio = -1;
  const bool settled = zeph::testing::waitUntil(
      [&] {
        video = PacketCount(harness, AVMEDIA_TYPE_VIDEO);
        audio = PacketCount(harness, AVMEDIA_TYPE_AUDIO);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return PacketCount(harness, AVMEDIA_TYPE_VIDEO) == video &&
               PacketCount(harness, AVMEDIA_TYPE_AUDIO) == audio;
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(settled) << "the packet queues kept growing";
  // 20 s of input hold 500 video packets; far fewer are read ahead.
  EXPECT_LT(video, 150);
  EXPECT_LT(audio, 250);
}

TEST(CaptureRead, FastSeekNeverDeliversFramesOfTheOldSerial) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("long.mkv")), 0);
  ASSERT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame&) { return true; }));
  for (int target : {10000, 3000, 15000}) {
    harness.core().SeekFastMs(target);
    int seen = 0;
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
      // Key frames every second: the seek lands at most a second early.
      EXPECT_GE(frame.ptsMs, target - 1000) << "stale frame after seek to " << target;
      return ++seen == 5;
    })) << target;
  }
}

TEST(CaptureRead, ExactSeekStartsAtTheTarget) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("long.mkv")), 0);
  for (int target : {12340, 5020}) {
    harness.core().SeekMs(target);
    int64_t first = -1;
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
      first = frame.ptsMs;
      return true;
    })) << target;
    EXPECT_GE(first, target);
    EXPECT_LT(first, target + 80);
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [&](const SCFrame& frame) {
      EXPECT_GE(frame.ptsMs, target - 30);
      return true;
    }));
  }
}

TEST(CaptureRead, ExactSeekBeforeTheFirstTimestampFinishes) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("offset.ts")), 0);
  harness.core().SeekMs(1000);  // the stream starts at 10 s
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_GE(frame.ptsMs, 10000);
    return true;
  }));
}

TEST(CaptureRead, EndWithoutLoopAndRestartWithLoop) {
  {
    CaptureHarness harness;
    ASSERT_EQ(harness.Open(MediaFile("rotated.mp4")), 0);
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
      return frame.endOfStream == 1;
    }));
    SCFrame* frame = nullptr;
    EXPECT_EQ(harness.core().TryGrabFrame(AVMEDIA_TYPE_VIDEO, &frame), 0);
    // A seek after the end plays again.
    harness.core().SeekFastMs(0);
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& f) { return !f.endOfStream; }));
  }
  {
    CaptureHarness harness;
    harness.core().SetLoop(true);
    ASSERT_EQ(harness.Open(MediaFile("rotated.mp4")), 0);
    // The first frame of the next pass is followed by an end-of-pass marker.
    int64_t last = -1;
    bool restarted = false;
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
      if (frame.endOfStream) return restarted;
      restarted = restarted || (last > 3000 && frame.ptsMs < 500);
      last = frame.ptsMs;
      return false;
    }));
    EXPECT_TRUE(restarted);
  }
}

TEST(CaptureRead, LoopFlagSetAfterTheEndRestartsTheInput) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("rotated.mp4")), 0);
  ASSERT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& f) { return f.endOfStream == 1; }));
  harness.core().SetLoop(true);
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& f) {
    return !f.endOfStream && f.ptsMs < 500;
  }));
}

TEST(CaptureRead, AudioSwitchKeepsTheDecoderWhenParametersMatch) {
  CaptureHarness harness;
  LogCounter opens("audio decode open success");
  ASSERT_EQ(harness.Open(MediaFile("two_audio.mkv")), 0);
  ASSERT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [](const SCFrame&) { return true; }));
  EXPECT_EQ(opens.count(), 1);
  LogCounter invalid("Invaild stream index: 5, vaild range is 0 ~ 3");
  harness.core().SetStreamIndex(AVMEDIA_TYPE_AUDIO, 5);
  EXPECT_EQ(invalid.count(), 1);

  LogCounter reopened("audio decode open success");
  harness.core().SetStreamIndex(AVMEDIA_TYPE_AUDIO, 1);
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return harness.core().GetStreamIndex(AVMEDIA_TYPE_AUDIO, nullptr) == 1; },
      std::chrono::seconds(5)));
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [](const SCFrame&) { return true; }));
  EXPECT_EQ(reopened.count(), 0);

  // Another sample rate needs a new decoder, which takes over the same packet queue.
  harness.core().SetStreamIndex(AVMEDIA_TYPE_AUDIO, 2);
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return harness.core().GetStreamIndex(AVMEDIA_TYPE_AUDIO, nullptr) == 2; },
      std::chrono::seconds(5)));
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [](const SCFrame& frame) {
    return frame.sampleRate == 48000;
  }));
  EXPECT_EQ(reopened.count(), 1);
}

TEST(CaptureRead, InputShorterThanTheDecoderDelayStillDecodes) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("tiny.mp4")), 0);
  int pictures = 0;
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
    if (!frame.endOfStream) ++pictures;
    return frame.endOfStream == 1;
  }));
  EXPECT_EQ(pictures, 2);
}

struct InterruptRecord {
  std::atomic<int> calls{0};
  std::atomic<int> code{0};
};

void OnInterrupt(int code, char*, void* user) {
  auto* record = static_cast<InterruptRecord*>(user);
  record->code = code;
  ++record->calls;
}

TEST(CaptureRead, ReadErrorCallsTheInterruptCallbackOnce) {
  const std::string path = MediaFile("long.mkv");
  capture_test::LoopbackHttpServer server(std::filesystem::path(path).parent_path());
  server.Truncate("/long.mkv");
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(server.Url("/long.mkv")), 0) << harness.result().message;
  InterruptRecord record;
  harness.core().SetInterruptCallback(&OnInterrupt, &record);
  // Keep the frames moving so that the whole body is read.
  std::atomic<bool> stop{false};
  std::thread grabber([&] {
    while (!stop) {
      harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame&) { return false; },
                        std::chrono::milliseconds(50));
      harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [](const SCFrame&) { return false; },
                        std::chrono::milliseconds(10));
    }
  });
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return record.calls > 0; }, std::chrono::seconds(20)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  stop = true;
  grabber.join();
  EXPECT_EQ(record.calls.load(), 1);
  EXPECT_LT(record.code.load(), 0);
}

struct DeviceRecord {
  std::atomic<int> calls{0};
  std::atomic<int> lastType{0};
  bool succeed = false;
};

int FakeDeviceCreate(void** deviceRef, int type, void* user) {
  auto* record = static_cast<DeviceRecord*>(user);
  ++record->calls;
  record->lastType = type;
  if (!record->succeed) return -1;
  // A device context of the right type that was never initialised: the decoder accepts
  // it, cannot set its hardware path up, and must fall back to software.
  AVBufferRef* device = av_hwdevice_ctx_alloc(static_cast<AVHWDeviceType>(type));
  *reinterpret_cast<AVBufferRef**>(deviceRef) = device;
  return device ? 0 : -1;
}

TEST(CaptureRead, HardwareDeviceCallbackAndSoftwareFallback) {
  for (bool succeed : {false, true}) {
    DeviceRecord record;
    record.succeed = succeed;
    CaptureHarness harness;
    harness.core().SetHardwareDeviceContextCreateCallback(AV_HWDEVICE_TYPE_VAAPI, &FakeDeviceCreate,
                                                          &record);
    SCConfiguration configuration;
    ResetConfiguration(&configuration);
    configuration.hardwareDevice = AV_HWDEVICE_TYPE_VAAPI;
    ASSERT_EQ(harness.Open(MediaFile("rotated.mp4"), &configuration), 0);
    int frames = 0;
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
      EXPECT_EQ(frame.format, AV_PIX_FMT_YUV420P);
      EXPECT_NE(frame.data[0], nullptr);
      return ++frames == 10;
    })) << "device callback succeeds: " << succeed;
    EXPECT_GE(record.calls.load(), 1);
    EXPECT_EQ(record.lastType.load(), AV_HWDEVICE_TYPE_VAAPI);
  }
}

// Records the device types the decoder asks for, in order, and hands out an
// uninitialised device of that type (the decoder then falls back to software frames).
struct DeviceOrder {
  std::mutex mutex;
  std::vector<int> types;
  std::vector<int> snapshot() {
    std::lock_guard lock(mutex);
    return types;
  }
};

int RecordDeviceOrder(void** deviceRef, int type, void* user) {
  auto* order = static_cast<DeviceOrder*>(user);
  {
    std::lock_guard lock(order->mutex);
    order->types.push_back(type);
  }
  AVBufferRef* device = av_hwdevice_ctx_alloc(static_cast<AVHWDeviceType>(type));
  *reinterpret_cast<AVBufferRef**>(deviceRef) = device;
  return device ? 0 : -1;
}

TEST(CaptureRead, UnsupportedPreferredDeviceFallsBackToTheRotatingAutomaticOrder) {
  vidora::capture::ResetLastHardwareDeviceTried();
  struct Case {
    int preferred;
    int expectedFirst;  // the device type the automatic search asks for first
  } cases[] = {
      // H.264 offers no DXVA2 configuration here: logged, then the automatic order.
      {AV_HWDEVICE_TYPE_DXVA2, AV_HWDEVICE_TYPE_VAAPI},
      // The next search starts after the type tried last and wraps round.
      {0, AV_HWDEVICE_TYPE_VDPAU},
      {0, AV_HWDEVICE_TYPE_VAAPI},
  };
  for (const Case& c : cases) {
    LogCounter unsupported("Decoder h264 does not support device type dxva2");
    DeviceOrder order;
    CaptureHarness harness;
    for (int type : {AV_HWDEVICE_TYPE_VAAPI, AV_HWDEVICE_TYPE_VDPAU})
      harness.core().SetHardwareDeviceContextCreateCallback(type, &RecordDeviceOrder, &order);
    SCConfiguration configuration;
    ResetConfiguration(&configuration);
    configuration.audioDisabled = 1;
    configuration.hardwareDevice = c.preferred;
    ASSERT_EQ(harness.Open(MediaFile("rotated.mp4"), &configuration), 0);
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
      return frame.data[0] != nullptr && frame.format == AV_PIX_FMT_YUV420P;
    })) << c.preferred;
    const std::vector<int> types = order.snapshot();
    ASSERT_FALSE(types.empty()) << c.preferred;
    EXPECT_EQ(types.front(), c.expectedFirst) << c.preferred;
    EXPECT_EQ(vidora::capture::LastHardwareDeviceTried(), c.expectedFirst) << c.preferred;
    EXPECT_EQ(unsupported.count(), c.preferred == AV_HWDEVICE_TYPE_DXVA2 ? 1 : 0) << c.preferred;
  }
}

}  // namespace
