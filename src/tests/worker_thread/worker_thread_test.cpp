#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "common/worker_thread.h"
#include "testsupport/child_process.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::waitUntil;

// A gate a task waits at until the test opens it.
class Gate {
 public:
  void open() {
    std::lock_guard lock(lock_);
    open_ = true;
    opened_.notify_all();
  }
  void pass() {
    std::unique_lock lock(lock_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable opened_;
  bool open_ = false;
};

TEST(WorkerThreadTest, TasksRunInOrderOnTheWorker) {
  WorkerThread worker;
  std::mutex lock;
  std::vector<int> order;
  std::vector<Qt::HANDLE> threads;
  for (int i = 0; i < 3; ++i) {
    worker.runOnWorkerThread(
        [&, i] {
          std::this_thread::sleep_for(1ms);  // a later task must not overtake a slow one
          std::lock_guard guard(lock);
          order.push_back(i);
          threads.push_back(QThread::currentThreadId());
        },
        false);
  }
  worker.runOnWorkerThread([] {}, true);
  std::lock_guard guard(lock);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(threads.size(), 3u);
  EXPECT_NE(threads[0], QThread::currentThreadId());
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
}

TEST(WorkerThreadTest, WaitingCallFromTheWorkerRunsInline) {
  WorkerThread worker;
  std::vector<int> order;
  int queuedDuringTask = -1;
  worker.runOnWorkerThread(
      [&] {
        worker.runOnWorkerThread([&] { order.push_back(1); }, true);
        queuedDuringTask = worker.waitingTasks();
        order.push_back(2);
      },
      true);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queuedDuringTask, 0);
}

TEST(WorkerThreadTest, EmptyTaskOnTheWorkerThrows) {
  WorkerThread worker;
  bool threw = false;
  worker.runOnWorkerThread(
      [&] {
        try {
          worker.runOnWorkerThread(std::function<void()>(), false);
        } catch (const std::bad_function_call&) {
          threw = true;
        }
      },
      true);
  EXPECT_TRUE(threw);
}

TEST(WorkerThreadTest, ClearTaskDropsQueuedTasksAndReleasesTheirWaiters) {
  WorkerThread worker;
  Gate gate;
  std::atomic<bool> running{false};
  std::atomic<bool> firstDone{false};
  std::atomic<int> laterRuns{0};
  worker.runOnWorkerThread(
      [&] {
        running = true;
        gate.pass();
        firstDone = true;
      },
      false);
  ASSERT_TRUE(waitUntil([&] { return running.load(); }, 10s));
  worker.runOnWorkerThread([&] { ++laterRuns; }, false);
  // A caller waiting for a task that gets dropped must not wait forever.
  auto waiter = std::async(std::launch::async,
                           [&] { worker.runOnWorkerThread([&] { ++laterRuns; }, true); });
  ASSERT_TRUE(waitUntil([&] { return worker.waitingTasks() == 2; }, 10s));
  worker.clearTask();
  EXPECT_EQ(worker.waitingTasks(), 0);
  ASSERT_EQ(waiter.wait_for(zeph::testing::allowed(10s)), std::future_status::ready);
  gate.open();
  worker.waitForDone();
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(laterRuns, 0);
}

TEST(WorkerThreadTest, WaitForDoneRunsEveryQueuedTaskFirst) {
  WorkerThread worker;
  Gate gate;
  std::atomic<int> runs{0};
  worker.runOnWorkerThread([&] { gate.pass(); }, false);
  for (int i = 0; i < 5; ++i) worker.runOnWorkerThread([&] { ++runs; }, false);
  std::thread opener([&] {
    std::this_thread::sleep_for(20ms);
    gate.open();
  });
  worker.waitForDone();
  opener.join();
  EXPECT_EQ(runs, 5);
  EXPECT_FALSE(worker.isRunning());

  // A task after the stop starts the thread again.
  worker.runOnWorkerThread([&] { ++runs; }, true);
  EXPECT_EQ(runs, 6);
}

TEST(WorkerThreadTest, DestroyingAnUnusedWorkerReturnsAtOnce) {
  auto worker = std::make_unique<WorkerThread>();
  EXPECT_FALSE(worker->isRunning());
  worker.reset();
}

// Callers that wait for their task while another thread keeps stopping the worker: each
// wait ends once its task has run, whether the worker was running, ending or ended.
TEST(WorkerThreadTest, WaitingCallersRacingStopsNeverHang) {
  // Every stop writes a debug line; thousands of them say nothing here.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  WorkerThread worker;
  std::atomic<bool> stopping{true};
  std::thread stopper([&] {
    while (stopping) worker.waitForDone();
  });
  constexpr int kCallers = 4;
  constexpr int kCallsEach = 200;
  std::atomic<int> runs{0};
  std::vector<std::future<void>> callers;
  for (int c = 0; c < kCallers; ++c) {
    callers.push_back(std::async(std::launch::async, [&] {
      for (int i = 0; i < kCallsEach; ++i) {
        const int before = runs.load();
        bool ran = false;
        worker.runOnWorkerThread([&] { ran = true; ++runs; }, true);
        ASSERT_TRUE(ran);
        ASSERT_GT(runs.load(), before);
      }
    }));
  }
  bool allReturned = true;
  for (auto& caller : callers) {
    allReturned = caller.wait_for(zeph::testing::allowed(60s)) == std::future_status::ready &&
                  allReturned;
  }
  stopping = false;
  stopper.join();
  qInstallMessageHandler(previous);
  ASSERT_TRUE(allReturned) << "a waiting caller hung";
  EXPECT_EQ(runs, kCallers * kCallsEach);
}

}  // namespace
