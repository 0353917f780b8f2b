#include "UI/page_sendcast/page_send_cast.h"

CPageSendCast::CPageSendCast(QWidget* parent) : IViewBase(parent) {}

void CPageSendCast::slot_user_login_changed(User, bool, bool) {}

void CPageSendCast::slot_setting_changed(int) {}
