#ifndef VIDORA_BASE_XTHREAD_H
#define VIDORA_BASE_XTHREAD_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <thread>

#include "base/XAtom.h"
#include "base/XSemaphore.h"
#include "base/thread_annotations.h"

class XThreadPool;

// One reusable worker of an XThreadPool: an OS thread that parks until a job is handed to it.
// Only its pool creates and destroys it.
class XThread {
 public:
  using Function = void (*)(void* user, void* data);

  explicit XThread(XThreadPool* pool);
  // Ends the worker loop and joins the OS thread.
  ~XThread();
  XThread(const XThread&) = delete;
  XThread& operator=(const XThread&) = delete;

  // Runs the stored job again.
  void Start();
  // Waits until the job handed over last has returned.
  void Wait();
  bool Completed() { return busy_.Get() == 0; }

  // The calling OS thread's id, truncated to 32 bits.
  static uint32_t ThreadID();
  // Sleeps ms milliseconds; 0 sleeps 700 microseconds, so a 0 never just yields.
  static void SleepMillis(int ms);

 private:
  friend class XThreadPool;

  void Run();

  Function function_ = nullptr;
  XThreadPool* pool_;
  XSemaphore start_signal_{0};
  XSemaphore done_signal_{0};
  XAtom busy_;
  // Signalled when busy_ drops to 0, for waits on auto-release threads (whose done signal
  // nobody takes).
  vidora::base::Mutex idle_mutex_;
  std::condition_variable_any idle_;
  std::atomic<bool> quit_{false};
  void* user_ = nullptr;
  void* data_ = nullptr;
  std::atomic<bool> auto_release_{false};
  std::atomic<bool> in_use_{false};
  std::atomic<bool> started_{false};  // a job was handed over and nobody has waited for it yet
  std::thread thread_;                // last: starts once every other member exists
};

#endif  // VIDORA_BASE_XTHREAD_H
