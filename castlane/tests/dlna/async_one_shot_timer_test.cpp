#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "dlna/async_one_shot_timer.h"
#include "testsupport/child_process.h"

namespace zephcastlane::dlna {
namespace {

using namespace std::chrono_literals;
using zeph::testing::waitUntil;

TEST(AsyncOneShotTimer, RunsOnceOnAThreadOfItsOwn) {
  AsyncOneShotTimer timer;
  std::atomic<int> runs{0};
  std::atomic<bool> other_thread{false};
  const auto caller = std::this_thread::get_id();
  ASSERT_EQ(timer.Start(0, [&] {
    other_thread = std::this_thread::get_id() != caller;
    ++runs;
  }), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(waitUntil([&] { return runs.load() == 1; }, 5s));
  EXPECT_TRUE(other_thread.load());
}

TEST(AsyncOneShotTimer, EmptyCallbackIsRefusedAndKeepsTheArming) {
  AsyncOneShotTimer timer;
  std::atomic<bool> ran{false};
  ASSERT_EQ(timer.Start(50, [&] { ran = true; }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(timer.Start(0, {}), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_TRUE(waitUntil([&] { return ran.load(); }, 5s));
}

TEST(AsyncOneShotTimer, ReplacedCancelledAndDestroyedArmingsNeverRun) {
  std::atomic<int> stale{0};
  std::atomic<bool> latest{false};
  {
    AsyncOneShotTimer timer;
    timer.Start(60'000, [&] { ++stale; });
    timer.Start(0, [&] { latest = true; });
    ASSERT_TRUE(waitUntil([&] { return latest.load(); }, 5s));
    timer.Start(60'000, [&] { ++stale; });
    timer.Cancel();
    timer.Cancel();  // twice, and on nothing armed: returns at once
    timer.Start(60'000, [&] { ++stale; });
  }  // destroyed while armed; its sleeping thread ends on its own
  AsyncOneShotTimer never_armed;
  never_armed.Cancel();
  EXPECT_EQ(stale.load(), 0);
}

TEST(AsyncOneShotTimer, CancelWaitsForACallbackRunningElsewhere) {
  AsyncOneShotTimer timer;
  std::mutex mutex;
  std::condition_variable wake;
  bool entered = false, release = false;
  std::atomic<bool> finished{false};
  timer.Start(0, [&] {
    std::unique_lock<std::mutex> lock(mutex);
    entered = true;
    wake.notify_all();
    wake.wait(lock, [&] { return release; });
    finished = true;
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(wake.wait_for(lock, zeph::testing::allowed(5s), [&] { return entered; }));
  }
  std::thread releaser([&] {
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
    wake.notify_all();
  });
  timer.Cancel();
  EXPECT_TRUE(finished.load()) << "Cancel returned while the callback still ran";
  releaser.join();
}

TEST(AsyncOneShotTimer, ACallbackMayCancelAndReArmItsOwnTimer) {
  AsyncOneShotTimer timer;
  std::atomic<int> second{0};
  std::atomic<bool> first_done{false};
  timer.Start(0, [&] {
    timer.Cancel();  // from inside: returns at once
    timer.Start(0, [&] {
      // The newer arming may fire while the first callback still runs; cancelling here must
      // not wait for that first callback either way, nor for itself.
      timer.Cancel();
      ++second;
    });
    first_done = true;
  });
  ASSERT_TRUE(waitUntil([&] { return second.load() == 1 && first_done.load(); }, 5s));
}

}  // namespace
}  // namespace zephcastlane::dlna
