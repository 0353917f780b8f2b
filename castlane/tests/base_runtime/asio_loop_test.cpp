#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "base/message_loop.h"
#include "base/message_pump_for_asio.h"
#include "base/task_runner.h"
#include "base/thread.h"
#include "loop_runner.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using zephcc::testing::runUntilQuit;

// I/O handlers and a flood of tasks from another thread share the loop's one thread: a
// repeating asio timer and a loopback echo keep making progress while the tasks run in order.
TEST(AsioLoop, TimerAndLoopbackSocketInterleaveWithATaskFlood) {
  MessageLoop loop(MessageLoop::ASIO);
  asio::io_context& io = loop.pumpAsio()->ioContext();
  const std::thread::id loopThread = std::this_thread::get_id();
  bool offThread = false;

  int ticks = 0;
  asio::steady_timer timer(io);
  std::function<void()> arm = [&] {
    timer.expires_after(1ms);
    timer.async_wait([&](const asio::error_code& error) {
      if (error) return;
      offThread |= std::this_thread::get_id() != loopThread;
      ++ticks;
      arm();
    });
  };
  arm();

  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  tcp::socket served(io);
  tcp::socket client(io);
  std::array<char, 5> echoed{};
  std::array<char, 5> received{};
  bool echoDone = false;
  acceptor.async_accept(served, [&](const asio::error_code& error) {
    ASSERT_FALSE(error);
    asio::async_read(served, asio::buffer(received), [&](const asio::error_code& e, std::size_t) {
      ASSERT_FALSE(e);
      asio::async_write(served, asio::buffer(received), [](const asio::error_code&, std::size_t) {});
    });
  });
  client.async_connect(acceptor.local_endpoint(), [&](const asio::error_code& error) {
    ASSERT_FALSE(error);
    asio::async_write(client, asio::buffer("hello", 5), [&](const asio::error_code& e, std::size_t) {
      ASSERT_FALSE(e);
      asio::async_read(client, asio::buffer(echoed), [&](const asio::error_code& e2, std::size_t) {
        ASSERT_FALSE(e2);
        offThread |= std::this_thread::get_id() != loopThread;
        echoDone = true;
      });
    });
  });

  constexpr int kTasks = 20000;
  std::vector<int> order;
  order.reserve(kTasks);
  std::shared_ptr<TaskRunner> runner = loop.taskRunner();
  std::thread poster([&] {
    for (int i = 0; i < kTasks; ++i) runner->postTask([&order, i] { order.push_back(i); });
  });
  // Quits once the flood is through, the echo came back and the timer kept ticking.
  std::function<void()> check = [&] {
    if (static_cast<int>(order.size()) == kTasks && echoDone && ticks >= 5) {
      loop.quit();
      return;
    }
    loop.postDelayedTask(check, 1ms);
  };
  loop.postTask(check);
  ASSERT_TRUE(runUntilQuit(loop, 20s));
  poster.join();
  timer.cancel();
  EXPECT_FALSE(offThread);
  EXPECT_EQ(std::string(echoed.data(), echoed.size()), "hello");
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kTasks));
  for (int i = 0; i < kTasks; ++i) ASSERT_EQ(order[i], i);
}

// Counts, per task, how often it ran and how often it was destroyed.
struct Ledger {
  explicit Ledger(std::size_t size) : runs(size), destructions(size) {}
  std::vector<std::atomic<int>> runs;
  std::vector<std::atomic<int>> destructions;
};

struct Token {
  Token(Ledger* ledger, std::size_t index) : ledger(ledger), index(index) {}
  ~Token() { ++ledger->destructions[index]; }
  Ledger* ledger;
  std::size_t index;
};

// Eight threads post while the loop runs and while its thread ends: every task is destroyed
// exactly once, and runs at most once.
TEST(AsioLoop, TasksPostedWhileTheLoopRunsAndDiesRunOrAreDestroyedExactlyOnce) {
  constexpr int kPosters = 8;
  constexpr int kPerPoster = 2000;
  for (MessageLoop::Type type : {MessageLoop::ASIO, MessageLoop::DEFAULT}) {
    Ledger ledger(kPosters * kPerPoster);
    std::atomic<int> posted{0};
    std::shared_ptr<TaskRunner> runner;
    {
      Thread thread(type);
      runner = thread.taskRunner();
      std::vector<std::thread> posters;
      for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
          for (int i = 0; i < kPerPoster; ++i) {
            const std::size_t index = static_cast<std::size_t>(p * kPerPoster + i);
            auto token = std::make_shared<Token>(&ledger, index);
            auto task = [token] { ++token->ledger->runs[token->index]; };
            if (i % 3 == 0) {
              runner->postDelayedTask(std::move(task), std::chrono::milliseconds(i % 7));
            } else if (i % 5 == 0) {
              runner->postNonNestableTask(std::move(task));
            } else {
              runner->postTask(std::move(task));
            }
            ++posted;
          }
        });
      }
      ASSERT_TRUE(zeph::testing::waitUntil([&] { return posted > kPosters * kPerPoster / 4; }, 10s));
      thread.stop();
      for (std::thread& poster : posters) poster.join();
    }
    int ran = 0;
    for (std::size_t i = 0; i < ledger.runs.size(); ++i) {
      ASSERT_EQ(ledger.destructions[i], 1) << i;
      ASSERT_LE(ledger.runs[i], 1) << i;
      ran += ledger.runs[i];
    }
    EXPECT_GT(ran, 0);
  }
}

}  // namespace
}  // namespace base
