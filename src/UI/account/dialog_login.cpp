#include "UI/account/dialog_login.h"

CDialogLogin::CDialogLogin(QWidget *parent) : QDialog(parent) {}
