#ifndef VIDORA_BASE_XSEMMUTEXLOCKER_H
#define VIDORA_BASE_XSEMMUTEXLOCKER_H

#include "base/XScopedLocker.h"
#include "base/XSemMutex.h"

// Holds an XSemMutex for its scope; Unlock() releases it early, once. A class of its own
// rather than an alias, so it can still be declared ahead by name.
class XSemMutexLocker final : public XScopedLocker<XSemMutex> {
 public:
  using XScopedLocker<XSemMutex>::XScopedLocker;
};

#endif  // VIDORA_BASE_XSEMMUTEXLOCKER_H
