// Flat synchronisation functions, their wrapper classes and the clocks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/XAtom.h"
#include "base/XCondition.h"
#include "base/XMutex.h"
#include "base/XMutexLocker.h"
#include "base/XSemMutex.h"
#include "base/XSemMutexLocker.h"
#include "base/XSemaphore.h"
#include "base/XThread.h"
#include "base/XTime.h"
#include "base/sc_sync_internal.h"
#include "testsupport/deadline.h"
#include "vidora/sc_sync.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The result of TryLock on the mutex from a thread that does not hold it.
int32_t TryLockElsewhere(SCMutex* mutex) {
  int32_t result = -100;
  std::thread([&] {
    result = SCMutex_TryLock(mutex);
    if (result == 0) SCMutex_Unlock(mutex);
  }).join();
  return result;
}

TEST(SCAtomic, OperationsReturnPreviousValues) {
  SCAtomic cell = 1;
  EXPECT_EQ(SCAtomic_Add(&cell, -1), 1);
  EXPECT_EQ(SCAtomic_Get(&cell), 0);
  EXPECT_EQ(SCAtomic_Set(&cell, 7), 0);
  EXPECT_EQ(SCAtomic_CAS(&cell, 6, 9), 0);
  EXPECT_EQ(SCAtomic_CAS(&cell, 7, 9), 1);
  EXPECT_EQ(SCAtomic_Get(&cell), 9);

  int a = 0, b = 0;
  void* pointer = &a;
  EXPECT_EQ(SCAtomic_SetPtr(&pointer, &b), &a);
  EXPECT_EQ(SCAtomic_CASPtr(&pointer, &a, nullptr), 0);
  EXPECT_EQ(SCAtomic_CASPtr(&pointer, &b, nullptr), 1);
  EXPECT_EQ(SCAtomic_GetPtr(&pointer), nullptr);
}

TEST(SCAtomic, CountsFromManyThreads) {
  SCAtomic cell = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) SCAtomic_Add(&cell, 1);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(SCAtomic_Get(&cell), 40000);
}

TEST(SCMutex, IsRecursiveAndExclusive) {
  SCMutex* mutex = SCMutex_Create();
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(SCMutex_Lock(mutex), 0);
  EXPECT_EQ(SCMutex_TryLock(mutex), 0);  // the owner locks again
  EXPECT_EQ(TryLockElsewhere(mutex), 1);
  EXPECT_EQ(SCMutex_Unlock(mutex), 0);
  EXPECT_EQ(TryLockElsewhere(mutex), 1);  // still held once
  EXPECT_EQ(SCMutex_Unlock(mutex), 0);
  EXPECT_EQ(TryLockElsewhere(mutex), 0);
  EXPECT_EQ(SCMutex_Destroy(mutex), nullptr);
}

TEST(SCMutex, UnlockByAnotherThreadFails) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the deliberate wrong-thread unlock is what ThreadSanitizer reports";
#endif
  SCMutex* mutex = SCMutex_Create();
  SCMutex_Lock(mutex);
  int32_t result = 0;
  std::thread([&] { result = SCMutex_Unlock(mutex); }).join();
  EXPECT_EQ(result, -2);
  EXPECT_EQ(SCMutex_Unlock(mutex), 0);
  SCMutex_Destroy(mutex);
}

TEST(SCCondition, DeadlineCarriesNanosecondsIntoSeconds) {
  const timespec now{100, 600000000};
  const timespec deadline = DeadlineAfter(now, 1500);
  EXPECT_EQ(deadline.tv_sec, 102);
  EXPECT_EQ(deadline.tv_nsec, 100000000);
  const timespec exact = DeadlineAfter(timespec{5, 0}, 4294967295u);
  EXPECT_EQ(exact.tv_sec, 5 + 4294967);
  EXPECT_EQ(exact.tv_nsec, 295000000);
}

TEST(SCSync, NullHandles) {
  EXPECT_EQ(SCMutex_Lock(nullptr), -1);
  EXPECT_EQ(SCMutex_TryLock(nullptr), -1);
  EXPECT_EQ(SCMutex_Unlock(nullptr), -1);
  EXPECT_EQ(SCMutex_Destroy(nullptr), nullptr);
  EXPECT_EQ(SCCondition_Signal(nullptr), -1);
  EXPECT_EQ(SCCondition_Broadcast(nullptr), -1);
  EXPECT_EQ(SCCondition_Wait(nullptr, nullptr), -1);
  EXPECT_EQ(SCCondition_WaitTimeout(nullptr, nullptr, 1), -1);
  SCCondition_Destroy(nullptr);
  EXPECT_EQ(SCSemaphore_Wait(nullptr), -1);
  EXPECT_EQ(SCSemaphore_WaitTimeout(nullptr, 1), -1);
  EXPECT_EQ(SCSemaphore_TryWait(nullptr), -1);
  EXPECT_EQ(SCSemaphore_Post(nullptr), -1);
  EXPECT_EQ(SCSemaphore_Value(nullptr), 0);
  SCSemaphore_Destroy(nullptr);
}

TEST(SCCondition, SignalWakesWaiterAndTimeoutHoldsMutexAgain) {
  SCMutex* mutex = SCMutex_Create();
  SCCondition* condition = SCCondition_Create();
  bool ready = false;

  std::thread signaller([&] {
    SCMutex_Lock(mutex);
    ready = true;
    SCCondition_Signal(condition);
    SCMutex_Unlock(mutex);
  });
  SCMutex_Lock(mutex);
  while (!ready) ASSERT_EQ(SCCondition_Wait(condition, mutex), 0);
  SCMutex_Unlock(mutex);
  signaller.join();

  SCMutex_Lock(mutex);
  const auto start = Clock::now();
  EXPECT_EQ(SCCondition_WaitTimeout(condition, mutex, 100), 1);
  EXPECT_GE(Clock::now() - start, 100ms);
  EXPECT_EQ(TryLockElsewhere(mutex), 1);  // held again after the time-out
  SCMutex_Unlock(mutex);

  SCCondition_Destroy(condition);
  SCMutex_Destroy(mutex);
}

TEST(SCSemaphore, CountsAndTimesOut) {
  SCSemaphore* semaphore = SCSemaphore_Create(2);
  EXPECT_EQ(SCSemaphore_Value(semaphore), 2);
  EXPECT_EQ(SCSemaphore_TryWait(semaphore), 0);
  EXPECT_EQ(SemaphoreTryWait(semaphore), 0);
  EXPECT_EQ(SCSemaphore_TryWait(semaphore), 1);

  const auto start = Clock::now();
  EXPECT_EQ(SCSemaphore_WaitTimeout(semaphore, 0), 1);
  EXPECT_LT(Clock::now() - start, zeph::testing::allowed(5s)) << "a zero timeout does not wait";
  EXPECT_EQ(SCSemaphore_WaitTimeout(semaphore, 30), 1);
  EXPECT_GE(Clock::now() - start, 30ms);

  EXPECT_EQ(SemaphorePost(semaphore), 0);
  EXPECT_EQ(SCSemaphore_WaitTimeout(semaphore, 0), 0);
  SCSemaphore_Destroy(semaphore);
}

TEST(SCSemaphore, PostWakesBlockedWaiters) {
  SCSemaphore* semaphore = SCSemaphore_Create(0);
  std::atomic<int> taken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (SemaphoreWait(semaphore) == 0) ++taken;
    });
  }
  for (int i = 0; i < 3; ++i) SCSemaphore_Post(semaphore);
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(SCSemaphore_Value(semaphore), 0);
  SCSemaphore_Destroy(semaphore);
}

TEST(SCSemaphore, DestroyReleasesWaitersWithoutGrantingThem) {
  SCSemaphore* semaphore = SCSemaphore_Create(0);
  std::vector<int32_t> results(4, 99);
  std::atomic<int> started{0};
  std::vector<std::thread> waiters;
  for (size_t i = 0; i < results.size(); ++i) {
    waiters.emplace_back([&, i] {
      ++started;
      // Half wait for good, half with a long time-out.
      results[i] = i % 2 ? SCSemaphore_WaitTimeout(semaphore, 60000) : SCSemaphore_Wait(semaphore);
    });
  }
  while (started < 4) std::this_thread::yield();
  std::this_thread::sleep_for(20ms);  // let them block

  const auto start = Clock::now();
  SCSemaphore_Destroy(semaphore);  // returns only once every waiter has left
  EXPECT_LT(Clock::now() - start, zeph::testing::allowed(10s));  // a hang guard only
  for (auto& waiter : waiters) waiter.join();
  for (int32_t result : results) EXPECT_EQ(result, -1);
}

TEST(Wrappers, AtomAndMutexes) {
  XAtom atom;
  EXPECT_EQ(atom.Add(5), 0);
  EXPECT_EQ(atom.Get(), 5);
  EXPECT_EQ(atom.Set(2), 5);

  XMutex mutex;
  EXPECT_EQ(mutex.Lock(), 0);
  EXPECT_TRUE(mutex.TryLock());  // recursive
  EXPECT_EQ(mutex.Unlock(), 0);
  {
    XMutexLocker locker(&mutex);
    locker.Unlock();
    locker.Unlock();  // only the first one unlocks
  }
  EXPECT_EQ(TryLockElsewhere(mutex.Ptr()), 1);  // still held by the Lock() above
  EXPECT_EQ(mutex.Unlock(), 0);
  EXPECT_EQ(TryLockElsewhere(mutex.Ptr()), 0);

  XSemMutex semMutex;
  {
    XSemMutexLocker locker(&semMutex);
    EXPECT_FALSE(semMutex.TryLock());  // not recursive
  }
  EXPECT_TRUE(semMutex.TryLock());
  std::thread([&] { semMutex.Unlock(); }).join();  // any thread may unlock
  EXPECT_TRUE(semMutex.TryLock());
  semMutex.Unlock();
}

TEST(Wrappers, ConditionAndSemaphore) {
  XMutex mutex;
  XCondition condition;
  mutex.Lock();
  const auto start = Clock::now();
  EXPECT_FALSE(condition.WaitTimeout(&mutex, 100));
  EXPECT_GE(Clock::now() - start, 100ms);
  EXPECT_EQ(TryLockElsewhere(mutex.Ptr()), 1);
  mutex.Unlock();

  XSemaphore semaphore(0);
  EXPECT_FALSE(semaphore.TryWait());
  semaphore.Post();
  EXPECT_EQ(semaphore.Value(), 1);
  EXPECT_TRUE(semaphore.TryWait());
  std::thread poster([&] { semaphore.Post(); });
  EXPECT_TRUE(semaphore.WaitTimeout(5000));
  poster.join();
}

TEST(Clocks, OffsetClocksAndSleep) {
  const int64_t utc = XTime::GetCurrentTimeMillisUTC();
  const int64_t offset = XTime::GetCurrentTimeMillis();
  EXPECT_NEAR(static_cast<double>(offset - utc), 151200000.0, 50.0);
  EXPECT_NEAR(static_cast<double>(XTime::GetCurrentTimeMicros() - GetTimeUTC()), 151200000000.0,
              50000.0);
  EXPECT_NEAR(static_cast<double>(GetTimeUTC() / 1000), static_cast<double>(utc), 50.0);

  const auto start = Clock::now();
  XThread::SleepMillis(0);
  EXPECT_GE(Clock::now() - start, 700us);
}

}  // namespace
