// The main window's first page: how to cast a phone, tablet, computer or camera to this
// computer, and the devices that are connected or casting.
#pragma once

#include <QString>

#include "UI/common/view_base.h"

class CPageReceiveCast : public IViewBase {
  Q_OBJECT

 public:
  explicit CPageReceiveCast(QWidget* parent = nullptr);

  // Renders the QR codes of the page again.
  void updateQrCode();
  void closeDeviceScreenWallForLogout();
  void resetCastDeviceListForLogout();

 public slots:
  void slot_user_login_changed(User user, bool loggedIn, bool quitting) override;
  void slot_setting_changed(int key) override;
  void slot_get_castcode_result(long long expireCountdown, QString screenCastCode, int errorCode,
                                QString errorMessage);
  void slot_get_device_code_error(int code, QString message);
};
