#ifndef VIDORA_BASE_SC_SYNC_INTERNAL_H
#define VIDORA_BASE_SC_SYNC_INTERNAL_H

// What the flat mutex and condition handles hold, shared by their functions.

#include <condition_variable>
#include <mutex>

#include "vidora/sc_sync.h"

struct SCMutex {
  std::recursive_mutex mutex;
};

struct SCCondition {
  // Waits on an SCMutex, which is recursive, so the general condition variable is needed.
  std::condition_variable_any condition;
};

#endif  // VIDORA_BASE_SC_SYNC_INTERNAL_H
