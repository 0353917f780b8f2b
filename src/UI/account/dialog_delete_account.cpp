#include "UI/account/dialog_delete_account.h"

CDialogDeleteAccount::CDialogDeleteAccount(const QString &title, QWidget *parent)
    : QShadowDialog(parent) {
  setFixedSize(360, 440);
  setWindowTitle(title);
}
