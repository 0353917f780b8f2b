#ifndef ZEPH_COMMON_BACKEND_NATIVE_EVENT_FILTER_H
#define ZEPH_COMMON_BACKEND_NATIVE_EVENT_FILTER_H

#include <QAbstractNativeEventFilter>
#include <QObject>

// Watches the application's native events for the window-position-changing message of the
// Windows platform plug-in and then calls `onWindowPosChanging`. Qt's xcb and Wayland
// plug-ins never deliver that event type, so on Linux it never fires. Consumes nothing.
class BackendNativeEventFilter : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit BackendNativeEventFilter(QObject* parent = nullptr);
  ~BackendNativeEventFilter() override;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  void windowPosChanging();
};

#endif  // ZEPH_COMMON_BACKEND_NATIVE_EVENT_FILTER_H
