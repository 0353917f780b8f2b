#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/message_loop.h"
#include "base/waitable_timer.h"
#include "loop_runner.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using zephcc::testing::runUntilQuit;
using Clock = std::chrono::steady_clock;

class WaitableTimerTest : public ::testing::TestWithParam<MessageLoop::Type> {
 protected:
  MessageLoop loop_{GetParam()};
  std::vector<std::string> order_;
  void quitAfter(std::chrono::milliseconds delay) {
    loop_.postDelayedTask(loop_.quitClosure(), delay);
  }
};

INSTANTIATE_TEST_SUITE_P(BothPumps, WaitableTimerTest,
                         ::testing::Values(MessageLoop::DEFAULT, MessageLoop::ASIO),
                         [](const auto& info) {
                           return info.param == MessageLoop::ASIO ? "Asio" : "Default";
                         });

TEST_P(WaitableTimerTest, ZeroDelayRunsOnTheNextTurnAndASingleShotStaysActive) {
  WaitableTimer timer(WaitableTimer::SINGLE_SHOT, loop_.taskRunner());
  timer.start(0ms, [&] {
    order_.push_back("timer");
    loop_.quit();
  });
  order_.push_back("after start");
  EXPECT_TRUE(timer.isActive());
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"after start", "timer"}));
  EXPECT_TRUE(timer.isActive()) << "active until stop, even after the shot";
  timer.stop();
  EXPECT_FALSE(timer.isActive());
}

TEST_P(WaitableTimerTest, ASecondStartReplacesTheFirstAndStopDisarmsAtOnce) {
  WaitableTimer replaced(WaitableTimer::SINGLE_SHOT, loop_.taskRunner());
  replaced.start(1ms, [&] { order_.push_back("first"); });
  replaced.start(5ms, [&] { order_.push_back("second"); });
  WaitableTimer stopped(WaitableTimer::REPEATING, loop_.taskRunner());
  stopped.start(1ms, [&] { order_.push_back("stopped"); });
  stopped.stop();
  EXPECT_FALSE(stopped.isActive());
  auto destroyed = std::make_unique<WaitableTimer>(WaitableTimer::SINGLE_SHOT, loop_.taskRunner());
  destroyed->start(1ms, [&] { order_.push_back("destroyed"); });
  destroyed.reset();  // its queued expiry runs later and does nothing
  quitAfter(40ms);
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(order_, (std::vector<std::string>{"second"}));
}

TEST_P(WaitableTimerTest, RepeatingTimerWaitsAFullIntervalAfterEachCallbackUntilStopped) {
  constexpr auto kInterval = 5ms;
  WaitableTimer timer(WaitableTimer::REPEATING, loop_.taskRunner());
  std::vector<Clock::time_point> starts;
  Clock::time_point lastEnd = Clock::now();
  timer.start(kInterval, [&] {
    const auto now = Clock::now();
    EXPECT_GE(now - lastEnd, kInterval) << "never earlier than one interval";
    starts.push_back(now);
    if (starts.size() == 4) {
      timer.stop();  // ends the chain from inside the callback
      loop_.postDelayedTask(loop_.quitClosure(), 4 * kInterval);
    }
    lastEnd = Clock::now();
  });
  ASSERT_TRUE(runUntilQuit(loop_));
  EXPECT_EQ(starts.size(), 4u);
  EXPECT_FALSE(timer.isActive());
}

TEST(WaitableTimer, OnARunnerWithoutLoopStaysActiveAndNeverFires) {
  auto loop = std::make_unique<MessageLoop>(MessageLoop::DEFAULT);
  WaitableTimer timer(WaitableTimer::SINGLE_SHOT, loop->taskRunner());
  loop.reset();
  bool fired = false;
  timer.start(0ms, [&] { fired = true; });
  EXPECT_TRUE(timer.isActive());
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace base
