// The page from which this computer casts its own screen to a remote device.
#pragma once

#include <QString>

#include "UI/common/view_base.h"
#include "device/remote_device.h"

class CPageSendCast : public IViewBase {
  Q_OBJECT

 public:
  explicit CPageSendCast(QWidget* parent = nullptr);

 public slots:
  void slot_user_login_changed(User user, bool loggedIn, bool quitting) override;
  void slot_setting_changed(int key) override;

 signals:
  // The state of a connection this page opened to a remote device.
  void signalDeviceConnectFaild(CRemoteDevice device, CRemoteDevice::Connection_Status status, QString message,
                                int code);
};
