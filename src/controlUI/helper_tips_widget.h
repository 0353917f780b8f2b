// An inline tip bar (not a window): an orange, word-wrapped text on a nine-slice background,
// as tall as its text needs.
#pragma once

#include <QPixmap>
#include <QWidget>

class QHelperTipsWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QHelperTipsWidget(QWidget *parent = nullptr, QString text = QString());

  void setTipsText(QString text);
  QString tipsText() const { return text; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void fitHeight();

  QString text;
  QPixmap background;
};
