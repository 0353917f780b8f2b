// The feedback dialog's contact row: a caption and the feedback group's number as a link.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPushButton;

class FeebackBtn : public QFrame {
  Q_OBJECT

 public:
  FeebackBtn(QWidget *parent, const QColor &colour);

  // The feedback group's number is a product setting; the feedback dialog passes it in.
  void setGroupNumber(const QString &groupNumber);
  QPushButton *numberButton() const { return number; }
  QLabel *caption() const { return label; }

 signals:
  void clicked();

 private:
  QLabel *label = nullptr;
  QPushButton *number = nullptr;
};
