// The iOS wired route with the real library: today's library answers a start with
// "unsupported", and a stop while the library's thread waits for a receiver returns.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "event_loop_wait.h"
#include "ios_wired_events.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp_events.h"
#include "session/ios_wired/ios_wired_public_runtime.h"
#include "test_environment.h"
#include "testsupport/deadline.h"
#include "zephcc/zephcc_testing.h"

namespace {

using namespace castlane_sdk_ios_wired;

std::mutex g_warningsMutex;
QStringList g_warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtWarningMsg) return;
  std::lock_guard lock(g_warningsMutex);
  g_warnings.append(message);
}

TEST(IosWiredRealLibrary, StartReportsUnsupportedOnceAndTheProgramStaysUp) {
  rtmp_test::application();
  qInstallMessageHandler(&keepWarnings);
  WiredCastScreenManeger manager(route_test::testEnvironment(QStringLiteral("Zeph iOS wired test")));
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);
  QSignalSpy finished(&manager, &WiredCastScreenManeger::signalSessionFinished);

  EXPECT_TRUE(manager.connectDevice(ios_wired_test::iPhone()));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(1).toInt(), 50005);
  EXPECT_EQ(errors.at(0).at(2).toString(), manager.errorToString(50005));
  EXPECT_EQ(finished.count(), 1);
  {
    std::lock_guard lock(g_warningsMutex);
    const QStringList started = g_warnings.filter(QStringLiteral("synchronous session start failed"));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].contains(QStringLiteral("details= unsupported"))) << started[0].toStdString();
  }
  EXPECT_TRUE(manager.iosWiredAdapter()->isStarted());
  EXPECT_FALSE(manager.hasSessionConnect());

  // The service stays up for the next device.
  EXPECT_TRUE(manager.connectDevice(ios_wired_test::iPhone(QStringLiteral("udid-2"))));
  EXPECT_EQ(errors.count(), 2);
  manager.stop();
  EXPECT_FALSE(manager.iosWiredAdapter()->isStarted());
  qInstallMessageHandler(nullptr);
}

// A library runtime whose start hands the session's first video packet to the route, as a
// phone's first frame would arrive, and records that the delivery is under way.
class FirstFrameRuntime final : public zephcastlane::ios_wired::IosWiredPublicRuntime {
 public:
  explicit FirstFrameRuntime(std::atomic<bool>* delivering) : delivering_(delivering) {}
  zephcc_result_e EnsureTransportStarted() override { return ZEPHCC_RESULT_OK; }
  void RequestStop(uint32_t) override {}
  zephcc_result_e Stop(uint32_t) override { return ZEPHCC_RESULT_OK; }
  void StopTransport() override {}
  zephcc_result_e Start(const zephcastlane::ios_wired::IosWiredPublicStartRequest& request,
                        EventCallback callback) override {
    static const char frame[] = "\x00\x00\x00\x01\x65";
    zephcc_event_t event = ios_wired_test::mediaEvent(request.sessionIdentity.c_str(), 3, frame, sizeof(frame) - 1);
    event.media.first_media = 1;
    *delivering_ = true;
    callback(event);
    return ZEPHCC_RESULT_OK;
  }

 private:
  std::atomic<bool>* delivering_;
};

std::atomic<bool> g_delivering{false};

zephcc_result_e createWithFirstFrameRuntime(zephcc_service_t* service, const zephcc_session_create_config_t* config,
                                            zephcc_session_t** out) {
  const zephcc_result_e result = zephcc_session_create(service, config, out);
  if (result == ZEPHCC_RESULT_OK && *out != nullptr) {
    zephcc::core::SetIosWiredRuntimeForTesting(*out, std::make_unique<FirstFrameRuntime>(&g_delivering));
  }
  return result;
}

// Ends the test program when the guarded step does not return: a deadlock would otherwise
// hold the run until CTest's own time-out.
class HangGuard {
 public:
  explicit HangGuard(const char* step) : step_(step) {
    watcher_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!done_cv_.wait_for(lock, zeph::testing::allowed(std::chrono::seconds(30)), [this] { return done_; })) {
        std::fprintf(stderr, "hang: %s did not return\n", step_);
        std::_Exit(1);
      }
    });
  }
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    watcher_.join();
  }

 private:
  const char* step_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread watcher_;
};

TEST(IosWiredRealLibrary, StopDuringAWaitingReceiverCreationReturns) {
  rtmp_test::application();
  CastlaneSdkIosWiredRouteCutoverApi api = CastlaneSdkIosWiredRouteCutoverApi::library();
  api.sessionCreate = &createWithFirstFrameRuntime;
  CastlaneSdkIosWiredRouteCutoverAdapter route(api);
  std::atomic<int> initializerCalls{0};
  route.setReceiverInitializer([&](CastlaneSdkIosWiredReceiverSessionAdapter*) {
    ++initializerCalls;
    return true;
  });
  QSignalSpy failed(&route, &CastlaneSdkIosWiredRouteCutoverAdapter::signalReceiverInitializationFailed);

  ASSERT_TRUE(route.connectDevice(ios_wired_test::iPhone()));
  // The library's thread now waits in the route for this thread to build the receiver; this
  // thread stops the route instead of running its events.
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(std::chrono::seconds(20));
  while (!g_delivering && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(g_delivering) << "the library never delivered the first frame";
  {
    HangGuard guard("stop during a waiting receiver creation");
    route.stop();
  }
  EXPECT_FALSE(route.isStarted());
  EXPECT_EQ(failed.count(), 1) << "the waiting creation was released as failed";
  QCoreApplication::processEvents();
  EXPECT_EQ(initializerCalls, 0) << "the abandoned creation never runs afterwards";
  EXPECT_EQ(route.mediaBridge()->activeSessionCount(), 0);
}

}  // namespace
