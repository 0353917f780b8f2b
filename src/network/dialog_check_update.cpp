#include "network/dialog_check_update.h"

CDialogCheckUpdate::CDialogCheckUpdate(QWidget *parent) : QDialog(parent) {}
