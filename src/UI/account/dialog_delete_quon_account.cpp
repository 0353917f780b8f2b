#include "UI/account/dialog_delete_quon_account.h"

CDialogDeleteQuonAccount::CDialogDeleteQuonAccount(QWidget *parent) : QDialog(parent) {}
