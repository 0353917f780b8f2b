// The media worker thread: FIFO order, coalesced tasks per tick, blocking sends, abandon.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "av/av_media_thread.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

struct Tagged : AVMediaTask {
  Tagged(int type, int v) : AVMediaTask(type), value(v) {}
  int value;
};

class RecordingThread : public AVMediaThread {
 public:
  ~RecordingThread() override { stopAndJoinForDestruction(); }
  std::vector<int> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Blocks the worker in the next task of type 99 until release().
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  bool entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  AVMediaThread* self() { return this; }

 protected:
  void processTask(const AVMediaTaskPtr& task) override {
    std::unique_lock lock(mutex_);
    if (task->type() == 99) {
      entered_ = true;
      changed_.wait(lock, [&] { return released_; });
      return;
    }
    if (task->type() == 98) {
      lock.unlock();
      const bool inner = sendTask(std::make_shared<Tagged>(1, -1));
      lock.lock();
      seen_.push_back(inner ? 1000 : -1000);
      return;
    }
    seen_.push_back(static_cast<Tagged&>(*task).value);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool entered_ = false;
  std::vector<int> seen_;
};

TEST(MediaThreadTest, FifoRunsInOrderAndCoalescedTasksReplaceTheirType) {
  RecordingThread thread;
  thread.setIdleProcessInterval(1);
  ASSERT_TRUE(thread.startThread());
  thread.postTask(std::make_shared<AVMediaTask>(99));
  ASSERT_TRUE(waitUntil([&] { return thread.entered(); }, allowed(5s)));
  thread.postTask(AVMediaThreadTaskPostCoalesced, std::make_shared<Tagged>(5, 50));
  thread.postTask(AVMediaThreadTaskPostCoalesced, std::make_shared<Tagged>(6, 60));
  thread.postTask(AVMediaThreadTaskPostCoalesced, std::make_shared<Tagged>(5, 51));
  thread.postTask(std::make_shared<Tagged>(1, 1));
  thread.postTask(std::make_shared<Tagged>(1, 2));
  thread.release();
  ASSERT_TRUE(waitUntil([&] { return thread.seen().size() == 4; }, allowed(5s)));
  EXPECT_EQ(thread.seen(), (std::vector<int>{1, 2, 51, 60}));
}

TEST(MediaThreadTest, SendsWaitForTheWorkerAndRunInlineOnIt) {
  RecordingThread thread;
  EXPECT_FALSE(thread.sendTask(std::make_shared<Tagged>(1, 1)));  // not running yet
  ASSERT_TRUE(thread.startThread());
  EXPECT_TRUE(thread.sendTask(std::make_shared<Tagged>(1, 7)));
  EXPECT_EQ(thread.seen(), std::vector<int>{7});
  EXPECT_TRUE(thread.sendTask(std::make_shared<AVMediaTask>(98)));
  EXPECT_EQ(thread.seen(), (std::vector<int>{7, -1, 1000}));
  EXPECT_FALSE(thread.postTask(nullptr));
}

TEST(MediaThreadTest, PostsBeforeTheStartRunAndAStoppedThreadStartsAgain) {
  RecordingThread thread;
  EXPECT_TRUE(thread.postTask(std::make_shared<Tagged>(1, 3)));
  ASSERT_TRUE(thread.startThread());
  ASSERT_TRUE(waitUntil([&] { return thread.seen().size() == 1; }, allowed(5s)));
  thread.requestStop(false);
  ASSERT_TRUE(waitUntil([&] { return !thread.isRunning(); }, allowed(5s)));
  ASSERT_TRUE(thread.startThread());
  EXPECT_TRUE(thread.sendTask(std::make_shared<Tagged>(1, 4)));
  EXPECT_EQ(thread.seen(), (std::vector<int>{3, 4}));
}

TEST(MediaThreadTest, AbandonedThreadsTakeNoTasksAndReleaseWaitingSenders) {
  auto* thread = new RecordingThread();  // an abandoned worker's object is never freed
  ASSERT_TRUE(thread->startThread());
  thread->postTask(std::make_shared<AVMediaTask>(99));
  ASSERT_TRUE(waitUntil([&] { return thread->entered(); }, allowed(5s)));
  std::atomic<int> sendResult{-1};
  std::thread sender([&] { sendResult = thread->sendTask(std::make_shared<Tagged>(1, 1)) ? 1 : 0; });
  thread->abandonThread(true);
  sender.join();
  EXPECT_EQ(sendResult.load(), 0);
  EXPECT_FALSE(thread->isRunning());
  EXPECT_FALSE(thread->postTask(std::make_shared<Tagged>(1, 2)));
  EXPECT_FALSE(thread->startThread());
  thread->release();
}

}  // namespace
