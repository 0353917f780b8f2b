#include "network/dialog_update_log.h"

#include <utility>

CDialogUpdateLog::CDialogUpdateLog(QWidget *parent, QString configContent)
    : QDialog(parent), config(std::move(configContent)) {}
