#ifndef VIDORA_BASE_XMUTEXLOCKER_H
#define VIDORA_BASE_XMUTEXLOCKER_H

#include "base/XMutex.h"
#include "base/XScopedLocker.h"

// Holds an XMutex for its scope; Unlock() releases it early, once. A class of its own
// rather than an alias, so it can still be declared ahead by name.
class XMutexLocker final : public XScopedLocker<XMutex> {
 public:
  using XScopedLocker<XMutex>::XScopedLocker;
};

#endif  // VIDORA_BASE_XMUTEXLOCKER_H
