#ifndef CASTLANE_BASE_PENDING_TASK_H
#define CASTLANE_BASE_PENDING_TASK_H

#include <chrono>
#include <cstdint>
#include <functional>

namespace base {

using Task = std::function<void()>;
using TimeTicks = std::chrono::steady_clock::time_point;

// One queued closure of a message loop. A zero run time means "as soon as possible"; the
// sequence number is given when the task enters the delayed queue. It is 64 bits wide so that
// it cannot wrap in the life of a process.
struct PendingTask {
  PendingTask(Task task, TimeTicks delayedRunTime, bool nestable, std::int64_t sequenceNum = 0);

  // Orders a max-heap so that its top is the task that must run first: the earliest run time,
  // and for equal times the one that entered the delayed queue first.
  bool operator<(const PendingTask& other) const;

  Task task;
  std::int64_t sequenceNum = 0;
  TimeTicks delayedRunTime;
  bool nestable = true;
};

}  // namespace base

#endif  // CASTLANE_BASE_PENDING_TASK_H
