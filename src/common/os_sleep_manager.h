#ifndef ZEPH_COMMON_OS_SLEEP_MANAGER_H
#define ZEPH_COMMON_OS_SLEEP_MANAGER_H

#include <QDBusConnection>
#include <QtGlobal>

#include <mutex>

// Keeps the display awake while a cast is connected, through the desktop's screen saver
// service (org.freedesktop.ScreenSaver on the session bus): one Inhibit cookie is held for
// all connected sessions and handed back with UnInhibit. Calls may come from any thread;
// a lock serialises them. Every outcome is reported as a debug message.
class OsSleepManager {
 public:
  // The one instance of the process, on the session bus; a cookie it still holds is handed
  // back when the application object goes, or at the latest when the process ends normally.
  static OsSleepManager& getInstance();

  explicit OsSleepManager(const QDBusConnection& bus);
  ~OsSleepManager();

  OsSleepManager(const OsSleepManager&) = delete;
  OsSleepManager& operator=(const OsSleepManager&) = delete;

  // Takes the display-awake inhibition named `reason` (UTF-8); true when it is held
  // afterwards. A second call while holding takes nothing more.
  bool preventSleep(const char* reason);
  // Hands the inhibition back; true unless that failed, in which case it is still held and
  // a later call tries again.
  bool allowSleep();
  // Declares user activity once, which wakes a display that went dark; true on success.
  // The screen saver service takes no name for it, so `reason` is not sent.
  bool wakeMacScreenByUserActivity(const char* reason);

 private:
  bool allowSleepLocked();
  // Hands back a held cookie; nothing when none is held.
  void releaseAtExit();

  std::mutex lock_;
  QDBusConnection bus_;
  quint32 assertionId_ = 0;  // lock_
  bool preventing_ = false;  // lock_
};

#endif  // ZEPH_COMMON_OS_SLEEP_MANAGER_H
