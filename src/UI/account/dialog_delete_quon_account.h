// Confirms the deletion of the signed-in account.
#pragma once

#include <QDialog>

class CDialogDeleteQuonAccount : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogDeleteQuonAccount(QWidget *parent);
};
