// Tells the user that an SMS code is needed before an account change.
#pragma once

#include <QDialog>

class CDialogSettingsNeedEditSmsTip : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogSettingsNeedEditSmsTip(QWidget *parent);
};
