// The help bubble: a frameless, translucent window that stays on top and shows a word-wrapped
// help text; it hides itself when it loses focus.
#pragma once

#include <QWidget>

class QLabel;

class QHelperToolTips : public QWidget {
  Q_OBJECT

 public:
  QHelperToolTips(QWidget *parent, QString text);

  void setToolTipText(const QString &text);
  QString toolTipText() const { return text; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  QString text;
  QLabel *label = nullptr;
};
