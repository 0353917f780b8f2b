// Looks for a new version of the program while the user watches.
#pragma once

#include <QDialog>

class CDialogCheckUpdate : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogCheckUpdate(QWidget *parent);
};
