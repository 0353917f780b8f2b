// Table tests of the rules around publishing: stream names, refusal limits, blocked keys, the
// clock and the order of control-thread tasks.

#include <gtest/gtest.h>

#include <asio/post.hpp>

#include <future>
#include <stdexcept>
#include <thread>

#include "rtmp/blocked_stream_keys.h"
#include "rtmp/fake_media_server.h"
#include "rtmp/kit/event_poller.h"
#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/millisecond_clock.h"
#include "rtmp/kit/peer_refusal_limiter.h"
#include "rtmp/publish_code_pool.h"
#include "rtmp/rtmp_media_server_host.h"
#include "testsupport/child_process.h"

namespace {

using namespace std::chrono_literals;
using zephcastlane::kit::PeerRefusalLimiter;
using zephcastlane::rtmp::BlockedStreamKeys;
using zephcastlane::rtmp::ParsePublishStreamName;
using zephcastlane::rtmp::RtmpMediaServerHost;

TEST(StreamKeys, TheStreamNameIsTheLastPathSegmentWithoutQuery) {
  const struct {
    const char* key;
    const char* name;  // null: no usable name (reason 0)
  } cases[] = {
      {"rtmp://__defaultVhost__/live/tp0042", "tp0042"},
      {"rtmp://__defaultVhost__/live/tp0042?token=1", "tp0042"},
      {"rtmp://__defaultVhost__/live/tp0042#frag", "tp0042"},
      {"rtmp://h/a/b/tp0042", "tp0042"},
      {"", nullptr},
      {"?rtmp://h/live/tp0042", nullptr},
      {"rtmp://h/live/", nullptr},
      {"tp0042", nullptr},
      {"rtmp://h/live/?x=tp0042", nullptr},
  };
  for (const auto& c : cases) {
    const auto name = ParsePublishStreamName(c.key);
    if (c.name == nullptr) {
      EXPECT_FALSE(name.has_value()) << c.key;
    } else {
      EXPECT_EQ(name.value_or("<none>"), c.name) << c.key;
    }
  }
}

TEST(PeerRefusalLimiter, PastTenRefusalsInAMinuteAnAddressIsClosedUntilItsMinuteEnds) {
  PeerRefusalLimiter limiter;
  const auto start = PeerRefusalLimiter::Clock::time_point() + 1h;
  for (int i = 0; i < 10; ++i) limiter.recordRefusal("192.0.2.1", start + std::chrono::seconds(i));
  EXPECT_FALSE(limiter.isLimited("192.0.2.1", start + 10s)) << "ten are allowed";
  limiter.recordRefusal("192.0.2.1", start + 11s);
  EXPECT_TRUE(limiter.isLimited("192.0.2.1", start + 11s));
  EXPECT_TRUE(limiter.isLimited("192.0.2.1", start + 59s));
  EXPECT_FALSE(limiter.isLimited("192.0.2.2", start + 30s)) << "per address";
  EXPECT_FALSE(limiter.isLimited("192.0.2.1", start + 60s)) << "the minute ended";
  limiter.recordRefusal("192.0.2.1", start + 61s);
  EXPECT_FALSE(limiter.isLimited("192.0.2.1", start + 61s)) << "a new minute counts afresh";
}

TEST(BlockedStreamKeys, KeysComeBackByNameAndOnlyTheNewestAreKept) {
  BlockedStreamKeys keys;
  keys.Add("tp0001", "rtmp://h/live/tp0001");
  keys.Add("tp0001", "rtmp://h/other/tp0001");
  keys.Add("tp0002", "rtmp://h/live/tp0002");
  keys.Add("tp0001", "rtmp://h/live/tp0001");  // again: one entry
  EXPECT_EQ(keys.Size(), 3u);
  auto taken = keys.TakeNamed("tp0001");
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<std::string>{"rtmp://h/live/tp0001", "rtmp://h/other/tp0001"}));
  EXPECT_TRUE(keys.TakeNamed("tp0001").empty());
  for (size_t i = 0; i < BlockedStreamKeys::kCapacity + 10; ++i) keys.Add("n", "key" + std::to_string(i));
  EXPECT_EQ(keys.Size(), BlockedStreamKeys::kCapacity);
  EXPECT_TRUE(keys.TakeNamed("tp0002").empty()) << "the oldest entry went first";
}

TEST(MillisecondClock, StopFreezesBothClocksAndStartContinuesTheElapsedOne) {
  zephcastlane::kit::startMillisecondThread();
  const uint64_t first = zephcastlane::kit::getCurrentMicrosecond();
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return zephcastlane::kit::getCurrentMicrosecond() > first; }, 5s));
  zephcastlane::kit::stopMillisecondThread();
  const uint64_t frozen = zephcastlane::kit::getCurrentMicrosecond();
  const uint64_t frozenSystem = zephcastlane::kit::getCurrentMillisecond(true);
  std::this_thread::sleep_for(20ms);  // a stopped clock must not move, however long we look
  EXPECT_EQ(zephcastlane::kit::getCurrentMicrosecond(), frozen) << "no lazy start after a stop";
  EXPECT_EQ(zephcastlane::kit::getCurrentMillisecond(true), frozenSystem);
  zephcastlane::kit::startMillisecondThread();
  zephcastlane::kit::startMillisecondThread();  // a second start keeps the one thread
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return zephcastlane::kit::getCurrentMicrosecond() > frozen; }, 5s));
  // The stopped interval is not counted: the elapsed clock continues from where it stood.
  EXPECT_LT(zephcastlane::kit::getCurrentMicrosecond() - frozen, 20000u * zeph::testing::kDeadlineScale + 1000000u);
  zephcastlane::kit::stopMillisecondThread();
}

TEST(EventPoller, ShutdownRunsAcceptedTasksRefusesLaterOnesAndDropsDelayTasks) {
  auto poller = std::make_shared<zephcastlane::kit::EventPoller>("test poller");
  poller->runLoop(false, false);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<int> ran;
  std::mutex mutex;
  auto note = [&](int n) {
    std::lock_guard<std::mutex> lock(mutex);
    ran.push_back(n);
  };
  // The loop takes its queue in batches: the blocking task must be running before the others
  // are queued, or the first-placed task could land behind them in a later batch.
  std::promise<void> entered;
  std::future<void> running = entered.get_future();
  poller->async([released, &entered] {
    entered.set_value();
    released.wait();
  });
  ASSERT_EQ(running.wait_for(zeph::testing::allowed(10s)), std::future_status::ready);
  poller->async([&] { note(1); });
  poller->async_first([&] { note(0); });
  bool delayRan = false;
  poller->doDelayTask(60000, [&] {
    delayRan = true;
    return uint64_t{0};
  });
  EXPECT_FALSE(poller->isIdle());
  poller->requestShutdown();
  poller->requestShutdown();
  EXPECT_EQ(poller->async([&] { note(2); }), nullptr) << "refused after the shutdown request";
  release.set_value();
  poller->join();
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  EXPECT_FALSE(delayRan);
  EXPECT_TRUE(poller->isIdle());
}

// A socket or timer handler that throws is logged; the loop thread goes on with its work.
TEST(EventPoller, AThrowingEventHandlerIsLoggedAndTheLoopGoesOn) {
  class Lines : public zephcastlane::kit::LogChannel {
   public:
    Lines() : LogChannel("test lines", zephcastlane::kit::kLogError) {}
    void write(const zephcastlane::kit::LogContext& context) override {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(context.message);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  auto lines = std::make_shared<Lines>();
  zephcastlane::kit::Logger::Instance().add(lines);
  auto poller = std::make_shared<zephcastlane::kit::EventPoller>("test poller");
  poller->runLoop(false, false);
  std::promise<void> after;
  asio::post(poller->context(), poller->bind([] { throw std::runtime_error("bad frame"); }));
  asio::post(poller->context(), poller->bind([] { throw 7; }));
  asio::post(poller->context(), poller->bind([&after] { after.set_value(); }));
  EXPECT_EQ(after.get_future().wait_for(zeph::testing::allowed(std::chrono::seconds(10))), std::future_status::ready);
  poller->requestShutdown();
  poller->join();
  EXPECT_TRUE(zeph::testing::waitUntil(  // an asynchronous log writer may still hold them
      [&] {
        std::lock_guard<std::mutex> lock(lines->mutex);
        return lines->lines.size() >= 2;
      },
      std::chrono::seconds(10)));
  zephcastlane::kit::Logger::Instance().del("test lines");
  std::lock_guard<std::mutex> lock(lines->mutex);
  EXPECT_EQ(lines->lines, (std::vector<std::string>{"Exception occurred when do event task: bad frame",
                                                    "Unknown exception occurred when do event task"}));
}

class HostControlThread : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::FakeMediaServer::Reset();
    std::promise<void> started;
    auto future = started.get_future();
    ASSERT_EQ(host_.StartAsync(
                  [&started](const zephcastlane::rtmp::RtmpMediaServerEvent& event) {
                    if (event.kind == zephcastlane::rtmp::kServerStarted) started.set_value();
                  },
                  false,
                  [this](zephcc_log_level_e, const std::string& line) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    lines_.push_back(line);
                  }),
              ZEPHCC_RESULT_OK);
    ASSERT_EQ(future.wait_for(zeph::testing::allowed(5s)), std::future_status::ready);
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

  std::mutex mutex_;
  std::vector<std::string> lines_;
  RtmpMediaServerHost host_{rtmp_test::FakeMediaServer::Ops()};
};

TEST_F(HostControlThread, TasksRunInTheirOrder) {
  std::vector<std::string> order;  // control thread only, read after the invoke below
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  ASSERT_EQ(host_.PostControlTask("hold", [open] { open.wait(); }), ZEPHCC_RESULT_OK);
  ASSERT_EQ(host_.PostTimedControlTask("timed a", 1, [&] { order.push_back("timed a"); }), ZEPHCC_RESULT_OK);
  ASSERT_EQ(host_.PostTimedControlTask("timed b", 1, [&] { order.push_back("timed b"); }), ZEPHCC_RESULT_OK);
  ASSERT_EQ(host_.PostTimedControlTask("zero", 0, [&] { order.push_back("zero"); }), ZEPHCC_RESULT_OK);
  ASSERT_EQ(host_.PostControlTask("immediate", [&] { order.push_back("immediate"); }), ZEPHCC_RESULT_OK);
  std::this_thread::sleep_for(5ms);  // lets the timed tasks fall due while the gate holds the loop
  gate.set_value();
  // Due timed tasks wait while immediate ones are queued; equal due times keep their order.
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        size_t size = 0;
        host_.InvokeControlTask("count", [&] { size = order.size(); });
        return size == 4;
      },
      5s));
  EXPECT_EQ(order, (std::vector<std::string>{"zero", "immediate", "timed a", "timed b"}));

  zephcc_result_e inner = ZEPHCC_RESULT_INTERNAL_ERROR;
  ASSERT_EQ(host_.InvokeControlTask("outer", [&] { inner = host_.InvokeControlTask("inner", [] {}); }),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(inner, ZEPHCC_RESULT_OK) << "runs inline on the control thread";
  EXPECT_EQ(host_.InvokeControlTask("throws", [] { throw 1; }), ZEPHCC_RESULT_INTERNAL_ERROR);
  EXPECT_EQ(host_.InvokeControlTask("", [] {}), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(host_.PostTimedControlTask("negative", -1, [] {}), ZEPHCC_RESULT_INVALID_ARGUMENT);
  host_.Stop();
  EXPECT_EQ(host_.InvokeControlTask("late", [] {}), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(host_.PostControlTask("late", [] {}), ZEPHCC_RESULT_BAD_STATE);
}

TEST_F(HostControlThread, TraceLinesNameEveryPart) {
  bool sawTimedZero = false;
  host_.PostTimedControlTask("zero", 0, [] {});
  host_.InvokeControlTask("sync", [] {});
  for (const auto& entry : Lines()) {
    if (entry.find("phase=timed_queued") != std::string::npos && entry.find("delay_ms=0") != std::string::npos) {
      sawTimedZero = true;
    }
  }
  EXPECT_TRUE(sawTimedZero) << "a zero delay is queued at once but traced as timed";

  host_.Stop();  // no task runs any more
  host_.Trace(1, nullptr, "probe", 7, nullptr, "extra=1");
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  const std::string& line = lines.back();
  EXPECT_EQ(line.rfind("[RTMP_DIAG] stage=unknown phase=probe generation=", 0), 0u) << line;
  for (const char* part : {" state=4 ", " task_id=7 ", " task_name=none ", " current_task_id=0 ",
                           " current_task_name=none ", " blocking_stage=none ", " control_thread=0x0 ",
                           " control_running=0 ", " exit_requested=1 extra=1"}) {
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  }
}

TEST(RtmpMediaServerHost, OnlyOneHostHoldsTheMediaServer) {
  rtmp_test::FakeMediaServer::Reset();
  RtmpMediaServerHost first(rtmp_test::FakeMediaServer::Ops());
  RtmpMediaServerHost second(rtmp_test::FakeMediaServer::Ops());
  ASSERT_EQ(first.StartAsync({}, false, {}), ZEPHCC_RESULT_OK);
  EXPECT_EQ(first.StartAsync({}, false, {}), ZEPHCC_RESULT_OK) << "already starting or running";
  EXPECT_EQ(second.StartAsync({}, false, {}), ZEPHCC_RESULT_ALREADY_EXISTS);
  first.Stop();
  EXPECT_EQ(second.StartAsync({}, false, {}), ZEPHCC_RESULT_OK);
  EXPECT_GT(second.GetStatus().generation, first.GetStatus().generation);
  second.Stop();
}

}  // namespace
