#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../base/output_capture.h"
#include "base/logger.h"
#include "base/message_loop.h"
#include "base/task_runner.h"
#include "base/thread.h"
#include "testsupport/deadline.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;

struct DestructionProbe {
  explicit DestructionProbe(std::function<void()> onDestroy) : onDestroy(std::move(onDestroy)) {}
  ~DestructionProbe() { onDestroy(); }
  std::function<void()> onDestroy;
};

// The thread that destroyed the task, and whether it ran.
struct TaskFate {
  std::promise<std::thread::id> destroyedOn;
  std::atomic<bool> ran{false};
  Task task() {
    auto probe = std::make_shared<DestructionProbe>(
        [this] { destroyedOn.set_value(std::this_thread::get_id()); });
    return [this, probe] { ran = true; };
  }
};

TEST(Thread, ExplicitTypeConstructorRunsAndTakesTasksAtOnce) {
  for (MessageLoop::Type type : {MessageLoop::DEFAULT, MessageLoop::ASIO}) {
    Thread thread(type);
    EXPECT_TRUE(thread.isRunning());
    EXPECT_EQ(thread.state(), Thread::RUNNING);
    ASSERT_NE(thread.messageLoop(), nullptr);
    EXPECT_EQ(thread.messageLoop()->type(), type);
    std::promise<std::thread::id> ranOn;
    thread.postTask([&] { ranOn.set_value(std::this_thread::get_id()); });
    auto ran = ranOn.get_future();
    ASSERT_EQ(ran.wait_for(allowed(5s)), std::future_status::ready);
    EXPECT_NE(ran.get(), std::this_thread::get_id());
  }
}

TEST(Thread, StopRunsEarlierTasksInOrderAndDestroysALaterDelayedOneUnrun) {
  Thread thread(MessageLoop::DEFAULT);
  std::vector<int> order;
  for (int i = 1; i <= 5; ++i) thread.postTask([&order, i] { order.push_back(i); });
  TaskFate delayed;
  thread.taskRunner()->postDelayedTask(delayed.task(), 100s);
  thread.stop();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(delayed.ran);
  EXPECT_EQ(thread.state(), Thread::STOPPED);
  EXPECT_FALSE(thread.isRunning());
  EXPECT_EQ(thread.messageLoop(), nullptr);
  thread.stop();  // a second stop returns at once
  EXPECT_EQ(thread.state(), Thread::STOPPED);
}

TEST(Thread, StopSoonThenJoinOrStopEndsAfterEarlierTasksAndCanStartAgain) {
  Thread thread;
  for (bool joinAfter : {true, false}) {
    thread.start(MessageLoop::ASIO);
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i) thread.postTask([&] { ++ran; });
    thread.stopSoon();
    EXPECT_EQ(thread.state(), Thread::STOPPING);
    if (joinAfter) {
      thread.join();
    } else {
      thread.stop();
    }
    EXPECT_EQ(thread.state(), Thread::STOPPED);
    EXPECT_EQ(ran, 10);
  }
}

TEST(Thread, PostingToAStoppedOrNeverStartedThreadDestroysTheTaskOnTheCaller) {
  Thread never;
  TaskFate first;
  never.postTask(first.task());
  EXPECT_EQ(first.destroyedOn.get_future().get(), std::this_thread::get_id());

  Thread stopped(MessageLoop::DEFAULT);
  stopped.stop();
  TaskFate second;
  stopped.postTask(second.task());
  EXPECT_EQ(second.destroyedOn.get_future().get(), std::this_thread::get_id());
  EXPECT_FALSE(first.ran || second.ran);
  never.stop();
  never.join();
}

class RecordingDelegate : public Thread::Delegate {
 public:
  explicit RecordingDelegate(bool runLoop) : runLoop_(runLoop) {}
  void onBeforeThreadRunning(MessageLoop* loop) override { add("before", loop); }
  void onThreadRunning(MessageLoop* loop) override {
    add("running", loop);
    if (runLoop_) loop->run();
  }
  void onAfterThreadRunning() override { add("after", nullptr); }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void add(const char* name, MessageLoop* loop) {
    std::lock_guard lock(mutex_);
    calls_.push_back(name);
    if (loop) loops_.push_back(loop);
    EXPECT_TRUE(loops_.empty() || loops_.front() == loops_.back());
  }
  const bool runLoop_;
  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<MessageLoop*> loops_;
};

TEST(Thread, DelegateIsToldAroundTheRunOnTheThread) {
  RecordingDelegate delegate(true);
  Thread thread;
  thread.start(MessageLoop::DEFAULT, &delegate);
  std::promise<void> ran;
  thread.postTask([&] { ran.set_value(); });
  ASSERT_EQ(ran.get_future().wait_for(allowed(5s)), std::future_status::ready);
  thread.stop();
  EXPECT_EQ(delegate.calls(), (std::vector<std::string>{"before", "running", "after"}));
}

TEST(Thread, DelegateThatDoesNotRunTheLoopEndsTheThreadAndStartStillReturns) {
  // Repeated, because the worker may finish before start looks.
  for (int i = 0; i < 20; ++i) {
    RecordingDelegate delegate(false);
    Thread thread;
    thread.start(MessageLoop::DEFAULT, &delegate);
    thread.join();
    TaskFate fate;
    thread.postTask(fate.task());
    fate.destroyedOn.get_future().get();
    EXPECT_FALSE(fate.ran);
    EXPECT_EQ(delegate.calls(), (std::vector<std::string>{"before", "running", "after"}));
  }
}

TEST(Thread, AThrowingTaskEndsOnlyItsOwnThreadWithAnErrorLine) {
  LoggerSettings settings;
  settings.logOutFlags = LoggerTarget::Console;
  Logger::instance().setSettings(settings);
  zephcc::testing::OutputCapture errors(stderr);

  Thread failing(MessageLoop::ASIO);
  Thread healthy(MessageLoop::DEFAULT);
  TaskFate afterThrow;
  failing.postTask([] { throw std::runtime_error("broken task"); });
  failing.postTask(afterThrow.task());
  failing.join();  // the thread ends on its own
  EXPECT_FALSE(afterThrow.ran);

  std::promise<void> stillRuns;
  healthy.postTask([&] { stillRuns.set_value(); });
  EXPECT_EQ(stillRuns.get_future().wait_for(allowed(5s)), std::future_status::ready);
  healthy.stop();
  failing.stop();
  const std::string text = errors.text();
  Logger::instance().stopLog();
  EXPECT_NE(text.find("ERROR"), std::string::npos) << text;
  EXPECT_NE(text.find("broken task"), std::string::npos) << text;
}

}  // namespace
}  // namespace base
