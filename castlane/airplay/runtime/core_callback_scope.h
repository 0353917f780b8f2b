// Marks the current thread as running a protocol-core callback for the scope's lifetime.
// A stop asked for from such a thread cannot wait for the core's threads to end (it would
// wait for itself), so the listener hands that wait to a thread of its own.
#ifndef CASTLANE_AIRPLAY_RUNTIME_CORE_CALLBACK_SCOPE_H
#define CASTLANE_AIRPLAY_RUNTIME_CORE_CALLBACK_SCOPE_H

namespace zephcastlane::ios_airplay {

class CoreCallbackScope {
 public:
  CoreCallbackScope();
  ~CoreCallbackScope();
  CoreCallbackScope(const CoreCallbackScope&) = delete;
  CoreCallbackScope& operator=(const CoreCallbackScope&) = delete;

  static bool IsActive();
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_CORE_CALLBACK_SCOPE_H
