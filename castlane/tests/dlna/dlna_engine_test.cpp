#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "dlna/upnp_dlna_engine.h"
#include "fake_protocol_context.h"
#include "testsupport/child_process.h"

namespace zephcc::session::dlna {
namespace {

using namespace std::chrono_literals;
using zephcastlane::dlna::FakeEngineState;
using zephcastlane::dlna::FakeProtocolContext;

class Engine : public ::testing::Test {
 protected:
  Engine() {
    EngineCallbacks callbacks;
    callbacks.onDeviceAnnounced = [this](const std::string& id) {
      std::lock_guard<std::mutex> lock(mutex);
      announced.push_back(id);
    };
    callbacks.onControllerAction = [this](const std::string&, const ControllerAction& a) {
      return a.type != 6;  // Stop is refused
    };
    started = engine->Start("Engine", std::move(callbacks));
  }

  std::vector<std::string> Announced() {
    std::lock_guard<std::mutex> lock(mutex);
    return announced;
  }

  std::shared_ptr<FakeEngineState> state = std::make_shared<FakeEngineState>();
  int next = 0;
  std::unique_ptr<UpnpDlnaEngine> engine = std::make_unique<UpnpDlnaEngine>(
      std::make_unique<FakeProtocolContext>(state), [this] { return "dev-" + std::to_string(++next); });
  std::mutex mutex;
  std::vector<std::string> announced;
  zephcc_result_e started = ZEPHCC_RESULT_INTERNAL_ERROR;
};

TEST_F(Engine, StartsAndReportsTheFirstDevice) {
  ASSERT_EQ(started, ZEPHCC_RESULT_OK);
  EXPECT_EQ(Announced(), (std::vector<std::string>{"dev-1"}));
  EXPECT_EQ(engine->RemoveDevice("unknown"), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(engine->ReleaseDevice("dev-1"), ZEPHCC_RESULT_OK);
  EXPECT_EQ(Announced().size(), 2u) << "the released device made room for a fresh one";
}

TEST_F(Engine, RemovalsRunInOrderOnTheWorkerAndAreRefusedAfterStop) {
  EXPECT_EQ(engine->RemoveDeviceAsync("", [](zephcc_result_e) { FAIL(); }), ZEPHCC_RESULT_INVALID_ARGUMENT);
  std::mutex done_mutex;
  std::vector<std::pair<std::string, zephcc_result_e>> done;
  std::atomic<bool> on_caller{false};
  const auto caller = std::this_thread::get_id();
  engine->EnsureDiscoverableDevice();
  engine->MarkDeviceClaimed("dev-1");  // now dev-2 exists too
  for (const std::string id : {"dev-1", "dev-2"}) {
    ASSERT_EQ(engine->RemoveDeviceAsync(id, [&, id](zephcc_result_e r) {
      if (std::this_thread::get_id() == caller) on_caller = true;
      std::lock_guard<std::mutex> lock(done_mutex);
      done.emplace_back(id, r);
    }), ZEPHCC_RESULT_OK);
  }
  ASSERT_TRUE(zeph::testing::waitUntil([&] {
    std::lock_guard<std::mutex> lock(done_mutex);
    return done.size() == 2;
  }, 5s));
  EXPECT_EQ(done, (decltype(done){{"dev-1", ZEPHCC_RESULT_OK}, {"dev-2", ZEPHCC_RESULT_OK}}));
  EXPECT_FALSE(on_caller.load());
  EXPECT_EQ(engine->Stop(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(engine->RemoveDeviceAsync("dev-3", [](zephcc_result_e) { FAIL(); }), ZEPHCC_RESULT_CANCELED);
}

TEST_F(Engine, StopWaitsForTheRunningRemovalAndCompletesTheQueuedOnes) {
  std::mutex gate_mutex;
  std::condition_variable gate;
  bool entered = false, open = false;
  std::vector<zephcc_result_e> results;
  std::mutex results_mutex;
  ASSERT_EQ(engine->RemoveDeviceAsync("dev-1", [&](zephcc_result_e r) {
    std::unique_lock<std::mutex> lock(gate_mutex);
    entered = true;
    gate.notify_all();
    gate.wait(lock, [&] { return open; });
    std::lock_guard<std::mutex> r_lock(results_mutex);
    results.push_back(r);
  }), ZEPHCC_RESULT_OK);
  {
    std::unique_lock<std::mutex> lock(gate_mutex);
    ASSERT_TRUE(gate.wait_for(lock, zeph::testing::allowed(5s), [&] { return entered; }));
  }
  ASSERT_EQ(engine->RemoveDeviceAsync("dev-9", [&](zephcc_result_e r) {
    std::lock_guard<std::mutex> lock(results_mutex);
    results.push_back(r);
  }), ZEPHCC_RESULT_OK);
  std::thread opener([&] {
    // Open the gate only once Stop has taken the queue: from then on work is refused.
    while (engine->RemoveDeviceAsync("probe", [](zephcc_result_e) {}) != ZEPHCC_RESULT_CANCELED) {
      std::this_thread::yield();
    }
    std::lock_guard<std::mutex> lock(gate_mutex);
    open = true;
    gate.notify_all();
  });
  EXPECT_EQ(engine->Stop(), ZEPHCC_RESULT_OK);
  opener.join();
  std::lock_guard<std::mutex> lock(results_mutex);
  // The running one finished first; the queued one was completed by Stop with its result,
  // without being removed one by one.
  EXPECT_EQ(results, (std::vector<zephcc_result_e>{ZEPHCC_RESULT_OK, ZEPHCC_RESULT_OK}));
  EXPECT_EQ(engine->Start("Again", {}), ZEPHCC_RESULT_OK);
  EXPECT_EQ(engine->RemoveDeviceAsync("x", [](zephcc_result_e) {}), ZEPHCC_RESULT_OK)
      << "a new start accepts work again";
}

TEST_F(Engine, ActionsTheRuntimeRefusesFailTowardsTheController) {
  auto& runtime = engine->Runtime();
  ASSERT_EQ(runtime.DeviceCount(), 1u);
  zephcastlane::dlna::RendererAction stop;
  stop.type = zephcastlane::dlna::kActionStop;
  EXPECT_EQ(runtime.HandleDeviceAction("dev-1", stop, nullptr), -1);
  zephcastlane::dlna::RendererAction play;
  play.type = zephcastlane::dlna::kActionPlay;
  EXPECT_EQ(runtime.HandleDeviceAction("dev-1", play, nullptr), 0);
}

TEST_F(Engine, DestroyingTheEngineRunsQueuedRemovalsFirst) {
  std::atomic<int> completed{0};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(engine->RemoveDeviceAsync("dev-1", [&](zephcc_result_e) { ++completed; }), ZEPHCC_RESULT_OK);
  }
  engine.reset();
  EXPECT_EQ(completed.load(), 2);
}

}  // namespace
}  // namespace zephcc::session::dlna
