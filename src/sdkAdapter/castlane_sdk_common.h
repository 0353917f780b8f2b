#ifndef ZEPH_SDKADAPTER_CASTLANE_SDK_COMMON_H
#define ZEPH_SDKADAPTER_CASTLANE_SDK_COMMON_H

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include "zephcc/zephcc.h"

// What every route adapter does the same way at the library boundary.
namespace castlane_sdk {

// The library's text for a result, or "Castlane result %1" when there is no entry or no text.
QString resultMessageText(decltype(&zephcc_result_message) resultMessage, zephcc_result_e result);

// The application-compatible code of the service's last error; 0 when it cannot be read.
int lastAppCompatibleCode(decltype(&zephcc_service_get_last_error) getLastError, zephcc_service_t* service);

// The video settings ids of the user's per-device levels: quality 20, 30, 40 for levels 1 to
// 3 (10 otherwise); frame rate 30 for 1, 60 for 2 (25 otherwise).
int qualityIdForLevel(int level);
int fpsIdForLevel(int level);

// Runs `handle(target)` on the target's thread: at once when called there, otherwise queued,
// and then only if the target still exists.
template <typename Object, typename Handle>
void handOnToThreadOf(Object* target, Handle handle) {
  if (QThread::currentThread() == target->thread()) {
    handle(target);
    return;
  }
  QPointer<Object> guard(target);
  QMetaObject::invokeMethod(
      target,
      [guard, handle] {
        if (!guard.isNull()) handle(guard.data());
      },
      Qt::QueuedConnection);
}

}  // namespace castlane_sdk

#endif  // ZEPH_SDKADAPTER_CASTLANE_SDK_COMMON_H
