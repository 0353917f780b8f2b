#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/message_loop.h"
#include "base/message_loop_task_runner.h"
#include "base/pending_task.h"
#include "base/task_runner.h"
#include "loop_runner.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using zephcc::testing::runUntilQuit;
using Clock = std::chrono::steady_clock;

// Calls `onDestroy` when the task holding it is destroyed, run or not.
struct DestructionProbe {
  explicit DestructionProbe(std::function<void()> onDestroy) : onDestroy(std::move(onDestroy)) {}
  ~DestructionProbe() { onDestroy(); }
  std::function<void()> onDestroy;
};

Task probeTask(std::function<void()> onDestroy, std::function<void()> onRun = [] {}) {
  auto probe = std::make_shared<DestructionProbe>(std::move(onDestroy));
  return [probe, onRun] { onRun(); };
}

class MessageLoopTest : public ::testing::TestWithParam<MessageLoop::Type> {
 protected:
  MessageLoop loop_{GetParam()};
  std::vector<std::string> order_;
  Task record(std::string name) {
    return [this, name] { order_.push_back(name); };
  }
};

INSTANTIATE_TEST_SUITE_P(BothPumps, MessageLoopTest,
                         ::testing::Values(MessageLoop::DEFAULT, MessageLoop::ASIO),
                         [](const auto& info) {
                           return info.param == MessageLoop::ASIO ? "Asio" : "Default";
                         });

TEST_P(MessageLoopTest, ImmediateTasksRunInPostOrderAndZeroOrNegativeDelaysKeepTheirPlace) {
  loop_.postTask(record("a"));
  loop_.postDelayedTask(record("b"), 0ms);
  loop_.postTask(record("c"));
  loop_.postDelayedTask(record("d"), -5ms);
  loop_.postTask(record("e"));
  loop_.postTask(loop_.quitClosure());
  loop_.postTask(record("after quit"));
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_P(MessageLoopTest, DelayedTasksRunWhenDueEarliestFirstAndNeverEarlier) {
  struct Posted {
    std::string name;
    std::chrono::milliseconds delay;
    Clock::time_point postedAt;
    Clock::time_point ranAt;
  };
  std::vector<Posted> posted = {{"late", 40ms, {}, {}}, {"early", 5ms, {}, {}},
                                {"middle", 20ms, {}, {}}};
  for (Posted& p : posted) {
    p.postedAt = Clock::now();
    loop_.postDelayedTask(
        [this, &p] {
          p.ranAt = Clock::now();
          order_.push_back(p.name);
          if (order_.size() == 4) loop_.quit();  // three delayed and one immediate
        },
        p.delay);
  }
  loop_.postTask(record("immediate"));
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"immediate", "early", "middle", "late"}));
  for (const Posted& p : posted) EXPECT_GE(p.ranAt - p.postedAt, p.delay) << p.name;
}

TEST(PendingTaskOrder, EqualRunTimesRunInTheOrderTheyEnteredTheDelayedQueue) {
  const TimeTicks t = Clock::now();
  const PendingTask first([] {}, t, true, 1);
  const PendingTask second([] {}, t, true, 2);
  const PendingTask later([] {}, t + 1ms, true, 0);
  EXPECT_TRUE(second < first) << "the greatest is the one that runs first";
  EXPECT_FALSE(first < second);
  EXPECT_TRUE(later < first);
  // Sequence numbers are 64 bits wide: a counter past 2^31 still orders correctly.
  const PendingTask beyond32Bits([] {}, t, true, (std::int64_t{1} << 31) + 5);
  EXPECT_TRUE(beyond32Bits < first);
}

TEST_P(MessageLoopTest, NonNestableTasksWaitForAnIdleMomentInPostOrder) {
  loop_.postNonNestableTask(record("idle 1"));
  loop_.postTask([this] {
    order_.push_back("busy 1");
    loop_.postTask(record("busy 3"));
  });
  loop_.postNonNestableDelayedTask(record("idle delayed"), 5ms);
  loop_.postNonNestableTask(record("idle 2"));
  loop_.postTask(record("busy 2"));
  loop_.postDelayedTask(
      [this] {
        order_.push_back("quit");
        loop_.quit();
      },
      60ms);
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"busy 1", "busy 2", "busy 3", "idle 1", "idle 2",
                                              "idle delayed", "quit"}));
}

TEST_P(MessageLoopTest, QuitBeforeRunEndsTheNextRunAfterItsFirstStepAndTheLoopRunsAgain) {
  loop_.postTask(record("first"));
  loop_.postTask(record("second"));
  loop_.quit();
  loop_.run();
  EXPECT_EQ(order_, (std::vector<std::string>{"first"}));
  loop_.postTask(loop_.quitClosure());
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"first", "second"}));
}

TEST_P(MessageLoopTest, TaskRunnerBelongsToTheConstructingThreadAndQuitsTheLoop) {
  const std::shared_ptr<TaskRunner> runner = loop_.taskRunner();
  EXPECT_TRUE(runner->belongsToCurrentThread());
  bool otherThread = true;
  std::thread([&] { otherThread = runner->belongsToCurrentThread(); }).join();
  EXPECT_FALSE(otherThread);
  runner->postTask(record("posted"));
  runner->postQuit();
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"posted"}));
}

TEST(MessageLoopDestruction, DestroysQueuedTasksUnrunInQueueOrderIncludingTasksTheyPost) {
  std::vector<std::string> destroyed;
  auto loop = std::make_unique<MessageLoop>(MessageLoop::DEFAULT);
  const std::shared_ptr<TaskRunner> runner = loop->taskRunner();
  bool ran = false;
  auto mark = [&] { ran = true; };
  auto destroyedAs = [&](std::string name) { return [&destroyed, name] { destroyed.push_back(name); }; };
  loop->postDelayedTask(probeTask(destroyedAs("delayed late"), mark), 100s);
  loop->postTask(probeTask(
      [&, runner] {
        destroyed.push_back("immediate 1");
        // Each generation posts the next one from its destructor.
        runner->postTask(probeTask(
            [&, runner] {
              destroyed.push_back("reposted");
              runner->postTask(probeTask(destroyedAs("reposted again"), mark));
            },
            mark));
      },
      mark));
  loop->postNonNestableTask(probeTask(destroyedAs("non-nestable"), mark));
  loop->postDelayedTask(probeTask(destroyedAs("delayed early"), mark), 50s);
  loop->postTask(probeTask(destroyedAs("immediate 2"), mark));
  loop.reset();
  EXPECT_FALSE(ran);
  EXPECT_EQ(destroyed,
            (std::vector<std::string>{"immediate 1", "non-nestable", "immediate 2", "delayed early",
                                      "delayed late", "reposted", "reposted again"}));
}

TEST(MessageLoopDestruction, RunnerOutlivesItsLoopAndDropsPostsOnThePostingThread) {
  auto loop = std::make_unique<MessageLoop>(MessageLoop::ASIO);
  const std::shared_ptr<TaskRunner> runner = loop->taskRunner();
  loop.reset();
  for (auto post : std::vector<std::function<void(Task)>>{
           [&](Task t) { runner->postTask(std::move(t)); },
           [&](Task t) { runner->postDelayedTask(std::move(t), 5ms); },
           [&](Task t) { runner->postNonNestableTask(std::move(t)); },
           [&](Task t) { runner->postNonNestableDelayedTask(std::move(t), 5ms); }}) {
    std::thread::id destroyedOn;
    bool ran = false;
    post(probeTask([&] { destroyedOn = std::this_thread::get_id(); }, [&] { ran = true; }));
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
    EXPECT_FALSE(ran);
  }
  runner->postQuit();
  EXPECT_TRUE(runner->deletePendingTasks());
  EXPECT_TRUE(runner->belongsToCurrentThread());
}

struct Tracked {
  explicit Tracked(std::atomic<int>* deletions, std::thread::id* deletedOn)
      : deletions(deletions), deletedOn(deletedOn) {}
  ~Tracked() {
    ++*deletions;
    *deletedOn = std::this_thread::get_id();
  }
  std::atomic<int>* deletions;
  std::thread::id* deletedOn;
};

TEST_P(MessageLoopTest, DeleteSoonDeletesExactlyOnceWhenRunDestroyedOrDropped) {
  std::atomic<int> deletions{0};
  std::thread::id deletedOn;

  // Run: on the loop's thread, at an idle moment.
  std::thread([&] {
    MessageLoop loop(GetParam());
    loop.taskRunner()->deleteSoon(std::make_unique<Tracked>(&deletions, &deletedOn));
    loop.postNonNestableTask(loop.quitClosure());
    ASSERT_TRUE(runUntilQuit(loop));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(deletedOn, std::this_thread::get_id());
  }).join();

  // Never run: with the loop.
  {
    MessageLoop loop(GetParam());
    loop.taskRunner()->deleteSoon(std::make_unique<Tracked>(&deletions, &deletedOn));
  }
  EXPECT_EQ(deletions, 2);

  // No loop any more: at once.
  std::shared_ptr<TaskRunner> orphan = std::make_unique<MessageLoop>(GetParam())->taskRunner();
  orphan->deleteSoon(std::make_unique<Tracked>(&deletions, &deletedOn));
  EXPECT_EQ(deletions, 3);
}

TEST(MessageLoopCurrent, IsOneAsioLoopForEveryThread) {
  MessageLoop* mine = MessageLoop::current();
  MessageLoop* theirs = nullptr;
  std::shared_ptr<TaskRunner> theirRunner;
  std::thread([&] {
    theirs = MessageLoop::current();
    theirRunner = MessageLoopTaskRunner::current();
  }).join();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine, theirs);
  EXPECT_EQ(mine->type(), MessageLoop::ASIO);
  EXPECT_EQ(MessageLoopTaskRunner::current(), theirRunner);
}

}  // namespace
}  // namespace base
