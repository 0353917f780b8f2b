#include "base/pending_task.h"

#include <utility>

namespace base {

PendingTask::PendingTask(Task task, TimeTicks delayedRunTime, bool nestable,
                         std::int64_t sequenceNum)
    : task(std::move(task)),
      sequenceNum(sequenceNum),
      delayedRunTime(delayedRunTime),
      nestable(nestable) {}

bool PendingTask::operator<(const PendingTask& other) const {
  if (delayedRunTime < other.delayedRunTime) return false;
  if (delayedRunTime > other.delayedRunTime) return true;
  return sequenceNum > other.sequenceNum;
}

}  // namespace base
