#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "testing/inline_task_runner.h"
#include "testing/manual_timer.h"
#include "platform/worker_task_runner.h"
#include "testsupport/child_process.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

using namespace std::chrono_literals;

// Both runners take tasks in order and refuse empty ones; the worker must be started.
template <typename Runner>
class TaskRunnerContract : public ::testing::Test {
 protected:
  void SetUp() override {
    if constexpr (std::is_same_v<Runner, WorkerTaskRunner>) {
      ASSERT_EQ(runner_.Start(), ZEPHCC_RESULT_OK);
    }
  }
  void Drain() {
    if constexpr (std::is_same_v<Runner, WorkerTaskRunner>) runner_.Stop();
  }
  Runner runner_;
};

using Runners = ::testing::Types<WorkerTaskRunner, InlineTaskRunner>;
TYPED_TEST_SUITE(TaskRunnerContract, Runners);

TYPED_TEST(TaskRunnerContract, RunsTasksInPostOrder) {
  std::mutex mutex;
  std::vector<int> order;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(this->runner_.Post([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
    }),
              ZEPHCC_RESULT_OK);
  }
  this->Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TYPED_TEST(TaskRunnerContract, RefusesAnEmptyTask) {
  EXPECT_EQ(this->runner_.Post(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(InlineTaskRunner, RunsBeforePostReturns) {
  InlineTaskRunner runner;
  std::thread::id ran_on;
  EXPECT_EQ(runner.Post([&] { ran_on = std::this_thread::get_id(); }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(WorkerTaskRunner, RunsOnItsOwnThreadOnlyWhileStarted) {
  WorkerTaskRunner runner;
  EXPECT_EQ(runner.Post([] {}), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(runner.Start(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(runner.Start(), ZEPHCC_RESULT_BAD_STATE);
  std::promise<std::thread::id> ran_on;
  EXPECT_EQ(runner.Post([&] { ran_on.set_value(std::this_thread::get_id()); }), ZEPHCC_RESULT_OK);
  EXPECT_NE(ran_on.get_future().get(), std::this_thread::get_id());
}

TEST(WorkerTaskRunner, TaskPostedByATaskRunsAfterItReturns) {
  WorkerTaskRunner runner;
  ASSERT_EQ(runner.Start(), ZEPHCC_RESULT_OK);
  std::vector<int> order;
  std::promise<void> second_ran;
  EXPECT_EQ(runner.Post([&] {
    EXPECT_EQ(runner.Post([&] {
      order.push_back(2);
      second_ran.set_value();
    }),
              ZEPHCC_RESULT_OK);
    order.push_back(1);
  }),
            ZEPHCC_RESULT_OK);
  ASSERT_EQ(second_ran.get_future().wait_for(2s), std::future_status::ready);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(WorkerTaskRunner, StopDrainsQueuedTasksRefusesNewOnesAndCanRestart) {
  WorkerTaskRunner runner;
  ASSERT_EQ(runner.Start(), ZEPHCC_RESULT_OK);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> ran{0};
  std::atomic<std::uint32_t> post_during_stop{ZEPHCC_RESULT_OK};
  ASSERT_EQ(runner.Post([released] { released.wait(); }), ZEPHCC_RESULT_OK);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(runner.Post([&] { ++ran; }), ZEPHCC_RESULT_OK);

  auto stopped = std::async(std::launch::async, [&] { runner.Stop(); });
  // While Stop drains, the runner takes nothing new.
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        post_during_stop = runner.Post([] {});
        return post_during_stop == ZEPHCC_RESULT_BAD_STATE;
      },
      2s));
  EXPECT_EQ(stopped.wait_for(50ms), std::future_status::timeout);
  release.set_value();
  stopped.get();
  EXPECT_EQ(ran, 10);

  EXPECT_EQ(runner.Post([] {}), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(runner.Start(), ZEPHCC_RESULT_OK);
  std::promise<void> after_restart;
  EXPECT_EQ(runner.Post([&] { after_restart.set_value(); }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(after_restart.get_future().wait_for(2s), std::future_status::ready);
}

TEST(ManualTimer, FiresOnlyWhenArmedAndOnlyOnce) {
  ManualTimer timer;
  int fired = 0;
  EXPECT_FALSE(timer.Fire());
  EXPECT_EQ(timer.Start(250, [&] { ++fired; }), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(timer.IsArmed());
  EXPECT_EQ(timer.DelayMs(), 250u);
  EXPECT_TRUE(timer.Fire());
  EXPECT_FALSE(timer.Fire());
  EXPECT_FALSE(timer.IsArmed());
  EXPECT_EQ(fired, 1);

  EXPECT_EQ(timer.Start(10, [&] { ++fired; }), ZEPHCC_RESULT_OK);
  timer.Cancel();
  EXPECT_FALSE(timer.Fire());
  EXPECT_EQ(fired, 1);
}

TEST(ManualTimer, EmptyCallbackLeavesTheArmedOneInPlace) {
  ManualTimer timer;
  int fired = 0;
  ASSERT_EQ(timer.Start(5, [&] { ++fired; }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(timer.Start(99, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_TRUE(timer.IsArmed());
  EXPECT_EQ(timer.DelayMs(), 5u);
  EXPECT_TRUE(timer.Fire());
  EXPECT_EQ(fired, 1);
}

TEST(ManualTimer, StartReplacesTheCallbackAndACallbackMayRearm) {
  ManualTimer timer;
  std::vector<int> fired;
  ASSERT_EQ(timer.Start(1, [&] { fired.push_back(1); }), ZEPHCC_RESULT_OK);
  ASSERT_EQ(timer.Start(2,
                        [&] {
                          fired.push_back(2);
                          EXPECT_EQ(timer.Start(3, [&] { fired.push_back(3); }), ZEPHCC_RESULT_OK);
                        }),
            ZEPHCC_RESULT_OK);
  EXPECT_TRUE(timer.Fire());
  EXPECT_TRUE(timer.IsArmed());
  EXPECT_EQ(timer.DelayMs(), 3u);
  EXPECT_TRUE(timer.Fire());
  EXPECT_EQ(fired, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace zephcc::platform
