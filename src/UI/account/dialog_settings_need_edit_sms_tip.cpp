#include "UI/account/dialog_settings_need_edit_sms_tip.h"

CDialogSettingsNeedEditSmsTip::CDialogSettingsNeedEditSmsTip(QWidget *parent) : QDialog(parent) {}
