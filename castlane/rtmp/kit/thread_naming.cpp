#include "rtmp/kit/thread_naming.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zephcastlane::kit {

void SetCurrentThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

void SetCurrentThreadPriority(int kitPriority) {
  constexpr int kHighest = 4;
  if (kitPriority >= kHighest) return;
  const int nice = (kHighest - kitPriority) * 2 + 2;  // 0 (lowest) gives nice 10
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

}  // namespace zephcastlane::kit
