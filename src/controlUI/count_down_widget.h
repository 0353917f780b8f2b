// A frameless, application-modal count-down: a spinning ring with 3, 2, 1, one per second;
// then it reports completion and closes itself.
#pragma once

#include <QDialog>
#include <QTimer>

#include "qtessella/QImageHelper.h"

class QCountDownWidget : public QDialog {
  Q_OBJECT

 public:
  explicit QCountDownWidget(QWidget *parent);
  ~QCountDownWidget() override;

  int shownDigit() const { return count; }
  int spinAngle() const { return angle; }

 signals:
  void signalFinish(bool bSuccess);

 protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void onSecond();
  void onSpin();

  QImageHelper image;
  QTimer secondTimer;
  QTimer spinTimer;
  int count = 1;
  int angle = 0;
};
