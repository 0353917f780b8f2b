// Concurrency through the public header: a callback may call back into the library
// (even clear or stop its own service); clearing callbacks or stopping a service from another
// thread waits for the host calls in flight; several threads deliver at once. Run these under
// ThreadSanitizer too (ZEPH_SANITIZE=thread).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {
namespace {

using namespace std::chrono_literals;

// A host callback that blocks until released and counts the calls inside it.
class BlockingHost {
 public:
  static void OnEvent(zephcc_service_t*, const zephcc_event_t* event, void* user_data) {
    auto* self = static_cast<BlockingHost*>(user_data);
    if (event->type == ZEPHCC_EVENT_STARTED) return;
    self->inside_.fetch_add(1);
    self->entered_.fetch_add(1);
    {
      std::unique_lock<std::mutex> lock(self->mutex_);
      self->released_cv_.wait(lock, [self] { return self->released_; });
    }
    self->inside_.fetch_sub(1);
  }
  zephcc_service_callbacks_t Callbacks() {
    zephcc_service_callbacks_t callbacks{};
    callbacks.size = sizeof(callbacks);
    callbacks.on_event = &BlockingHost::OnEvent;
    callbacks.user_data = this;
    return callbacks;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }
  int inside() const { return inside_.load(); }
  int entered() const { return entered_.load(); }

 private:
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  std::atomic<int> inside_{0};
  std::atomic<int> entered_{0};
};

// Set once by one thread, awaited by another: a call that should still be blocked is seen the
// moment it wrongly returns, and a correct one costs the test only the bounded wait.
class Signal {
 public:
  void Set() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = true;
    changed_.notify_all();
  }
  bool WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

zephcc_event_t DlnaEvent() {
  return RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_DLNA, "dlna-1", 4);
}

void ExpectWaitsForCallsInFlight(const std::function<void(zephcc_service_t*)>& remove) {
  constexpr int kThreads = 4;
  ServiceHandle service(true, false);
  BlockingHost host;
  zephcc_service_callbacks_t callbacks = host.Callbacks();
  ASSERT_EQ(zephcc_service_set_callbacks(service, &callbacks), ZEPHCC_RESULT_OK);
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);

  std::vector<std::thread> emitters;
  for (int i = 0; i < kThreads; ++i) emitters.emplace_back([dlna] { dlna->Emit(DlnaEvent()); });
  ASSERT_TRUE(WaitFor([&] { return host.inside() == kThreads; }));

  Signal started;
  Signal returned;
  std::atomic<int> inside_when_returned{-1};
  std::thread remover([&] {
    started.Set();
    remove(service);
    inside_when_returned.store(host.inside());
    returned.Set();
  });
  EXPECT_TRUE(started.WaitFor(zeph::testing::allowed(5000ms)));
  EXPECT_FALSE(returned.WaitFor(100ms)) << "it must wait for the calls in flight";
  host.Release();
  remover.join();
  for (auto& emitter : emitters) emitter.join();
  EXPECT_TRUE(returned.WaitFor(0ms));
  EXPECT_EQ(inside_when_returned.load(), 0) << "no host call was running when it returned";

  dlna->Emit(DlnaEvent());
  EXPECT_EQ(host.entered(), kThreads) << "no delivery after the callbacks were removed";
}

TEST(Concurrency, ClearCallbacksFromAnotherThreadWaitsForCallsInFlight) {
  ExpectWaitsForCallsInFlight([](zephcc_service_t* service) {
    EXPECT_EQ(zephcc_service_clear_callbacks(service), ZEPHCC_RESULT_OK);
  });
}

TEST(Concurrency, StopFromAnotherThreadWaitsForCallsInFlight) {
  ExpectWaitsForCallsInFlight([](zephcc_service_t* service) {
    EXPECT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  });
}

TEST(Concurrency, ACallbackMayCallBackIntoTheLibrary) {
  ServiceHandle service(false);
  std::vector<zephcc_result_e> results;
  service.log().SetReaction([&results](zephcc_service_t* s, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_STARTED) return;
    results.push_back(zephcc_service_get_last_result(s));
    zephcc_error_info_t error{};
    error.size = sizeof(error);
    results.push_back(zephcc_service_get_last_error(s, &error));
    zephcc_rtmp_platform_capabilities_t caps{};
    caps.size = sizeof(caps);
    results.push_back(zephcc_service_rtmp_get_platform_capabilities(s, &caps));
    zephcc_session_create_config_t config{};
    config.size = sizeof(config);
    config.route_type = ZEPHCC_ROUTE_WIRELESS_SEND;
    zephcc_session_t* session = nullptr;
    results.push_back(zephcc_session_create(s, &config, &session));
    zephcc_session_destroy(session);
    results.push_back(zephcc_service_start(s));  // already started: no second event
  });
  ASSERT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  const std::vector<zephcc_result_e> expected(5, ZEPHCC_RESULT_OK);
  EXPECT_EQ(results, expected);
  EXPECT_EQ(service.log().Count(), 1u);
}

TEST(Concurrency, ACallbackThatClearsItsOwnServiceReturnsAndLaterEventsAreDropped) {
  ServiceHandle service;
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  std::atomic<int> cleared{0};
  service.log().SetReaction([&cleared](zephcc_service_t* s, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_STATE) return;
    EXPECT_EQ(zephcc_service_clear_callbacks(s), ZEPHCC_RESULT_OK);
    cleared.fetch_add(1);
  });
  const size_t before = service.log().Count();
  dlna->Emit(DlnaEvent());  // runs on this thread; would deadlock if clear waited for itself
  EXPECT_EQ(cleared.load(), 1);
  dlna->Emit(DlnaEvent());
  EXPECT_EQ(service.log().Count(), before + 1);
}

TEST(Concurrency, ACallbackThatStopsItsOwnServiceReturns) {
  ServiceHandle service;
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  service.log().SetReaction([](zephcc_service_t* s, const zephcc_event_t& event) {
    if (event.type == ZEPHCC_EVENT_STATE) {
      EXPECT_EQ(zephcc_service_stop(s), ZEPHCC_RESULT_OK);
    }
  });
  const size_t before = service.log().Count();
  std::thread runtime_thread([dlna] { dlna->Emit(DlnaEvent()); });
  runtime_thread.join();
  EXPECT_EQ(service.log().Count(), before + 1);
  EXPECT_EQ(dlna->stops, 1);
  dlna->Emit(DlnaEvent());
  EXPECT_EQ(service.log().Count(), before + 1) << "a stopped service drops route events";
}

TEST(Concurrency, ClearingAnotherServiceFromInsideACallbackWaitsNormally) {
  ServiceHandle a;
  FakeDlnaRuntime* dlna_a = StartFakeDlna(a);
  ServiceHandle b(true, false);
  BlockingHost host_b;
  zephcc_service_callbacks_t callbacks = host_b.Callbacks();
  zephcc_service_set_callbacks(b, &callbacks);
  FakeDlnaRuntime* dlna_b = StartFakeDlna(b);
  ASSERT_NE(dlna_a, nullptr);
  ASSERT_NE(dlna_b, nullptr);

  std::thread b_runtime([dlna_b] { dlna_b->Emit(DlnaEvent()); });
  ASSERT_TRUE(WaitFor([&] { return host_b.inside() == 1; }));

  Signal clearing_b;
  Signal cleared_b;
  std::atomic<int> b_inside_after_clear{-1};
  zephcc_service_t* b_handle = b;
  a.log().SetReaction([&](zephcc_service_t*, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_STATE) return;
    clearing_b.Set();
    zephcc_service_clear_callbacks(b_handle);
    b_inside_after_clear.store(host_b.inside());
    cleared_b.Set();
  });
  std::thread a_runtime([dlna_a] { dlna_a->Emit(DlnaEvent()); });
  EXPECT_TRUE(clearing_b.WaitFor(zeph::testing::allowed(5000ms)));
  EXPECT_FALSE(cleared_b.WaitFor(100ms)) << "A's callback waits for B's call in flight";
  host_b.Release();
  a_runtime.join();
  b_runtime.join();
  EXPECT_TRUE(cleared_b.WaitFor(0ms));
  EXPECT_EQ(b_inside_after_clear.load(), 0);
}

void ThrowingCallback(zephcc_service_t*, const zephcc_event_t*, void* user_data) {
  static_cast<std::atomic<int>*>(user_data)->fetch_add(1);
  throw std::runtime_error("host failure");
}

TEST(Concurrency, AHostCallbackThatThrowsDoesNotStopLaterDeliveries) {
  ServiceHandle service(true, false);
  std::atomic<int> calls{0};
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = sizeof(callbacks);
  callbacks.on_event = &ThrowingCallback;
  callbacks.user_data = &calls;
  zephcc_service_set_callbacks(service, &callbacks);
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  dlna->Emit(DlnaEvent());
  dlna->Emit(DlnaEvent());
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(zephcc_service_clear_callbacks(service), ZEPHCC_RESULT_OK) << "nothing left in flight";
}

// Several runtime threads deliver while another thread keeps setting and clearing the callbacks:
// whenever clearing returns, no host call is running, and every call that entered also left.
TEST(Concurrency, DeliveriesFromManyThreadsAgainstSetAndClear) {
  ServiceHandle service(true, false);
  struct Counter {
    std::atomic<int> inside{0};
    std::atomic<int> calls{0};
    static void OnEvent(zephcc_service_t*, const zephcc_event_t* event, void* user_data) {
      auto* self = static_cast<Counter*>(user_data);
      if (event->type == ZEPHCC_EVENT_STARTED) return;
      self->inside.fetch_add(1);
      self->calls.fetch_add(1);
      std::this_thread::yield();
      self->inside.fetch_sub(1);
    }
  } counter;
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = sizeof(callbacks);
  callbacks.on_event = &Counter::OnEvent;
  callbacks.user_data = &counter;
  zephcc_service_set_callbacks(service, &callbacks);
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);

  std::atomic<bool> done{false};
  std::vector<std::thread> emitters;
  for (int i = 0; i < 4; ++i) {
    emitters.emplace_back([&] {
      while (!done.load()) dlna->Emit(DlnaEvent());
    });
  }
  int violations = 0;
  for (int round = 0; round < 200; ++round) {
    zephcc_service_set_callbacks(service, &callbacks);
    std::this_thread::sleep_for(100us);
    zephcc_service_clear_callbacks(service);
    if (counter.inside.load() != 0) ++violations;
  }
  done.store(true);
  for (auto& emitter : emitters) emitter.join();
  EXPECT_EQ(violations, 0);
  EXPECT_GT(counter.calls.load(), 0);
  EXPECT_EQ(counter.inside.load(), 0);
}

// Provider requests raised on several runtime threads and answered from inside the callback.
TEST(Concurrency, QuestionsFromManyThreadsAnsweredInsideTheCallback) {
  ServiceHandle service;
  FakeIosAirPlayRuntime* airplay = StartFakeAirPlay(service);
  ASSERT_NE(airplay, nullptr);
  service.log().SetReaction([](zephcc_service_t* s, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_PROVIDER_REQUEST) return;
    zephcc_provider_result_t answer{};
    answer.size = sizeof(answer);
    answer.request_kind = event.request_kind;
    answer.request_id = event.request_id;
    EXPECT_EQ(zephcc_service_submit_provider_result(s, &answer), ZEPHCC_RESULT_OK);
  });
  std::atomic<int> handled{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        uint64_t id = 0;
        EXPECT_EQ(airplay->Ask(12, "s" + std::to_string(t) + "-" + std::to_string(i), "d", "", 0,
                               [&handled](const zephcc_provider_result_t&) { handled.fetch_add(1); },
                               &id),
                  ZEPHCC_RESULT_OK);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(handled.load(), 200);
  // Every request event got its own sequence number.
  std::vector<uint64_t> sequences;
  for (const auto& event : service.log().Events()) sequences.push_back(event.raw.sequence);
  std::sort(sequences.begin(), sequences.end());
  EXPECT_EQ(std::adjacent_find(sequences.begin(), sequences.end()), sequences.end());
}

}  // namespace
}  // namespace zephcc::testing
