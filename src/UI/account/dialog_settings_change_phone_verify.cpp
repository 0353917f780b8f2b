#include "UI/account/dialog_settings_change_phone_verify.h"

CDialogSettingsChangePhoneVerify::CDialogSettingsChangePhoneVerify(QWidget *parent) : QDialog(parent) {}
