// Worker threads of the process-wide pool and FIFO job pools.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "base/XSemaphore.h"
#include "base/XThread.h"
#include "base/XThreadPool.h"
#include "testsupport/child_process.h"
#include "vidora/sc_thread.h"

namespace {

using namespace std::chrono_literals;

// Records the order in which jobs ran.
struct Journal {
  std::mutex mutex;
  std::vector<int> order;

  void Add(int id) {
    std::lock_guard lock(mutex);
    order.push_back(id);
  }
  std::vector<int> Order() {
    std::lock_guard lock(mutex);
    return order;
  }
};

struct RecordJob {
  Journal* journal;
  int id;
  XSemaphore* gate = nullptr;  // when set, the job waits for it first
};

void RunRecordJob(void* argument) {
  auto* job = static_cast<RecordJob*>(argument);
  if (job->gate) job->gate->Wait();
  job->journal->Add(job->id);
}

SCJob MakeJob(RecordJob* job) {
  return SCJob{RunRecordJob, job};
}

TEST(SCThreadPool, WorkerCountIsAtLeastOne) {
  for (const auto& [asked, expected] : {std::pair{0, 1}, {1, 1}, {-3, 1}, {10, 10}}) {
    const int before = SCThread_WorkerCount();
    SCThreadPool* pool = SCThreadPool_Create(asked);
    EXPECT_EQ(SCThread_WorkerCount() - before, expected) << asked;
    SCThreadPool_Destory(pool);
    SCThread_Terminate();  // so finished workers are not reclaimed by the next pool
  }
}

TEST(SCThreadPool, OneWorkerRunsJobsInPushOrder) {
  Journal journal;
  XSemaphore gate(0);
  RecordJob jobs[] = {{&journal, 1, &gate}, {&journal, 2}, {&journal, 3}};
  SCThreadPool* pool = SCThreadPool_Create(1);
  for (RecordJob& job : jobs) {
    SCJob copy = MakeJob(&job);
    ASSERT_EQ(SCThreadPool_PushJob(pool, &copy), 0);
  }
  EXPECT_GE(SCThreadPool_TaskCount(pool), 2);
  gate.Post();
  SCThreadPool_Destory(pool);  // runs what is still queued first
  EXPECT_EQ(journal.Order(), (std::vector<int>{1, 2, 3}));
  SCThread_Terminate();
}

TEST(SCThreadPool, CloseWithDiscardDropsQueuedJobs) {
  Journal journal;
  XSemaphore gate(0);
  XSemaphore first_started(0);
  struct Blocking {
    XSemaphore* started;
    XSemaphore* gate;
    Journal* journal;
  } blocking{&first_started, &gate, &journal};
  SCJob first{[](void* argument) {
                auto* b = static_cast<Blocking*>(argument);
                b->started->Post();
                b->gate->Wait();
                b->journal->Add(0);
              },
              &blocking};
  RecordJob queued[] = {{&journal, 1}, {&journal, 2}, {&journal, 3}};

  SCThreadPool* pool = SCThreadPool_Create(1);
  ASSERT_EQ(SCThreadPool_PushJob(pool, &first), 0);
  first_started.Wait();
  for (RecordJob& job : queued) {
    SCJob copy = MakeJob(&job);
    ASSERT_EQ(SCThreadPool_PushJob(pool, &copy), 0);
  }
  EXPECT_EQ(SCThreadPool_TaskCount(pool), 3);
  SCThreadPool_Close(pool, 1);
  SCJob late = MakeJob(&queued[0]);
  EXPECT_EQ(SCThreadPool_PushJob(pool, &late), -1);
  gate.Post();
  SCThreadPool_Destory(pool);
  EXPECT_EQ(journal.Order(), (std::vector<int>{0}));
  SCThread_Terminate();
}

TEST(SCThreadPool, CloseWithoutDiscardStillRunsQueuedJobs) {
  Journal journal;
  XSemaphore gate(0);
  RecordJob jobs[] = {{&journal, 1, &gate}, {&journal, 2}};
  SCThreadPool* pool = SCThreadPool_Create(1);
  for (RecordJob& job : jobs) {
    SCJob copy = MakeJob(&job);
    SCThreadPool_PushJob(pool, &copy);
  }
  SCThreadPool_Close(pool, 0);
  gate.Post();
  SCThreadPool_Destory(pool);
  EXPECT_EQ(journal.Order(), (std::vector<int>{1, 2}));
  SCThread_Terminate();
}

TEST(SCThreadPool, SeveralWorkersRunConcurrently) {
  constexpr int kWorkers = 4;
  std::atomic<int> running{0};
  XSemaphore all_running(0);
  XSemaphore release(0);
  struct Shared {
    std::atomic<int>* running;
    XSemaphore* all_running;
    XSemaphore* release;
  } shared{&running, &all_running, &release};
  SCThreadPool* pool = SCThreadPool_Create(kWorkers);
  for (int i = 0; i < kWorkers; ++i) {
    SCJob job{[](void* argument) {
                auto* s = static_cast<Shared*>(argument);
                if (s->running->fetch_add(1) + 1 == kWorkers) s->all_running->Post();
                s->release->Wait();
              },
              &shared};
    SCThreadPool_PushJob(pool, &job);
  }
  EXPECT_TRUE(all_running.WaitTimeout(5000));
  for (int i = 0; i < kWorkers; ++i) release.Post();
  SCThreadPool_Destory(pool);
  SCThread_Terminate();
}

TEST(SCThread, ReusesAWaitedThreadAndCountsUntilReclaimed) {
  std::atomic<uint32_t> ids[2] = {0, 0};
  auto record = [](void* user, void*) {
    static_cast<std::atomic<uint32_t>*>(user)->store(XThread::ThreadID());
  };
  SCThread* first = SCThread_Create(record, &ids[0], nullptr, "first");
  ASSERT_NE(first, nullptr);
  SCThread_Destroy(first);
  EXPECT_EQ(SCThread_WorkerCount(), 1);  // finished, but not reclaimed yet
  SCThread* second = SCThread_Create(record, &ids[1], nullptr, nullptr);
  SCThread_Destroy(second);
  EXPECT_EQ(ids[0].load(), ids[1].load());
  EXPECT_EQ(first, second);
  EXPECT_EQ(SCThread_WorkerCount(), 1);
  SCThread_Terminate();
  EXPECT_EQ(SCThread_WorkerCount(), 0);
  EXPECT_EQ(SCThread_Create(nullptr, nullptr, nullptr, "none"), nullptr);
}

TEST(XThreadPool, GrowsToPeakAndReturnsAutoReleaseThreads) {
  XThreadPool pool;
  XSemaphore release(0);
  std::atomic<int> done{0};
  struct Shared {
    XSemaphore* release;
    std::atomic<int>* done;
  } shared{&release, &done};
  auto job = [](void* user, void*) {
    auto* s = static_cast<Shared*>(user);
    s->release->Wait();
    ++*s->done;
  };
  EXPECT_EQ(pool.CreateThread(job, &shared, nullptr, true), nullptr);
  XThread* owned = pool.CreateThread(job, &shared, nullptr, false);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(pool.GetWorkerCount(), 2);
  EXPECT_EQ(pool.GetWorkerCountPeak(), 2);
  release.Post();
  release.Post();
  pool.WaitAll();
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(owned->Completed());
  // The auto-release thread returns itself; the owned one is reclaimed by the next hand-out.
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return pool.GetWorkerCount() == 1; }, 5s));
  release.Post();
  pool.CreateThread(job, &shared, nullptr, false);
  EXPECT_EQ(pool.GetWorkerCount(), 1);
  EXPECT_EQ(pool.GetWorkerCountPeak(), 2);
  pool.WaitAll();  // before the semaphore the job uses goes away
}

}  // namespace
