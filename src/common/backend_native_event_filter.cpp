#include "common/backend_native_event_filter.h"

#include <QCoreApplication>

BackendNativeEventFilter::BackendNativeEventFilter(QObject* parent) : QObject(parent) {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->installNativeEventFilter(this);
  }
}

BackendNativeEventFilter::~BackendNativeEventFilter() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool BackendNativeEventFilter::nativeEventFilter(const QByteArray& eventType, void*, qintptr*) {
  // Only the Windows plug-in sends "windows_generic_MSG"; its message layout does not exist
  // on this platform, so there is nothing to read and the signal is never emitted here.
  Q_UNUSED(eventType);
  return false;
}
