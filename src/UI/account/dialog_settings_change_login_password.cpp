#include "UI/account/dialog_settings_change_login_password.h"

CDialogSettingsChangeLoginPassword::CDialogSettingsChangeLoginPassword(QWidget *parent) : QDialog(parent) {}
