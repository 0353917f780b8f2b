#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "dlna/session_timer_queue.h"
#include "testing/manual_timer.h"
#include "testsupport/child_process.h"

namespace zephcastlane::dlna {
namespace {

using namespace std::chrono_literals;

// Wraps a manual timer and hands out the raw pointer so the test can fire it.
struct Wrapped {
  zephcc::platform::ManualTimer* inner = nullptr;
  std::unique_ptr<zephcc::platform::ITimer> timer;
};

Wrapped Wrap(SessionTimerQueue& queue) {
  auto inner = std::make_unique<zephcc::platform::ManualTimer>();
  Wrapped wrapped{inner.get(), nullptr};
  wrapped.timer = queue.Wrap(std::move(inner));
  return wrapped;
}

TEST(SessionTimerQueue, CallbacksRunUnderTheSessionLockAndCancelledArmingsAreDropped) {
  std::recursive_mutex session_lock;
  SessionTimerQueue queue(session_lock);
  Wrapped wrapped = Wrap(queue);
  std::atomic<int> ran{0};
  std::atomic<bool> lock_held{true};
  const auto callback = [&] {
    std::thread([&] {
      // Another thread cannot take the lock while the callback runs.
      if (session_lock.try_lock()) {
        lock_held = false;
        session_lock.unlock();
      }
    }).join();
    ++ran;
  };

  // Fired while the session lock is held: the work waits; a cancel made under the lock in the
  // meantime drops it, and the cancel itself never waits for the lock.
  {
    std::lock_guard<std::recursive_mutex> lock(session_lock);
    ASSERT_EQ(wrapped.timer->Start(200, callback), ZEPHCC_RESULT_OK);
    ASSERT_TRUE(wrapped.inner->Fire());
    wrapped.timer->Cancel();
  }
  // A new arming runs.
  ASSERT_EQ(wrapped.timer->Start(200, callback), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(wrapped.inner->Fire());
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return ran.load() == 1; }, 5s));
  // A re-armed timer drops what its earlier arming queued.
  {
    std::lock_guard<std::recursive_mutex> lock(session_lock);
    ASSERT_EQ(wrapped.timer->Start(200, callback), ZEPHCC_RESULT_OK);
    ASSERT_TRUE(wrapped.inner->Fire());
    ASSERT_EQ(wrapped.timer->Start(200, callback), ZEPHCC_RESULT_OK);
  }
  ASSERT_TRUE(wrapped.inner->Fire());
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return ran.load() == 2; }, 5s));
  wrapped.timer.reset();
  EXPECT_EQ(ran.load(), 2);
  EXPECT_TRUE(lock_held.load());
}

}  // namespace
}  // namespace zephcastlane::dlna
