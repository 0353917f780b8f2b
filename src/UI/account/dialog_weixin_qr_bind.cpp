#include "UI/account/dialog_weixin_qr_bind.h"

CDialogWeixinQrBind::CDialogWeixinQrBind(QWidget *parent) : QDialog(parent) {}
