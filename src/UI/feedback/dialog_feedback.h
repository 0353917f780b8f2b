// The feedback dialog.
#pragma once

#include <QDialog>

class CDialogFeedback : public QDialog {
  Q_OBJECT

 public:
  explicit CDialogFeedback(QWidget *parent);
};
