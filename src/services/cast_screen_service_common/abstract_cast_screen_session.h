#ifndef ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_ABSTRACT_CAST_SCREEN_SESSION_H
#define ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_ABSTRACT_CAST_SCREEN_SESSION_H

#include <QObject>

#include "services/cast_screen_service_common/cast_screen_types.h"

// One in-process cast session with one remote device, watched by the cast managers alike.
class AbstractCastScreenSession : public QObject {
  Q_OBJECT

 public:
  AbstractCastScreenSession(int type, QObject* parent = nullptr);

  int type() const { return type_; }
  virtual int state() const = 0;
  virtual CastScreen::TargetDevice targetDevice() const { return target_; }

 public slots:
  virtual void close(CastScreen::CastScreenCloseFlag closeFlag = CastScreen::CastScreenCloseFlag::UserClose) = 0;

 signals:
  void stateChanged(int state);
  void eventOccurred(int event);
  void errorOccurred(int code);
  void sessionFinished();
  void targetDeviceChanged();

 protected:
  CastScreen::TargetDevice target_;

 private:
  const int type_;
};

#endif  // ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_ABSTRACT_CAST_SCREEN_SESSION_H
