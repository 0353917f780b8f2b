#include "base/XThread.h"

#include <unistd.h>

#include <chrono>

#include "base/XThreadPool.h"

namespace {
constexpr auto kZeroSleep = std::chrono::microseconds(700);
}  // namespace

XThread::XThread(XThreadPool* pool) : pool_(pool), thread_([this] { Run(); }) {}

XThread::~XThread() {
  if (!quit_.exchange(true)) start_signal_.Post();
  if (thread_.joinable()) thread_.join();
}

void XThread::Start() {
  started_ = true;
  busy_.Set(1);
  start_signal_.Post();
}

void XThread::Wait() {
  if (auto_release_) {
    vidora::base::MutexLock lock(idle_mutex_);
    while (busy_.Get() != 0) idle_.wait(lock);
  } else if (started_) {
    done_signal_.Wait();
  }
  started_ = false;
}

uint32_t XThread::ThreadID() {
  return static_cast<uint32_t>(gettid());
}

void XThread::SleepMillis(int ms) {
  if (ms <= 0) {
    std::this_thread::sleep_for(kZeroSleep);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void XThread::Run() {
  for (;;) {
    start_signal_.Wait();
    if (quit_) return;
    if (function_) function_(user_, data_);
    {
      vidora::base::MutexLock lock(idle_mutex_);
      busy_.Set(0);
      idle_.notify_all();
    }
    if (!auto_release_) {
      done_signal_.Post();
    } else {
      pool_->ReleaseThreadInternal(this);
    }
  }
}
