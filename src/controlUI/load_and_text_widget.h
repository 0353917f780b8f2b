// A row with a spinning image and a label, shown while something loads.
#pragma once

#include <QWidget>

class QLabel;
class QRotateCtrlSc;

class QLoadAndTextWidget : public QWidget {
  Q_OBJECT

 public:
  QLoadAndTextWidget(QWidget *parent, QString imagePath, QString text);

  void start(int interval, int step);
  void stop();

  QRotateCtrlSc *spinnerWidget() const { return spinner; }

 private:
  QRotateCtrlSc *spinner = nullptr;
  QLabel *label = nullptr;
};
