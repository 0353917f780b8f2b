#include "UI/page_receivecast/page_receive_cast.h"

CPageReceiveCast::CPageReceiveCast(QWidget* parent) : IViewBase(parent) { setFixedSize(800, 596); }

void CPageReceiveCast::updateQrCode() {}

void CPageReceiveCast::closeDeviceScreenWallForLogout() {}

void CPageReceiveCast::resetCastDeviceListForLogout() {}

void CPageReceiveCast::slot_user_login_changed(User, bool, bool) {}

void CPageReceiveCast::slot_setting_changed(int) {}

void CPageReceiveCast::slot_get_castcode_result(long long, QString, int, QString) {}

void CPageReceiveCast::slot_get_device_code_error(int, QString) {}
