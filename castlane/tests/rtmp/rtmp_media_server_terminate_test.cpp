// A terminate that outlives its caller's time limit: its worker stays joinable and is
// collected by the next terminate or initialise, or by the RTMP runtime's destructor.

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "rtmp/kit/event_poller_pool.h"
#include "rtmp/media_server/media_server.h"
#include "rtmp/media_server/media_server_lifecycle.h"
#include "rtmp/rtmp_ingest_runtime.h"
#include "testsupport/child_process.h"

namespace {

namespace media_server = zephcastlane::media_server;

// Keeps one of the kit's work loops busy until released, so a terminate cannot finish.
class BusyKit {
 public:
  BusyKit() {
    zephcastlane::kit::WorkThreadPool::Instance().getPoller()->async([gate = gate_] { gate.wait(); }, false);
  }
  void Release() { release_.set_value(); }

 private:
  std::promise<void> release_;
  std::shared_future<void> gate_ = release_.get_future().share();
};

TEST(MediaServerTerminate, TimedOutTerminateIsCollectedByTheNextCall) {
  ASSERT_EQ(MediaServer_Initialize(), 0);
  BusyKit busy;
  EXPECT_EQ(MediaServer_Terminate(50), -1) << "the kit is busy past the limit";
  EXPECT_NE(media_server::GetTerminateTask(), nullptr) << "still pending";
  busy.Release();
  EXPECT_EQ(MediaServer_Terminate(0), 0) << "waits for the same terminate and collects its result";
  EXPECT_EQ(media_server::GetTerminateTask(), nullptr) << "its worker was joined";
  ASSERT_EQ(MediaServer_Initialize(), 0) << "the kit starts afresh";
  EXPECT_EQ(MediaServer_Terminate(2000), 0);
}

TEST(MediaServerTerminate, TheRuntimesDestructorJoinsAWorkerNobodyCollected) {
  ASSERT_EQ(MediaServer_Initialize(), 0);
  BusyKit busy;
  ASSERT_EQ(MediaServer_Terminate(50), -1);
  busy.Release();
  { zephcastlane::rtmp::RtmpIngestRuntime runtime; }
  EXPECT_EQ(media_server::GetTerminateTask(), nullptr);
}

TEST(MediaServerTerminate, LifecycleCallsAreRefusedInsideACallback) {
  static std::atomic<int> results[3];
  static std::atomic<bool> called{false};
  MediaServer_SetLogCallback(
      [](int, const char*, int, const char*, const char*, void*) {
        if (called.exchange(true)) return;
        results[0] = MediaServer_StopServer();
        results[1] = MediaServer_Terminate(0);
        results[2] = MediaServer_Initialize();
      },
      nullptr);
  ASSERT_EQ(MediaServer_Initialize(), 0);
  ASSERT_EQ(MediaServer_StartServer(), 0);  // logs its port through the callback
  EXPECT_TRUE(zeph::testing::waitUntil([] { return called.load(); }, std::chrono::seconds(5)));
  ASSERT_EQ(MediaServer_StopServer(), 0);
  ASSERT_EQ(MediaServer_Terminate(2000), 0);
  EXPECT_EQ(results[0], -1);
  EXPECT_EQ(results[1], -1);
  EXPECT_EQ(results[2], -1);
}

}  // namespace
